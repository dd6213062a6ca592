// The application object as every test program starts it.
#include "app/shared/numora_application.h"

#include <QFont>
#include <QFontInfo>

#include <gtest/gtest.h>

using namespace numora;

// Carried in the resources, so the icons look the same on a system without the font.
TEST(NumoraApplication, LoadsItsOwnIconFontUnderTheNameTheIconsAskFor) {
    const auto* application = static_cast<NumoraApplication*>(QCoreApplication::instance());
    EXPECT_EQ(application->iconFontFamilies(), QStringList{QStringLiteral("Material Icons")});
    EXPECT_TRUE(QFontInfo(QFont(QStringLiteral("Material Icons"))).exactMatch());
}
