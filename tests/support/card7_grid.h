#pragma once
// The grid of card 7 whose QR payload is quoted byte for byte in the payload tests.
#include "core/lotto_card.h"

namespace numora::testing {

inline const Grid kCard7 = {
    {0, 14, 0, 33, 0, 52, 0, 71, 85},
    {5, 0, 27, 0, 46, 0, 63, 0, 88},
    {0, 19, 0, 38, 0, 57, 68, 0, 90},
};

} // namespace numora::testing
