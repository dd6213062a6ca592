#pragma once
// The text a card's QR code carries: one line of JSON with a blank after every
// colon and every comma, e.g.
//   {"number": "7", "numbers": [[0, 14, 0, 33, 0, 52, 0, 71, 85], [5, 0, ...]]}
// A grid too large for a readable code gives the short form {"number": "7", "count": 3},
// and {"number": "7"} is what is left when even that cannot be drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/card_grid.h"

namespace numora {

inline constexpr std::size_t kQrPayloadMaxLength = 2000;

std::string qrPayloadFull(int64_t number, const Grid& grid);
std::string qrPayloadShort(int64_t number, const Grid& grid);
std::string qrPayloadFallback(int64_t number);

// The full form, or the short one when the full one is longer than 2000 characters.
std::string qrPayload(int64_t number, const Grid& grid);

} // namespace numora
