/*
 * Builds the QR JSON by hand as strings, with the card number always quoted. qrPayload builds the
 * full form first and switches to the short one by its length.
 */
#include "core/qr_payload.h"

namespace numora {

namespace {

// The object is left open so that each form can append its own members and the closing brace.
std::string numberMember(int64_t number) { return "{\"number\": \"" + std::to_string(number) + "\""; }

} // namespace

std::string qrPayloadFull(int64_t number, const Grid& grid) {
    std::string text = numberMember(number) + ", \"numbers\": [";
    for (std::size_t r = 0; r < grid.size(); ++r) {
        if (r > 0) text += ", ";
        text += '[';
        for (std::size_t c = 0; c < grid[r].size(); ++c) {
            if (c > 0) text += ", ";
            text += std::to_string(grid[r][c]);
        }
        text += ']';
    }
    return text + "]}";
}

std::string qrPayloadShort(int64_t number, const Grid& grid) {
    return numberMember(number) + ", \"count\": " + std::to_string(grid.size()) + "}";
}

std::string qrPayloadFallback(int64_t number) { return numberMember(number) + "}"; }

std::string qrPayload(int64_t number, const Grid& grid) {
    std::string full = qrPayloadFull(number, grid);
    // A full form of exactly 2000 characters is still kept.
    return full.size() > kQrPayloadMaxLength ? qrPayloadShort(number, grid) : full;
}

} // namespace numora
