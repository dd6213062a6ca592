#include "core/box_frame.h"

#include "core/box_error.h"
#include "core/tagged_value_reader.h"
#include "core/tagged_value_writer.h"

#include <limits>
#include <zlib.h>

namespace numora {

namespace {

uint32_t readLe32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

uint32_t crc(const uint8_t* data, size_t size) {
    return static_cast<uint32_t>(crc32_z(crc32_z(0L, Z_NULL, 0), data, size));
}

} // namespace

uint32_t appendFrame(TaggedValueWriter& writer, const BoxKey& key, const Value* value) {
    const size_t start = writer.size();
    writer.writeUint32(0); // length, patched below
    writeBoxKey(writer, key);
    if (value) writer.write(*value);
    const size_t length = writer.size() - start + 4;
    if (length > std::numeric_limits<uint32_t>::max()) throw BoxError("A box frame must be smaller than 4 GiB.");
    writer.patchUint32(start, static_cast<uint32_t>(length));
    writer.writeUint32(crc(writer.data() + start, length - 4));
    return static_cast<uint32_t>(length);
}

FrameLoad loadFrames(const uint8_t* data, size_t size, const AdapterRegistry& registry,
                     const std::function<void(LoadedFrame&&)>& apply) {
    size_t position = 0;
    while (position < size) {
        const size_t left = size - position;
        if (left < 4) return {position, true};
        const uint32_t length = readLe32(data + position);
        if (length < kMinFrameLength || length > left) return {position, true};
        const uint8_t* frame = data + position;
        if (crc(frame, length - 4) != readLe32(frame + length - 4)) return {position, true};

        TaggedValueReader reader(frame + 4, length - 8, &registry);
        LoadedFrame loaded{readBoxKey(reader), std::nullopt, position, length};
        if (reader.remaining() > 0) loaded.value = reader.read(); // bytes left after it are skipped
        apply(std::move(loaded));
        position += length;
    }
    return {position, false};
}

} // namespace numora
