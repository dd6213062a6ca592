#pragma once
// Codecs that turn a registered kind of record into a tagged value body and back,
// and the registry that holds one codec per type id.
#include "core/tagged_value.h"

#include <any>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace numora {

class TaggedValueWriter;
class TaggedValueReader;

class TypeAdapter {
public:
    virtual ~TypeAdapter() = default;
    virtual int typeId() const = 0;
    virtual std::type_index recordType() const = 0;
    virtual std::string_view recordName() const = 0;
    // `record` holds a value of recordType().
    virtual void write(TaggedValueWriter& writer, const std::any& record) const = 0;
    virtual std::any read(TaggedValueReader& reader) const = 0;

    friend bool operator==(const TypeAdapter& a, const TypeAdapter& b) { return a.typeId() == b.typeId(); }
};

// Typed base: subclasses write and read their record directly.
template <class Record>
class RecordAdapter : public TypeAdapter {
public:
    std::type_index recordType() const final { return typeid(Record); }
    void write(TaggedValueWriter& writer, const std::any& record) const final {
        writeRecord(writer, std::any_cast<const Record&>(record));
    }
    std::any read(TaggedValueReader& reader) const final { return readRecord(reader); }

protected:
    virtual void writeRecord(TaggedValueWriter& writer, const Record& record) const = 0;
    virtual Record readRecord(TaggedValueReader& reader) const = 0;
};

class AdapterRegistry {
public:
    // Throws BoxError when the type id is outside 0 to 223 or already taken.
    void add(std::shared_ptr<const TypeAdapter> adapter);
    bool has(int typeId) const;
    const TypeAdapter* byId(int typeId) const;              // nullptr when none
    const TypeAdapter* byType(std::type_index type) const;  // nullptr when none

private:
    std::array<std::shared_ptr<const TypeAdapter>, kMaxTypeId + 1> byId_{};
    std::unordered_map<std::type_index, const TypeAdapter*> byType_;
};

} // namespace numora
