// The user manual as the program carries it: every page reachable from the contents, every
// link, anchor and picture there, nothing to fetch from a network; and its writing out to
// the cache folder, where a browser can read it.
#include "app/shared/user_manual.h"
#include "support/fake_services.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <iterator>

#include <gtest/gtest.h>

using namespace numora;

namespace {

// Qt resource prefix under which the manual is built in; every path the tests name is relative to
// it.
const QString kManual = QStringLiteral(":/manual/");

// Gives an empty array for a file that cannot be opened.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The manual's files, by their path inside it ("index.html", "images/cartons.png").
QStringList manualFiles() {
    QStringList files;
    QDirIterator it(kManual, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next().mid(kManual.size());
    return files;
}

// Collects every value of name="..." in double quotes; values in single quotes or without quotes
// are not seen, and name goes into the pattern unescaped, so it must be a plain word.
QStringList attributes(const QString& html, const QString& name) {
    QStringList values;
    auto matches = QRegularExpression(QStringLiteral("\\b%1=\"([^\"]*)\"").arg(name)).globalMatch(html);
    while (matches.hasNext()) values << matches.next().captured(1);
    return values;
}

} // namespace

// Walks the pages breadth first from index.html through every href and src. Each link must be
// local, name an existing file and, with an anchor, an existing id in that file. Afterwards every
// page must have been reached and every file under images/ shown by some page.
TEST(UserManual, EveryPageIsReachableFromTheContentsAndEveryLinkAndPictureIsThere) {
    const QStringList files = manualFiles();
    QStringList pages = files.filter(QRegularExpression(QStringLiteral("\\.html$")));
    ASSERT_TRUE(pages.contains("index.html"));
    QSet<QString> reached{QStringLiteral("index.html")}, pictures;
    QStringList queue{QStringLiteral("index.html")};
    while (!queue.isEmpty()) {
        const QString page = queue.takeFirst();
        const QString html = QString::fromUtf8(contents(kManual + page));
        for (const QString& link : attributes(html, "href") + attributes(html, "src")) {
            // Any colon counts as a network scheme, so "http:" and "mailto:" links both fail, as
            // do links starting with "//".
            EXPECT_FALSE(link.contains(':') || link.startsWith("//")) << qPrintable(page) << " needs a network: " << qPrintable(link);
            // "cartons.html#tirage" gives the target "cartons.html" and the anchor "tirage";
            // "#haut" alone points into the current page.
            const QString target = link.section('#', 0, 0).isEmpty() ? page : link.section('#', 0, 0);
            // A missing target is reported once, and its anchor is not checked.
            if (!files.contains(target)) {
                ADD_FAILURE() << qPrintable(page) << " names a missing " << qPrintable(link);
                continue;
            }
            const QString anchor = link.section('#', 1);
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(attributes(QString::fromUtf8(contents(kManual + target)), "id").contains(anchor))
                    << qPrintable(page) << " points to a missing section " << qPrintable(link);
            }
            // Every non-page target counts as a picture, the style sheet included, and is never
            // queued for reading.
            if (!target.endsWith(".html")) pictures << target;
            else if (!reached.contains(target)) {
                reached << target;
                queue << target;
            }
        }
    }
    for (const QString& page : pages) EXPECT_TRUE(reached.contains(page)) << qPrintable(page) << " is not in the contents";
    for (const QString& picture : files.filter(QRegularExpression(QStringLiteral("^images/"))))
        EXPECT_TRUE(pictures.contains(picture)) << qPrintable(picture) << " is shown by no page";
}

// Each of the five screens must map to its own existing page, linked from the contents exactly as
// href="page". The set of names is smaller than the array if two screens share a file.
TEST(UserManual, EachScreenHasAPageOfItsOwnInTheContents) {
    const QString contentsPage = QString::fromUtf8(contents(kManual + "index.html"));
    const ManualPage screens[] = {ManualPage::Settings, ManualPage::Cards, ManualPage::Prizes, ManualPage::Draws,
                                  ManualPage::DrawScreen};
    QSet<QString> names;
    for (ManualPage screen : screens) {
        const QString page = manualFileName(screen);
        names << page;
        EXPECT_TRUE(QFileInfo::exists(kManual + page)) << qPrintable(page);
        EXPECT_TRUE(contentsPage.contains("href=\"" + page + "\"")) << qPrintable(page);
    }
    EXPECT_EQ(names.size(), int(std::size(screens))) << "two screens share a page";
}

// Opening writes every manual file into the cache folder, byte for byte, and hands the chosen page
// to the file opener: Cards opens cartons.html.
TEST(UserManual, OpeningWritesTheManualOutForTheBrowserAndKeepsItWhole) {
    const auto services = numora::testing::installTestServices();
    ASSERT_TRUE(openUserManual(ManualPage::Cards));
    const QString folder = manualFolder();
    ASSERT_EQ(services.fileOpener->opened, QStringList{folder + "/cartons.html"});
    for (const QString& file : manualFiles())
        EXPECT_EQ(contents(folder + "/" + file), contents(kManual + file)) << qPrintable(file);

    // A copy left by another version, or spoilt, is put right at the next opening.
    const QString picture = folder + "/" + manualFiles().filter(QStringLiteral("images/")).first();
    // The first picture is overwritten and the style sheet removed, and both must be put back when
    // the contents page is opened.
    QFile spoilt(picture);
    ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
    spoilt.write("not a picture");
    spoilt.close();
    ASSERT_TRUE(QFile::remove(folder + "/manuel.css"));
    ASSERT_TRUE(openUserManual(ManualPage::Contents));
    EXPECT_EQ(services.fileOpener->opened.last(), folder + "/index.html");
    // Cutting the folder and its slash off the copied path gives the picture's path inside the
    // manual.
    EXPECT_EQ(contents(picture), contents(kManual + picture.mid(folder.size() + 1)));
    EXPECT_TRUE(QFileInfo::exists(folder + "/manuel.css"));
}

// A folder that cannot be written, or an opener that refuses, makes openUserManual return false.
TEST(UserManual, AManualThatCannotBeWrittenOrOpenedIsSaidSo) {
    const auto services = numora::testing::installTestServices();
    // A plain file where the manual's folder should be.
    QDir().mkpath(QFileInfo(manualFolder()).absolutePath());
    QFile blocker(manualFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(openUserManual(ManualPage::DrawScreen));
    // Nothing is handed to the opener when writing the manual failed.
    EXPECT_TRUE(services.fileOpener->opened.isEmpty());

    ASSERT_TRUE(QFile::remove(manualFolder()));
    // With the blocker gone, writing succeeds and the fake opener's refusal alone must make
    // opening fail.
    services.fileOpener->answer = false;
    EXPECT_FALSE(openUserManual(ManualPage::DrawScreen));
}
