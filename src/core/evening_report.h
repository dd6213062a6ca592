#pragma once
// The evening's report for the treasurer: what was sold to whom, what the prizes cost,
// and who won each draw, assembled from the records of the three boxes. Its totals are
// the dashboard's own figures, computed by the same function, so the two never differ.
#include "core/cash_book.h"
#include "core/dashboard_stats.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace numora {

struct ReportDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    std::string iso() const;     // "2026-12-17", for the file names
    std::string french() const;  // "17/12/2026"
};

struct ReportSale {
    std::string buyer;                 // as typed at the sale; "" when the sale named nobody
    std::string phone;                 // "" unless personal data is in the report
    std::string email;
    std::vector<int64_t> cardNumbers;  // ascending
    Cents amount = 0;                  // prices of these cards, each to the cent; no price counts 0
};

struct ReportPrize {
    std::optional<int64_t> number;
    std::string name;
    std::string provider;
    Cents price = 0;
    std::string status;  // "Brouillon", "En attente", "Validé"
    bool donated() const { return price == 0; }
};

struct ReportWinner {
    // Won on the same number as other cards, and a lot was drawn among them.
    enum class Lot { None, Chosen, NotChosen };
    int64_t cardNumber = 0;
    std::string buyer;   // "" when the card is nameless or no longer in the cards box
    bool saleCancelled = false;  // the card won, then its sale was taken back: the win stands
    Lot lot = Lot::None;
};

// "vente annulée", beside such a winner.
inline constexpr const char* kReportSaleCancelled = "vente annulée";

// A lot drawn among cards that won on the same number.
struct ReportTieBreak {
    int64_t number = 0;
    std::vector<int64_t> tiedCardNumbers;  // in the order found
    int64_t chosenCardNumber = 0;
};

struct ReportDraw {
    int64_t number = 0;
    std::string title;
    std::string type;                 // Game::playedType()
    std::string state;                // "Brouillon", "Prêt", "Démarrée", "Terminée"
    std::vector<std::string> prizes;  // the attached prizes ("n° 3 Vélo"), else the draw's own prize text
    std::size_t drawnCount = 0;
    std::vector<ReportWinner> winners;
    std::vector<ReportTieBreak> tieBreaks;
};

struct ReportOptions {
    std::string associationName;
    ReportDate date;
    bool personalData = false;  // phones and e-mails of the buyers
};

struct EveningReport {
    ReportOptions options;
    DashboardStats stats;
    long long printedCards = 0;    // cards whose state is still "printed": printed and not sold
    long long donatedPrizes = 0;   // purchase price 0
    long long boughtPrizes = 0;
    std::vector<ReportSale> sales;    // by buyer name, case and accents aside
    std::vector<ReportPrize> prizes;  // by lot number, prizes without one last
    std::vector<ReportDraw> draws;    // the programme and the free draws after it, by draw number
    CashBook cash;                    // the cash box, read by whoever reads the cash box's lines
};

EveningReport buildEveningReport(const std::vector<Game>& games, const std::vector<LottoCard>& cards,
                                 const std::vector<Prize>& prizes, ReportOptions options);

// "rapport_soiree_2026-12-17" (the two files add ".pdf" and ".csv").
std::string eveningReportBaseName(const ReportDate& date);

// Texts both files share.
std::string reportBuyerLabel(const std::string& buyer);       // "(sans nom)" for ""
std::string reportPrizeNumber(const std::optional<int64_t>& number);  // "" for none
std::string reportCardNumbers(const std::vector<int64_t>& numbers);   // "3, 7, 12"
// "vente annulée", "retenu au tirage au sort", "non retenu au tirage au sort", joined
// by ", "; "" for a plain win.
std::string reportWinnerRemark(const ReportWinner& winner);
// "Départage sur le 42 entre les cartons 12, 47 : carton 47 retenu au tirage au sort".
std::string reportTieBreakLine(const ReportTieBreak& lot);

} // namespace numora
