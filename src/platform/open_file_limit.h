#pragma once
// How many files the process may hold open at once. Every connection a phone opens to the
// live board is one of them, as are the log, the boxes and whatever is being printed or
// saved: the live board keeps its share below this limit.
#include <cstdint>

namespace numora {

// Raises the process's own limit (the soft one) as far as the system lets it (the hard
// one), once at start-up: a desktop session starts programs with 1,024, far less than
// the system allows. Returns the limit now in force.
std::int64_t raiseOpenFileLimit();

// The limit in force now.
std::int64_t openFileLimit();

} // namespace numora
