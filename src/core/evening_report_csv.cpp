/*
 * Writes the evening report as one spreadsheet text. A CsvText collects rows in order, and
 * eveningReportCsv fills it table after table: heading, summary, sales by buyer, the cash tables
 * through writeCashTables, prizes, draws and winners. Every text cell goes through f, which is
 * csvField, so formulas are defused and separators quoted, while amounts go through csvAmount and
 * counts through std::to_string. The personal-data option adds the phone and e-mail columns to
 * both the header and the rows of the sales table.
 */
#include "core/evening_report_csv.h"

#include "core/evening_report_cash.h"
#include "core/money.h"
#include "core/version.h"

#include <initializer_list>

namespace numora {
namespace {

// Phone numbers are often typed "+33 6 12 34 56 78": no formula, left as they are.
bool looksLikePhone(std::string_view text) {
    // Only digits, spaces and "+-.()/" pass: "+33 6 12 34 56 78" and "-5" are left as typed, while
    // "+A1" or "=1+2" still get the apostrophe.
    return text.find_first_not_of("0123456789 +-.()/") == std::string_view::npos;
}

class CsvText {
public:
    // Brace lists and built vectors share one writer.
    void line(std::initializer_list<std::string> fields) { line(std::vector<std::string>(fields)); }
    void line(const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i) text += ';';
            // Fields are joined as they are given, so callers must pass them already escaped.
            text += fields[i];
        }
        text += "\r\n";
    }
    void blank() { text += "\r\n"; }
    // The text starts with the UTF-8 byte-order mark, so the mark is written once, before the
    // first line.
    std::string text = "\xEF\xBB\xBF";
};

std::string f(std::string_view text) { return csvField(text); }
std::string count(long long value) { return std::to_string(value); }
// An absent amount gives an empty cell rather than 0,00.
std::string optionalAmount(const std::optional<Cents>& cents) { return cents ? csvAmount(*cents) : std::string(); }

// The cash box: receipts and refunds by payment method, the cash reconciliation, and
// every line of the cash box.
void writeCashTables(CsvText& csv, const CashBook& cash, const ReportDate& day) {
    csv.line({f("Recettes par mode de paiement")});
    csv.line({f("Mode"), f("Ventes (€)"), f("Remboursements (€)"), f("Corrections (€)"), f("Net (€)")});
    // One row per payment method, then a Total row taken from the cash book's own totals rather
    // than summed here.
    for (const MethodTotals& totals : cash.byMethod)
        csv.line({f(reportMethodLabel(totals)), csvAmount(totals.sales), csvAmount(totals.refunds),
                  csvAmount(totals.adjustments), csvAmount(totals.net())});
    csv.line({f("Total"), csvAmount(cash.sales), csvAmount(cash.refunds), csvAmount(cash.adjustments), csvAmount(cash.net())});
    csv.blank();

    csv.line({f("Caisse")});
    csv.line({f("Rubrique"), f("Valeur")});
    csv.line({f("Fond de caisse (€)"), csvAmount(cash.openingFloat)});
    csv.line({f("Espèces attendues dans la caisse (€)"), csvAmount(cash.expectedCash)});
    // An absent count or difference leaves its cell empty.
    csv.line({f("Espèces comptées (€)"), optionalAmount(cash.counted)});
    csv.line({f("Écart au comptage (€)"), optionalAmount(cash.difference())});
    csv.blank();

    csv.line({f("Journal de caisse")});
    csv.line({f("Heure"), f("Opération"), f("Mode"), f("Acheteur"), f("Cartons"), f("Montant (€)"), f("Donné (€)"),
              f("Rendu (€)")});
    for (const CashLine& line : cash.lines) {
        const bool sale = line.kind == CashLineKind::sale;
        // The "Donné" column is filled only for sales, while the change comes from changeOf for
        // every line.
        csv.line({f(reportCashTime(line.at, day)), f(reportCashOperation(line)), f(reportCashMethod(line)),
                  f(line.buyer.value_or("")), f(reportCardNumbers(line.cardNumbers)), csvAmount(line.amount),
                  optionalAmount(sale ? line.cashGiven : std::nullopt), optionalAmount(changeOf(line))});
    }
    csv.blank();
}

} // namespace

std::string csvAmount(Cents cents) {
    // Every '.' in amountText's text becomes ',', which gives the decimal comma, as in 1250 ->
    // "12,50".
    std::string text = amountText(cents);
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

std::string csvField(std::string_view text) {
    std::string field(text);
    // A spreadsheet runs a cell that starts with one of these as a formula; a buyer's
    // name typed as "=..." must come back as the text it was.
    if (!field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos &&
        !looksLikePhone(field))
        field.insert(field.begin(), '\'');
    // The apostrophe comes first, so a quoted field may start with it. A field such as Dupont;
    // Marie is written as "Dupont; Marie", and a"b is written as "a""b".
    if (field.find_first_of(";\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string eveningReportCsv(const EveningReport& report) {
    const DashboardStats& stats = report.stats;
    const bool personal = report.options.personalData;
    CsvText csv;
    csv.line({f("Rapport de la soirée"), f(report.options.associationName)});
    csv.line({f("Date"), report.options.date.french()});
    // kProgramVersion is appended to the program name as plain text.
    csv.line({f("Établi par"), f(std::string("Numora ") + kProgramVersion)});
    csv.blank();

    csv.line({f("Résumé")});
    csv.line({f("Rubrique"), f("Valeur")});
    csv.line({f("Cartons créés"), count(stats.cards)});
    csv.line({f("Cartons imprimés non vendus"), count(report.printedCards)});
    csv.line({f("Cartons vendus"), count(stats.soldCards)});
    csv.line({f("Recettes (€)"), csvAmount(stats.receipts)});
    csv.line({f("Lots achetés"), count(report.boughtPrizes)});
    csv.line({f("Lots offerts (prix 0)"), count(report.donatedPrizes)});
    csv.line({f("Dépenses en lots (€)"), csvAmount(stats.expenses)});
    csv.line({f("Profit (€)"), csvAmount(stats.profit())});
    csv.blank();

    csv.line({f("Ventes par acheteur")});
    std::vector<std::string> header = {f("Acheteur"), f("Cartons"), f("Nombre de cartons"), f("Montant (€)")};
    // The same flag adds the same two cells to each row below, so the header and the rows keep the
    // same number of columns.
    if (personal) {
        header.push_back(f("Téléphone"));
        header.push_back(f("E-mail"));
    }
    csv.line(header);
    for (const ReportSale& sale : report.sales) {
        std::vector<std::string> row = {f(reportBuyerLabel(sale.buyer)), f(reportCardNumbers(sale.cardNumbers)),
                                        std::to_string(sale.cardNumbers.size()), csvAmount(sale.amount)};
        if (personal) {
            row.push_back(f(sale.phone));
            row.push_back(f(sale.email));
        }
        csv.line(row);
    }
    csv.blank();

    // The cash tables sit between the sales and the prizes, and writeCashTables ends with its own
    // blank line.
    writeCashTables(csv, report.cash, report.options.date);

    csv.line({f("Lots")});
    csv.line({f("N° de lot"), f("Nom"), f("Fournisseur"), f("Prix (€)"), f("Statut")});
    for (const ReportPrize& prize : report.prizes)
        csv.line({reportPrizeNumber(prize.number), f(prize.name), f(prize.provider), csvAmount(prize.price),
                  f(prize.status)});
    csv.blank();

    csv.line({f("Tirages")});
    csv.line({f("Tirage"), f("Titre"), f("Type"), f("État"), f("Lots"), f("Numéros tirés"), f("Gagnants")});
    for (const ReportDraw& draw : report.draws) {
        std::string prizes;
        // All of a draw's prizes go into one cell joined by " / ", and that cell is escaped once
        // as a whole.
        for (const std::string& prize : draw.prizes) prizes += (prizes.empty() ? "" : " / ") + prize;
        csv.line({std::to_string(draw.number), f(draw.title), f(draw.type), f(draw.state), f(prizes),
                  std::to_string(draw.drawnCount), std::to_string(draw.winners.size())});
    }
    csv.blank();

    csv.line({f("Gagnants")});
    csv.line({f("Tirage"), f("Carton"), f("Acheteur"), f("Remarque")});
    // One row per winner, with the draw number repeated on each; a draw without winners adds no
    // row.
    for (const ReportDraw& draw : report.draws)
        for (const ReportWinner& winner : draw.winners)
            csv.line({std::to_string(draw.number), std::to_string(winner.cardNumber), f(winner.buyer),
                      f(reportWinnerRemark(winner))});
    // The text carries no blank line after the last table.
    return csv.text;
}

} // namespace numora
