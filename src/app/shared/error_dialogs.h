#pragma once
// Error dialogs requested from outside any screen (start-up, migration). They wait
// here until the root window has drawn its first frame, then the root shows them.
#include <QObject>
#include <QStringList>

namespace numora {

class ErrorDialogQueue : public QObject {
    Q_OBJECT
public:
    static ErrorDialogQueue& instance();
    void add(const QString& message);
    QStringList takeAll();

signals:
    void messageAdded();

private:
    QStringList m_pending;
};

// Returns at once; the dialog "Erreur" opens over the root's next frame.
inline void showErrorDialog(const QString& message) { ErrorDialogQueue::instance().add(message); }

} // namespace numora
