#pragma once
// What salvaging a damaged box did (BoxStore::repairBox).
//
// A box whose file holds a frame that cannot be decoded refuses to open, and
// nothing of it can be read. The salvage first copies the data file aside, byte
// for byte, as "<name>.box.damaged-<YYYY-MM-DD_HH-MM-SS>" in the home directory
// ("-2", "-3"... appended when that name is taken; nothing is ever overwritten),
// then rewrites the box from every frame that can be decoded, in file order, so a
// later frame of a key still replaces an earlier one and a deletion still deletes.
// The frames kept are copied as they were, raw.
#include <cstddef>
#include <filesystem>

namespace numora {

struct BoxRepairReport {
    // Live records in the rewritten box.
    std::size_t recovered = 0;
    // What was left only in the copy: each frame whose checksum holds but whose key
    // or value cannot be decoded (or, for a box of one kind of record, holds another
    // kind), and each damaged stretch of bytes that holds no whole frame with a good
    // checksum -- a torn tail or overwritten bytes, counted once however many frames
    // it spoiled. Frames superseded by later ones are not counted.
    std::size_t skipped = 0;
    // The damaged file, set aside.
    std::filesystem::path copy;
};

} // namespace numora
