// Where the main window opens, on the screens the volunteers bring.
#include "platform/window_placement.h"

#include <gtest/gtest.h>

using namespace numora;

namespace {

struct Case {
    const char* screen;
    QRect workArea;
    QMargins frame;
    QRect expected;
    QSize expectedMinimum;
};

const QRect kPreferred(0, 0, 1280, 800);

} // namespace

TEST(WindowPlacement, TheWindowFitsTheWorkAreaItOpensIn) {
    const Case cases[] = {
        {"full HD", QRect(0, 0, 1920, 1040), {}, QRect(320, 120, 1280, 800), QSize(1024, 600)},
        // The laptop of the fault: a panel at the top, the window used to open taller.
        {"1366 x 768 with a panel", QRect(0, 40, 1366, 728), {}, QRect(43, 40, 1280, 728), QSize(1024, 600)},
        {"with a title bar", QRect(0, 40, 1366, 728), QMargins(1, 30, 1, 1), QRect(43, 70, 1280, 697),
         QSize(1024, 600)},
        {"netbook", QRect(0, 0, 1024, 600), {}, QRect(0, 0, 1024, 600), QSize(1024, 600)},
        // Smaller than anything the screens are laid out for: the window still fits.
        {"tiny", QRect(0, 0, 800, 480), QMargins(0, 20, 0, 0), QRect(0, 20, 800, 460), QSize(800, 460)},
        {"second screen at the left", QRect(-1366, 0, 1366, 768), {}, QRect(-1323, 0, 1280, 768), QSize(1024, 600)},
    };
    for (const Case& c : cases) {
        const WindowPlacement placement = placeWindow(kPreferred, c.workArea, c.frame);
        EXPECT_EQ(placement.geometry, c.expected) << c.screen;
        EXPECT_EQ(placement.minimumSize, c.expectedMinimum) << c.screen;
        EXPECT_TRUE(c.workArea.contains(placement.geometry.marginsAdded(c.frame))) << c.screen;
    }
}

TEST(WindowPlacement, AWindowLeftOffScreenComesBack) {
    const QRect workArea(0, 0, 1366, 728);
    const WindowPlacement placement = placeWindow(QRect(2400, -16, 1280, 800), workArea, {});
    EXPECT_TRUE(workArea.contains(placement.geometry));
}

TEST(WindowPlacement, WithoutADisplayTheWindowStaysAsItIs) {
    const WindowPlacement placement = placeWindow(QRect(10, 20, 1280, 800), QRect(), {});
    EXPECT_EQ(placement.geometry, QRect(10, 20, 1280, 800));
    EXPECT_EQ(placement.minimumSize, QSize(1024, 600));
}
