#pragma once
// "Caisse" on the dashboard: the cash box worked out from its lines and the cards (receipts
// and refunds by payment method, the cash expected in the box, the count and its
// difference), its lines, and the two entries the treasurer makes there: the opening
// float and, at closing, the cash counted.
#include "app/shared/cash_ledger.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace numora {

// One payment method's figures.
struct MethodRow {
    Q_GADGET
    QML_VALUE_TYPE(methodRow)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString salesText MEMBER salesText CONSTANT)
    Q_PROPERTY(QString refundsText MEMBER refundsText CONSTANT)
    Q_PROPERTY(QString netText MEMBER netText CONSTANT)
    Q_PROPERTY(bool refunded MEMBER refunded CONSTANT)
public:
    QString label, salesText, refundsText, netText;
    bool refunded = false;
};

// One line of the cash box as the list shows it.
struct CashLineRow {
    Q_GADGET
    QML_VALUE_TYPE(cashLineRow)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString operation MEMBER operation CONSTANT)
    Q_PROPERTY(QString method MEMBER method CONSTANT)
    Q_PROPERTY(QString buyer MEMBER buyer CONSTANT)
    Q_PROPERTY(QString cards MEMBER cards CONSTANT)
    Q_PROPERTY(QString amountText MEMBER amountText CONSTANT)
    Q_PROPERTY(QString changeText MEMBER changeText CONSTANT)
    Q_PROPERTY(bool outgoing MEMBER outgoing CONSTANT)
public:
    QString time, operation, method, buyer, cards, amountText, changeText;
    bool outgoing = false;  // money paid back
};

class CashBoxState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by HomePageState")
    Q_PROPERTY(BoxStatus* box READ box CONSTANT)
    Q_PROPERTY(QVariantList methods READ methods NOTIFY changed)
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY changed)
    Q_PROPERTY(QString salesText READ salesText NOTIFY changed)
    Q_PROPERTY(QString refundsText READ refundsText NOTIFY changed)
    Q_PROPERTY(bool refunded READ refunded NOTIFY changed)
    Q_PROPERTY(QString netText READ netText NOTIFY changed)
    Q_PROPERTY(QString floatText READ floatText NOTIFY changed)
    Q_PROPERTY(QString expectedCashText READ expectedCashText NOTIFY changed)
    Q_PROPERTY(bool counted READ counted NOTIFY changed)
    Q_PROPERTY(QString countedText READ countedText NOTIFY changed)
    // "+2.00 €", "-0.50 €" or "0.00 €" once counted; its sign for the colour.
    Q_PROPERTY(QString differenceText READ differenceText NOTIFY changed)
    Q_PROPERTY(int differenceSign READ differenceSign NOTIFY changed)
public:
    explicit CashBoxState(QObject* parent = nullptr);

    BoxStatus* box() { return m_ledger.status(); }
    const CashBook& book() const { return m_book; }
    QVariantList methods() const;
    QVariantList lines() const;
    int lineCount() const { return int(m_book.lines.size()); }
    QString salesText() const;  // the sales with their corrections
    QString refundsText() const;
    bool refunded() const { return m_book.refunds != 0; }
    QString netText() const;
    QString floatText() const;
    QString expectedCashText() const;
    bool counted() const { return m_book.counted.has_value(); }
    QString countedText() const;
    QString differenceText() const;
    int differenceSign() const;

    // Reads the cash box again and works it out with these cards; writes nothing.
    void load(const std::vector<LottoCard>& cards);

    // Each writes one line and answers why it could not, or empty once written.
    Q_INVOKABLE QString setOpeningFloat(const QString& amount);
    Q_INVOKABLE QString countCash(const QString& amount);
    // "Montant arrondi au centime : 1.01 €" under an amount typed with more decimals.
    Q_INVOKABLE QString roundingNote(const QString& amount) const;

signals:
    void changed();

private:
    QString addLine(CashLineKind kind, const QString& amount);

    CashLedger m_ledger;
    std::vector<LottoCard> m_cards;
    CashBook m_book;
};

} // namespace numora
