#pragma once
// The draws editor: the programme of the evening (every draw of the draws box, ordered
// by number), its state chip and search, the selection, the draw shown in the form with
// its unsaved edits, and the screen's operations (new draw, save, ignore, reordering,
// deletion with undo). The prizes are read to be named by draws; the intermission
// dialog has its own editor. Every confirmed change is written to the box at once.
//
// `m_games` always holds the draws as stored: a write reaches the box first and the
// vector after. The form edits a copy of the current draw (`m_edited`); saving writes
// that copy, ignoring takes the stored draw back, and nothing else writes it. Before
// another draw becomes current while the copy holds unsaved edits, the volunteer is
// asked whether to save them, to drop them, or to go on editing.
#include "app/shared/box_status.h"
#include "app/editor/draw_list_model.h"
#include "app/shared/exchange_run.h"
#include "app/editor/intermission_editor.h"
#include "app/editor/prize_choice_model.h"
#include "app/shared/progress_operation.h"
#include "app/shared/unsaved_changes_guard.h"
#include "core/game.h"
#include "core/prize.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace numora {

template <class Record> class Box;

class EditorPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DrawListModel* drawList READ drawList CONSTANT)
    Q_PROPERTY(PrizeChoiceModel* prizeChoices READ prizeChoices CONSTANT)
    Q_PROPERTY(BoxStatus* drawsBox READ drawsBox CONSTANT)
    Q_PROPERTY(BoxStatus* prizesBox READ prizesBox CONSTANT)
    Q_PROPERTY(IntermissionEditor* intermission READ intermission CONSTANT)
    Q_PROPERTY(int drawCount READ drawCount NOTIFY drawsChanged)
    Q_PROPERTY(int listedCount READ listedCount NOTIFY drawsChanged)
    Q_PROPERTY(int prizeCount READ prizeCount NOTIFY prizesChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    // 0: nothing selected, 1: some, 2: as many as listed.
    Q_PROPERTY(int selectAllState READ selectAllState NOTIFY selectionChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(QString stateFilter READ stateFilter WRITE setStateFilter NOTIFY filterChanged)
    Q_PROPERTY(QStringList stateChips READ stateChips CONSTANT)
    Q_PROPERTY(QStringList gameTypes READ gameTypes CONSTANT)
    // The state menu: {value, label} for "draft", "ready", "started", "done".
    Q_PROPERTY(QVariantList stateMenu READ stateMenu CONSTANT)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY currentChanged)
    Q_PROPERTY(QVariantMap currentDraw READ currentDraw NOTIFY currentChanged)
    Q_PROPERTY(UnsavedChangesGuard* unsavedChanges READ unsavedChanges CONSTANT)
    Q_PROPERTY(ProgressOperation* progress READ progress CONSTANT)
    // The form's free prize text and the precision of "Autre", as typed.
    Q_PROPERTY(QString prizeText READ prizeText WRITE editPrizeText NOTIFY currentChanged)
    Q_PROPERTY(QString typeManualText READ typeManualText WRITE editTypeManualText NOTIFY currentChanged)
public:
    explicit EditorPageState(QObject* parent = nullptr);
    ~EditorPageState() override;

    DrawListModel* drawList() { return &m_model; }
    PrizeChoiceModel* prizeChoices() { return &m_prizeChoices; }
    BoxStatus* drawsBox() { return &m_drawsStatus; }
    BoxStatus* prizesBox() { return &m_prizesStatus; }
    IntermissionEditor* intermission() { return &m_intermission; }
    int drawCount() const { return int(m_games.size()); }
    int listedCount() const { return int(m_model.rows().size()); }
    int prizeCount() const { return int(m_prizes.size()); }
    int selectedCount() const { return int(m_selection.size()); }
    int selectAllState() const;
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QString stateFilter() const { return m_stateFilter; }
    void setStateFilter(const QString& chip);
    QStringList stateChips() const;
    QStringList gameTypes() const;
    QVariantList stateMenu() const;
    bool hasCurrent() const { return m_edited.has_value(); }
    QVariantMap currentDraw() const;
    bool hasChanges() const { return m_unsaved.hasChanges(); }
    UnsavedChangesGuard* unsavedChanges() { return &m_unsaved; }
    ProgressOperation* progress() { return &m_progress; }
    QString prizeText() const { return m_prizeText; }
    QString typeManualText() const { return m_typeManualText; }

    // The programme as stored, by number; the listed draws; the selection in tick order.
    const std::vector<Game>& games() const { return m_games; }
    std::vector<Game> listedGames() const;
    std::vector<Game> selectedGames() const;
    // The current draw as the form shows it, unsaved edits included.
    const std::optional<Game>& currentGame() const { return m_edited; }
    // The prizes a draw names, in the order of the prizes box.
    std::vector<Prize> getSelectedPrizesForGame(const Game& draw) const;

    // List and selection. Each may have to ask about unsaved edits first.
    Q_INVOKABLE void showDraw(int row);
    Q_INVOKABLE void toggleDraw(int row);
    Q_INVOKABLE void toggleSelectAll();

    // The form. Each edit changes the current draw's copy and raises the banner.
    void editPrizeText(const QString& text);
    void editTypeManualText(const QString& text);
    Q_INVOKABLE void chooseType(const QString& type);
    Q_INVOKABLE void setResetGame(bool reset);
    Q_INVOKABLE void togglePrize(int row);
    // A draw already started or done first asks (stateNotice, naming its winners); the
    // choice is applied once acknowledged, and clears its numbers, winners and lots, or
    // is dropped when dismissed. The state the draw already has changes nothing.
    Q_INVOKABLE void chooseState(const QString& state);
    Q_INVOKABLE void acknowledgeStateNotice();
    Q_INVOKABLE void dismissStateNotice();
    Q_INVOKABLE bool saveChanges();
    Q_INVOKABLE void ignoreChanges();

    // The programme.
    Q_INVOKABLE void createDraw();
    // Drops the listed draw of row `from` at the gap `to` (0 before the first listed
    // row, listedCount after the last), then numbers the whole programme 1..n.
    Q_INVOKABLE void moveDraw(int from, int to);
    Q_INVOKABLE QString deleteQuestion() const;
    Q_INVOKABLE void deleteSelected();
    Q_INVOKABLE void restoreDeletedGames();

    // Exchange files. An import first settles unsaved edits: it may bring draws the
    // form would otherwise hide.
    Q_INVOKABLE void exportDraws();
    Q_INVOKABLE void importDraws();
    Q_INVOKABLE void openManual();

signals:
    void drawsChanged();
    void prizesChanged();
    void selectionChanged();
    void filterChanged();
    void currentChanged();
    void notice(const QString& message, const QString& kind);
    void deletionNotice(const QString& message);
    void stateNotice(const QString& text);

private:
    void initialize();
    void loadGamesFromBox();
    void loadPrizes();
    static void sortByNumber(std::vector<Game>& draws);
    enum class Listing { Update, Anew };
    void relist(Listing listing = Listing::Update);
    bool noBox();
    bool writeDraws(const std::vector<Game>& draws, const char* where);
    const Game* findStored(const std::string& id) const;
    std::size_t positionOf(const std::string& id) const;
    const Game* shownAt(std::size_t position) const;
    std::string idAt(int row) const;
    std::string currentId() const { return m_edited ? m_edited->id : std::string(); }

    // Makes the draw current (none for an empty id) with its stored values.
    void makeCurrent(const std::string& id);
    // Runs `change` now, or, when it would take the form away from a draw with unsaved
    // edits, once the volunteer has answered about them.
    void afterUnsavedEdits(bool leavesCurrent, std::function<void()> change);
    void edited();
    void select(const std::string& id);
    void unselect(const std::string& id);
    void clearSelection();
    void applyState(const QString& state);
    void clearWinnerMarks(const Game& stored, const Game& saved);
    bool typeLocked();

    std::vector<Game> m_games;
    DrawListModel m_model;
    std::vector<Prize> m_prizes;
    std::unordered_map<std::string, Cents> m_prizePrices;  // purchase prices, to the cent
    PrizeChoiceModel m_prizeChoices;
    BoxStatus m_drawsStatus;
    BoxStatus m_prizesStatus;
    std::shared_ptr<Box<Game>> m_box;
    IntermissionEditor m_intermission;

    std::vector<std::string> m_selection;  // ids, in the order ticked
    std::unordered_set<std::string> m_selected;
    std::optional<Game> m_edited;
    QString m_prizeText;
    QString m_typeManualText;
    std::optional<QString> m_pendingState;
    std::vector<Game> m_deletedGames;
    QString m_searchText;
    QString m_stateFilter = QStringLiteral("Tous");
    ProgressOperation m_progress;
    ExchangeRun m_exchange{kDrawExchangeTexts, m_progress};
    UnsavedChangesGuard m_unsaved{[this] { return saveChanges(); }, [this] { ignoreChanges(); }};
};

} // namespace numora
