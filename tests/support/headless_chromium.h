#pragma once
// A phone's browser for the live board's tests: Debian's chromium, headless, with a profile
// of its own, driven over the DevTools protocol with Qt's WebSocket client while the real
// program runs in its window. Only the live board's test files include it: they are the
// ones built with Qt WebSockets' headers.
#include "support/window_harness.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtWebSockets/QWebSocket>

#include <map>

namespace numora::testing {

// Where the browser tests' pictures go: NUMORA_SHOTS_DIR when set, else a folder in the
// temporary directory.
inline QString browserShotsDir() {
    const QString dir = qEnvironmentVariableIsSet("NUMORA_SHOTS_DIR")
        ? qEnvironmentVariable("NUMORA_SHOTS_DIR") : QDir::tempPath() + "/numora_live_board";
    QDir().mkpath(dir);
    return dir;
}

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
    // The expression's value as text.
    QString evaluate(const QString& expression) { return valueOf(expression, false); }
    // The value the expression's promise settles on, as text. Only for a promise: asked to
    // wait for a plain value, the browser now and then holds its answer for many seconds.
    QString evaluateAsync(const QString& expression) { return valueOf(expression, true); }
    bool waitUntil(const QString& expression, const QString& expected, int timeoutMs = 8000) {
        return m_ui.waitFor([&] { return evaluate(expression) == expected; }, timeoutMs);
    }
    // The file input found by the selector gets this file, as a player's pick does.
    bool chooseFile(const QString& selector, const QString& path) {
        const QString object = call("Runtime.evaluate", {{"expression", "document.querySelector('" + selector + "')"}})
                                   .value("result").toObject().value("objectId").toString();
        if (object.isEmpty()) return false;
        call("DOM.setFileInputFiles", {{"files", QJsonArray{path}}, {"objectId", object}});
        return true;
    }
    QImage screenshot(int width, int height, bool mobile) {
        call("Emulation.setDeviceMetricsOverride",
             {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", mobile}});
        m_ui.settle(300);
        const QJsonObject shot = call("Page.captureScreenshot", {{"format", "png"}});
        return QImage::fromData(QByteArray::fromBase64(shot.value("data").toString().toLatin1()), "PNG");
    }

private:
    QString valueOf(const QString& expression, bool awaitPromise) {
        return call("Runtime.evaluate",
                    {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", awaitPromise}})
            .value("result").toObject().value("value").toVariant().toString();
    }

    WindowHarness& m_ui;
    QWebSocket m_socket;
    std::map<int, QJsonObject> m_replies;
    int m_next = 0;
};

class HeadlessChromium {
public:
    explicit HeadlessChromium(WindowHarness& ui) : m_ui(ui) {}
    ~HeadlessChromium() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) m_process.kill();
        m_process.waitForFinished(5000);
    }

    static QString executable() {
        for (const char* name : {"chromium", "chromium-browser"}) {
            const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (!path.isEmpty()) return path;
        }
        return {};
    }

    // The browser started with a blank page; "" when it runs, else what went wrong.
    QString start() {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(executable(), {"--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                       "--disable-background-networking", "--disable-extensions", "--disable-sync",
                                       "--disable-dev-shm-usage", "--remote-allow-origins=*",
                                       "--remote-debugging-port=0", "--user-data-dir=" + m_profile.path(),
                                       "about:blank"});
        if (!m_process.waitForStarted(10000)) return "chromium did not start";
        QFile portFile(m_profile.path() + "/DevToolsActivePort");
        if (!m_ui.waitFor([&] { return portFile.exists() && portFile.size() > 0; }, 30000))
            return "no DevTools port: " + m_process.readAll();
        if (!portFile.open(QIODevice::ReadOnly)) return "DevToolsActivePort unreadable";
        m_debugPort = portFile.readLine().trimmed().toInt();
        return {};
    }

    // The DevTools address of the browser's page, from its own list.
    QString pageTarget() {
        QTcpSocket http;
        http.connectToHost(QHostAddress::LocalHost, quint16(m_debugPort));
        if (!http.waitForConnected(5000)) return {};
        // The browser names each target's address after the Host it is asked with.
        http.write("GET /json/list HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_debugPort) +
                   "\r\nConnection: close\r\n\r\n");
        QByteArray reply;
        m_ui.waitFor([&] {
            reply += http.readAll();
            return http.state() == QAbstractSocket::UnconnectedState;
        }, 10000);
        reply += http.readAll();
        const QJsonArray targets = QJsonDocument::fromJson(reply.mid(reply.indexOf("\r\n\r\n") + 4)).array();
        for (const QJsonValue& t : targets)
            if (t.toObject().value("type").toString() == "page")
                return t.toObject().value("webSocketDebuggerUrl").toString();
        return {};
    }

private:
    WindowHarness& m_ui;
    QTemporaryDir m_profile;
    QProcess m_process;
    int m_debugPort = 0;
};

} // namespace numora::testing
