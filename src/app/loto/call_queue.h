#pragma once
// The hall's voice: the sounds that go with each number and each win, played one after
// the other so that a call is never cut by the next one.
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace numora {

class CallQueue : public QObject {
    Q_OBJECT
public:
    struct Sound {
        QString source;
        int number = 0;  // the drawn number it belongs to
    };

    explicit CallQueue(QObject* parent = nullptr);
    ~CallQueue() override;

    // Appended after what is waiting; playing starts at once when nothing plays.
    void add(const std::vector<Sound>& sounds);
    // A number taken back: its sounds still waiting are dropped, and the one playing,
    // if it is one of them, is cut short.
    void withdraw(int number);
    // Drops everything and cuts the sound playing.
    void clear();
    bool idle() const { return !m_playing && m_waiting.empty(); }

signals:
    // The file is not there: it is skipped and the next sound follows.
    void missingFile(const QString& source);
    // The player cannot play: everything is dropped.
    void failed(const QString& error);

private:
    void playNext();
    void finished(uint64_t ticket, const QString& error);

    std::deque<Sound> m_waiting;
    std::optional<Sound> m_playing;
    uint64_t m_ticket = 0;  // answers about an earlier sound are ignored
    // A player that never says a sound has ended must not silence every later call.
    QTimer m_watchdog;
};

} // namespace numora
