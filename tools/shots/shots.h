#pragma once
// What every set of screenshots uses: a window to shoot in, and the saving of a shot.
#include <QSize>
#include <QString>

#include <functional>

class QImage;
class QQuickWindow;

namespace numora::shots {

// Waits for the window to settle, then writes DIR/NAME.png and prints its path.
bool save(QQuickWindow* window, const QString& dir, const QString& name);
// Writes DIR/NAME.png at once and prints its path.
bool saveImage(const QImage& image, const QString& dir, const QString& name);

// The windows of the laptops volunteers bring: a netbook's screen, and a 1366 x 768
// screen less its desktop panel. Every screen is shot at these sizes too.
inline constexpr QSize kLaptopWindowSizes[] = {QSize(1024, 600), QSize(1366, 728)};

// Runs `shoot` on a fresh root window of the given size, as a new start would show it.
bool withWindow(const std::function<bool(QQuickWindow*)>& shoot, QSize size = QSize(1600, 900));

// The draw screen through an evening, light and dark, at the laptops' sizes, 1280 x 800
// and 1920 x 1080.
bool shootDrawScreen(const QString& dir);
// A free draw recorded, on the draw screen and in the draws editor.
bool shootFreeDraws(const QString& dir);
// The audience window beside the draw screen, at 1920 x 1080 and 1024 x 768.
bool shootHallDisplay(const QString& dir);
// A tie broken by lot and the automatic draw, on the hall's window and beside it on the
// organiser's, at full HD and at the laptops' sizes.
bool shootHallMoments(const QString& dir);

} // namespace numora::shots
