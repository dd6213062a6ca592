#pragma once
// The draw screen: what the hall sees of the evening and the organiser's controls over it.
//
// The evening itself (which draw is played, its board, its winners, undo, reset, the
// move to the next draw and the free draws) is decided by the core's DrawSession, which
// writes every change to the draws box before it returns; this state shows it, sounds
// it and announces it. Everything runs to its end on the UI thread: one number's step
// (board, record, winners, sound) is over before the next click or key press is
// handled, so two steps never overlap and an undo never meets a half-recorded number.
//
// Its work is split by job: opening, boxes and preferences (loto_page_state.cpp), the
// board (loto_board.cpp), the winners' announcement and the lot among tied winners
// (loto_winners.cpp), the programme and the edit dialog (loto_progression.cpp), the
// intermission (loto_intermission.cpp); the sounds and the voice (LotoSounds), the
// automatic draw (AutoDraw), the progress dialog (DrawProgress), the edit dialog's
// fields (EditGameForm) and the card checker (CardChecker) are objects of their own.
//
// What the hall sees (board, draw panel, balls, logos, intermission, winners) is read
// from the properties marked "hall"; the rest serves the organiser's controls.
#include "app/shared/box_status.h"
#include "app/shared/evening_report_run.h"
#include "app/shared/progress_operation.h"
#include "app/loto/auto_draw.h"
#include "app/loto/card_checker.h"
#include "app/loto/draw_board_model.h"
#include "app/loto/draw_progress.h"
#include "app/loto/edit_game_form.h"
#include "app/loto/loto_sounds.h"
#include "core/draw_session.h"
#include "core/intermission.h"
#include "core/lotto_card.h"
#include "core/prize.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace numora {

template <class Record> class Box;

class LotoPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Hall.
    Q_PROPERTY(DrawBoardModel* board READ board CONSTANT)
    Q_PROPERTY(QString gameTitle READ gameTitle NOTIFY numbersChanged)
    Q_PROPERTY(int gameNumber READ gameNumber NOTIFY gameChanged)
    Q_PROPERTY(bool isFreeDraw READ isFreeDraw NOTIFY gameChanged)
    Q_PROPERTY(bool programmeDone READ programmeDone NOTIFY gameChanged)
    Q_PROPERTY(ProgressOperation* reportProgress READ reportProgress CONSTANT)
    Q_PROPERTY(QString gameType READ gameType NOTIFY gameChanged)
    // "Autre" is picked in the edit dialog: its precision is asked for.
    Q_PROPERTY(bool typeNeedsPrecision READ typeNeedsPrecision NOTIFY gameChanged)
    Q_PROPERTY(QStringList prizeLines READ prizeLines NOTIFY gameChanged)
    Q_PROPERTY(int drawnCount READ drawnCount NOTIFY numbersChanged)
    Q_PROPERTY(int lastNumber READ lastNumber NOTIFY numbersChanged)
    Q_PROPERTY(int secondLastNumber READ secondLastNumber NOTIFY numbersChanged)
    Q_PROPERTY(int thirdLastNumber READ thirdLastNumber NOTIFY numbersChanged)
    Q_PROPERTY(QColor drawnColor READ drawnColor NOTIFY settingsChanged)
    Q_PROPERTY(bool underlineDrawn READ underlineDrawn NOTIFY settingsChanged)
    Q_PROPERTY(QString logoSource READ logoSource NOTIFY settingsChanged)
    Q_PROPERTY(QStringList partnerLogoSources READ partnerLogoSources NOTIFY settingsChanged)
    Q_PROPERTY(bool showingIntermission READ showingIntermission NOTIFY intermissionChanged)
    // title, message, imageSource (a readable picture's URL, else ""), pictureLayout.
    Q_PROPERTY(QVariantMap intermission READ intermission NOTIFY intermissionChanged)
    // The latest winners' announcement, one line per new winning card, and whether it
    // is still shown.
    Q_PROPERTY(QStringList winnerLines READ winnerLines NOTIFY winnersChanged)
    Q_PROPERTY(bool winnersShown READ winnersShown NOTIFY winnersChanged)
    // The numbers of the cards in that announcement.
    Q_PROPERTY(QVariantList winnerCardNumbers READ winnerCardNumbers NOTIFY winnersChanged)
    // The lot drawn among cards that won on the same number, shown until the
    // announcement closes: the tied cards' numbers, the chosen one, and its buyer's first
    // name when the settings allow names on the hall's screen ("" otherwise).
    Q_PROPERTY(bool tieBreakShown READ tieBreakShown NOTIFY tieBreakChanged)
    Q_PROPERTY(QVariantList tieBreakCardNumbers READ tieBreakCardNumbers NOTIFY tieBreakChanged)
    Q_PROPERTY(int tieBreakChosenNumber READ tieBreakChosenNumber NOTIFY tieBreakChanged)
    Q_PROPERTY(QString tieBreakFirstName READ tieBreakFirstName NOTIFY tieBreakChanged)
    // Organiser.
    Q_PROPERTY(bool drawInProgress READ drawInProgress NOTIFY numbersChanged)
    // A write failed and what it held waits for the next one: leaving tries it again.
    Q_PROPERTY(bool hasUnwrittenChanges READ hasUnwrittenChanges NOTIFY numbersChanged)
    Q_PROPERTY(bool intermissionAvailable READ intermissionAvailable NOTIFY intermissionChanged)
    Q_PROPERTY(bool announceWinners READ announceWinners WRITE setAnnounceWinners NOTIFY optionsChanged)
    Q_PROPERTY(bool showRandomButton READ showRandomButton WRITE setShowRandomButton NOTIFY optionsChanged)
    Q_PROPERTY(bool showCheckButton READ showCheckButton WRITE setShowCheckButton NOTIFY optionsChanged)
    // Two cards or more won on the last number and no lot was drawn among them:
    // "Départager" is offered.
    Q_PROPERTY(bool tieBreakOffered READ tieBreakOffered NOTIFY tieBreakChanged)
    // The organiser's line for the lot drawn, with the buyer's whole name.
    Q_PROPERTY(QString tieBreakLine READ tieBreakLine NOTIFY tieBreakChanged)
    Q_PROPERTY(AutoDraw* autoDraw READ autoDraw CONSTANT)
    Q_PROPERTY(LotoSounds* sounds READ sounds CONSTANT)
    Q_PROPERTY(BoxStatus* cardsBox READ cardsBox CONSTANT)
    Q_PROPERTY(BoxStatus* gamesBox READ gamesBox CONSTANT)
    Q_PROPERTY(BoxStatus* prizesBox READ prizesBox CONSTANT)
    Q_PROPERTY(BoxStatus* intermissionsBox READ intermissionsBox CONSTANT)
    Q_PROPERTY(bool anyBoxUnreadable READ anyBoxUnreadable NOTIFY boxesChanged)
    Q_PROPERTY(DrawProgress* progress READ progress CONSTANT)
    Q_PROPERTY(CardChecker* checker READ checker CONSTANT)
    Q_PROPERTY(EditGameForm* editForm READ editForm CONSTANT)
public:
    // How a notice shows in the bar, chosen by whoever raises it: information (blue), the
    // board cleared (orange, a refresh icon), a warning (orange) or an error (red). The
    // signal carries it as "info", "reset", "warning" or "error".
    enum class NoticeKind { Info, Reset, Warning, Error };

    explicit LotoPageState(QObject* parent = nullptr);
    ~LotoPageState() override;

    DrawBoardModel* board() { return &m_board; }
    QString gameTitle() const;
    int gameNumber() const { return int(session().drawNumber()); }
    bool isFreeDraw() const { return session().isFreeDraw(); }
    // Every draw of the programme is done (or there is none): the evening's report can
    // be written from the draw screen.
    bool programmeDone() const { return session().programmeDone(); }
    ProgressOperation* reportProgress() { return &m_reportProgress; }
    QString gameType() const { return QString::fromStdString(session().typeText()); }
    bool typeNeedsPrecision() const { return session().typeText() == kGameTypeOther; }
    QStringList prizeLines() const { return m_prizeLines; }
    int drawnCount() const { return int(drawnNumbers().size()); }
    int lastNumber() const { return fromEnd(0); }
    int secondLastNumber() const { return fromEnd(1); }
    int thirdLastNumber() const { return fromEnd(2); }
    QColor drawnColor() const { return m_drawnColor; }
    bool underlineDrawn() const { return m_underlineDrawn; }
    QString logoSource() const { return m_logoSource; }
    QStringList partnerLogoSources() const { return m_partnerLogoSources; }
    bool showingIntermission() const { return m_showingIntermission && m_currentIntermission.has_value(); }
    QVariantMap intermission() const;
    QStringList winnerLines() const { return m_winnerLines; }
    bool winnersShown() const { return m_winnersShown; }
    QVariantList winnerCardNumbers() const { return m_winnerCardNumbers; }
    bool tieBreakShown() const { return m_tieBreakShown; }
    QVariantList tieBreakCardNumbers() const { return m_tieBreakCardNumbers; }
    int tieBreakChosenNumber() const { return m_tieBreakChosenNumber; }
    QString tieBreakFirstName() const { return m_tieBreakFirstName; }
    bool tieBreakOffered() const { return !session().tiedOnLastNumber().empty(); }
    QString tieBreakLine() const { return m_tieBreakLine; }
    AutoDraw* autoDraw() { return &m_autoDraw; }

    bool drawInProgress() const { return session().inProgress(); }
    bool hasUnwrittenChanges() const { return session().hasUnwrittenChanges(); }
    bool intermissionAvailable() const { return m_intermissionAvailable; }
    bool announceWinners() const { return m_announceWinners; }
    bool showRandomButton() const { return m_showRandomButton; }
    bool showCheckButton() const { return m_showCheckButton; }
    void setAnnounceWinners(bool on);
    void setShowRandomButton(bool on);
    void setShowCheckButton(bool on);
    LotoSounds* sounds() { return &m_sounds; }
    BoxStatus* cardsBox() { return &m_cardsStatus; }
    BoxStatus* gamesBox() { return &m_gamesStatus; }
    BoxStatus* prizesBox() { return &m_prizesStatus; }
    BoxStatus* intermissionsBox() { return &m_intermissionsStatus; }
    bool anyBoxUnreadable() const;
    DrawProgress* progress() { return &m_progress; }
    CardChecker* checker() { return &m_checker; }
    EditGameForm* editForm() { return &m_editForm; }

    // The evening as the core plays it; read-only for the screen's parts.
    const DrawSession& session() const { return *m_session; }
    // The cards box as it is now, or nullptr when it is not open.
    const Box<LottoCard>* cardRecords() const;

    // What tests and benchmarks look at.
    const std::vector<int64_t>& drawnNumbers() const { return session().board(); }
    const Game* currentGame() const;
    const std::vector<Game>& games() const { return session().draws(); }
    std::vector<int64_t> winningCardNumbers() const;
    QColor cellColor(int number) const;

    // ---- Entry of numbers ----
    // Enter in the entry field: true when the number was accepted and the field empties.
    Q_INVOKABLE bool submitEntry(const QString& text);
    // Accepts a number; the winner step follows. A number already drawn, or off the
    // board, changes nothing, but the winner step runs all the same.
    Q_INVOKABLE void addNumber(int number);
    // The number drawn at random by the session, or 0 when every number is out.
    Q_INVOKABLE int randomDraw();
    Q_INVOKABLE void undoLastNumber();

    // ---- Winners ----
    // The organiser has seen the announcement ("OK").
    Q_INVOKABLE void dismissWinners();
    // "Départager": one of the cards tied on the last number, drawn by lot and recorded.
    Q_INVOKABLE void breakTie();

    // ---- Programme ----
    Q_INVOKABLE void showGameProgressDialog(bool markCurrentGameAsCompleted);
    // The main button of the progress dialog or of the summary.
    Q_INVOKABLE void confirmProgress();
    Q_INVOKABLE void nextGame();
    // "Continuer" in "Tirages terminés".
    Q_INVOKABLE void continueInFreeDraw();
    Q_INVOKABLE void nextFreeGame(bool reset);
    // "Rapport de la soirée" in the menu, once the programme is done.
    Q_INVOKABLE void writeEveningReport();
    Q_INVOKABLE void resetGame();
    Q_INVOKABLE void beginEdit();
    Q_INVOKABLE void setGameType(const QString& type);
    Q_INVOKABLE void applyEdit();
    std::vector<Prize> getSelectedPrizesForGame(const Game& game) const;

    // The "?" of the title bar: this screen's page of the user manual.
    Q_INVOKABLE void openManual();

    // ---- Leaving ----
    // What a failed write left waiting is tried again as the screen is left or the
    // window closed: empty once everything is written, else what could not be, in words
    // for the volunteer (the screen asks whether to leave all the same).
    Q_INVOKABLE QString writePendingChanges();

    // ---- Intermission ----
    Q_INVOKABLE void showRandomIntermission();
    Q_INVOKABLE void endIntermission();

signals:
    void gameChanged();
    void numbersChanged();
    void settingsChanged();
    void optionsChanged();
    void intermissionChanged();
    void boxesChanged();
    void notice(const QString& message, const QString& kind);
    void winnersChanged();
    void tieBreakChanged();
    void winnersAnnounced();
    void programmeFinished();

private:
    // Opening.
    void loadSettings();
    void openBoxes();
    void openSession();
    void loadPrizes();
    void loadIntermissions();
    void sayUnreadableBoxes();
    void reloadAfterRepair(BoxStatus* status);
    void askForProgressAtOpening();
    void sayWinnersFoundAgain();

    // Board.
    int fromEnd(size_t back) const;
    void showBoard();

    // What a step of the evening did: the board, the winners, the failures said.
    void showStep(const StepResult& step, const QString& drawsFailure);
    // A number's step (typed, clicked or drawn): the board, the sounds, the winners.
    void showNumberStep(const StepResult& step, int64_t asked);
    AutoDraw::Outcome drawAutomatically();
    AutoDraw::PauseReason whyNoDraw() const;
    void hideTieBreak();
    void announce(const std::vector<SessionWinner>& winners);
    void sayFailures(const std::vector<WriteFailure>& failures, const QString& drawsFailure);
    // The volunteer's words for a failure (also logged), beginning with what the step could not record.
    static QString failureLine(const WriteFailure& failure, const QString& drawsFailure);
    static void logFailure(const WriteFailure& failure);

    // Screen.
    void showNotice(const QString& message, NoticeKind kind);
    void refreshPrizeLines();
    void refresh();
    void writePreference(std::string_view key, bool value);

    DrawBoardModel m_board;
    BoxStatus m_cardsStatus;
    BoxStatus m_gamesStatus;
    BoxStatus m_prizesStatus;
    BoxStatus m_intermissionsStatus;
    std::shared_ptr<Box<LottoCard>> m_cardsBox;
    std::shared_ptr<Box<Game>> m_gamesBox;
    std::shared_ptr<Box<Prize>> m_prizesBox;
    std::shared_ptr<Box<Intermission>> m_intermissionsBox;
    std::unique_ptr<DrawSession> m_session;

    ProgressOperation m_reportProgress;
    EveningReportRun m_report{m_reportProgress};
    QStringList m_prizeLines;

    QStringList m_winnerLines;
    QVariantList m_winnerCardNumbers;
    bool m_winnersShown = false;
    bool m_tieBreakShown = false;
    QVariantList m_tieBreakCardNumbers;
    int m_tieBreakChosenNumber = 0;
    QString m_tieBreakFirstName;
    QString m_tieBreakLine;

    QColor m_drawnColor;
    bool m_underlineDrawn = false;
    QString m_logoSource;
    QStringList m_partnerLogoSources;
    bool m_announceWinners = false;
    bool m_showRandomButton = false;
    bool m_showCheckButton = false;
    bool m_hallFirstNames = false;

    std::optional<Intermission> m_currentIntermission;
    bool m_showingIntermission = false;
    bool m_intermissionAvailable = false;

    LotoSounds m_sounds;
    AutoDraw m_autoDraw;
    DrawProgress m_progress;
    EditGameForm m_editForm;
    CardChecker m_checker{*this};
};

} // namespace numora
