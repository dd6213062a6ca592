// BoxStore's salvage of a damaged box; what it keeps and counts is in box_repair.h.
#include "core/box_file.h"
#include "core/box_frame.h"
#include "core/box_store.h"

#include <algorithm>
#include <map>

namespace numora {

BoxRepairReport BoxStore::repairBox(std::string_view name) { return salvageBox(name, &Box<Value>::holdsRecord); }

BoxRepairReport BoxStore::salvageBox(std::string_view name, bool (*fits)(const Value&)) {
    const std::string key = normaliseBoxName(name);
    if (findOpen(key)) throw BoxError("The box " + key + " is open: close it before repairing it.");
    const BoxContext where = context();
    std::filesystem::create_directories(where.home);

    // Locked as an opening would lock it, for the whole repair.
    BoxFile file(where.home, key);
    file.lock();
    file.openDataFile();
    const std::vector<uint8_t> bytes = file.readAll();

    BoxRepairReport report;
    report.copy = file.copyAside(damagedCopyStamp());

    std::map<BoxKey, FrameSpan, BoxKeyLess> live;
    report.skipped = salvageFrames(bytes.data(), bytes.size(), *where.registry, fits, [&](LoadedFrame&& frame) {
        if (frame.value) live.insert_or_assign(std::move(frame.key), FrameSpan{frame.offset, frame.length});
        else live.erase(frame.key);
    });

    std::vector<FrameSpan> spans;
    spans.reserve(live.size());
    for (const auto& [frameKey, span] : live) spans.push_back(span);
    std::sort(spans.begin(), spans.end(), [](const FrameSpan& a, const FrameSpan& b) { return a.offset < b.offset; });
    // The compaction's own safe replacement: a complete, flushed file renamed over D.
    file.compact(spans);
    file.close();
    report.recovered = live.size();
    return report;
}

} // namespace numora
