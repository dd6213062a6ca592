#include "app/shared/numora_application.h"

#include "app/shared/uncaught_error_handler.h"
#include "core/version.h"

#include <QFontDatabase>
#include <QIcon>
#include <QLocale>

namespace numora {

NumoraApplication::NumoraApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Numora"));
    setApplicationVersion(QString::fromLatin1(kProgramVersion));
    // The desktop entry the package installs: desktops find the window's icon through it.
    setDesktopFileName(QStringLiteral("org.example.numora"));
    // Where no desktop entry is matched to the window (a window manager without one, a
    // copy run from the build folder), the window still carries the icon itself.
    QIcon icon(QStringLiteral(":/Numora/assets/icon/icon.png"));
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/Numora/assets/icon/icon_%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
    m_iconFont = QFontDatabase::addApplicationFont(QStringLiteral(":/Numora/assets/fonts/MaterialIcons-Regular.ttf"));
    setOrganizationName(QString());
    // English (United States) is the only locale: what the toolkit itself writes stays
    // English, while every text of the program is French and formatted by the program.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

QStringList NumoraApplication::iconFontFamilies() const { return QFontDatabase::applicationFontFamilies(m_iconFont); }

bool NumoraApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    guarded("QApplication::notify", [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace numora
