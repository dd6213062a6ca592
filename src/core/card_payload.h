#pragma once
// Reading back the text printed in a card's QR code (written by qr_payload.h), as a
// hand-held scanner types it or a camera decodes it, and telling it apart from a card
// number typed by hand and from a payload that a scanner set for another keyboard
// layout has mangled on the way.
#include "core/lotto_card.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numora {

struct CardPayload {
    int64_t number = 0;
    std::optional<Grid> grid;          // the full form
    std::optional<int64_t> rowCount;   // the short form
};

enum class CheckerInputKind {
    Empty,
    Number,     // digits only: a card number typed by hand
    Payload,    // one of the payload's forms
    Mangled,    // a payload, or digits, typed through the wrong keyboard layout
    Unknown,    // anything else (a word, a name)
};

struct CheckerInput {
    CheckerInputKind kind = CheckerInputKind::Empty;
    int64_t number = 0;                // for Number
    CardPayload payload;               // for Payload
};

// The payload, or nothing when the text is not exactly one of its forms.
std::optional<CardPayload> readCardPayload(std::string_view text);

// What the checker's field holds; blanks and line ends around it do not count.
CheckerInput classifyCheckerInput(std::string_view text);

enum class PayloadMatch {
    Matches,        // the stored card is the one printed
    NumberOnly,     // the fallback form: only the number can be compared
    GridDiffers,    // a forged or altered card, or one of another evening
    RowsDiffer,     // the short form, with another number of rows
};

PayloadMatch matchPayload(const CardPayload& payload, const Grid& storedGrid);

} // namespace numora
