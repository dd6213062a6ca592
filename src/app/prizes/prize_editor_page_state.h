#pragma once
// The prizes editor: every prize of the prizes box, filtered by status and searched,
// the selection, the current prize and its form, and the screen's operations (new
// prize, save, deletion with undo). Every confirmed change is written to the box at
// once; the list on screen is a PrizeListModel over this state's prizes, told by
// relist() in every call that adds, removes or saves prizes.
//
// The form's changes belong to the current prize: while they are unsaved, a step that
// would show another prize, or none, waits in `unsavedChanges` for the volunteer to
// save them, discard them or stay.
#include "app/shared/box_status.h"
#include "app/shared/exchange_run.h"
#include "app/prizes/prize_filter.h"
#include "app/prizes/prize_list_model.h"
#include "app/shared/progress_operation.h"
#include "app/shared/unsaved_changes_guard.h"
#include "core/prize.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace numora {

template <class Record> class Box;

class PrizeEditorPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PrizeListModel* prizeList READ prizeList CONSTANT)
    Q_PROPERTY(BoxStatus* prizesBox READ prizesBox CONSTANT)
    Q_PROPERTY(UnsavedChangesGuard* unsavedChanges READ unsavedChanges CONSTANT)
    Q_PROPERTY(ProgressOperation* progress READ progress CONSTANT)
    Q_PROPERTY(int prizeCount READ prizeCount NOTIFY prizesChanged)
    Q_PROPERTY(int listedCount READ listedCount NOTIFY prizesChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    // 0: nothing selected, 1: some, 2: as many as listed.
    Q_PROPERTY(int selectAllState READ selectAllState NOTIFY selectionChanged)
    Q_PROPERTY(QString deleteSelectionLabel READ deleteSelectionLabel NOTIFY selectionChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(QString selectedFilter READ selectedFilter WRITE setSelectedFilter NOTIFY filterChanged)
    Q_PROPERTY(QStringList statusChips READ statusChips CONSTANT)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY currentChanged)
    // Index in draft, pending, validated; -1 without a current prize.
    Q_PROPERTY(int currentStatus READ currentStatus NOTIFY currentChanged)
    // The form's five texts. Writing one is the volunteer typing: it marks the form changed.
    Q_PROPERTY(QString numberText READ numberText WRITE setNumberText NOTIFY formChanged)
    Q_PROPERTY(QString nameText READ nameText WRITE setNameText NOTIFY formChanged)
    Q_PROPERTY(QString providerText READ providerText WRITE setProviderText NOTIFY formChanged)
    Q_PROPERTY(QString priceText READ priceText WRITE setPriceText NOTIFY formChanged)
    Q_PROPERTY(QString infoText READ infoText WRITE setInfoText NOTIFY formChanged)
    // Said under the price field when a save was refused for it.
    Q_PROPERTY(QString priceError READ priceError NOTIFY formChanged)
public:
    explicit PrizeEditorPageState(QObject* parent = nullptr);
    ~PrizeEditorPageState() override;

    PrizeListModel* prizeList() { return &m_model; }
    BoxStatus* prizesBox() { return &m_boxStatus; }
    UnsavedChangesGuard* unsavedChanges() { return &m_unsaved; }
    ProgressOperation* progress() { return &m_progress; }
    int prizeCount() const { return int(m_prizes.size()); }
    int listedCount() const { return int(m_model.rows().size()); }
    int selectedCount() const { return int(m_selection.size()); }
    int selectAllState() const;
    QString deleteSelectionLabel() const;
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QString selectedFilter() const { return m_selectedFilter; }
    void setSelectedFilter(const QString& chip);
    QStringList statusChips() const { return kPrizeStatusChips; }
    bool hasCurrent() const { return current() != nullptr; }
    int currentStatus() const;
    QString numberText() const { return m_form.number; }
    QString nameText() const { return m_form.name; }
    QString providerText() const { return m_form.provider; }
    QString priceText() const { return m_form.price; }
    QString infoText() const { return m_form.info; }
    QString priceError() const { return m_priceError; }
    void setNumberText(const QString& text) { edit(m_form.number, text); }
    void setNameText(const QString& text) { edit(m_form.name, text); }
    void setProviderText(const QString& text) { edit(m_form.provider, text); }
    void setPriceText(const QString& text);
    void setInfoText(const QString& text) { edit(m_form.info, text); }
    bool hasChanges() const { return m_unsaved.hasChanges(); }

    const std::vector<Prize>& prizes() const { return m_prizes; }
    const Prize* current() const;
    std::vector<Prize> selectedPrizes() const;
    // The largest lot number in use plus one; 1 when no prize has a number.
    int64_t getNextLotNumber() const;

    // List and selection. Each waits for unsaved changes when it would change the current prize.
    Q_INVOKABLE void showPrize(int row);
    Q_INVOKABLE void togglePrize(int row);
    Q_INVOKABLE void toggleSelectAll();

    // The form.
    Q_INVOKABLE void chooseStatus(int index);
    // "Sauvegarder": false, with nothing written, when the form holds no valid price.
    Q_INVOKABLE bool save();
    // "Ignorer": the form as the current prize is stored, its status included.
    Q_INVOKABLE void discardChanges();

    // The "+" button: a new prize, made current.
    Q_INVOKABLE void createPrize();

    // Deletion: `deleteConfirmationRequested` asks the question; the answer "Oui"
    // calls confirmDelete; each deletion's notice carries the token its "Annuler" gives back.
    Q_INVOKABLE void requestDelete(bool allPrizes);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void undoDelete(int token);

    // Exchange files come with their own feature; until then the entries say so.
    Q_INVOKABLE void exportPrizes();
    Q_INVOKABLE void importPrizes();
    Q_INVOKABLE void openManual();

signals:
    void prizesChanged();
    void selectionChanged();
    void filterChanged();
    void currentChanged();
    void formChanged();
    void notice(const QString& message, const QString& kind);
    void deletionNotice(const QString& message, int token);
    void deleteConfirmationRequested(const QString& question);
    // A prize was just made; the list brings its row into view.
    void prizeCreated(int row);

private:
    struct Form {
        QString number, name, provider, price, info;
        PrizeStatus status = PrizeStatus::draft;
    };

    void loadPrizesFromBox();
    enum class Listing { Update, Anew };
    void relist(Listing listing = Listing::Update);
    void filterPrizes(Listing listing);
    void setCurrent(const std::string& id);
    void loadForm();
    void edit(QString& field, const QString& text);
    void handleDelete(std::vector<std::string> ids, bool allPrizes);
    bool noBox();
    bool writePrize(const Prize& prize);
    Prize* findPrize(const std::string& id);
    const Prize* findPrize(const std::string& id) const;
    void removeFromSelection(const std::string& id);

    std::vector<Prize> m_prizes;  // in the order the box yields them
    std::vector<PrizeSearchKeys> m_searchKeys;  // one per prize, same order
    PrizeListModel m_model;
    BoxStatus m_boxStatus;
    std::shared_ptr<Box<Prize>> m_box;
    UnsavedChangesGuard m_unsaved;
    ProgressOperation m_progress;
    ExchangeRun m_exchange{kPrizeExchangeTexts, m_progress};

    std::vector<std::string> m_selection;  // ids, in the order ticked
    std::unordered_set<std::string> m_selected;
    std::string m_currentId;
    Form m_form;
    QString m_priceError;

    QString m_searchText;
    QString m_selectedFilter = QStringLiteral("Tous");

    struct PendingDelete {
        std::vector<std::string> ids;
        bool allPrizes = false;
    };
    std::optional<PendingDelete> m_pendingDelete;
    std::map<int, std::vector<Prize>> m_deletions;  // what each notice's "Annuler" brings back
    int m_lastDeletion = 0;
};

} // namespace numora
