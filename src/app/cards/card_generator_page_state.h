#pragma once
// The card management screen: every card of the cards box, filtered and searched,
// the selection, the displayed card, and the screen's operations (generation, manual
// entry, deletion with undo, sale, printing). Every change is written to the box at
// once; the list on screen is a CardListModel over this state's cards, told by
// relist() in every call that adds, removes or changes cards.
#include "app/shared/box_status.h"
#include "app/cards/card_filter.h"
#include "app/cards/card_list_model.h"
#include "app/cards/door_sale.h"
#include "app/shared/cash_ledger.h"
#include "app/shared/exchange_run.h"
#include "app/shared/hall_formulas.h"
#include "app/shared/progress_operation.h"
#include "core/card_batch.h"
#include "core/card_sale.h"
#include "core/card_series.h"
#include "core/late_sale.h"
#include "core/lotto_card.h"

#include <QFutureWatcher>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace numora {

template <class Record> class Box;
class CardBatchMaker;
struct PrintTaskResult;

class CardGeneratorPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CardListModel* cardList READ cardList CONSTANT)
    Q_PROPERTY(BoxStatus* cardsBox READ cardsBox CONSTANT)
    Q_PROPERTY(ProgressOperation* progress READ progress CONSTANT)
    Q_PROPERTY(bool isReady READ isReady NOTIFY busyChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY busyChanged)
    Q_PROPERTY(int progressCurrent READ progressCurrent NOTIFY busyChanged)
    Q_PROPERTY(int progressTotal READ progressTotal NOTIFY busyChanged)
    Q_PROPERTY(int cardCount READ cardCount NOTIFY cardsChanged)
    Q_PROPERTY(int listedCount READ listedCount NOTIFY cardsChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    // 0: nothing selected, 1: some, 2: as many as listed.
    Q_PROPERTY(int selectAllState READ selectAllState NOTIFY selectionChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(QString stateFilter READ stateFilter WRITE setStateFilter NOTIFY filterChanged)
    Q_PROPERTY(QStringList stateChips READ stateChips CONSTANT)
    Q_PROPERTY(QVariantMap displayedCard READ displayedCard NOTIFY displayedChanged)
    Q_PROPERTY(bool qrPending READ qrPending NOTIFY displayedChanged)
    Q_PROPERTY(QString webSite READ webSite CONSTANT)
    Q_PROPERTY(QString saleTitle READ saleTitle NOTIFY selectionChanged)
    // What the selection costs by the hall's price list, for the sale dialog.
    Q_PROPERTY(SaleQuote saleQuote READ saleQuote NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList paymentOptions READ paymentOptions CONSTANT)
    // "Vente au guichet": the door's fast sale, shown in place of the list.
    Q_PROPERTY(DoorSale* door READ door CONSTANT)
    Q_PROPERTY(BoxStatus* cashBox READ cashBox CONSTANT)
    Q_PROPERTY(QString deleteSelectionLabel READ deleteSelectionLabel NOTIFY selectionChanged)
    // While a board is under way, the sale dialog asks when its cards were sold: before
    // the board's first number (they play it) or since (they play from the next board).
    Q_PROPERTY(QString lateSaleQuestion READ lateSaleQuestion NOTIFY fieldsChanged)
    Q_PROPERTY(QString soldBeforeText READ soldBeforeText NOTIFY fieldsChanged)
    Q_PROPERTY(QString soldSinceText READ soldSinceText NOTIFY fieldsChanged)
    // Texts of the dialogs' fields that outlive one opening of their dialog.
    Q_PROPERTY(QString batchText MEMBER m_batchText NOTIFY fieldsChanged)
    Q_PROPERTY(QString countText MEMBER m_countText NOTIFY fieldsChanged)
    Q_PROPERTY(bool seriesOption MEMBER m_seriesOption NOTIFY fieldsChanged)
    Q_PROPERTY(bool fairOption MEMBER m_fairOption NOTIFY fieldsChanged)
    Q_PROPERTY(int maxSharedNumbers MEMBER m_maxSharedNumbers NOTIFY fieldsChanged)
    Q_PROPERTY(QString buyerName MEMBER m_buyerName NOTIFY fieldsChanged)
    Q_PROPERTY(QString buyerPhone MEMBER m_buyerPhone NOTIFY fieldsChanged)
    Q_PROPERTY(QString buyerEmail MEMBER m_buyerEmail NOTIFY fieldsChanged)
public:
    explicit CardGeneratorPageState(QObject* parent = nullptr);
    ~CardGeneratorPageState() override;

    static constexpr int kMaxBatch = kMaxCardsPerBatch;

    // The volunteer's answer to importQuestion.
    enum class ImportAnswer { Cancel, Import, SoldBefore, SoldSince };
    Q_ENUM(ImportAnswer)

    CardListModel* cardList() { return &m_model; }
    DoorSale* door() { return m_door.get(); }
    BoxStatus* cashBox() { return m_ledger.status(); }
    const CashLedger& ledger() const { return m_ledger; }
    BoxStatus* cardsBox() { return &m_boxStatus; }
    ProgressOperation* progress() { return &m_progress; }
    bool isReady() const { return m_ready; }
    bool isBusy() const { return m_busy; }
    QString progressText() const { return m_progressText; }
    int progressCurrent() const { return m_progressCurrent; }
    int progressTotal() const { return m_progressTotal; }
    int cardCount() const { return int(m_cards.size()); }
    int listedCount() const { return int(m_model.rows().size()); }
    int selectedCount() const { return int(m_selection.size()); }
    int selectAllState() const;
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QString stateFilter() const { return m_stateFilter; }
    void setStateFilter(const QString& chip);
    QStringList stateChips() const { return kStateChips; }
    QVariantMap displayedCard() const;
    bool qrPending() const { return m_qrWatcher.isRunning(); }
    QString webSite() const;

    const std::vector<LottoCard>& cards() const { return m_cards; }
    std::vector<LottoCard> selectedCards() const;

    // List and selection.
    Q_INVOKABLE void showCard(int row);
    Q_INVOKABLE void toggleCard(int row);
    Q_INVOKABLE void toggleSelectAll();

    // Creation.
    Q_INVOKABLE void generateCards(const QString& batch, int count);
    Q_INVOKABLE QString limitCountText(const QString& text) const;
    // The batch dialog's options: whole series of six, and a cap on the numbers two
    // cards of the batch share. With either on, the whole batch is drawn before
    // anything is stored; the answer is the reason it cannot be made (nothing is
    // stored then), or the empty text once the cards are being stored.
    Q_INVOKABLE QString generateBatch(const QString& batch, int count, bool series, bool fair, int maxShared);
    // What the dialog says before it starts: the count rounded up to whole series,
    // and a cap that counting alone shows out of reach. Empty when there is nothing to say.
    Q_INVOKABLE QString seriesCountText(const QString& countText, bool series) const;
    Q_INVOKABLE QString sharedCapText(const QString& countText, bool series, bool fair, int maxShared) const;
    Q_INVOKABLE bool isValidNumber(int column, const QString& text) const;
    Q_INVOKABLE int proposedCardNumber() const { return int(m_cards.size()) + 1; }
    // Creates a card typed by hand; shows the reason and returns false when refused.
    Q_INVOKABLE bool createManualCard(const QString& numberText, const QString& batch, const QStringList& cells);

    // Deletion and its undo. The question says what the cash box pays back and keeps, and
    // the wins of winning cards; the refunds are written before the cards go.
    Q_INVOKABLE QString deleteQuestion(bool allCards) const;
    QString deleteSelectionLabel() const;
    Q_INVOKABLE void deleteCards(bool allCards);
    Q_INVOKABLE void undoDelete();

    // Sale. A sale's map holds the texts "name", "phone", "email", "notes", "price" (the
    // total of the sale, shared over its cards to the cent), "given" (cash handed over)
    // and "method" (a PaymentChoice.Method).
    Q_INVOKABLE bool beginSale();
    QString saleTitle() const;
    SaleQuote saleQuote() const;
    QVariantList paymentOptions() const;
    // {"name": message, "price": message} for the fields that are refused; empty when
    // valid. A sale (`selling`) needs its total.
    Q_INVOKABLE QVariantMap validateBuyer(const QString& name, const QString& price, bool selling) const;
    // Why the cash handed over cannot be taken for this total, or empty.
    Q_INVOKABLE QString validateGiven(const QString& total, const QString& given) const;
    Q_INVOKABLE CashChange cashChange(const QString& total, const QString& given) const;
    // "Montant arrondi au centime : 1.01 €" under an amount typed with more decimals.
    Q_INVOKABLE QString roundingNote(const QString& amount) const;
    // Besides the texts above, "soldSince": the cards were handed over since the board
    // under way began (lateSaleQuestion).
    Q_INVOKABLE void sellSelected(const QVariantMap& sale);
    QString lateSaleQuestion() const;
    QString soldBeforeText() const;
    QString soldSinceText() const;
    Q_INVOKABLE void cancelSaleDialog();
    // Asked before "Annuler la vente" when a ticked card has won a draw, naming the draw
    // (the win stays in it); empty when no ticked card has won.
    Q_INVOKABLE QString cancelSaleQuestion() const;
    // The same before a ticked card that has won is sold again.
    Q_INVOKABLE QString resaleQuestion() const;
    Q_INVOKABLE void cancelSale();
    Q_INVOKABLE QVariantMap buyerOfDisplayedCard() const;
    Q_INVOKABLE void editDisplayedBuyer(const QVariantMap& sale);

    // Sells these cards on these terms (a new sale each time): the cards first, then the
    // cash box's lines; a failed write stores nothing and is told. False when refused.
    bool sellCards(const std::vector<std::string>& ids, SaleTerms terms);
    // The board under way in the draws box as it is now, if any: cards sold now play
    // from the next board.
    std::optional<BoardUnderWay> boardUnderWay() const;

    // Printing.
    Q_INVOKABLE void printSelected();
    Q_INVOKABLE void printNew();
    Q_INVOKABLE void printAll();

    // Exchange files.
    Q_INVOKABLE void exportCards();
    Q_INVOKABLE void importCards();
    // The answer to importQuestion (an ImportAnswer); the import goes on or ends.
    Q_INVOKABLE void answerImport(int answer);
    Q_INVOKABLE void openManual();

signals:
    void busyChanged();
    void cardsChanged();
    void selectionChanged();
    void filterChanged();
    void displayedChanged();
    void fieldsChanged();
    void notice(const QString& message, const QString& kind);
    void deletionNotice(const QString& message);
    // Asked before an import stores anything: what it replaces, and, with `askWhenSold`,
    // whether its sold cards were sold before the board under way began (`soldBefore`,
    // `soldSince` name the two answers).
    void importQuestion(const QString& text, bool askWhenSold, const QString& soldBefore, const QString& soldSince);
    // Cards were sold or put back on sale: the door's list of unsold cards follows.
    void salesChanged();
    void printFinished();

private:
    void initialize();
    void loadCards();
    void relist();
    enum class Listing { Update, Anew };
    void refilter(Listing listing);
    void setBusy(bool busy, const QString& text = {}, int current = 0, int total = 0);
    bool writeCard(const LottoCard& card);
    bool storeCards(const std::vector<LottoCard>& changed, std::vector<CashLine> lines = {},
                    std::vector<CashLine> ahead = {});
    bool writeLinesFirst(const std::vector<CashLine>& lines);
    struct SoldSummary {
        int count = 0;
        Cents cents = 0;
    };
    static SoldSummary soldSummary(const std::vector<LottoCard>& cards);
    std::vector<CashLine> refundsOfLeaving(const std::vector<LottoCard>& leaving) const;
    QString winsOf(const std::vector<LottoCard>& cards) const;

    static QString soldBeforeText(const BoardUnderWay& board, std::size_t cards);
    static QString soldSinceText(const BoardUnderWay& board, std::size_t cards);
    bool reviewImport(std::vector<std::pair<std::size_t, LottoCard>>& records);
    // These cards and the other cards of their sales, so a sale the cash box misses is
    // rebuilt whole.
    std::vector<LottoCard> withTheirSales(const std::vector<LottoCard>& changed) const;
    void showStoredCards(const std::vector<LottoCard>& changed);
    void catchUpCashBox();
    void removeCard(const std::string& id);
    LottoCard* findCard(const std::string& id);
    const LottoCard* findCard(const std::string& id) const;
    LottoCard* displayed();
    void ensureDisplayedQr();
    void generateStep(std::shared_ptr<std::function<LottoCard()>> next, int index, int count);
    void print(std::vector<LottoCard> cards, std::function<void()> after);
    void markPrinted(const PrintTaskResult& printed);
    bool noBox();

    std::vector<LottoCard> m_cards;
    CardListModel m_model;
    CashLedger m_ledger;
    std::unique_ptr<DoorSale> m_door;
    ProgressOperation m_progress;
    BoxStatus m_boxStatus;
    ExchangeRun m_exchange{kCardExchangeTexts, m_progress};
    std::shared_ptr<Box<LottoCard>> m_box;
    std::vector<CardSearchKeys> m_searchKeys;  // one per card, same order
    std::vector<std::string> m_selection;      // ids, in the order selected
    std::unordered_set<std::string> m_selected;
    std::string m_displayedId;
    std::vector<LottoCard> m_deleted;          // what "Annuler" brings back
    std::optional<BoardUnderWay> m_saleBoard;  // the board under way when the sale dialog opened
    // An import waiting for the volunteer's answer: its records, the refunds of the sold
    // cards it replaces, the board under way.
    struct ImportReview {
        std::vector<std::pair<std::size_t, LottoCard>>* records = nullptr;
        std::vector<CashLine> refunds;
        std::optional<BoardUnderWay> board;
    };
    std::optional<ImportReview> m_importReview;
    bool m_importPaidBack = false;
    QFutureWatcher<std::vector<uint8_t>> m_qrWatcher;
    std::string m_qrCardId;
    std::string m_qrFailedId;  // shown with the grey icon until the card is shown again

    QString m_associationName;
    QByteArray m_logoImageBytes;
    bool m_ready = false;
    bool m_busy = false;
    QString m_progressText;
    int m_progressCurrent = 0;
    int m_progressTotal = 0;
    QString m_searchText;
    QString m_stateFilter = QStringLiteral("Tous");
    QString m_batchText, m_countText, m_buyerName, m_buyerPhone, m_buyerEmail;
    bool m_seriesOption = false;
    bool m_fairOption = false;
    int m_maxSharedNumbers = kDefaultMaxSharedNumbers;
};

} // namespace numora
