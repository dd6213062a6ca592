#include "app/shared/cash_ledger.h"

#include "core/box.h"
#include "core/store_words.h"

#include <QDateTime>

namespace numora {

CashLedger::CashLedger() : m_status(kCashBox, QStringLiteral("la caisse")) {}

bool CashLedger::load() {
    m_box = m_status.open<CashLine>();
    m_lines = m_box ? m_box->values() : std::vector<CashLine>();
    return m_box != nullptr;
}

bool CashLedger::isOpen() const { return m_box && m_box->isOpen(); }

void CashLedger::add(std::vector<CashLine> lines) {
    if (!isOpen()) throw std::runtime_error("la caisse n'est pas ouverte");
    if (lines.empty()) return;
    std::vector<std::pair<std::string, CashLine>> entries;
    entries.reserve(lines.size());
    for (const CashLine& line : lines) entries.emplace_back(line.id, line);
    m_box->putAll(entries);
    for (CashLine& line : lines) m_lines.push_back(std::move(line));
}

void CashLedger::catchUp(const std::vector<LottoCard>& cards) { add(missingCashLines(m_lines, cards, cashTimeNow())); }

void CashLedger::close() {
    if (m_box) m_box->close();
}

// Each stamp later than the one before, so the lines of one evening keep the order they
// were made in even when two fall in the same millisecond.
std::string cashTimeNow() {
    static QDateTime last;
    QDateTime now = QDateTime::currentDateTime();
    if (last.isValid() && now <= last) now = last.addMSecs(1);
    last = now;
    return now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
}

} // namespace numora
