#include "app/shared/cash_ledger.h"

#include "core/box.h"
#include "core/store_words.h"

#include <QDateTime>

namespace numora {

CashLedger::CashLedger() : m_status(kCashBox, QStringLiteral("la caisse")) {}

bool CashLedger::load() {
    const std::shared_ptr<Box<CashLine>> box = m_status.open<CashLine>();
    m_readable = box != nullptr;
    m_lines = box ? box->values() : std::vector<CashLine>();
    return m_readable;
}

void CashLedger::add(std::vector<CashLine> lines) {
    if (!m_readable) throw std::runtime_error("la caisse ne peut pas être lue");
    if (lines.empty()) return;
    const std::shared_ptr<Box<CashLine>> box = m_status.open<CashLine>();
    if (!box) throw std::runtime_error("la caisse ne peut pas être ouverte");
    std::vector<std::pair<std::string, CashLine>> entries;
    entries.reserve(lines.size());
    for (const CashLine& line : lines) entries.emplace_back(line.id, line);
    box->putAll(entries);
    for (CashLine& line : lines) m_lines.push_back(std::move(line));
}

void CashLedger::catchUp(const std::vector<LottoCard>& cards) { add(missingCashLines(m_lines, cards, cashTimeNow())); }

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
