#include "core/box_frame.h"

#include "core/box_error.h"
#include "core/tagged_value_reader.h"
#include "core/tagged_value_writer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>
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

namespace {

struct Scan {
    size_t consumed = 0;   // bytes of whole, good frames from the start of the buffer
    bool damaged = false;  // stopped at a bad frame
    size_t needed = 0;     // otherwise, when not 0: the next frame's bytes, not all in the buffer yet
};

// Frames of `data`, whose first byte is at `base` in the file; `leftInFile` bytes
// of the file start at data[0], of which `size` are in the buffer.
Scan scan(const uint8_t* data, size_t size, uint64_t base, uint64_t leftInFile, const AdapterRegistry& registry,
          const std::function<void(LoadedFrame&&)>& apply) {
    size_t position = 0;
    while (position < leftInFile) {
        const uint64_t leftOfFile = leftInFile - position;
        if (leftOfFile < 4) return {position, true, 0};
        if (size - position < 4) return {position, false, 4};
        const uint32_t length = readLe32(data + position);
        // Checked against the file, not the buffer: a damaged length field never
        // makes the caller fetch or allocate more than the file holds.
        if (length < kMinFrameLength || length > leftOfFile) return {position, true, 0};
        if (length > size - position) return {position, false, length};
        const uint8_t* frame = data + position;
        if (crc(frame, length - 4) != readLe32(frame + length - 4)) return {position, true, 0};

        TaggedValueReader reader(frame + 4, length - 8, &registry);
        LoadedFrame loaded{readBoxKey(reader), std::nullopt, base + position, length};
        if (reader.remaining() > 0) loaded.value = reader.read(); // bytes left after it are skipped
        apply(std::move(loaded));
        position += length;
    }
    return {position, false, 0};
}

} // namespace

FrameLoad loadFrames(const uint8_t* data, size_t size, const AdapterRegistry& registry,
                     const std::function<void(LoadedFrame&&)>& apply) {
    const Scan result = scan(data, size, 0, size, registry, apply);
    return {result.consumed, result.damaged};
}

FrameLoad loadFrames(const ChunkReader& read, uint64_t fileSize, size_t chunkSize, const AdapterRegistry& registry,
                     const std::function<void(LoadedFrame&&)>& apply) {
    // No bigger than the file: opening a small box costs a small buffer.
    const size_t initial = static_cast<size_t>(std::min<uint64_t>(chunkSize, fileSize));
    std::vector<uint8_t> buffer(std::max<size_t>(initial, 4));
    uint64_t base = 0;  // file offset of buffer[0]
    size_t filled = 0;  // bytes of the file in the buffer
    for (;;) {
        const size_t got = read(base + filled, buffer.data() + filled, buffer.size() - filled);
        filled += got;
        // A file that ends early (read returns nothing) is treated as ending there.
        const uint64_t leftInFile = got == 0 || base + filled >= fileSize ? filled : fileSize - base;
        const Scan result = scan(buffer.data(), filled, base, leftInFile, registry, apply);
        if (result.needed == 0) return {base + result.consumed, result.damaged};
        // Keep the unfinished frame, at the front, and make room for all of it.
        std::memmove(buffer.data(), buffer.data() + result.consumed, filled - result.consumed);
        base += result.consumed;
        filled -= result.consumed;
        if (result.needed > buffer.size()) buffer.resize(result.needed);
    }
}

} // namespace numora
