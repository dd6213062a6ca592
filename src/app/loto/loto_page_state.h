#pragma once
// The draw screen: the board of drawn numbers and the three ways to enter one, the
// winners of the draw being played, the walk through the evening's programme, the
// intermission, the sounds and the hall's voice, and the quick options.
//
// The state owns copies of the draws, cards, prizes and intermission it shows; every
// change to a draw or a card is written to its box the moment it is made, before
// anything else happens, so that a screen left, or a program killed, loses nothing.
// Everything runs to its end on the UI thread: one number's step (board, record,
// sound, winners) is over before the next click or key press is handled, so two steps
// never overlap and an undo never meets a half-recorded number.
//
// Its work is split by job: opening and preferences (loto_page_state.cpp), the board
// (loto_board.cpp), winners and the checker (loto_winners.cpp), the programme
// (loto_progression.cpp), the intermission (loto_intermission.cpp), sounds and quick
// options (loto_sounds.cpp).
//
// What the hall sees (board, draw panel, balls, logos, intermission, winners) is read
// from the properties marked "hall"; the rest serves the organiser's controls.
#include "app/shared/box_status.h"
#include "app/shared/evening_report_run.h"
#include "app/shared/progress_operation.h"
#include "app/loto/call_queue.h"
#include "app/loto/card_checker.h"
#include "app/loto/draw_board_model.h"
#include "core/game.h"
#include "core/intermission.h"
#include "core/lotto_card.h"
#include "core/prize.h"
#include "core/winning_rule.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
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
    // Organiser.
    Q_PROPERTY(bool drawInProgress READ drawInProgress NOTIFY numbersChanged)
    Q_PROPERTY(bool intermissionAvailable READ intermissionAvailable NOTIFY intermissionChanged)
    Q_PROPERTY(bool soundEnabled READ soundEnabled WRITE setSoundEnabled NOTIFY optionsChanged)
    Q_PROPERTY(bool voiceCalls READ voiceCalls WRITE setVoiceCalls NOTIFY optionsChanged)
    Q_PROPERTY(bool announceWinners READ announceWinners WRITE setAnnounceWinners NOTIFY optionsChanged)
    Q_PROPERTY(bool showRandomButton READ showRandomButton WRITE setShowRandomButton NOTIFY optionsChanged)
    Q_PROPERTY(bool showCheckButton READ showCheckButton WRITE setShowCheckButton NOTIFY optionsChanged)
    Q_PROPERTY(bool audioReady READ audioReady NOTIFY optionsChanged)
    Q_PROPERTY(bool audioError READ audioError NOTIFY optionsChanged)
    Q_PROPERTY(BoxStatus* cardsBox READ cardsBox CONSTANT)
    Q_PROPERTY(BoxStatus* gamesBox READ gamesBox CONSTANT)
    Q_PROPERTY(BoxStatus* prizesBox READ prizesBox CONSTANT)
    Q_PROPERTY(BoxStatus* intermissionsBox READ intermissionsBox CONSTANT)
    Q_PROPERTY(bool anyBoxUnreadable READ anyBoxUnreadable NOTIFY boxesChanged)
    // The progress dialog or the summary, as last asked for.
    Q_PROPERTY(QVariantList progressEntries READ progressEntries NOTIFY progressChanged)
    Q_PROPERTY(bool progressMarking READ progressMarking NOTIFY progressChanged)
    Q_PROPERTY(bool progressSummary READ progressSummary NOTIFY progressChanged)
    Q_PROPERTY(int progressHighlight READ progressHighlight NOTIFY progressChanged)
    // The card checker: the value checked and the answer
    // ("winning", "losing", or "" before a pick).
    Q_PROPERTY(QString checkerValue READ checkerValue NOTIFY checkerChanged)
    Q_PROPERTY(QString checkerResult READ checkerResult NOTIFY checkerChanged)
    // The checker that finds the card by number or scanned code and draws it.
    Q_PROPERTY(CardChecker* checker READ checker CONSTANT)
    // The edit dialog: its fields outlive one opening of the dialog.
    Q_PROPERTY(QStringList gameTypes READ gameTypes CONSTANT)
    Q_PROPERTY(QString editNumberText MEMBER m_editNumberText NOTIFY editChanged)
    Q_PROPERTY(QString editPrizeText MEMBER m_editPrizeText NOTIFY editChanged)
    Q_PROPERTY(QString editCustomTypeText MEMBER m_editCustomTypeText NOTIFY editChanged)
public:
    explicit LotoPageState(QObject* parent = nullptr);
    ~LotoPageState() override;

    static const QString kDrawSound;
    static const QString kWinSound;

    DrawBoardModel* board() { return &m_board; }
    QString gameTitle() const;
    int gameNumber() const { return m_gameNumber; }
    bool isFreeDraw() const { return m_isFreeDraw; }
    // Every draw of the programme is done (or there is none): the evening's report can
    // be written from the draw screen.
    bool programmeDone() const;
    ProgressOperation* reportProgress() { return &m_reportProgress; }
    QString gameType() const { return m_gameType; }
    QStringList prizeLines() const { return m_prizeLines; }
    int drawnCount() const { return int(m_drawnNumbers.size()); }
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

    bool drawInProgress() const { return m_drawInProgress; }
    bool intermissionAvailable() const { return m_intermissionAvailable; }
    bool soundEnabled() const { return m_soundEnabled; }
    bool voiceCalls() const { return m_voiceCalls; }
    bool announceWinners() const { return m_announceWinners; }
    bool showRandomButton() const { return m_showRandomButton; }
    bool showCheckButton() const { return m_showCheckButton; }
    bool audioReady() const { return m_audioReady; }
    bool audioError() const { return m_audioError; }
    void setSoundEnabled(bool on);
    void setVoiceCalls(bool on);
    void setAnnounceWinners(bool on);
    void setShowRandomButton(bool on);
    void setShowCheckButton(bool on);
    BoxStatus* cardsBox() { return &m_cardsStatus; }
    BoxStatus* gamesBox() { return &m_gamesStatus; }
    BoxStatus* prizesBox() { return &m_prizesStatus; }
    BoxStatus* intermissionsBox() { return &m_intermissionsStatus; }
    bool anyBoxUnreadable() const;

    QVariantList progressEntries() const { return m_progressEntries; }
    bool progressMarking() const { return m_progressMarking; }
    bool progressSummary() const { return m_progressSummary; }
    int progressHighlight() const { return m_progressHighlight; }
    QString checkerValue() const { return m_checkerValue; }
    QString checkerResult() const { return m_checkerResult; }
    CardChecker* checker() { return &m_checker; }
    // The cards box as it is now, or nullptr when it is not open.
    const Box<LottoCard>* cardRecords() const;
    QStringList gameTypes() const;

    // What tests and benchmarks look at.
    const std::vector<int64_t>& drawnNumbers() const { return m_drawnNumbers; }
    const Game* currentGame() const;
    const std::vector<Game>& games() const { return m_games; }
    std::vector<int64_t> winningCardNumbers() const;
    QColor cellColor(int number) const;

    // ---- Entry of numbers ----
    // Enter in the entry field: true when the number was accepted and the field empties.
    Q_INVOKABLE bool submitEntry(const QString& text);
    // Accepts a number; the winner step follows. A number already drawn, or off the
    // board, changes nothing, but the winner step runs all the same.
    Q_INVOKABLE void addNumber(int number);
    // The number drawn at random, or 0 when every number is out.
    Q_INVOKABLE int randomDraw();
    Q_INVOKABLE void undoLastNumber();

    // ---- Winners ----
    struct FoundWinner {
        std::string id;
        int64_t number = 0;
        QString buyer;
    };
    // The sold cards of the cards box that win the draw being played now, in the order
    // of the box, each marked as a winner and, when new, listed in the draw's winners.
    std::vector<FoundWinner> findWinningCards();
    // The search, the recording and the announcement that follow every number.
    void runWinnerStep();
    // The organiser has seen the announcement ("OK").
    Q_INVOKABLE void dismissWinners();
    Q_INVOKABLE void checkCard(const QString& value);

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

    // ---- Intermission ----
    Q_INVOKABLE void showRandomIntermission();
    Q_INVOKABLE void endIntermission();

    // ---- Sounds ----
    void playDrawSound();
    // What is heard for an accepted number, and for new winners after a number: the draw
    // sound, then, with the voice on, the call ("quarante-deux, quatre deux", "Quine !").
    void soundNumber(int64_t number);
    void soundWin(int64_t number);

signals:
    void gameChanged();
    void numbersChanged();
    void settingsChanged();
    void optionsChanged();
    void intermissionChanged();
    void boxesChanged();
    void progressChanged();
    void checkerChanged();
    void editChanged();
    void notice(const QString& message, const QString& kind);
    void winnersChanged();
    void winnersAnnounced();
    void progressDialogRequested();
    void programmeFinished();

private:
    // Opening.
    void loadSettings();
    void openBoxes();
    void loadCards();
    void loadGames();
    void loadPrizes();
    void loadIntermissions();
    void sayUnreadableBoxes();
    void reloadAfterRepair(BoxStatus* status);
    void askForProgressAtOpening();

    // Board.
    int fromEnd(size_t back) const;
    void putOnBoard(int64_t number);
    void clearBoard(bool unturnCells);
    void takeUpGame(const Game& game, bool atOpening);

    // Records. The draw being played is written only while it is a draw of the
    // programme that is not finished: free draws and finished draws are left alone.
    Game* current();
    Game* playedGame();
    bool saveGame(const Game& game, const QString& failure);
    bool saveCards(const std::vector<LottoCard>& cards);
    void refreshSoldCards();
    void restoreWinners(const Game& game);
    std::vector<LottoCard> withdrawWinsOf(int64_t number, Game* game);
    bool listedByAnotherDraw(int64_t cardNumber) const;

    // Screen.
    void showNotification(const QString& message);
    void showError(const QString& message);
    void refreshPrizeLines();
    void enterFreeDraw();
    void refresh();
    void initializeAudio();
    void finishAudioSetup(const QString& error);
    void handleSoundError();
    bool voiceActive() const;
    void playSounds(int64_t number, const std::optional<QString>& callFile);
    void switchVoiceOff(const QString& reason);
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

    std::vector<Game> m_games;         // by number
    ProgressOperation m_reportProgress;
    EveningReportRun m_report{m_reportProgress};
    std::string m_currentGameId;       // "" for none
    bool m_isFreeDraw = true;
    int m_gameNumber = 1;
    QString m_gameType;
    QString m_prizeText;
    QStringList m_prizeLines;
    std::vector<int64_t> m_drawnNumbers;
    DrawnSet m_drawnSet;
    bool m_drawInProgress = false;

    // The sold cards of the cards box as the winner search reads them, worked out again
    // only when the box has changed since (a search runs after every number).
    struct SoldCard {
        std::string id;
        int64_t number = 0;
        QString buyer;
        bool winner = false;
        CardRows rows;
    };
    std::vector<SoldCard> m_soldCards;
    const void* m_soldCardsBox = nullptr;  // the box they were read from
    uint64_t m_soldCardsRevision = 0;

    // The winning cards found for the draw being played, in the order found, and the
    // cards each number on its board made win (the played draw's record keeps the same,
    // for a restart), so that an undo takes back what its number made and nothing else.
    std::vector<std::string> m_winnerIds;
    std::vector<NumberWins> m_numberWins;
    std::unordered_set<std::string> m_winnerIdSet;
    QStringList m_winnerLines;
    QVariantList m_winnerCardNumbers;
    bool m_winnersShown = false;

    QColor m_drawnColor;
    bool m_underlineDrawn = false;
    QString m_logoSource;
    QStringList m_partnerLogoSources;
    bool m_soundEnabled = true;
    bool m_voiceCalls = false;
    bool m_toldCallMissing = false;
    CallQueue m_calls;
    bool m_announceWinners = false;
    bool m_showRandomButton = false;
    bool m_showCheckButton = false;
    bool m_audioReady = false;
    bool m_audioError = false;
    bool m_audioLoading = false;

    std::optional<Intermission> m_currentIntermission;
    bool m_showingIntermission = false;
    bool m_intermissionAvailable = false;

    QVariantList m_progressEntries;
    bool m_progressMarking = false;
    bool m_progressSummary = false;
    int m_progressHighlight = -1;

    QString m_checkerValue;
    QString m_checkerResult;

    QString m_editNumberText, m_editPrizeText, m_editCustomTypeText;

    CardChecker m_checker{*this};
};

} // namespace numora
