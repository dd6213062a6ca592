/*
 * Builds the evening report from the draws, cards and prizes: dashboard figures, sales grouped by
 * buyer, the prize list, and each draw with its winners and tie-break lots. Cards are indexed
 * once, by identifier and by number, so each winner can be tied to a card and its buyer. Sales
 * sort on a folded name key with nameless sales last, prizes put numbered ones first, and draws
 * follow their number. The small formatters above build the dates, labels, remarks and tie-break
 * lines the report shows.
 */
#include "core/evening_report.h"

#include "core/card_state.h"
#include "core/game_winners.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>
#include <unordered_map>

namespace numora {
namespace {

// A sort key that puts "Émile" beside "emile" and before "Zoé": ASCII letters in lower
// case, the accented Latin letters of French on their base letter. Other characters
// keep their bytes, so the order stays total.
std::string sortKey(std::string_view text) {
    // Each key is one two-byte UTF-8 letter, matched by the two-byte lookup in the loop below.
    static const std::map<std::string_view, char> accents = {
        {"à", 'a'}, {"â", 'a'}, {"ä", 'a'}, {"À", 'a'}, {"Â", 'a'}, {"Ä", 'a'}, {"ç", 'c'}, {"Ç", 'c'},
        {"é", 'e'}, {"è", 'e'}, {"ê", 'e'}, {"ë", 'e'}, {"É", 'e'}, {"È", 'e'}, {"Ê", 'e'}, {"Ë", 'e'},
        {"î", 'i'}, {"ï", 'i'}, {"Î", 'i'}, {"Ï", 'i'}, {"ô", 'o'}, {"ö", 'o'}, {"Ô", 'o'}, {"Ö", 'o'},
        {"ù", 'u'}, {"û", 'u'}, {"ü", 'u'}, {"Ù", 'u'}, {"Û", 'u'}, {"Ü", 'u'}, {"ÿ", 'y'}};
    std::string key;
    key.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // ASCII bytes are copied with upper case folded, so "Émile" gives "emile" once its "É" is
        // mapped.
        if (c < 0x80) {
            key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            ++i;
            continue;
        }
        // A two-byte lookup needs a second byte; a lead byte at the very end is copied as it is.
        if (i + 1 < text.size()) {
            const auto found = accents.find(text.substr(i, 2));
            if (found != accents.end()) {
                key += found->second;
                i += 2;
                continue;
            }
        }
        // An unmapped byte is copied alone, and the bytes after it are copied on the next passes,
        // so letters outside the table keep their whole sequence.
        key += static_cast<char>(c);
        ++i;
    }
    return key;
}

// Only spaces and tabs are trimmed; a missing or all-blank text gives an empty string, e.g. "
// Zoé\t" gives "Zoé".
std::string trimmed(const std::optional<std::string>& text) {
    if (!text) return {};
    const auto first = text->find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text->substr(first, text->find_last_not_of(" \t") - first + 1);
}

std::string prizeLabel(const Prize& prize) {
    // A numbered prize reads "n° 3 " followed by its name; one without a number shows its name
    // alone.
    return prize.number ? "n° " + std::to_string(*prize.number) + " " + prize.name : prize.name;
}

} // namespace

std::string ReportDate::iso() const {
    char text[32];
    // Year, month and day are zero-padded, so the text sorts in date order.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string ReportDate::french() const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year);
    return text;
}

std::string eveningReportBaseName(const ReportDate& date) { return "rapport_soiree_" + date.iso(); }

std::string reportBuyerLabel(const std::string& buyer) { return buyer.empty() ? "(sans nom)" : buyer; }

std::string reportPrizeNumber(const std::optional<int64_t>& number) {
    return number ? std::to_string(*number) : std::string();
}

std::string reportCardNumbers(const std::vector<int64_t>& numbers) {
    std::string text;
    for (const int64_t number : numbers) {
        if (!text.empty()) text += ", ";
        text += std::to_string(number);
    }
    return text;
}

std::string reportWinnerRemark(const ReportWinner& winner) {
    // The cancelled-sale note comes first and the lot note follows after ", " when both apply;
    // neither gives an empty remark.
    std::string remark = winner.saleCancelled ? kReportSaleCancelled : "";
    const char* lot = winner.lot == ReportWinner::Lot::Chosen      ? "retenu au tirage au sort"
                      : winner.lot == ReportWinner::Lot::NotChosen ? "non retenu au tirage au sort"
                                                                   : "";
    if (*lot) remark += (remark.empty() ? "" : ", ") + std::string(lot);
    return remark;
}

std::string reportTieBreakLine(const ReportTieBreak& lot) {
    // Tied on 42 between cards 7 and 12 with 12 chosen, this reads "Départage sur le 42 entre les
    // cartons 7, 12 : carton 12 retenu au tirage au sort".
    return "Départage sur le " + std::to_string(lot.number) + " entre les cartons " +
           reportCardNumbers(lot.tiedCardNumbers) + " : carton " + std::to_string(lot.chosenCardNumber) +
           " retenu au tirage au sort";
}

EveningReport buildEveningReport(const std::vector<Game>& games, const std::vector<LottoCard>& cards,
                                 const std::vector<Prize>& prizes, ReportOptions options) {
    EveningReport report;
    report.options = std::move(options);
    report.stats = computeDashboardStats(games, cards, prizes);

    // Sales: the sold cards as the dashboard counts them, grouped under the buyer's name
    // as typed (blanks around it aside), so the amounts add up to the receipts.
    std::unordered_map<std::string, std::size_t> saleOf;
    std::unordered_map<int64_t, const LottoCard*> cardOf;
    std::unordered_map<std::string, const LottoCard*> cardWithId;
    for (const LottoCard& card : cards) {
        // A winner named by number only is the card the draw could have found.
        if (const auto [at, added] = cardOf.emplace(card.number, &card);
            !added && winnerLikelihood(card) > winnerLikelihood(*at->second))
            at->second = &card;
        // With two cards on one identifier, the first one is kept.
        cardWithId.emplace(card.id, &card);
        // Printed cards are counted over every card, before unsold ones are skipped.
        if (canonicalCardState(card.state) == kCardStatePrinted) ++report.printedCards;
        if (!isSoldCardState(card.state)) continue;
        const std::string buyer = trimmed(card.buyer);
        // saleOf maps a trimmed buyer to its row in report.sales; the first card of a buyer makes
        // the row, and all nameless cards share the row under "".
        auto [position, added] = saleOf.emplace(buyer, report.sales.size());
        if (added) report.sales.push_back(ReportSale{buyer, {}, {}, {}, 0});
        ReportSale& sale = report.sales[position->second];
        sale.cardNumbers.push_back(card.number);
        // A card without a price adds nothing to the amount.
        sale.amount += toCents(card.price.value_or(0.0));
        if (report.options.personalData) {
            // A phone or email is taken from the first card of the buyer that has a non-blank one.
            if (sale.phone.empty()) sale.phone = trimmed(card.phone);
            if (sale.email.empty()) sale.email = trimmed(card.email);
        }
    }
    for (ReportSale& sale : report.sales) std::sort(sale.cardNumbers.begin(), sale.cardNumbers.end());
    {
        // Each key is computed once; the sort compares by the nameless flag (false first), then
        // the folded key, then the name as typed, and keeps the earlier order on a full tie.
        std::vector<std::pair<std::string, ReportSale>> keyed;
        keyed.reserve(report.sales.size());
        for (ReportSale& sale : report.sales) keyed.emplace_back(sortKey(sale.buyer), std::move(sale));
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            // Nameless sales go last, where the treasurer looks for leftovers.
            return std::tuple(a.second.buyer.empty(), a.first, a.second.buyer) <
                   std::tuple(b.second.buyer.empty(), b.first, b.second.buyer);
        });
        report.sales.clear();
        for (auto& entry : keyed) report.sales.push_back(std::move(entry.second));
    }

    std::unordered_map<std::string, const Prize*> prizeOf;
    for (const Prize& prize : prizes) {
        prizeOf.emplace(prize.id, &prize);
        // The purchase price is kept in cents, and the prize is counted as donated or bought by
        // donated().
        ReportPrize row{prize.number, prize.name, prize.provider, toCents(prize.purchasePrice), prizeStatusLabel(prize.status)};
        (row.donated() ? report.donatedPrizes : report.boughtPrizes) += 1;
        report.prizes.push_back(std::move(row));
    }
    std::stable_sort(report.prizes.begin(), report.prizes.end(), [](const ReportPrize& a, const ReportPrize& b) {
        // Numbered prizes come before unnumbered ones; among numbered ones a different number
        // decides, otherwise the folded name does.
        if (a.number.has_value() != b.number.has_value()) return a.number.has_value();
        if (a.number && *a.number != *b.number) return *a.number < *b.number;
        return sortKey(a.name) < sortKey(b.name);
    });

    for (const Game& game : games) {
        ReportDraw draw;
        draw.number = game.number;
        draw.title = game.title;
        draw.type = game.playedType();
        draw.state = gameStateLabel(game.state);
        for (const std::string& id : game.prizeIds)
            if (const auto found = prizeOf.find(id); found != prizeOf.end()) draw.prizes.push_back(prizeLabel(*found->second));
        // When none of the draw's prize identifiers names a known prize, its free prize text
        // stands in.
        if (draw.prizes.empty() && !game.prize.empty()) draw.prizes.push_back(game.prize);
        draw.drawnCount = game.drawnNumbersList.size();
        // The winning cards by identifier; a draw written before they were named lists
        // numbers only, each taken to be the card the draw could have found.
        for (const DrawWinner& card : winnersOf(game)) {
            ReportWinner winner{card.cardNumber, {}};
            const LottoCard* held = nullptr;
            // A winner with an identifier is looked up by identifier only; one without an
            // identifier is looked up by number only. A card not found leaves buyer empty and the
            // cancel flag as initialised.
            if (const auto found = cardWithId.find(card.cardId); !card.cardId.empty() && found != cardWithId.end())
                held = found->second;
            else if (const auto byNumber = cardOf.find(card.cardNumber); card.cardId.empty() && byNumber != cardOf.end())
                held = byNumber->second;
            if (held) {
                winner.buyer = trimmed(held->buyer);
                // A winner whose card is no longer in a sold state is marked as a cancelled sale.
                winner.saleCancelled = !isSoldCardState(held->state);
            }
            // Each lot that lists the card sets its lot mark, and a later lot overwrites an
            // earlier one.
            for (const TieBreak& lot : game.tieBreaks)
                if (std::find(lot.tied.begin(), lot.tied.end(), card) != lot.tied.end())
                    winner.lot = lot.chosen == card ? ReportWinner::Lot::Chosen : ReportWinner::Lot::NotChosen;
            draw.winners.push_back(std::move(winner));
        }
        for (const TieBreak& lot : game.tieBreaks) {
            ReportTieBreak line{lot.number, {}, lot.chosen.cardNumber};
            for (const DrawWinner& card : lot.tied) line.tiedCardNumbers.push_back(card.cardNumber);
            draw.tieBreaks.push_back(std::move(line));
        }
        report.draws.push_back(std::move(draw));
    }
    // A stable sort keeps the draws' own order when two share a number.
    std::stable_sort(report.draws.begin(), report.draws.end(),
                     [](const ReportDraw& a, const ReportDraw& b) { return a.number < b.number; });
    return report;
}

} // namespace numora
