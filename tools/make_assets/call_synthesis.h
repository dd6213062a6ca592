#pragma once
#include <QString>

// Synthesises the hall's calls (every number, each kind of win) with espeak-ng's French
// voice into WAV files under soundsDir. Prints a line per file; false when one failed.
bool writeSpokenCalls(const QString& soundsDir);
