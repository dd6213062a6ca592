#pragma once
// "Vente au guichet": the card screen's fast sale at the door. The volunteer types a
// count and presses Enter, and the next unsold printed cards are proposed with their
// price by the hall's price list; or scans the QR code of a printed card, and that card,
// or the whole of its series, is proposed (more scans add to it). Enter on the empty
// field confirms, with the method of the last sale made without a buyer's name: three
// cards take "3", Enter, Enter. The buyer's name is optional; a sale without one is made
// under "Guichet". Nothing is stored until the sale is confirmed.
#include "app/shared/hall_formulas.h"
#include "core/late_sale.h"
#include "core/payment_method.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace numora {

class CardGeneratorPageState;

class DoorSale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by CardGeneratorPageState")
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(int unsoldCount READ unsoldCount NOTIFY stockChanged)
    // The cards proposed, by number, and what they cost.
    Q_PROPERTY(QVariantList proposal READ proposal NOTIFY proposalChanged)
    Q_PROPERTY(QString proposalTitle READ proposalTitle NOTIFY proposalChanged)
    Q_PROPERTY(SaleQuote quote READ quote NOTIFY proposalChanged)
    // A scanned card of a series brought its whole series: "Ce carton seul" takes it alone.
    Q_PROPERTY(bool singleOffered READ singleOffered NOTIFY proposalChanged)
    Q_PROPERTY(QString totalText READ totalText WRITE setTotalText NOTIFY formChanged)
    Q_PROPERTY(int method READ method WRITE setMethod NOTIFY formChanged)
    Q_PROPERTY(QString givenText READ givenText WRITE setGivenText NOTIFY formChanged)
    Q_PROPERTY(QString buyerText READ buyerText WRITE setBuyerText NOTIFY formChanged)
    Q_PROPERTY(CashChange change READ change NOTIFY formChanged)
    Q_PROPERTY(QString roundingNote READ roundingNote NOTIFY formChanged)
    // Why the last entry or confirmation was refused; empty once the next one is taken.
    Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged)
    // The sale just made, and the change to give for it.
    Q_PROPERTY(QString lastSale READ lastSale NOTIFY lastSaleChanged)
    Q_PROPERTY(QString lastChange READ lastChange NOTIFY lastSaleChanged)
    // While a board is under way: "Le tirage 3 est en cours : ce carton jouera à partir du
    // tirage 4", for the cards proposed.
    Q_PROPERTY(QString lateNote READ lateNote NOTIFY proposalChanged)
public:
    explicit DoorSale(CardGeneratorPageState& screen, QObject* parent = nullptr);

    bool active() const { return m_active; }
    void setActive(bool active);
    int unsoldCount() const { return int(m_unsold.size()); }
    QVariantList proposal() const;
    QString proposalTitle() const;
    SaleQuote quote() const { return m_quote; }
    bool singleOffered() const { return !m_scannedSeriesCard.empty(); }
    QString totalText() const { return m_totalText; }
    void setTotalText(const QString& text);
    int method() const { return int(m_method); }
    void setMethod(int method);
    QString givenText() const { return m_givenText; }
    void setGivenText(const QString& text);
    QString buyerText() const { return m_buyerText; }
    void setBuyerText(const QString& text);
    CashChange change() const;
    QString roundingNote() const;
    QString refusal() const { return m_refusal; }
    QString lastSale() const { return m_lastSale; }
    QString lastChange() const { return m_lastChange; }
    QString lateNote() const;

    // What the field held when Enter was pressed: a count, a scanned code, or nothing,
    // which confirms the proposal. False when it was refused (the reason in `refusal`).
    Q_INVOKABLE bool submit(const QString& text);
    Q_INVOKABLE bool confirm();
    Q_INVOKABLE void takeSingle();
    // Drops the proposal and the form; the method goes back to the last one at the door.
    Q_INVOKABLE void clear();


signals:
    void activeChanged();
    void stockChanged();
    void proposalChanged();
    void formChanged();
    void refusalChanged();
    void lastSaleChanged();

private:
    void refreshStock();
    bool propose(int count);
    bool scan(const QString& text);
    struct Entry {
        int64_t number;
        std::string id;
    };
    void setProposal(std::vector<Entry> entries, std::string seriesCard = {});
    std::vector<std::string> proposalIds() const;
    bool refuse(const QString& reason);
    void setRefusal(const QString& reason);
    PaymentMethod doorMethod() const;

    CardGeneratorPageState& m_screen;
    bool m_active = false;
    std::vector<Entry> m_unsold;    // by card number
    std::vector<Entry> m_proposal;  // by card number
    bool m_proposalScanned = false;       // scans add to it; a count replaces it
    std::string m_scannedSeriesCard;
    SaleQuote m_quote;
    QString m_totalText, m_givenText, m_buyerText;
    PaymentMethod m_method = PaymentMethod::cash;
    std::optional<BoardUnderWay> m_board;  // read with the stock, and again at each sale
    QString m_refusal, m_lastSale, m_lastChange;
};

} // namespace numora
