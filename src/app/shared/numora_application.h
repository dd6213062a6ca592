#pragma once
// The application object: it hands every exception that escapes an event handler to
// the uncaught-error handler, so one failing click never ends the evening. It loads the
// icon font the program carries in its resources, so that no icon depends on a font
// the system may lack (Windows has none of them).
#include <QApplication>
#include <QStringList>

namespace numora {

class NumoraApplication : public QApplication {
public:
    NumoraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The families of the loaded icon font: "Material Icons", the name Icon.qml asks for.
    QStringList iconFontFamilies() const;

private:
    int m_iconFont = -1;
};

} // namespace numora
