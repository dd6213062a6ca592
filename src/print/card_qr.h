#pragma once
// A card's QR code: its picture from the card's payload, with the fallback to the
// number alone, and the two places the card keeps it (Base64 text and PNG bytes).
#include "core/card_grid.h"
#include "core/lotto_card.h"
#include "print/qr_image.h"

#include <functional>
#include <string>
#include <vector>

namespace numora {

// Where the two console diagnostics of a failed picture go.
using ConsoleFn = std::function<void(const std::string& line)>;
void writeToStandardOutput(const std::string& line);

using QrRenderer = std::function<QrPicture(const std::string& payload)>;

struct CardQrCode {
    QrPicture picture; // empty png when no picture could be made
    std::string error; // the first failure, empty when the full or short payload was drawn
};

// The picture of the card's payload, or of the fallback payload when that failed.
// When even the fallback fails, the png is empty and two lines go to the console.
// Never throws.
CardQrCode makeCardQrCode(int64_t number, const Grid& grid, const ConsoleFn& console = writeToStandardOutput,
                          const QrRenderer& render = renderQrPicture);

// Sets the card's Base64 text and PNG bytes to the picture.
void storeQrCode(LottoCard& card, const QByteArray& png);

// The PNG bytes of the card's picture, empty when none could be made; on success
// sets the card's "qrcodeImage" to their Base64 text. Only the card in memory changes.
std::vector<uint8_t> generateQrCodeImage(LottoCard& card, const ConsoleFn& console = writeToStandardOutput);

// Makes the picture only when the card holds no PNG bytes yet, and keeps it in both fields.
void generateAndStoreQrCodeImage(LottoCard& card, const ConsoleFn& console = writeToStandardOutput);

bool hasQrImageBytes(const LottoCard& card);

} // namespace numora
