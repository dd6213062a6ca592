#pragma once
// An amount as a volunteer types it, read to the cent: a point as decimal separator
// whatever the locale, blanks around the number ignored, more than two decimals rounded
// half away from zero (and said, so the screen can tell the volunteer).
#include "core/money.h"

#include <optional>
#include <string>
#include <string_view>

namespace numora {

// Shortest text that reads back as the same double, with at least one decimal:
// 1 gives "1.0", 2.5 gives "2.5".
std::string shortestDecimalText(double value);

enum class PriceProblem { none, empty, comma, negative, notANumber, tooLarge };

// Above this no evening's amount goes; a longer number is a slip of the finger.
inline constexpr Cents kMaxTypedCents = Cents(1'000'000'000) * 100;

struct PriceReading {
    std::optional<Cents> cents;  // set only when problem is none
    PriceProblem problem = PriceProblem::none;
    bool rounded = false;        // the text held a fraction of a cent
};

// A price is a finite amount of 0 or more, up to kMaxTypedCents; "inf", "nan", "1e999"
// and the like are no price. A negative zero reads as 0. The digits are read as written,
// so "1.005" is 1.01 (half away from zero), not the double just below it.
PriceReading readPrice(std::string_view text);

// The same rule for an amount that arrives as a number (an exchange file's "price" or
// "purchasePrice"): the number as the file writes it (its shortest decimal form), read
// to the cent as if typed, so 0.285 is 0.29 as it is typed; a negative zero as 0; or
// nothing.
std::optional<double> acceptPrice(double value);

} // namespace numora
