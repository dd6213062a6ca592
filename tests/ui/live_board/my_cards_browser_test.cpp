// Players following their own paper cards on the live board's page, in a real browser
// (Debian's chromium, headless, at a phone's 390 x 844) beside the real draw screen: a card
// added by a photo of its QR code cut from the printed PDF, another by its number; the
// numbers typed on the organiser's screen marked within a second, "Plus qu'un numéro !" at
// the right number, the win under the draw's type, an undo taking the mark back, a draw
// that keeps the numbers and one that clears them; bad photos and unsold cards refused in
// French, nothing added; no buyer's name in any answer. Skipped only without chromium.
#include "support/draw_fixtures.h"
#include "support/draw_screen_actions.h"
#include "support/free_port.h"
#include "support/headless_chromium.h"
#include "support/pdf_tools.h"

#include "app/live_board/live_board.h"
#include "app/loto/loto_page_state.h"
#include "app/shared/startup.h"
#include "core/preference_keys.h"
#include "core/qr_payload.h"
#include "print/card_pdf.h"
#include "print/card_page_geometry.h"
#include "print/qr_image.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace numora;
using namespace numora::testing;

namespace {

// The card's page as the program prints it, rendered by pdftoppm, and a part of the card
// cut from it (in points from the card's top-left corner), as a phone photographs it.
QString photoOfPrintedCard(const LottoCard& card, const QTemporaryDir& dir, const QRectF& part, const QString& name) {
    CardPdfDocument document({}, QStringLiteral("https://numora.example.org"));
    const PageCard page{&card, renderQrPicture(qrPayload(card.number, card.numbersList)).image};
    document.addPage({&page, 1}, [](const QString&) {});
    const QString pdf = dir.filePath("card.pdf");
    QFile file(pdf);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(document.finish());
    file.close();
    constexpr int dpi = 200;
    const QImage whole(pdftools::render(pdf, 1, dpi, dir.filePath("page")));
    const QRectF rect = page::cardRect(0);
    const double scale = dpi / 72.0;
    const QString path = dir.filePath(name);
    whole.copy(QRectF((rect.x() + part.x()) * scale, (rect.y() + part.y()) * scale, part.width() * scale,
                      part.height() * scale).toRect())
        .save(path);
    return path;
}

QString savedPicture(const QByteArray& png, const QTemporaryDir& dir, const QString& name) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(png);
    return file.fileName();
}

// The draw screen with the live board on, and a phone's page open on it.
class PhoneBeside {
public:
    bool open(WindowHarness& ui, QString* why) {
        const auto fail = [&](const QString& problem) {
            *why = problem;
            return false;
        };
        if (!ui.startPastWelcome()) return fail("no window");
        auto& prefs = *AppContext::instance().preferences;
        prefs.setBool(prefs::kLiveBoard, true);
        prefs.setDouble(prefs::kLiveBoardPort, freePort());
        state = openDrawScreen(ui);
        live = ui.window()->findChild<LiveBoard*>();
        if (!state || !live || !live->listening()) return fail("no live board");
        browser = std::make_unique<HeadlessChromium>(ui);
        if (const QString problem = browser->start(); !problem.isEmpty()) return fail(problem);
        tab = std::make_unique<DevTools>(ui);
        if (!tab->open(browser->pageTarget())) return fail("no DevTools page");
        tab->call("Emulation.setDeviceMetricsOverride",
                  {{"width", 390}, {"height", 844}, {"deviceScaleFactor", 1}, {"mobile", true}});
        tab->call("Page.navigate", {{"url", QStringLiteral("http://127.0.0.1:%1/").arg(live->server().port())}});
        if (!tab->waitUntil("document.getElementById('status').textContent", "En direct", 15000))
            return fail("the page did not join");
        tab->evaluate("document.getElementById('follow').click()");
        return true;
    }
    QString message() { return tab->evaluate("document.getElementById('addMessage').textContent"); }
    // The expression, for a wait: waiting on a count already read would wait on that figure.
    static inline const QString kCardCount = QStringLiteral("document.querySelectorAll('#cardList .card').length");
    QString cardCount() { return tab->evaluate(kCardCount); }
    // As a player does: the panel opened if it is not, the number typed, "Ajouter".
    void typeNumber(const QString& number) {
        tab->evaluate("if (document.getElementById('addPanel').hidden) document.getElementById('follow').click();"
                      "document.getElementById('cardNumber').value = '" + number +
                      "'; document.getElementById('addNumber').click()");
    }
    // An expression on the card with this number.
    static QString onCard(int number, const QString& what) {
        return QStringLiteral("(function (c) { return c ? %1 : 'none'; })(document.querySelector('#cardList .card[data-number=\"%2\"]'))")
            .arg(what).arg(number);
    }
    static QString marked(int card, int n) {
        return onCard(card, QStringLiteral("c.querySelector('[data-n=\"%1\"]').classList.contains('mark')").arg(n));
    }

    LotoPageState* state = nullptr;
    LiveBoard* live = nullptr;
    std::unique_ptr<HeadlessChromium> browser;
    std::unique_ptr<DevTools> tab;
};

} // namespace

TEST(MyCardsInBrowser, APhotographedPrintedCardFollowsTheBoardThroughWinsUndoAndDraws) {
    if (HeadlessChromium::executable().isEmpty()) GTEST_SKIP() << "chromium is not installed";
    REQUIRE_TOOL("pdftoppm");
    WindowHarness ui;
    runStartup();
    // A card as printed: its numbers spread over the columns.
    const std::vector<std::vector<int64_t>> rows12 = {{14, 33, 52, 71, 85}, {5, 27, 46, 63, 88}, {19, 38, 57, 68, 90}};
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", rows12, "Dupont"), cardWithRows(47, "sold", kRows47, "Martin")});
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine"), programmeDraw(2, "Double Quine", false),
                             programmeDraw(3, "Carton plein", true)});
    QTemporaryDir dir;
    // The whole card, as a player photographs the sheet in front of them.
    const QString photo = photoOfPrintedCard(storedCard(12), dir, {0, 0, page::kCardWidth, page::kCardHeight}, "card.png");
    AppContext::instance().store().closeAll();
    PhoneBeside phone;
    QString why;
    ASSERT_TRUE(phone.open(ui, &why)) << why.toStdString();
    DevTools& tab = *phone.tab;
    tab.evaluate("window.buzzes = []; navigator.vibrate = function (p) { buzzes.push(p); return true; }");

    ASSERT_TRUE(tab.chooseFile("#photo", photo));
    ASSERT_TRUE(tab.waitUntil(PhoneBeside::kCardCount, "1", 15000)) << phone.message().toStdString();
    EXPECT_EQ(phone.message(), "Carton 12 ajouté.");
    EXPECT_EQ(tab.evaluate(PhoneBeside::onCard(12, "c.querySelectorAll('[data-n]').length")), "15");
    EXPECT_TRUE(ui.waitFor([&] { return phone.live->followerCount() == 1; })) << "the organiser counts the phone";
    phone.typeNumber("47");
    ASSERT_TRUE(tab.waitUntil(PhoneBeside::kCardCount, "2")) << phone.message().toStdString();
    // No answer of the server names a buyer (asked one after the other, as the page does).
    const QString answers = tab.evaluateAsync(
        "['/', '/live.js', '/live.css', '/cartons/47'].reduce(function (all, path) {"
        "  return all.then(function (text) { return fetch(path).then(function (r) { return r.text(); })"
        "    .then(function (more) { return text + more; }); }); }, Promise.resolve(''))");
    EXPECT_TRUE(answers.contains("[[4, 13, 23, 33, 40, 0, 0, 0, 0]")) << "the card's grid came";
    EXPECT_FALSE(answers.contains("Dupont") || answers.contains("Martin"));

    // Each number typed on the organiser's screen, marked on the phone within a second.
    for (int n : {14, 33, 52, 71}) {
        enter(ui, QString::number(n));
        EXPECT_TRUE(tab.waitUntil(PhoneBeside::marked(12, n), "true", 1000)) << n;
    }
    EXPECT_EQ(tab.evaluate(PhoneBeside::marked(12, 5)), "false");
    EXPECT_EQ(tab.evaluate(PhoneBeside::onCard(12, "c.querySelector('.one-to-go').textContent")), "Plus qu'un numéro !");
    EXPECT_EQ(tab.evaluate(PhoneBeside::onCard(12, "c.querySelector('.last-ones').textContent")), "85");
    EXPECT_EQ(tab.evaluate("document.querySelector('#cardList .card').getAttribute('data-number')"), "12")
        << "the nearest card first";
    EXPECT_EQ(tab.evaluate(PhoneBeside::onCard(47, "c.querySelector('.to-go').textContent")), "Encore 4 numéros");
    EXPECT_EQ(tab.evaluate("buzzes.length"), "1");
    tab.screenshot(390, 844, true).save(browserShotsDir() + "/my_cards_one_to_go.png");

    enter(ui, "85");
    ASSERT_TRUE(tab.waitUntil(PhoneBeside::onCard(12, "c.querySelector('.win-type').textContent"), "Quine !", 1000));
    EXPECT_EQ(tab.evaluate(PhoneBeside::onCard(12, "c.querySelector('.win-call').textContent")),
              "Criez « Quine » ! L'organisateur vérifie le carton.");
    EXPECT_EQ(tab.evaluate("buzzes.length"), "2");
    EXPECT_TRUE(tab.screenshot(390, 844, true).save(browserShotsDir() + "/my_cards_phone.png"));
    EXPECT_TRUE(tab.screenshot(844, 390, true).save(browserShotsDir() + "/my_cards_phone_landscape.png"));
    // The largest text, then back: the player's choice, kept on the phone.
    tab.evaluate("document.getElementById('textSize').click(); document.getElementById('textSize').click()");
    EXPECT_EQ(tab.evaluate("document.getElementById('textSize').textContent"), "Texte : très grand");
    EXPECT_TRUE(tab.screenshot(390, 844, true).save(browserShotsDir() + "/my_cards_large_text.png"));
    tab.evaluate("document.getElementById('textSize').click()");
    EXPECT_EQ(tab.evaluate("localStorage.getItem('numora.taille')"), "0");

    // An undo on the organiser's screen takes the mark back.
    phone.state->undoLastNumber();
    EXPECT_TRUE(tab.waitUntil(PhoneBeside::marked(12, 85), "false", 1000));
    EXPECT_EQ(tab.evaluate(PhoneBeside::onCard(12, "c.querySelector('.last-ones').textContent")), "85");
    enter(ui, "85");
    ASSERT_TRUE(tab.waitUntil(PhoneBeside::marked(12, 85), "true", 1000));

    // The next draw keeps the numbers: the marks stay, and the card is one row into its Double Quine.
    phone.state->nextGame();
    ASSERT_TRUE(tab.waitUntil("document.getElementById('type').textContent", "Double Quine"));
    EXPECT_EQ(tab.evaluate(PhoneBeside::marked(12, 85)), "true");
    EXPECT_EQ(tab.evaluate(PhoneBeside::onCard(12, "c.querySelector('.to-go').textContent")), "Encore 5 numéros");
    // The one after clears the board, and the marks with it.
    phone.state->nextGame();
    ASSERT_TRUE(tab.waitUntil("document.getElementById('type').textContent", "Carton plein"));
    EXPECT_EQ(tab.evaluate("document.querySelectorAll('#cardList .mark').length"), "0");

    // A reload keeps the cards: they are in the phone's own storage.
    tab.call("Page.reload");
    ASSERT_TRUE(tab.waitUntil(PhoneBeside::kCardCount, "2", 15000));
    EXPECT_TRUE(ui.waitFor([&] { return phone.live->followerCount() == 1; }));
    ui.expectNoQmlWarnings();
}

TEST(MyCardsInBrowser, BadPhotosAndUnsoldCardsAreRefusedInFrenchAndNothingIsAdded) {
    if (HeadlessChromium::executable().isEmpty()) GTEST_SKIP() << "chromium is not installed";
    REQUIRE_TOOL("pdftoppm");
    WindowHarness ui;
    runStartup();
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12, "Dupont"), cardWithRows(7, "printed", kRows47)});
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    QTemporaryDir dir;
    // The card's grid without its header: numbers, and no code.
    const QString noCode = photoOfPrintedCard(storedCard(12), dir, {0, page::kGridTop, page::kCardWidth, 160}, "grid.png");
    Grid outside = gridOfRows(kRows12);
    outside[0][1] = 5;
    const QString notACard = savedPicture(renderQrPicture(qrPayloadFull(5, outside)).png, dir, "forged.png");
    AppContext::instance().store().closeAll();
    PhoneBeside phone;
    QString why;
    ASSERT_TRUE(phone.open(ui, &why)) << why.toStdString();
    DevTools& tab = *phone.tab;
    // The code the hall shows for the page itself: a QR code, of something else.
    const QString address = savedPicture(renderQrPicture("http://192.168.1.20:8090/").png, dir, "address.png");

    struct Case {
        const char* what;
        QString photo;
        QString message;
    };
    const Case cases[] = {
        {"no code", noCode,
         "Aucun QR code trouvé sur la photo : photographiez le QR code du carton de près, bien à plat et bien éclairé."},
        {"the board's address", address, "Ce QR code n'est pas celui d'un carton du loto."},
        {"a number outside its column", notACard,
         "Ce carton n'est pas valable : le numéro 5 n'est pas dans sa colonne. Il n'a pas été ajouté."},
    };
    for (const Case& c : cases) {
        tab.evaluate("document.getElementById('addMessage').textContent = ''");
        ASSERT_TRUE(tab.chooseFile("#photo", c.photo)) << c.what;
        EXPECT_TRUE(tab.waitUntil("document.getElementById('addMessage').textContent", c.message, 15000))
            << c.what << ": " << phone.message().toStdString();
        EXPECT_EQ(phone.cardCount(), "0") << c.what;
    }
    EXPECT_TRUE(tab.screenshot(390, 844, true).save(browserShotsDir() + "/my_cards_refused.png"));

    // Numbers typed: a printed card not sold, a number no card has, then a sold card's.
    for (const char* number : {"7", "999"}) {
        phone.typeNumber(number);
        EXPECT_TRUE(tab.waitUntil("document.getElementById('addMessage').textContent", "Carton inconnu ou non vendu"))
            << number << ": " << phone.message().toStdString();
        tab.evaluate("document.getElementById('addMessage').textContent = ''");
    }
    EXPECT_EQ(phone.cardCount(), "0");
    phone.typeNumber("12");
    ASSERT_TRUE(tab.waitUntil(PhoneBeside::kCardCount, "1")) << phone.message().toStdString();
    for (int n : {1, 10, 20, 30, 40, 2, 11, 21, 31, 41, 3, 12, 22, 32, 42})
        EXPECT_EQ(tab.evaluate(PhoneBeside::onCard(12, QStringLiteral("!!c.querySelector('[data-n=\"%1\"]')").arg(n))),
                  "true") << n;
    phone.typeNumber("12");
    EXPECT_TRUE(tab.waitUntil("document.getElementById('addMessage').textContent", "Le carton 12 est déjà suivi."));
    EXPECT_EQ(phone.cardCount(), "1");
    ui.expectNoQmlWarnings();
}
