#pragma once
// The evening's report as a spreadsheet file that a French spreadsheet opens without a
// question: UTF-8 with a byte-order mark, ';' between fields, CRLF line ends, a decimal
// comma, dates as DD/MM/YYYY. The tables follow one another, each under a title line
// and separated by an empty line.
#include "core/evening_report.h"

#include <string>
#include <string_view>

namespace numora {

std::string eveningReportCsv(const EveningReport& report);

// One field as written: quoted when it holds ';', '"' or a line break (quotes
// doubled). A text a spreadsheet would take for a formula gets a leading apostrophe.
std::string csvField(std::string_view text);
// 1250 -> "12,50", never quoted.
std::string csvAmount(Cents cents);

} // namespace numora
