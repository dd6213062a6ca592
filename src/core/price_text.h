#pragma once
// The default card price as the settings show and read it: a point as decimal
// separator whatever the locale, blanks around the number ignored.
#include <optional>
#include <string>
#include <string_view>

namespace numora {

// Shortest text that reads back as the same double, with at least one decimal:
// 1 gives "1.0", 2.5 gives "2.5".
std::string shortestDecimalText(double value);

enum class PriceProblem { none, empty, comma, negative, notANumber };

struct PriceReading {
    std::optional<double> price;  // set only when problem is none
    PriceProblem problem = PriceProblem::none;
};

// A price is a finite number of 0 or more; "inf", "nan", "1e999" and the like are no
// price. A negative zero reads as 0.
PriceReading readPrice(std::string_view text);

// The same rule for an amount that arrives as a number (an exchange file's "price" or
// "purchasePrice"): the amount itself, a negative zero as 0, or nothing.
std::optional<double> acceptPrice(double value);

} // namespace numora
