#pragma once
// Chooses a QR code's mask pattern by the standard penalty rules, as qrcodegen's
// own automatic choice does, but on a flat grid: qrcodegen's choice redraws its
// bit matrix eight times and costs several times the rest of a picture.
#include <qrcodegen/qrcodegen.hpp>

namespace numora {

// The mask (0 to 7) with the lowest penalty for the data of `code`, which may be
// encoded with any mask. Ties go to the lowest mask, as in qrcodegen.
int chooseQrMask(const qrcodegen::QrCode& code);

} // namespace numora
