#pragma once
// "Tirage automatique", for halls without a drum: a number every N seconds (the
// settings, 4 to 60), drawn by the session as the random button draws it and shown,
// sounded and announced as a typed number. The drum turns on the hall's view for the
// last second before each number.
//
// It pauses by itself when a number makes a winner (the organiser checks the card, then
// resumes), when a number could not be recorded, on any key or click of the organiser, when the intermission shows, when the
// draw ends (every number out, or the move to another draw), and whenever a dialog is
// open; it never starts while one is. Idle between numbers it holds one single-shot
// timer and nothing on screen moves: the view animates only while `drumTurning`.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace numora {

class AutoDraw : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the draw screen")
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool drumTurning READ drumTurning NOTIFY drumChanged)
    Q_PROPERTY(int intervalSeconds READ intervalSeconds NOTIFY changed)
    Q_PROPERTY(PauseReason pauseReason READ pauseReason NOTIFY changed)
    // A dialog of the draw screen is open: the draw pauses and cannot start.
    Q_PROPERTY(bool blocked READ blocked WRITE setBlocked NOTIFY changed)
    // The organiser's window, whose keys and clicks pause the draw.
    Q_PROPERTY(QQuickWindow* organiserWindow READ organiserWindow WRITE setOrganiserWindow NOTIFY changed)
public:
    enum class PauseReason { None, Organiser, Winner, Intermission, Dialog, DrawEnded, WriteFailed };
    Q_ENUM(PauseReason)

    // What a number drawn did, as the draw screen tells it.
    struct Outcome {
        bool drawn = false;    // a number was taken
        bool winners = false;  // it made new winners
        bool allOut = false;   // no number is left
        bool writeFailed = false;  // the number or its winners could not be recorded
    };
    using DrawStep = std::function<Outcome()>;
    // Whether a number can be drawn now (a number is left, no intermission shows).
    using CanDraw = std::function<PauseReason()>;

    explicit AutoDraw(QObject* parent = nullptr);
    ~AutoDraw() override;

    void setSteps(DrawStep step, CanDraw canDraw);
    // From the preference, clamped to 4 to 60.
    void setIntervalSeconds(double seconds);

    bool running() const { return m_running; }
    bool drumTurning() const { return m_drumTurning; }
    int intervalSeconds() const { return m_intervalSeconds; }
    PauseReason pauseReason() const { return m_pauseReason; }
    bool blocked() const { return m_blocked; }
    void setBlocked(bool blocked);
    QQuickWindow* organiserWindow() const { return m_window; }
    void setOrganiserWindow(QQuickWindow* window);

    // The button "Tirage automatique": starts, or pauses a running draw. The click that
    // already paused it through the organiser's window leaves it paused.
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void start();
    void pause(PauseReason reason);

signals:
    void changed();
    void drumChanged();
    // The drum has stopped and the number is about to be drawn.
    void ticked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void turnDrum();
    void tick();
    void setDrum(bool turning);

    DrawStep m_step;
    CanDraw m_canDraw;
    QTimer m_timer;
    QPointer<QQuickWindow> m_window;
    int m_intervalSeconds = 8;
    bool m_running = false;
    bool m_drumTurning = false;
    bool m_blocked = false;
    bool m_pausedByPress = false;
    PauseReason m_pauseReason = PauseReason::None;
};

} // namespace numora
