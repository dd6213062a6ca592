#pragma once
// Frames of a box data file, one per write of one key. All numbers little-endian.
//
//   offset 0      4 bytes  frame length L (whole frame, this field and the checksum
//                          included; at least 8)
//   offset 4      k bytes  key: 0x00 + uint32, or 0x01 + byte count n + n UTF-8 bytes
//   offset 4+k    value    tagged value; absent in a deletion frame
//   offset L-4    4 bytes  CRC-32 (zlib's) of bytes 0 .. L-5
//
// The file is frames and nothing else. Loading stops quietly at the first frame
// that is short or fails its checksum (a torn tail); a frame with a good checksum
// whose content cannot be decoded is a loud failure, because it was written that
// way and cutting it off would silently lose it and everything after it.
#include "core/box_key.h"
#include "core/tagged_value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace numora {

class AdapterRegistry;
class TaggedValueWriter;

inline constexpr size_t kMinFrameLength = 8;

// Appends one frame to the writer; `value` null makes a deletion frame.
// Returns the frame's length.
uint32_t appendFrame(TaggedValueWriter& writer, const BoxKey& key, const Value* value);

struct LoadedFrame {
    BoxKey key;
    std::optional<Value> value; // none for a deletion frame
    uint64_t offset = 0;
    uint32_t length = 0;
};

struct FrameLoad {
    uint64_t validLength = 0; // bytes of whole, checked frames from the start
    bool damaged = false;     // loading stopped at a bad frame at validLength
};

// Calls `apply` for every good frame in file order. Throws BoxError when a frame
// with a valid checksum cannot be decoded.
FrameLoad loadFrames(const uint8_t* data, size_t size, const AdapterRegistry& registry,
                     const std::function<void(LoadedFrame&&)>& apply);

// Reads up to `size` bytes at `offset` into `into`; returns how many, 0 at the end.
using ChunkReader = std::function<size_t(uint64_t offset, uint8_t* into, size_t size)>;

// The same over a file of `fileSize` bytes read through a buffer of `chunkSize`
// bytes (grown only for a frame larger than that), so a large file is never
// copied whole into memory just to be decoded.
FrameLoad loadFrames(const ChunkReader& read, uint64_t fileSize, size_t chunkSize, const AdapterRegistry& registry,
                     const std::function<void(LoadedFrame&&)>& apply);

// For salvaging a damaged file, where loadFrames would stop or fail: calls `apply`
// for every good frame in file order, and counts instead what cannot be used --
// each frame whose checksum holds but whose key or value cannot be decoded or
// whose value `fits` refuses, and each stretch of bytes holding no whole frame
// with a good checksum (after one, loading goes on at the next offset where such
// a frame starts). Returns that count.
size_t salvageFrames(const uint8_t* data, size_t size, const AdapterRegistry& registry,
                     const std::function<bool(const Value&)>& fits, const std::function<void(LoadedFrame&&)>& apply);

// Whether a whole frame with a good checksum starts anywhere in `data`: what is past
// a damaged frame is then more than the torn end of a write cut short.
bool holdsWholeFrame(const uint8_t* data, size_t size);

} // namespace numora
