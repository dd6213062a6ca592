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

// Decodes the key and value of a frame whose length and checksum were checked. Whatever
// stops it, a record adapter's own failure included, is a record that cannot be read.
LoadedFrame decodeFrame(const uint8_t* frame, uint32_t length, uint64_t offset, const AdapterRegistry& registry) {
    try {
        TaggedValueReader reader(frame + 4, length - 8, &registry);
        LoadedFrame loaded{readBoxKey(reader), std::nullopt, offset, length};
        if (reader.remaining() > 0) loaded.value = reader.read(); // bytes left after it are skipped
        return loaded;
    } catch (const BoxError& error) {
        if (error.concernsRecord()) throw;
        throw BoxError(error.what(), BoxErrorKind::DamagedRecord);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        throw BoxError(error.what(), BoxErrorKind::DamagedRecord);
    }
}

bool checksumHolds(const uint8_t* frame, uint32_t length) {
    return crc(frame, length - 4) == readLe32(frame + length - 4);
}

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
        if (!checksumHolds(data + position, length)) return {position, true, 0};
        apply(decodeFrame(data + position, length, base + position, registry));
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

namespace {

// The length of the whole frame with a good checksum that starts at data[0], or 0.
// The cheap tests come first: most offsets inside a damaged stretch fail them.
uint32_t wholeFrameAt(const uint8_t* data, size_t size) {
    if (size < kMinFrameLength) return 0;
    const uint32_t length = readLe32(data);
    if (length < kMinFrameLength || length > size) return 0;
    if (length > 8 && data[4] != 0 && data[4] != 1) return 0; // no key type there
    return checksumHolds(data, length) ? length : 0;
}

} // namespace

size_t salvageFrames(const uint8_t* data, size_t size, const AdapterRegistry& registry,
                     const std::function<bool(const Value&)>& fits, const std::function<void(LoadedFrame&&)>& apply) {
    size_t skipped = 0;
    size_t position = 0;
    while (position < size) {
        if (const uint32_t length = wholeFrameAt(data + position, size - position)) {
            std::optional<LoadedFrame> frame;
            try {
                frame = decodeFrame(data + position, length, position, registry);
            } catch (const BoxError&) {
                // counted as skipped below
            }
            if (frame && (!frame->value || fits(*frame->value))) apply(std::move(*frame));
            else ++skipped;
            position += length;
            continue;
        }
        // A damaged stretch: carry on from the next place where a whole frame starts.
        ++skipped;
        do ++position;
        while (position < size && wholeFrameAt(data + position, size - position) == 0);
    }
    return skipped;
}

bool holdsWholeFrame(const uint8_t* data, size_t size) {
    for (size_t position = 0; position < size; ++position)
        if (wholeFrameAt(data + position, size - position)) return true;
    return false;
}

} // namespace numora
