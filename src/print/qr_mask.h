#pragma once
// Chooses a QR code's mask pattern by the standard penalty rules, as qrcodegen's own
// automatic choice does, and draws the code with it. qrcodegen's choice redraws its bit
// matrix eight times and costs several times the rest of a picture, and encoding once more
// with the mask found costs as much as the first encoding: here the eight candidates are
// scored on rows and columns of bits, and the winner is drawn from the first encoding.
#include <qrcodegen/qrcodegen.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace numora {

// A code's modules, row after row, 1 for dark.
struct QrModules {
    int size = 0;
    std::vector<std::uint8_t> dark;
    bool at(int x, int y) const { return dark[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + x] != 0; }
};

// The modules of `code`, which may be encoded with any mask, drawn with the mask of lowest
// penalty: exactly what qrcodegen draws when it chooses the mask itself. Ties go to the
// lowest mask, as in qrcodegen. `chosen`, when given, receives the mask (0 to 7).
QrModules withBestMask(const qrcodegen::QrCode& code, int* chosen = nullptr);

// The mask withBestMask chooses.
int chooseQrMask(const qrcodegen::QrCode& code);

} // namespace numora
