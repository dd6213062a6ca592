/*
 * Wraps a std::mt19937 in a DrawFn. The engine is held through a shared_ptr, so every copy of the
 * function draws from the same sequence.
 */
#include "core/random_draw.h"

#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace numora {

DrawFn makeSeededDraw(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    // n must be at least 1.
    return [engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*engine); };
}

DrawFn makeDefaultDraw() { return makeSeededDraw(std::random_device{}()); }

int drawChecked(const DrawFn& draw, int n) {
    const int value = draw(n);
    // A value outside the range is refused here instead of being used as an index.
    if (value < 0 || value >= n)
        throw std::out_of_range("draw(" + std::to_string(n) + ") answered " + std::to_string(value));
    return value;
}

} // namespace numora
