/*
 * Fits the window's content inside the work area less its frame, centres it there, and caps the
 * minimum size to what fits.
 */
#include "platform/window_placement.h"

namespace numora {

WindowPlacement placeWindow(const QRect& current, const QRect& workArea, const QMargins& frame) {
    if (!workArea.isValid()) return {current, kSmallestWindowSize};
    const QSize room = workArea.marginsRemoved(frame).size().expandedTo(QSize(1, 1));
    // Room of 800 x 500 gives a minimum of 800 x 500; room of 1366 x 728 keeps 1024 x 600.
    const QSize minimum = kSmallestWindowSize.boundedTo(room);
    const QSize size = current.size().boundedTo(room).expandedTo(minimum);
    const QSize framed = size.grownBy(frame);
    const QPoint corner(workArea.x() + (workArea.width() - framed.width()) / 2,
                        workArea.y() + (workArea.height() - framed.height()) / 2);
    return {QRect(corner, framed).marginsRemoved(frame), minimum};
}

} // namespace numora
