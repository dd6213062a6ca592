#pragma once
// One copy of the program per documents folder. The first copy answers on a local
// socket named after its folder; a second copy started on the same folder asks it to
// bring its window to the front and ends, so a volunteer who starts the program twice
// lands in the copy that holds the data instead of a second one showing no data.
#include <QObject>
#include <QString>

class QLocalServer;
class QWindow;

namespace numora {

class InstanceBeacon : public QObject {
    Q_OBJECT
public:
    explicit InstanceBeacon(QObject* parent = nullptr);

    static QString socketName(const QString& documentsDir);

    // First copy: answers later copies from now on. A socket left by a copy that was
    // killed is replaced; the caller holds the folder's instance lock, so it is ours.
    bool listen(const QString& documentsDir);

    // Second copy: true when the first copy received the request to show itself.
    static bool askFirstCopyToShow(const QString& documentsDir, int timeoutMs = 3000);

signals:
    void showRequested();

private:
    QLocalServer* m_server = nullptr;
};

// Brings the window to the front: restored if minimised, raised, given the focus.
void bringToFront(QWindow* window);

// The end of a second copy: asks the first one to show itself, or, when it does not
// answer, tells the volunteer that another copy holds the data. Returns the exit code.
int handOverToFirstCopy(const QString& documentsDir);

} // namespace numora
