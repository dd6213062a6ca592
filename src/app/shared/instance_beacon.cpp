/*
 * Keeps one running copy per documents folder through a local socket whose name comes from the
 * folder. The first copy listens, and on a one-line show request it emits showRequested and
 * replies. A later copy connects, sends the request and waits for the reply line. Both sides must
 * compute the same name, so socketName resolves the folder to its canonical path before hashing.
 */
#include "app/shared/instance_beacon.h"

#include "core/app_log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QWindow>

namespace numora {
namespace {

constexpr char kShowRequest[] = "show\n";
constexpr char kShown[] = "ok\n";

} // namespace

InstanceBeacon::InstanceBeacon(QObject* parent) : QObject(parent) {}

// The first 20 hex characters of the SHA-1 of the canonical path give a short name that is the
// same for any spelling of the folder, such as through a symbolic link. canonicalPath is empty for
// a folder that does not exist, so all such folders share one name.
QString InstanceBeacon::socketName(const QString& documentsDir) {
    const QByteArray folder = QDir(documentsDir).canonicalPath().toUtf8();
    return QStringLiteral("numora-") +
           QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(20));
}

bool InstanceBeacon::listen(const QString& documentsDir) {
    const QString name = socketName(documentsDir);
    m_server = new QLocalServer(this);
    // The socket is limited to the current user's access.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        // A first failure is taken as a socket left by a killed copy: it is removed and listening
        // is retried once. A second failure is logged and returns false.
        QLocalServer::removeServer(name);
        if (!m_server->listen(name)) {
            AppLog::logToFile("[INIT-005] Canal de la première fenêtre indisponible : " +
                              m_server->errorString().toStdString());
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Nothing is read until a whole line has arrived; partial data waits for the next
                // readyRead. Any other complete line disconnects the peer without a reply, and the
                // disconnected connection then deletes the socket.
                if (!socket->canReadLine()) return;
                if (socket->readLine() == kShowRequest) {
                    emit showRequested();
                    socket->write(kShown);
                    socket->flush();
                }
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

bool InstanceBeacon::askFirstCopyToShow(const QString& documentsDir, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(socketName(documentsDir));
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    // Each wait can take up to timeoutMs, so the whole exchange can last several timeouts. Any
    // single timeout returns false.
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(timeoutMs)) return false;
    return socket.readLine() == kShown;
}

void bringToFront(QWindow* window) {
    if (!window) return;
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}

int handOverToFirstCopy(const QString& documentsDir) {
    if (InstanceBeacon::askFirstCopyToShow(documentsDir)) {
        AppLog::logToFile("[INIT-005] Numora est déjà ouvert : sa fenêtre a été ramenée au premier plan");
        return 0;
    }
    AppLog::logToFile("[INIT-005] Numora est déjà ouvert et ne répond pas");
    QMessageBox::warning(nullptr, QStringLiteral("Numora"),
                         QStringLiteral("Numora est déjà ouvert dans une autre fenêtre. Continuez dans celle-ci : les "
                                        "cartons, tirages et lots ne peuvent être modifiés que depuis une seule "
                                        "fenêtre. Cette copie va se fermer."));
    // Both outcomes return 0: the second copy ends normally whether or not the first one answered.
    return 0;
}

} // namespace numora
