#pragma once
// The cash box's lines (numora_caisse) as a screen holds them: read when the screen
// opens, each addition written at once in one append. The card screen writes the cards
// of a sale first and then the lines the cash box misses for them (core/cash_book.h),
// so a crash in between is mended at the next opening.
//
// No handle to the box is kept between two uses: leaving any screen closes every box of
// the process, and the dashboard, which outlives them all, writes here long after the
// box it read was closed under it. Each read and each write opens the box (an open box
// is taken as it is).
#include "app/shared/box_status.h"
#include "core/cash_book.h"

#include <QString>

#include <memory>
#include <vector>

namespace numora {

class CashLedger {
public:
    CashLedger();

    BoxStatus* status() { return &m_status; }
    // Reads the lines again; false, with the reason in status(), when the box cannot be read.
    bool load();
    // The last reading succeeded: lines can be added.
    bool readable() const { return m_readable; }
    const std::vector<CashLine>& lines() const { return m_lines; }

    // Writes the lines in one append and keeps them; throws, having kept nothing, when
    // the write fails or the box cannot be opened.
    void add(std::vector<CashLine> lines);
    // Writes what the cash box misses for these cards; throws as add().
    void catchUp(const std::vector<LottoCard>& cards);

private:
    BoxStatus m_status;
    bool m_readable = false;
    std::vector<CashLine> m_lines;
};

// The local time as the cash box's lines carry it: "2026-12-17T20:31:05.120", each one
// later than the one before.
std::string cashTimeNow();

} // namespace numora
