#pragma once
// The program's random source: a uniform draw of an index, seeded from the system, that
// tests and benchmarks replace with a seeded one to know what it will answer.
#include <functional>

namespace numora {

// A uniform draw: returns an integer from 0 to n - 1.
using DrawFn = std::function<int(int n)>;

// A draw backed by a fresh std::mt19937 seeded from std::random_device.
DrawFn makeDefaultDraw();

// The same generator seeded with `seed`, for tests and benchmarks.
DrawFn makeSeededDraw(unsigned seed);

// draw(n), refused with std::out_of_range when a faulty source answers outside 0 to n - 1.
int drawChecked(const DrawFn& draw, int n);

} // namespace numora
