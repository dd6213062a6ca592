#pragma once
// "Tableau en direct sur le réseau local": the players follow the board on their phones.
//
// On the draw screen it serves what the hall sees (LotoPageState's hall properties) to
// the phones while the switch is on, and says where: the address on the hall's network
// and its QR code. It listens there and on this machine's loopback only; with no hall
// network found, on the loopback alone, and says so. On the settings screen it only
// reads and writes the switch and the port. With the switch off nothing listens. The
// board sent carries no buyer, phone, e-mail or price: only the draw's title, type (and
// the complete rows it takes) and prize names, the numbers, the intermission's title and
// message, and the winning cards' numbers. A player who types a card's number gets that
// card's number and grid, if it is sold, and nothing else of it.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "app/live_board/live_board_server.h"
#include "app/loto/loto_page_state.h"

namespace numora {

class LiveBoard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The draw screen whose board is served; without one nothing is served.
    Q_PROPERTY(LotoPageState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed)
    Q_PROPERTY(int port READ port NOTIFY changed)
    Q_PROPERTY(QString portText READ portText NOTIFY changed)
    Q_PROPERTY(QString portError READ portError NOTIFY changed)
    Q_PROPERTY(bool listening READ listening NOTIFY changed)
    // The page's address for the players, "" while nothing is served to the hall.
    Q_PROPERTY(QString address READ address NOTIFY changed)
    // False while it serves with no hall network found: this machine alone reaches it.
    Q_PROPERTY(bool localNetworkFound READ localNetworkFound NOTIFY changed)
    // The QR code of the address, as an image source.
    Q_PROPERTY(QString qrSource READ qrSource NOTIFY changed)
    // Why it does not serve while the switch is on (the port in use, say), else "".
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    Q_PROPERTY(int clientCount READ clientCount NOTIFY clientsChanged)
    // The phones whose page follows the player's own cards.
    Q_PROPERTY(int followerCount READ followerCount NOTIFY clientsChanged)
public:
    explicit LiveBoard(QObject* parent = nullptr);
    ~LiveBoard() override;

    LotoPageState* state() const { return m_state; }
    void setState(LotoPageState* state);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    int port() const { return m_port; }
    QString portText() const { return m_portText; }
    QString portError() const { return m_portError; }
    bool listening() const { return m_server.isListening(); }
    QString address() const { return m_address; }
    bool localNetworkFound() const { return m_localNetworkFound; }
    QString qrSource() const { return m_qrSource; }
    QString problem() const { return m_problem; }
    int clientCount() const { return m_server.clientCount(); }
    int followerCount() const { return m_server.followerCount(); }

    // The port field: a whole number from 1024 to 65535 is kept at once.
    Q_INVOKABLE void editPort(const QString& text);
    // Serving to this machine alone for want of a hall network: looks again, and serves
    // the hall too once its network is there.
    Q_INVOKABLE void lookForHallNetwork();

    LiveBoardServer& server() { return m_server; }
    // What a phone receives for the board as the state shows it now.
    static QByteArray snapshot(const LotoPageState& state);
    // What a player typing a card's number gets: for each sold card, by its number, the
    // text its QR code carries (its number and grid). A number two sold cards share
    // answers neither: the player could follow the wrong one.
    static LiveBoardServer::CardAnswers soldCardAnswers(const LotoPageState& state);

    // Where the hall's addresses come from: this machine's interfaces. Tests stand a
    // loopback alias in for the hall's network; it counts from the next start.
    using HallAddressSource = std::function<QList<QHostAddress>()>;
    void setHallAddressSource(HallAddressSource source);

signals:
    void stateChanged();
    void changed();
    void clientsChanged();

private:
    void readPreferences();
    void logStopped();
    void apply();
    void showAddress(const QHostAddress& hall);
    void schedulePublish();
    void publishNow();
    void publishCards();

    QPointer<LotoPageState> m_state;
    LiveBoardServer m_server;
    HallAddressSource m_hallAddresses;
    bool m_enabled = false;
    int m_port = 8090;
    QString m_portText;
    QString m_portError;
    QString m_address;
    bool m_localNetworkFound = false;
    QString m_qrSource;
    QString m_problem;
    bool m_publishPending = false;
    quint16 m_servedPort = 0;
};

} // namespace numora
