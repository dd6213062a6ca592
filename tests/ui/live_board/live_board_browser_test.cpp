// The live board in a real browser: Debian's chromium, headless, opens the page from the
// running program (the real draw screen in a real window), follows 20 typed numbers and a
// winner, says when the link is lost and comes back by itself, and is photographed at a
// phone's size (390 x 844) and a tablet's. Driven over the DevTools protocol from here,
// with a QWebSocket. Skipped only when chromium is not installed.
#include "support/draw_fixtures.h"
#include "support/draw_screen_actions.h"
#include "support/free_port.h"

#include "app/live_board/live_board.h"
#include "app/shared/startup.h"
#include "core/preference_keys.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtWebSockets/QWebSocket>

#include <gtest/gtest.h>

#include <map>

using namespace numora;
using namespace numora::testing;

namespace {

// A DevTools session with one page of the browser.
class DevTools {
public:
    explicit DevTools(WindowHarness& ui) : m_ui(ui) {
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            if (message.contains("id")) m_replies[message.value("id").toInt()] = message;
        });
    }
    bool open(const QString& url) {
        m_socket.open(QUrl(url));
        return m_ui.waitFor([&] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 10000);
    }
    QJsonObject call(const QString& method, const QJsonObject& params = {}, int timeoutMs = 10000) {
        const int id = ++m_next;
        m_socket.sendTextMessage(QString::fromUtf8(
            QJsonDocument(QJsonObject{{"id", id}, {"method", method}, {"params", params}}).toJson(QJsonDocument::Compact)));
        if (!m_ui.waitFor([&] { return m_replies.count(id) > 0; }, timeoutMs)) return {};
        return m_replies[id].value("result").toObject();
    }
    QString evaluate(const QString& expression) {
        return call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}})
            .value("result").toObject().value("value").toVariant().toString();
    }
    bool waitUntil(const QString& expression, const QString& expected, int timeoutMs = 8000) {
        return m_ui.waitFor([&] { return evaluate(expression) == expected; }, timeoutMs);
    }
    QImage screenshot(int width, int height, bool mobile) {
        call("Emulation.setDeviceMetricsOverride",
             {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", mobile}});
        m_ui.settle(300);
        const QJsonObject shot = call("Page.captureScreenshot", {{"format", "png"}});
        return QImage::fromData(QByteArray::fromBase64(shot.value("data").toString().toLatin1()), "PNG");
    }

private:
    WindowHarness& m_ui;
    QWebSocket m_socket;
    std::map<int, QJsonObject> m_replies;
    int m_next = 0;
};

QString chromium() {
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) return path;
    }
    return {};
}

// Where the pictures go: NUMORA_SHOTS_DIR when set, else a folder in the temporary directory.
QString shotsDir() {
    const QString dir = qEnvironmentVariableIsSet("NUMORA_SHOTS_DIR")
        ? qEnvironmentVariable("NUMORA_SHOTS_DIR") : QDir::tempPath() + "/numora_live_board";
    QDir().mkpath(dir);
    return dir;
}

} // namespace

TEST(LiveBoardInBrowser, APhoneFollowsTwentyNumbersAndAWinnerAndComesBackAfterALoss) {
    const QString browser = chromium();
    if (browser.isEmpty()) GTEST_SKIP() << "chromium is not installed";

    WindowHarness ui;
    runStartup();
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12, "Dupont")});
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    AppContext::instance().store().closeAll();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    // After the first start's defaults.
    auto& prefs = *AppContext::instance().preferences;
    prefs.setBool(prefs::kNotifyWinners, true);
    prefs.setBool(prefs::kLiveBoard, true);
    prefs.setDouble(prefs::kLiveBoardPort, freePort());
    ASSERT_NE(openDrawScreen(ui), nullptr);
    LiveBoard* live = ui.window()->findChild<LiveBoard*>();
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(live->listening()) << live->problem().toStdString();
    // The browser reaches it on the machine itself, at the port the address names.
    const QString page = QStringLiteral("http://127.0.0.1:%1/").arg(live->server().port());

    QTemporaryDir profile;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(browser, {"--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                            "--disable-background-networking", "--disable-extensions", "--disable-sync",
                            "--disable-dev-shm-usage", "--remote-allow-origins=*", "--remote-debugging-port=0",
                            "--user-data-dir=" + profile.path(), "about:blank"});
    ASSERT_TRUE(process.waitForStarted(10000));
    auto stopBrowser = qScopeGuard([&] {
        process.terminate();
        if (!process.waitForFinished(5000)) process.kill();
        process.waitForFinished(5000);
    });
    QFile portFile(profile.path() + "/DevToolsActivePort");
    ASSERT_TRUE(ui.waitFor([&] { return portFile.exists() && portFile.size() > 0; }, 30000))
        << process.readAll().toStdString();
    ASSERT_TRUE(portFile.open(QIODevice::ReadOnly));
    const int debugPort = portFile.readLine().trimmed().toInt();
    portFile.close();

    // The page's target, from the browser's own list.
    QString target;
    {
        QTcpSocket http;
        http.connectToHost(QHostAddress::LocalHost, quint16(debugPort));
        ASSERT_TRUE(http.waitForConnected(5000));
        // The browser names each target's address after the Host it is asked with.
        http.write("GET /json/list HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(debugPort) +
                   "\r\nConnection: close\r\n\r\n");
        QByteArray reply;
        ui.waitFor([&] {
            reply += http.readAll();
            return http.state() == QAbstractSocket::UnconnectedState;
        }, 10000);
        reply += http.readAll();
        const QJsonArray targets = QJsonDocument::fromJson(reply.mid(reply.indexOf("\r\n\r\n") + 4)).array();
        for (const QJsonValue& t : targets)
            if (t.toObject().value("type").toString() == "page")
                target = t.toObject().value("webSocketDebuggerUrl").toString();
    }
    ASSERT_FALSE(target.isEmpty());
    DevTools tab(ui);
    ASSERT_TRUE(tab.open(target));
    tab.call("Emulation.setDeviceMetricsOverride", {{"width", 390}, {"height", 844}, {"deviceScaleFactor", 1}, {"mobile", true}});
    tab.call("Page.navigate", {{"url", page}});
    const QString count = "document.body.getAttribute('data-count') || ''";
    const QString status = "document.getElementById('status').textContent";
    ASSERT_TRUE(tab.waitUntil(count, "0", 15000)) << tab.evaluate("document.documentElement.outerHTML").toStdString();
    EXPECT_EQ(tab.evaluate(status), "En direct");
    EXPECT_EQ(tab.evaluate("document.documentElement.lang"), "fr");

    // Nineteen numbers that win nothing, then 40 that completes card 12's first row.
    const std::vector<int> numbers = {5, 7, 9, 15, 17, 19, 25, 27, 29, 35, 37, 39, 45, 47, 49, 1, 10, 20, 30, 40};
    for (size_t i = 0; i < numbers.size(); ++i) {
        enter(ui, QString::number(numbers[i]));
        ASSERT_TRUE(tab.waitUntil(count, QString::number(i + 1))) << "number " << numbers[i];
        EXPECT_EQ(tab.evaluate("document.getElementById('last0').textContent"), QString::number(numbers[i]));
        EXPECT_EQ(tab.evaluate(QStringLiteral("document.getElementById('n%1').classList.contains('drawn')").arg(numbers[i])),
                  "true");
    }
    EXPECT_EQ(tab.evaluate("document.getElementById('last1').textContent"), "30");
    EXPECT_EQ(tab.evaluate("document.getElementById('n2').classList.contains('drawn')"), "false");
    ASSERT_TRUE(tab.waitUntil("document.getElementById('winners').hidden", "false"));
    EXPECT_EQ(tab.evaluate("document.getElementById('winnerNumbers').textContent"), "N° 12");
    EXPECT_FALSE(tab.evaluate("document.body.innerText").contains("Dupont"));

    const QImage phone = tab.screenshot(390, 844, true);
    EXPECT_EQ(phone.size(), QSize(390, 844));
    EXPECT_TRUE(phone.save(shotsDir() + "/live_board_phone.png"));
    const QImage landscape = tab.screenshot(844, 390, true);
    EXPECT_TRUE(landscape.save(shotsDir() + "/live_board_phone_landscape.png"));
    const QImage tablet = tab.screenshot(820, 1180, true);
    EXPECT_EQ(tablet.size(), QSize(820, 1180));
    EXPECT_TRUE(tablet.save(shotsDir() + "/live_board_tablet.png"));

    // The link lost is said plainly; the page comes back by itself when the board does.
    live->setEnabled(false);
    ASSERT_TRUE(tab.waitUntil(status, "Connexion perdue : reconnexion en cours…"));
    const QImage lost = tab.screenshot(390, 844, true);
    EXPECT_TRUE(lost.save(shotsDir() + "/live_board_phone_lost.png"));
    live->setEnabled(true);
    ASSERT_TRUE(live->listening());
    ASSERT_TRUE(tab.waitUntil(status, "En direct", 15000));
    EXPECT_EQ(tab.evaluate(count), "20");
    ui.expectNoQmlWarnings();
}
