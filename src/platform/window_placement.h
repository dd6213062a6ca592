#pragma once
// Where the main window opens: inside the work area of its display (the screen less its
// panels and docks), whatever that display's size. A laptop's 1366 x 768 screen with a
// panel leaves about 1366 x 728; a window taller than that would open with its bottom,
// where the draw screen's entry field and buttons are, out of reach.
#include <QMargins>
#include <QRect>
#include <QSize>

namespace numora {

// The least the screens are laid out for: a netbook's screen.
inline constexpr QSize kSmallestWindowSize(1024, 600);

struct WindowPlacement {
    QRect geometry;     // the window's content, frame excluded
    QSize minimumSize;  // never more than the work area holds
};

// The window at its preferred size, or less where the work area is smaller, centred in
// that area with its frame (title bar and borders, when the window manager has told
// them) inside it too. Without a work area (no display found) the window keeps its size
// and position.
WindowPlacement placeWindow(const QRect& current, const QRect& workArea, const QMargins& frame);

} // namespace numora
