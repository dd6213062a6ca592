#pragma once
// One long operation shown by the progress dialog: its title, value (0 to 1), message,
// whole percentage and, when it failed, its error. The dialog binds to these; the
// operation's owner drives them and hears `finished` once, at the end. An operation
// that can still be stopped says so with `cancellable`; the dialog then offers
// "Annuler", and the owner hears `cancelRequested` and ends the operation itself.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace numora {

class ProgressOperation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that runs the operation")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(double value READ value NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(int percent READ percent NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool cancellable READ cancellable NOTIFY changed)
public:
    explicit ProgressOperation(QObject* parent = nullptr) : QObject(parent) {}

    QString title() const { return m_title; }
    double value() const { return m_value; }
    QString message() const { return m_message; }
    // Cut, not rounded: 0.999 shows 99 until the operation really ends.
    int percent() const { return int(m_value * 100.0 + 1e-9); }
    bool running() const { return m_running; }
    bool cancellable() const { return m_running && m_cancellable; }
    QString error() const { return m_error; }

    // Cleared by start and at the end.
    void setCancellable(bool cancellable);
    // Asks the owner to stop; nothing when the operation cannot be stopped now.
    Q_INVOKABLE void cancel();

    void start(const QString& title);
    void update(double value, const QString& message);
    void finish();
    void fail(const QString& error);

signals:
    void changed();
    void finished(const QString& error);  // empty when the operation succeeded
    void cancelRequested();

private:
    QString m_title;
    double m_value = 0.0;
    QString m_message = QStringLiteral("Initialisation...");
    bool m_running = false;
    bool m_cancellable = false;
    QString m_error;
};

} // namespace numora
