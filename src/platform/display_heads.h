#pragma once
// The displays of an X server that joins several monitors into one screen with
// Xinerama, which Qt's own screen list does not tell apart.
#include <QRect>

#include <vector>

namespace numora {

// Each monitor's area, in the program's coordinates; empty when the program does not
// run on X11 or the server does not use Xinerama.
std::vector<QRect> xineramaHeads();

} // namespace numora
