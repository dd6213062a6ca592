/*
 * Ties the draw screen's state and the stored preferences to the server. readPreferences and the
 * setters set the wanted switch and port; apply starts or stops the server to match and sets the
 * address, QR code and problem shown. The publish methods then push the board and the sold cards
 * to the server after each change. The server listens on the loopback plus the hall's addresses,
 * and changed follows each of these steps so the screens read the properties again.
 */
#include "app/live_board/live_board.h"

#include "app/live_board/hall_network.h"
#include "app/shared/app_context.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/app_log.h"
#include "core/card_state.h"
#include "core/preference_keys.h"
#include "core/qr_payload.h"
#include "core/winning_rule.h"
#include "platform/open_file_limit.h"
#include "print/qr_image.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cmath>
#include <set>

namespace numora {

namespace {

// Null when the app context has no preferences store; every caller falls back on the defaults
// then.
PreferencesStore* preferences() { return AppContext::instance().preferences.get(); }

void log(const QString& line) {
    // Nothing is written until the application log is bound.
    if (AppLog::isBound()) AppLog::logToFile(line.toStdString());
}

} // namespace

LiveBoard::LiveBoard(QObject* parent)
    : QObject(parent),
      m_server(LiveBoardLimits::forOpenFiles(openFileLimit())),
      m_hallAddresses([] { return hallAddresses(machineAddresses()); }) {
    connect(&m_server, &LiveBoardServer::clientsChanged, this, &LiveBoard::clientsChanged);
    connect(&m_server, &LiveBoardServer::logLine, this, [](const QString& line) { log(line); });
    if (PreferencesStore* prefs = preferences()) {
        connect(prefs, &PreferencesStore::changed, this, [this](const QString& key) {
            // Only the switch and port keys re-read and re-apply; other keys are ignored.
            if (key == QLatin1String(prefs::kLiveBoard.data(), qsizetype(prefs::kLiveBoard.size())) ||
                key == QLatin1String(prefs::kLiveBoardPort.data(), qsizetype(prefs::kLiveBoardPort.size()))) {
                readPreferences();
                apply();
            }
        });
    }
    // No apply here: with no state yet nothing would be served, and setState applies.
    readPreferences();
}

// Runs before the member server is destroyed, so it is still listening and its counts can be
// logged.
LiveBoard::~LiveBoard() { logStopped(); }

// What visitors sent was never read; the log keeps how much there was.
void LiveBoard::logStopped() {
    // Nothing to log when nothing was served, so stopping twice logs once.
    if (!m_server.isListening()) return;
    // A connection the system would not hand over is counted here too: when files lack, so
    // may the log at that moment.
    log(QStringLiteral("[INFO] Tableau en direct arrêté (%1 messages ignorés, %2 connexions refusées, "
                       "%3 téléphones coupés, %4 avertissements de Qt, %5 connexions non remises par le système)")
            .arg(m_server.ignoredMessages()).arg(m_server.refusedConnections()).arg(m_server.droppedClients())
            .arg(m_server.qtWarnings()).arg(m_server.acceptErrors()));
}

void LiveBoard::readPreferences() {
    PreferencesStore* prefs = preferences();
    m_enabled = prefs ? prefs->getBool(prefs::kLiveBoard).value_or(prefs::kLiveBoardDefault) : prefs::kLiveBoardDefault;
    const double stored = prefs ? prefs->getDouble(prefs::kLiveBoardPort).value_or(prefs::kLiveBoardPortDefault)
                                : prefs::kLiveBoardPortDefault;
    // A hand-edited file may hold anything: out of range, the default stands.
    m_port = (std::isfinite(stored) && stored >= 1024 && stored <= 65535 && stored == std::floor(stored))
        ? int(stored) : prefs::kLiveBoardPortDefault;
    // While the field shows an error, the text the organiser typed is kept rather than replaced by
    // the stored port.
    if (m_portError.isEmpty()) m_portText = QString::number(m_port);
    emit changed();
}

void LiveBoard::setState(LotoPageState* state) {
    if (m_state == state) return;
    // Drops every connection from the old state to this object, so its signals no longer publish.
    if (m_state) m_state->disconnect(this);
    m_state = state;
    if (m_state) {
        // Each of these may fire several times for one step; schedulePublish folds them into one
        // send.
        for (auto signal : {&LotoPageState::numbersChanged, &LotoPageState::gameChanged,
                            &LotoPageState::intermissionChanged, &LotoPageState::winnersChanged,
                            &LotoPageState::settingsChanged})
            connect(m_state, signal, this, &LiveBoard::schedulePublish);
        // A repaired cards box: the sold cards as read again.
        connect(m_state, &LotoPageState::boxesChanged, this, &LiveBoard::publishCards);
    }
    emit stateChanged();
    apply();
}

void LiveBoard::setEnabled(bool on) {
    guarded("LiveBoard::setEnabled", [&] {
        if (PreferencesStore* prefs = preferences()) prefs->setBool(prefs::kLiveBoard, on);
        m_enabled = on;
        apply();
        emit changed();
    });
}

void LiveBoard::editPort(const QString& text) {
    guarded("LiveBoard::editPort", [&] {
        m_portText = text;
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        // " 8080 " is kept as 8080 after trimming; "80" or "8080x" shows the error and leaves the
        // served port as it was.
        if (!ok || value < 1024 || value > 65535) {
            m_portError = QStringLiteral("Un nombre de 1024 à 65535");
            emit changed();
            return;
        }
        m_portError.clear();
        if (PreferencesStore* prefs = preferences()) prefs->setDouble(prefs::kLiveBoardPort, value);
        m_port = value;
        apply();
        emit changed();
    });
}

void LiveBoard::setHallAddressSource(HallAddressSource source) { m_hallAddresses = std::move(source); }

void LiveBoard::lookForHallNetwork() {
    guarded("LiveBoard::lookForHallNetwork", [&] {
        // Acts only while serving the loopback alone and once the source finds a hall address; the
        // server is stopped first, or apply's listening check would return at once.
        if (!m_server.isListening() || m_localNetworkFound || m_hallAddresses().isEmpty()) return;
        logStopped();
        m_server.stop();
        apply();
    });
}

void LiveBoard::apply() {
    // Serving needs both the switch on and a state.
    const bool wanted = m_enabled && m_state;
    if (!wanted) {
        logStopped();
        m_server.stop();
        m_servedPort = 0;
        m_localNetworkFound = false;
        m_address.clear();
        m_qrSource.clear();
        m_problem.clear();
        emit changed();
        return;
    }
    // Already serving on the port asked for: restarting would close every connection.
    if (m_server.isListening() && m_servedPort == m_port) return;

    // The organiser's own browser, on this machine, reaches the page too.
    QList<QHostAddress> addresses = {QHostAddress(QHostAddress::LocalHost)};
    // Read once and used both to listen and to choose the address shown, so the two agree.
    const QList<QHostAddress> hall = m_hallAddresses();
    for (const QHostAddress& address : hall)
        if (!addresses.contains(address)) addresses << address;
    m_problem = m_server.start(addresses, quint16(m_port));
    if (!m_problem.isEmpty()) {
        log(QStringLiteral("[LIVE-002] Tableau en direct : %1").arg(m_problem));
        // The log gets the bare problem; the screen also gets the advice.
        m_problem += QStringLiteral(" : choisissez un autre port dans les réglages");
        m_servedPort = 0;
        m_localNetworkFound = false;
        m_address.clear();
        m_qrSource.clear();
        emit changed();
        return;
    }
    m_servedPort = quint16(m_port);
    m_localNetworkFound = !hall.isEmpty();
    if (m_localNetworkFound) {
        showAddress(hall.first());
    } else {
        m_address.clear();
        m_qrSource.clear();
        log(QStringLiteral("[LIVE-001] Tableau en direct : aucun réseau local trouvé, seul cet ordinateur l'ouvre "
                           "(http://127.0.0.1:%1/)").arg(m_server.port()));
    }
    // The server keeps its last cards across starts; they are read again here, as the cards may
    // have changed while it was stopped.
    publishCards();
    publishNow();
    emit changed();
}

// The address the players are given, in words and as a QR code: the hall's.
void LiveBoard::showAddress(const QHostAddress& hall) {
    // The server's port is the one actually listened on.
    m_address = QStringLiteral("http://%1:%2/").arg(hall.toString()).arg(m_server.port());
    m_qrSource.clear();
    // A failed QR code is logged and leaves qrSource empty, while the address is still shown.
    try {
        const QrPicture picture = renderQrPicture(m_address.toStdString());
        m_qrSource = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(picture.png.toBase64());
    } catch (const std::exception& error) {
        log(QStringLiteral("[LIVE-003] Tableau en direct : %1").arg(QString::fromUtf8(error.what())));
    }
    log(QStringLiteral("[INFO] Tableau en direct : %1").arg(m_address));
}

// A number's step emits several signals; the phones get one board once it is over,
// so the organiser's step never waits on the network.
void LiveBoard::schedulePublish() {
    // One send per turn of the event loop: signals arriving before the zero-delay timer fires only
    // find the flag set.
    if (m_publishPending || !m_server.isListening()) return;
    m_publishPending = true;
    // With this object as context, the timer does nothing if the board is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_publishPending = false;
        publishNow();
    });
}

void LiveBoard::publishNow() {
    guarded("LiveBoard::publishNow", [&] {
        // Checked again when it runs: the server may have stopped, or the state gone, since
        // scheduling.
        if (m_state && m_server.isListening()) m_server.publish(snapshot(*m_state));
    });
}

void LiveBoard::publishCards() {
    guarded("LiveBoard::publishCards", [&] {
        if (m_state && m_server.isListening()) m_server.publishCards(soldCardAnswers(*m_state));
    });
}

LiveBoardServer::CardAnswers LiveBoard::soldCardAnswers(const LotoPageState& state) {
    LiveBoardServer::CardAnswers answers;
    const Box<LottoCard>* cards = state.cardRecords();
    if (!cards) return answers;
    // Numbers seen on more than one sold card: two sold cards numbered 12 leave 12 out of the
    // answers entirely, and so does a third.
    std::set<int64_t> shared;
    cards->forEachValue([&](const LottoCard& card) {
        if (!isSoldCardState(card.state)) return;
        if (answers.contains(card.number)) shared.insert(card.number);
        else answers.insert(card.number, QByteArray::fromStdString(qrPayloadFull(card.number, card.numbersList)));
    });
    for (int64_t number : shared) answers.remove(number);
    return answers;
}

QByteArray LiveBoard::snapshot(const LotoPageState& state) {
    QJsonObject board;
    board.insert(QStringLiteral("title"), state.gameTitle());
    board.insert(QStringLiteral("type"), state.gameType());
    // The complete rows a card needs to win this draw, 0 when its type makes no winner:
    // the players' pages tell how near their cards are by the program's own rule.
    board.insert(QStringLiteral("rows"), rowsToWin(state.session().rule()).value_or(0));
    board.insert(QStringLiteral("free"), state.isFreeDraw());
    board.insert(QStringLiteral("prizes"), QJsonArray::fromStringList(state.prizeLines()));
    QJsonArray numbers;
    for (int64_t number : state.drawnNumbers()) numbers.append(qint64(number));
    board.insert(QStringLiteral("numbers"), numbers);
    board.insert(QStringLiteral("color"), state.drawnColor().name());
    // The key is always present, null when no intermission shows.
    if (state.showingIntermission()) {
        const QVariantMap intermission = state.intermission();
        board.insert(QStringLiteral("intermission"),
                     QJsonObject{{QStringLiteral("title"), intermission.value(QStringLiteral("title")).toString()},
                                 {QStringLiteral("message"), intermission.value(QStringLiteral("message")).toString()}});
    } else {
        board.insert(QStringLiteral("intermission"), QJsonValue::Null);
    }
    QJsonArray winners;
    // Winners are sent only once they are shown in the hall; until then the list goes out empty.
    if (state.winnersShown())
        for (const QVariant& number : state.winnerCardNumbers()) winners.append(number.toLongLong());
    board.insert(QStringLiteral("winners"), winners);
    return QJsonDocument(board).toJson(QJsonDocument::Compact);
}

} // namespace numora
