#pragma once
// The evening's report as an A4 PDF in French: the summary, the sales by buyer, the
// cash box, the prizes and every draw with its winners. Tables run over as many pages as
// they need, with their header repeated, even inside a row taller than a page, and every
// page says "page n / N". Built in memory, safe on a worker thread.
#include "core/evening_report.h"

#include <QByteArray>
#include <QImage>

#include <functional>

namespace numora {

// `logo` may be null (no logo in the settings, or a picture that cannot be read).
// `progress` hears fractions from 0 to 1 while the pages are drawn. Throws
// std::runtime_error when the PDF cannot be made.
QByteArray eveningReportPdf(const EveningReport& report, const QImage& logo,
                            const std::function<void(double)>& progress = {});

} // namespace numora
