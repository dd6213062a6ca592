/*
 * Checks that loading frames from one buffer and loading them through a read callback in chunks
 * agree, for every test file and chunk size, on the frames reported, the valid length and whether
 * damage was found. The files cover an empty one, a clean one, one cut short, one with its last
 * byte flipped, one followed by a huge length and one followed by stray bytes. A file that ends
 * before the size it was said to have must load as damaged.
 */
#include "core/box_frame.h"
#include "core/type_adapter.h"

#include "box_test_support.h"

#include <algorithm>
#include <cstring>

using namespace numora;
using namespace numora::test;

namespace {

// Offset and length of each frame handed to the callback, in order, together with the load's
// result.
struct Seen {
    std::vector<std::pair<uint64_t, uint32_t>> frames;
    FrameLoad load;
};

Seen wholeLoad(const ByteVector& file) {
    Seen seen;
    AdapterRegistry none;
    seen.load = loadFrames(file.data(), file.size(), none,
                           [&](LoadedFrame&& f) { seen.frames.emplace_back(f.offset, f.length); });
    return seen;
}

Seen chunkedLoad(const ByteVector& file, size_t chunk, uint64_t claimedSize) {
    Seen seen;
    AdapterRegistry none;
    // Copies up to size bytes from offset and returns fewer, or 0 past the end, so a claimed size
    // larger than the buffer makes reads come up short.
    const auto read = [&](uint64_t offset, uint8_t* into, size_t size) -> size_t {
        if (offset >= file.size()) return 0;
        const size_t n = std::min<size_t>(size, file.size() - offset);
        std::memcpy(into, file.data() + offset, n);
        return n;
    };
    seen.load = loadFrames(read, claimedSize, chunk, none,
                           [&](LoadedFrame&& f) { seen.frames.emplace_back(f.offset, f.length); });
    return seen;
}

} // namespace

TEST(BoxFrame, ChunkedLoadingMatchesLoadingTheWholeFile) {
    const ByteVector good = concat({frame(textKey("a"), textValue("1")), frame(textKey("big"), textValue(std::string(300, 'x'))),
                                    frame(textKey("a")), frame(textKey("c"), textValue("3"))});
    ByteVector badCrc = good;
    badCrc[good.size() - 1] ^= 1;
    ByteVector hugeLength = good;
    hugeLength.insert(hugeLength.end(), {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3});
    const ByteVector files[] = {{}, good, ByteVector(good.begin(), good.end() - 5), badCrc, hugeLength,
                                concat({good, {0, 0}})};
    for (const auto& file : files) {
        const Seen whole = wholeLoad(file);
        // Chunks of 1 to 4096 bytes make frame boundaries fall inside chunks and frames span
        // several of them.
        for (size_t chunk : {1u, 3u, 4u, 7u, 16u, 64u, 4096u}) {
            const Seen chunked = chunkedLoad(file, chunk, file.size());
            EXPECT_EQ(chunked.frames, whole.frames) << "chunk " << chunk << " size " << file.size();
            EXPECT_EQ(chunked.load.validLength, whole.load.validLength) << "chunk " << chunk;
            EXPECT_EQ(chunked.load.damaged, whole.load.damaged) << "chunk " << chunk;
        }
    }
    // A file that turns out shorter than its size said is cut where it ends.
    const Seen shrunk = chunkedLoad(ByteVector(good.begin(), good.end() - 5), 16, good.size());
    EXPECT_TRUE(shrunk.load.damaged);
    EXPECT_EQ(shrunk.frames.size(), 3u);
}
