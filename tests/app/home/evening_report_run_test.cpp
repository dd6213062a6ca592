// "Rapport de la soirée" from the dashboard and the draw screen: both files in the
// documents directory, the PDF handed to the file opener, and a failed write that keeps
// the previous report and says so.
#include "app/home/home_page_state.h"
#include "app/loto/loto_page_state.h"
#include "app/shared/app_context.h"
#include "app/shared/evening_report_run.h"
#include "app/shared/startup.h"
#include "core/evening_report.h"
#include "core/evening_report_csv.h"
#include "core/preference_keys.h"
#include "support/draw_fixtures.h"
#include "support/evening_fixture.h"
#include "support/fake_services.h"
#include "support/file_size_limit.h"
#include "support/pdf_tools.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace numora;
using namespace numora::testing;

namespace {

// Each test installs the test services and runs startup, then fills the games, cards and prizes
// boxes from the evening fixture and sets the company name. Every report in this file therefore
// reads the same stored records.
class EveningReportRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        services = installTestServices();
        runStartup();
        const EveningFixture evening = eveningFixture();
        putAll<Game>(kGamesBox, evening.games);
        putAll<LottoCard>(kCardsBox, evening.cards);
        putAll<Prize>(kPrizesBox, evening.prizes);
        AppContext::instance().preferences->setString(prefs::kCompanyName, QStringLiteral("Amicale des Écoles"));
    }
    // Closes every box of the store, so that no box stays open into the next test.
    void TearDown() override { AppContext::instance().store().closeAll(); }

    static QString documents() { return AppContext::instance().documentsDir; }
    // Both paths come from EveningReportRun and today's date, and they are computed again at each
    // call. The expected file names therefore always match what the run itself builds.
    static QString pdfPath() { return EveningReportRun::pdfPath(documents(), QDate::currentDate()); }
    static QString csvPath() { return EveningReportRun::csvPath(documents(), QDate::currentDate()); }

    // An unreadable or missing file yields an empty array, so it compares unequal to any expected
    // non-empty content instead of failing the test here.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TestServices services;
};

} // namespace

TEST_F(EveningReportRunTest, DashboardWritesBothFilesWithItsOwnTotalsAndOpensThePdf) {
    // The PDF's text is read back through pdftotext, so this test needs that tool.
    REQUIRE_TOOL(QStringLiteral("pdftotext"));
    HomePageState state;
    QSignalSpy finished(&state, &HomePageState::eveningReportFinished);
    QSignalSpy notices(&state, &HomePageState::notice);
    state.writeEveningReport();
    // The report finishes after writeEveningReport has returned, so the spy waits up to 20
    // seconds. The signal's first argument is the success flag.
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_FALSE(state.progress()->running());
    // Exactly one file is handed to the opener, and it must be the PDF, not the spreadsheet.
    ASSERT_EQ(services.fileOpener->opened, QStringList{pdfPath()});
    EXPECT_TRUE(pdfPath().endsWith(QStringLiteral("/rapport_soiree_%1.pdf").arg(QDate::currentDate().toString(Qt::ISODate))));
    ASSERT_FALSE(notices.isEmpty());
    // A notice's second argument is its level and its first is the text.
    EXPECT_EQ(notices.last().at(1).toString(), QStringLiteral("success"));

    // Runs of blanks and tabs from the extracted text are folded into one space, so a label
    // followed by its value matches whatever spacing the PDF layout left between them.
    const QString text = pdftools::text(pdfPath()).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    EXPECT_TRUE(text.contains(QStringLiteral("Amicale des Écoles")));
    EXPECT_TRUE(text.contains(QStringLiteral("Recettes ") + state.receiptsText())) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Dépenses en lots ") + state.expensesText()));
    EXPECT_TRUE(text.contains(QStringLiteral("Profit ") + state.profitText()));
    EXPECT_TRUE(text.contains(QStringLiteral("Cartons vendus %1").arg(state.stats().soldCards)));

    // The spreadsheet file is the core's writing of the same records, byte for byte.
    const EveningFixture evening = eveningFixture();
    // The expected spreadsheet is rebuilt from what the boxes hold, not from the fixture, with
    // today's date split into year, month and day. Its cash book comes from the stored cards. The
    // file must equal the core's output exactly.
    const QDate today = QDate::currentDate();
    EveningReport report = buildEveningReport(stored<Game>(kGamesBox), stored<LottoCard>(kCardsBox),
                                              stored<Prize>(kPrizesBox),
                                              {"Amicale des Écoles", {today.year(), today.month(), today.day()}, false});
    report.cash = buildCashBook({}, stored<LottoCard>(kCardsBox), "");
    EXPECT_EQ(read(csvPath()).toStdString(), eveningReportCsv(report));
}

TEST_F(EveningReportRunTest, PersonalDataFollowsTheSetting) {
    // The preference is set before the page state is built. The spreadsheet then carries a buyer's
    // e-mail address from the fixture.
    AppContext::instance().preferences->setBool(prefs::kReportPersonalData, true);
    HomePageState state;
    QSignalSpy finished(&state, &HomePageState::eveningReportFinished);
    state.writeEveningReport();
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_TRUE(read(csvPath()).contains("helene@exemple.fr"));
}

TEST_F(EveningReportRunTest, AFailedWriteKeepsThePreviousReportAndSaysSo) {
    {
        // The earlier report files are written inside a block, so both are closed and flushed
        // before the run starts.
        QFile previous(pdfPath());
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("rapport précédent");
        QFile previousCsv(csvPath());
        ASSERT_TRUE(previousCsv.open(QIODevice::WriteOnly));
        previousCsv.write("ancien;tableur");
    }
    HomePageState state;
    QSignalSpy finished(&state, &HomePageState::eveningReportFinished);
    QSignalSpy notices(&state, &HomePageState::notice);
    {
        // As a full disk would: every write past 2 KiB is refused.
        FileSizeLimit limit(2048);
        state.writeEveningReport();
        ASSERT_TRUE(finished.wait(20000));
    }
    // The finished signal reports failure, the old bytes of both files are still there, and
    // nothing is opened.
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_EQ(read(pdfPath()), QByteArray("rapport précédent"));
    EXPECT_EQ(read(csvPath()), QByteArray("ancien;tableur"));
    EXPECT_TRUE(services.fileOpener->opened.isEmpty());
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.last().at(1).toString(), QStringLiteral("error"));
    EXPECT_TRUE(notices.last().at(0).toString().contains(QStringLiteral("le précédent est conservé")))
        << qPrintable(notices.last().at(0).toString());
    // After the refused write, the documents directory must hold no .tmp file.
    EXPECT_EQ(QDir(documents()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList()) << "no temporary file left";
}

TEST_F(EveningReportRunTest, DrawScreenOffersTheReportOnceTheProgrammeIsDone) {
    LotoPageState state;
    EXPECT_FALSE(state.programmeDone());  // draws 2 and 3 of the fixture are still to play
    QSignalSpy notices(&state, &LotoPageState::notice);
    state.writeEveningReport();
    // Before the programme is done, the refusal comes at once as a single warning notice, with no
    // wait and no file opened.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.first().at(1).toString(), QStringLiteral("warning"));
    EXPECT_TRUE(services.fileOpener->opened.isEmpty());

    // Moving to the last game and confirming its progress dialog ends the programme. After that
    // the same call writes the report.
    state.nextGame();
    state.showGameProgressDialog(true);  // the last draw: the summary, then free draws
    state.confirmProgress();
    EXPECT_TRUE(state.programmeDone());
    state.writeEveningReport();
    // This time the notice arrives only after the report is written, so the spy waits for it.
    ASSERT_TRUE(notices.wait(20000));
    EXPECT_EQ(notices.last().at(1).toString(), QStringLiteral("success"));
    EXPECT_EQ(services.fileOpener->opened, QStringList{pdfPath()});
}
