/*
 * Turns the cash ledger's lines, and the cards last given to load, into a CashBook and serves its
 * figures to QML as euro texts and row gadgets. load and addLine both read the ledger again and
 * rebuild m_book before emitting changed, so every getter reads the same book. Only
 * setOpeningFloat and countCash write to the ledger, each adding a single line through addLine.
 */
#include "app/home/cash_box_state.h"

#include "app/shared/failure_text.h"
#include "app/shared/price_text.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/box.h"
#include "core/evening_report.h"
#include "core/evening_report_cash.h"

#include <QDate>

namespace numora {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Today's local date, against which each line's time is written.
ReportDate today() {
    const QDate day = QDate::currentDate();
    return {day.year(), day.month(), day.day()};
}

} // namespace

CashBoxState::CashBoxState(QObject* parent) : QObject(parent) {}

void CashBoxState::load(const std::vector<LottoCard>& cards) {
    m_cards = cards;
    m_ledger.load();
    // The book is worked out at the current time, so each load reflects the moment it is read.
    m_book = buildCashBook(m_ledger.lines(), m_cards, cashTimeNow());
    emit changed();
}

QVariantList CashBoxState::methods() const {
    QVariantList rows;
    for (const MethodTotals& totals : m_book.byMethod)
        rows << QVariant::fromValue(MethodRow{qs(reportMethodLabel(totals)), eurosQText(totals.sales + totals.adjustments),
                                              eurosQText(totals.refunds), eurosQText(totals.net()), totals.refunds != 0});
    return rows;
}

QVariantList CashBoxState::lines() const {
    QVariantList rows;
    const ReportDate day = today();
    // The latest first: what the treasurer looks for is what just happened.
    for (auto line = m_book.lines.rbegin(); line != m_book.lines.rend(); ++line) {
        const std::optional<Cents> change = changeOf(*line);
        // The change text appears only when changeOf gives a value, and a line without a buyer
        // shows an empty buyer.
        rows << QVariant::fromValue(CashLineRow{qs(reportCashTime(line->at, day)), qs(reportCashOperation(*line)),
                                                qs(reportCashMethod(*line)), qs(line->buyer.value_or("")),
                                                qs(reportCardNumbers(line->cardNumbers)), eurosQText(line->amount),
                                                change ? QStringLiteral("rendu %1").arg(eurosQText(*change)) : QString(),
                                                line->kind == CashLineKind::refund});
    }
    return rows;
}

QString CashBoxState::salesText() const { return eurosQText(m_book.sales + m_book.adjustments); }
QString CashBoxState::netText() const { return eurosQText(m_book.net()); }
QString CashBoxState::refundsText() const { return eurosQText(m_book.refunds); }
QString CashBoxState::floatText() const { return eurosQText(m_book.openingFloat); }
QString CashBoxState::expectedCashText() const { return eurosQText(m_book.expectedCash); }
QString CashBoxState::countedText() const { return m_book.counted ? eurosQText(*m_book.counted) : QString(); }

QString CashBoxState::differenceText() const {
    const std::optional<Cents> difference = m_book.difference();
    if (!difference) return {};
    // No count gives empty text, and only a positive difference gets a leading "+".
    return (*difference > 0 ? QStringLiteral("+") : QString()) + eurosQText(*difference);
}

int CashBoxState::differenceSign() const {
    // With no count the difference counts as zero, so the sign is 0.
    const Cents difference = m_book.difference().value_or(0);
    return difference > 0 ? 1 : difference < 0 ? -1 : 0;
}

QString CashBoxState::setOpeningFloat(const QString& amount) { return addLine(CashLineKind::openingFloat, amount); }
QString CashBoxState::countCash(const QString& amount) { return addLine(CashLineKind::closingCount, amount); }

QString CashBoxState::roundingNote(const QString& amount) const { return numora::roundingNote(readTypedAmount(amount)); }

QString CashBoxState::addLine(CashLineKind kind, const QString& amount) {
    const PriceReading reading = readTypedAmount(amount);
    // An amount that cannot be read gives this message, and nothing is written.
    if (!reading.cents) return QStringLiteral("Saisissez un montant de 0 ou plus, par exemple 50.00");
    try {
        // The line is stamped with the current time.
        m_ledger.add({CashLine(kind, cashTimeNow(), *reading.cents)});
    } catch (const std::exception& error) {
        // On failure the error text is returned and m_book is left as it was, with no changed
        // signal.
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("CashBoxState::addLine"));
        return QStringLiteral("Non enregistré : %1").arg(failureText(error));
    }
    // The lines as the box holds them now: other screens may have written some since
    // they were read. The cards are those of the last reading, which the dashboard makes
    // as the count's dialog opens.
    m_ledger.load();
    m_book = buildCashBook(m_ledger.lines(), m_cards, cashTimeNow());
    emit changed();
    // An empty answer tells the caller the line was written.
    return {};
}

} // namespace numora
