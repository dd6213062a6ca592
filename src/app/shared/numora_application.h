#pragma once
// The application object: it hands every exception that escapes an event handler to
// the uncaught-error handler, so one failing click never ends the evening.
#include <QApplication>

namespace numora {

class NumoraApplication : public QApplication {
public:
    NumoraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace numora
