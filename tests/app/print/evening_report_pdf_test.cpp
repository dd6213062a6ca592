// The evening's report read back as its reader sees it: pdftotext for the words,
// pdfinfo for the pages.
#include "core/evening_report.h"
#include "print/evening_report_pdf.h"
#include "support/evening_fixture.h"
#include "support/pdf_tools.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace numora;

namespace {

QString writeReport(const QTemporaryDir& dir, const EveningReport& report, const QImage& logo = {}) {
    const QString path = dir.filePath(QStringLiteral("rapport.pdf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(eveningReportPdf(report, logo));
    return path;
}

// pdftotext -layout keeps lines but spreads words with blanks: compare on single blanks.
QString squeezed(QString text) { return text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" ")); }

} // namespace

TEST(EveningReportPdf, FixtureEveningReadsBackWithEveryFigureBuyerAndWinner) {
    REQUIRE_TOOL(QStringLiteral("pdftotext"));
    QTemporaryDir dir;
    const auto evening = numora::testing::eveningFixture();
    const EveningReport report = buildEveningReport(evening.games, evening.cards, evening.prizes,
                                                    {"Amicale des Écoles", {2026, 12, 5}, false});
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    const QString pdf = writeReport(dir, report, logo);
    EXPECT_EQ(pdftools::pageSize(pdf), QStringLiteral("595 x 842"));
    const QString text = squeezed(pdftools::text(pdf));
    for (const char* expected : {
             "Amicale des Écoles", "Rapport de la soirée du 05/12/2026",
             "Cartons créés 7", "Cartons imprimés non vendus 1", "Cartons vendus 4",
             "Recettes 15.00€", "Lots achetés 2", "Lots offerts (prix 0) 1", "Dépenses en lots 485.75€", "Profit -470.75€",
             "Dupont; \"Jo\" 2 1 10.00€", "Hélène Mercier 1, 3 2 5.00€", "=SOMME(A1) 4 1 0.00€",
             "1 Vélo électrique Cycles Ève 450.25€ Validé", "Bon d'achat Mairie offert Brouillon",
             "Tirage 1", "Type : Quine · État : Terminée · Numéros tirés : 4", "Lots : n° 2 Panier \"garni\"; terroir",
             "Type : Coin · État : Prêt · Numéros tirés : 0", "Lots : Surprise", "Aucun gagnant.",
             "Lots : n° 1 Vélo électrique, Bon d'achat", "page 1 / "})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(text);
    // The winners in the order they were found, each with the buyer of the card.
    const QRegularExpression winners(QStringLiteral("Carton Acheteur\\s*\\n\\s*2 Dupont; \"Jo\"\\s*\\n\\s*1 Hélène Mercier"));
    EXPECT_TRUE(winners.match(text).hasMatch()) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("4 =SOMME(A1)")));
    // Personal data stays out unless the settings allow it.
    EXPECT_FALSE(text.contains(QStringLiteral("06 11 22 33 44")));
    EXPECT_FALSE(text.contains(QStringLiteral("Téléphone")));

    const EveningReport personal = buildEveningReport(evening.games, evening.cards, evening.prizes,
                                                      {"Amicale des Écoles", {2026, 12, 5}, true});
    const QString withPhones = squeezed(pdftools::text(writeReport(dir, personal)));
    EXPECT_TRUE(withPhones.contains(QStringLiteral("06 11 22 33 44"))) << qPrintable(withPhones);
    EXPECT_TRUE(withPhones.contains(QStringLiteral("helene@exemple.fr")));
}

TEST(EveningReportPdf, LongTablesRunOverPagesWithTheirHeaderAndPageNumbers) {
    REQUIRE_TOOL(QStringLiteral("pdftotext"));
    QTemporaryDir dir;
    std::vector<LottoCard> cards;
    for (int i = 1; i <= 300; ++i)
        cards.push_back(numora::testing::soldCard(i, "sold", "Acheteur " + std::to_string(1000 + i), 2.0));
    const EveningReport report = buildEveningReport({}, cards, {}, {"", {2026, 12, 5}, false});
    const QString pdf = writeReport(dir, report);
    const int pages = pdftools::pageCount(pdf);
    ASSERT_GE(pages, 4);
    for (int page = 1; page <= pages; ++page) {
        const QString text = squeezed(pdftools::text(pdf, page));
        EXPECT_TRUE(text.contains(QStringLiteral("page %1 / %2").arg(page).arg(pages))) << page;
        if (page > 1 && page < pages) {
            EXPECT_TRUE(text.contains(QStringLiteral("Ventes par acheteur (suite)"))) << page;
            EXPECT_TRUE(text.contains(QStringLiteral("Acheteur Cartons Nb Montant"))) << page;
        }
    }
    // Every buyer once, none lost at a page break.
    const QString all = squeezed(pdftools::text(pdf));
    for (int i = 1; i <= 300; ++i)
        EXPECT_EQ(all.count(QStringLiteral("Acheteur %1 ").arg(1000 + i)), 1) << i;
}

// Four hundred cards under one name make a row taller than a page: it goes on over the
// next pages under the table's header, losing no card; an e-mail address longer than
// its column is broken inside the word and stays within the page.
TEST(EveningReportPdf, ARowTallerThanAPageGoesOnAndALongWordWraps) {
    REQUIRE_TOOL(QStringLiteral("pdftotext"));
    QTemporaryDir dir;
    const std::string address = "secretariat.des.parents.d.eleves.de.l.ecole.jules.ferry@association-exemple.fr";
    std::vector<LottoCard> cards;
    for (int i = 1; i <= 400; ++i)
        cards.push_back(numora::testing::soldCard(1000 + i, "sold", "Comité des fêtes", 2.0, "06 00 00 00 00", address));
    const EveningReport report = buildEveningReport({}, cards, {}, {"", {2026, 12, 5}, true});
    const QString pdf = writeReport(dir, report);

    // Every card number once, whichever page its line fell on.
    QString all = pdftools::text(pdf);
    for (int i = 1; i <= 400; ++i)
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("(?<![0-9])%1(?![0-9])").arg(1000 + i))), 1) << 1000 + i;
    EXPECT_TRUE(squeezed(pdftools::text(pdf, 2)).contains(QStringLiteral("Ventes par acheteur (suite)")));

    // The address reads whole from its pieces in the sales' last column (the e-mails',
    // from 77 % of the text width on, above the footer), and no piece runs past the margin.
    const auto pages = pdftools::words(pdf);
    ASSERT_GE(pages.size(), 2u);
    QString pieces;
    bool inSales = false;
    for (const pdftools::Word& word : pages[0]) {
        EXPECT_LE(word.xMax, 595.0 - 40.0 + 1.0) << word.text.toStdString();
        if (inSales && word.xMin > 40.0 + 0.77 * 515.0 && word.yMax < 842.0 - 48.0) pieces += word.text;
        inSales = inSales || word.text == QStringLiteral("E-mail");
    }
    EXPECT_EQ(pieces.toStdString(), address);
}
