/*
 * Turns a card's number and grid into a QR picture, trying the full payload first and the
 * number-only fallback second, and keeps the PNG on the card. generateAndStoreQrCodeImage makes a
 * picture only for a card without PNG bytes, through generateQrCodeImage, which sets the Base64
 * text itself.
 */
#include "print/card_qr.h"

#include "core/qr_payload.h"

#include <cstdio>
#include <exception>
#include <mutex>

namespace numora {

void writeToStandardOutput(const std::string& line) {
    static std::mutex lock; // pictures are made on several threads at once
    const std::lock_guard guard(lock);
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

CardQrCode makeCardQrCode(int64_t number, const Grid& grid, const ConsoleFn& console, const QrRenderer& render) {
    CardQrCode result;
    try {
        result.picture = render(qrPayload(number, grid));
        return result;
    } catch (const std::exception& e) {
        // The first failure is kept so that, if the fallback also fails, both messages reach the
        // console.
        result.error = e.what();
    }
    try {
        result.picture = render(qrPayloadFallback(number));
        return result;
    } catch (const std::exception& e) {
        result.picture = {};
        if (console) console("Erreur génération QR code de secours carte " + std::to_string(number) + ": " + e.what());
    }
    if (console) console("Erreur génération QR code carte " + std::to_string(number) + ": " + result.error);
    return result;
}

void storeQrCode(LottoCard& card, const QByteArray& png) {
    card.qrcodeImage = png.toBase64().toStdString();
    card.qrcodeImageBytes = std::vector<uint8_t>(png.begin(), png.end());
}

std::vector<uint8_t> generateQrCodeImage(LottoCard& card, const ConsoleFn& console) {
    const CardQrCode code = makeCardQrCode(card.number, card.numbersList, console);
    // Both payloads failed: the card's Base64 text is left as it was.
    if (code.picture.png.isEmpty()) return {};
    card.qrcodeImage = code.picture.png.toBase64().toStdString();
    return {code.picture.png.begin(), code.picture.png.end()};
}

bool hasQrImageBytes(const LottoCard& card) { return card.qrcodeImageBytes && !card.qrcodeImageBytes->empty(); }

void generateAndStoreQrCodeImage(LottoCard& card, const ConsoleFn& console) {
    if (hasQrImageBytes(card)) return;
    // On total failure this stores an empty vector, which hasQrImageBytes counts as missing, so a
    // later call tries again.
    card.qrcodeImageBytes = generateQrCodeImage(card, console);
}

} // namespace numora
