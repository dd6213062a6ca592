#pragma once
// The box store's failures and the texts they carry. These texts can reach the log
// through the screens, so they stay exactly as they are. What a volunteer is told comes
// from the failure's kind (and, for the system's refusals, its error number), never
// from these texts.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace numora {

enum class BoxErrorKind {
    Other,              // a rule of the store broken by its caller: a closed box, a bad name, ...
    InUse,              // another process has the box open
    System,             // the system refused an operation on the box's files; systemError() says why
    DamagedRecord,      // a record whose checksum holds cannot be decoded
    UnknownRecordType,  // a record of a type this program does not know: a newer version wrote it
    OtherRecordKind,    // a record of another kind than the box holds: the file is another box's
};

class BoxError : public std::runtime_error {
public:
    explicit BoxError(const std::string& message, BoxErrorKind kind = BoxErrorKind::Other, int systemError = 0)
        : std::runtime_error(message), kind_(kind), systemError_(systemError) {}
    explicit BoxError(const char* message, BoxErrorKind kind = BoxErrorKind::Other, int systemError = 0)
        : BoxError(std::string(message), kind, systemError) {}

    BoxErrorKind kind() const { return kind_; }
    // The errno of a System failure; 0 otherwise.
    int systemError() const { return systemError_; }
    // For a failure while a box file was read: the frame, counted from 1 in file order,
    // at which reading stopped; every frame before it reads. 0 when not known.
    std::size_t record() const { return record_; }
    // A failure that concerns a record, one of the three record kinds above.
    bool concernsRecord() const {
        return kind_ == BoxErrorKind::DamagedRecord || kind_ == BoxErrorKind::UnknownRecordType ||
               kind_ == BoxErrorKind::OtherRecordKind;
    }

    BoxError atRecord(std::size_t record) const {
        BoxError located = *this;
        located.record_ = record;
        return located;
    }

private:
    BoxErrorKind kind_;
    int systemError_;
    std::size_t record_ = 0;
};

inline constexpr const char* kBoxClosedMessage = "Box has already been closed.";
inline constexpr const char* kNotEnoughBytesMessage = "Not enough bytes available.";
inline constexpr const char* kUnsupportedKeyMessage = "Unsupported key type. Frame might be corrupted.";
inline constexpr const char* kCompactEofMessage = "Could not compact box: Unexpected EOF.";
inline constexpr const char* kRecoveringMessage = "Recovering corrupted box.";
inline constexpr const char* kRestoringMessage = "Restoring compacted file.";

inline std::string unknownTypeIdMessage(int tag) {
    return "Cannot read, unknown typeId: " + std::to_string(tag) + ". Did you forget to register an adapter?";
}

} // namespace numora
