// The draw screen through an evening: the board at 0, 12 and 90 numbers, both
// intermission layouts, the quick options, the exit question, a winner announced, the
// card checker and the progress dialog; light and dark, at the laptops' sizes, 1280 x 800
// and 1920 x 1080.
// A free draw recorded, on the draw screen and in the draws editor.
// The hall's window beside it, at a 16:9 and a 4:3 projector's size; a tie broken by
// lot and the automatic draw's drum on a 16:9 one, beside a full-HD laptop and the
// laptops' smaller windows.
#include "shots.h"

#include "app/live_board/live_board.h"
#include "app/shared/app_context.h"
#include "app/loto/hall_display.h"
#include "app/loto/loto_page_state.h"
#include "core/box_store.h"
#include "core/card_state.h"
#include "core/preference_keys.h"
#include "core/qr_payload.h"
#include "core/store_words.h"
#include "core/winning_rule.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QPainter>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace numora::shots {
namespace {

// A port nobody listens on, so that the shots never meet a live board already running.
int freeLocalPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

QString documents() { return AppContext::instance().documentsDir; }

// A logo as an association would give it: a coloured badge with its name.
QString makeLogo(const QString& name, const QColor& colour, const QString& text) {
    QImage image(600, 400, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(20, 40, 560, 320), 60, 60);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"), 44, QFont::Bold);
    painter.setFont(font);
    painter.drawText(QRectF(20, 40, 560, 320), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.end();
    const QString path = documents() + "/" + name;
    image.save(path);
    return path;
}

std::string prizeId(const char* name) {
    for (const Prize& prize : AppContext::instance().store().openBox<Prize>(kPrizesBox)->values())
        if (prize.name == name) return prize.id;
    return {};
}

// A programme of three draws with their prizes, winners cleared, and one intermission.
void prepareEvening(bool pictureIntermission) {
    BoxStore& store = AppContext::instance().store();
    store.closeAll();
    store.deleteBoxFromDisk(kGamesBox);
    store.deleteBoxFromDisk(kIntermissionsBox);
    auto games = store.openBox<Game>(kGamesBox);
    const std::tuple<int, const char*, bool, std::vector<std::string>> programme[] = {
        {1, "Quine", true, {prizeId("Panier garni")}},
        {2, "Double Quine", false, {prizeId("Bon d'achat 50 €")}},
        {3, "Carton plein", true, {prizeId("Téléviseur 43 pouces"), prizeId("Robot pâtissier")}},
    };
    for (const auto& [number, type, reset, prizes] : programme) {
        Game game(number, "Tirage " + std::to_string(number), type, "", false, false, "ready", {}, "", reset, "", prizes);
        games->put(game.id, game);
    }
    auto cards = store.openBox<LottoCard>(kCardsBox);
    for (LottoCard card : cards->values())
        if (card.winner) {
            card.winner = false;
            cards->put(card.id, card);
        }
    QFile::copy(QStringLiteral(":/Numora/assets/images/background.jpg"), documents() + "/entracte.jpg");
    const Intermission intermission(pictureIntermission ? "Entracte gourmand" : "Pause buvette",
                                    pictureIntermission ? "Crêpes, gâteaux et boissons chaudes à la buvette"
                                                        : "Reprise du loto dans 15 minutes",
                                    pictureIntermission ? (documents() + "/entracte.jpg").toStdString() : "",
                                    pictureIntermission);
    store.openBox<Intermission>(kIntermissionsBox)->put(intermission.id, intermission);
    store.closeAll();
}

template <class Object = QObject>
Object* child(QQuickWindow* window, const char* name) {
    return window->findChild<Object*>(QString::fromLatin1(name));
}

void call(QObject* object, const char* method) {
    if (object) QMetaObject::invokeMethod(object, method);
}

// Sold cards whose first row is not complete yet, in the order of the box.
std::vector<std::vector<int64_t>> firstRowsOfSoldCards() {
    std::vector<std::vector<int64_t>> rows;
    for (const LottoCard& card : AppContext::instance().store().openBox<LottoCard>(kCardsBox)->values()) {
        if (!isSoldCardState(card.state) || card.numbersList.empty()) continue;
        std::vector<int64_t> row;
        for (int64_t n : card.numbersList[0])
            if (n) row.push_back(n);
        rows.push_back(row);
    }
    return rows;
}

// Twelve numbers that complete no row of a sold card; returns the first sold card's
// first row, which the shots then complete for a winner.
std::vector<int64_t> drawTwelveThatWinNothing(LotoPageState* state) {
    const auto rows = firstRowsOfSoldCards();
    const std::vector<int64_t> winningRow = rows.empty() ? std::vector<int64_t>{} : rows.front();
    int added = 0;
    for (int n = 1; n <= 90 && added < 12; n += 7) {
        if (std::find(winningRow.begin(), winningRow.end(), n) != winningRow.end()) continue;
        DrawnSet trial(state->drawnNumbers());
        trial.insert(n);
        bool wins = false;
        for (const LottoCard& card : AppContext::instance().store().openBox<LottoCard>(kCardsBox)->values())
            wins = wins || (isSoldCardState(card.state) && cardWins(card.numbersList, trial, WinningRule::OneRow));
        if (wins) continue;
        state->addNumber(n);
        ++added;
    }
    return winningRow;
}

LotoPageState* openDrawScreen(QQuickWindow* window) {
    QMetaObject::invokeMethod(window, "openRoute", Q_ARG(QVariant, QStringLiteral("/loto")));
    QTest::qWait(600);  // the screen slides in, the progress dialog follows
    return window->findChild<LotoPageState*>();
}

// The card checker: a winning card and a losing one drawn against the board, a forged
// code refused, and the winning card shown to the hall on the organiser's screen.
bool shootChecker(QQuickWindow* window, LotoPageState* state, const QString& dir, const QString& suffix) {
    CardChecker* checker = state->checker();
    checker->open();
    call(child(window, "checkerDialog"), "open");
    const std::vector<int64_t> winners = state->winningCardNumbers();
    const int64_t winning = winners.empty() ? 1 : winners.front();
    int64_t losing = 1;
    while (std::find(winners.begin(), winners.end(), losing) != winners.end()) ++losing;
    checker->submit(QString::number(winning));
    bool ok = save(window, dir, "draw_checker_winning" + suffix);
    checker->submit(QString::number(losing));
    ok = save(window, dir, "draw_checker_losing" + suffix) && ok;
    Grid forged;
    for (const LottoCard& card : AppContext::instance().store().openBox<LottoCard>(kCardsBox)->values())
        if (card.number == losing) forged = card.numbersList;
    if (!forged.empty() && !forged[0].empty()) forged[0][0] = forged[0][0] == 0 ? 5 : 0;
    checker->submit(QString::fromStdString(qrPayload(losing, forged)));
    ok = save(window, dir, "draw_checker_forged" + suffix) && ok;
    checker->submit(QString::number(winning));
    checker->setShownToHall(true);
    ok = save(window, dir, "draw_checker_hall" + suffix) && ok;
    call(child(window, "checkerDialog"), "close");
    return ok;
}

bool shootEvening(QQuickWindow* window, const QString& dir, const QString& suffix) {
    LotoPageState* state = openDrawScreen(window);
    if (!state) return false;
    bool ok = save(window, dir, "draw_progress_opening" + suffix);
    call(child(window, "gameProgressDialog"), "close");
    ok = save(window, dir, "draw_board_0" + suffix) && ok;

    // Twelve numbers that complete no row yet, then a row of the first sold card, which
    // the hall sees announced.
    const std::vector<int64_t> winningRow = drawTwelveThatWinNothing(state);
    ok = save(window, dir, "draw_board_12" + suffix) && ok;

    state->setAnnounceWinners(true);
    for (int64_t n : winningRow) state->addNumber(int(n));
    ok = save(window, dir, "draw_winner" + suffix) && ok;
    call(child(window, "winnerDialog"), "close");

    ok = shootChecker(window, state, dir, suffix) && ok;

    state->showGameProgressDialog(true);
    ok = save(window, dir, "draw_progress_next" + suffix) && ok;
    call(child(window, "gameProgressDialog"), "close");

    call(child(window, "drawOptionsDialog"), "open");
    ok = save(window, dir, "draw_options" + suffix) && ok;
    call(child(window, "drawOptionsDialog"), "close");

    call(child(window, "exitDialog"), "open");
    ok = save(window, dir, "draw_exit" + suffix) && ok;
    call(child(window, "exitDialog"), "close");

    // Leaving while a number could not be written, and writing it again failed too.
    QMetaObject::invokeMethod(child(window, "unwrittenDialog"), "ask",
                              Q_ARG(QVariant, QStringLiteral("Le tirage n'a pas pu être enregistré : le disque est plein.")),
                              Q_ARG(QVariant, false));
    ok = save(window, dir, "draw_unwritten" + suffix) && ok;
    call(child(window, "unwrittenDialog"), "close");

    state->showRandomIntermission();
    ok = save(window, dir, "draw_intermission_card" + suffix) && ok;
    state->endIntermission();

    state->setAnnounceWinners(false);
    for (int n = 1; n <= 90; ++n) state->addNumber(n);
    ok = save(window, dir, "draw_board_90" + suffix) && ok;
    return ok;
}

bool shootPictureIntermission(QQuickWindow* window, const QString& dir, const QString& suffix) {
    LotoPageState* state = openDrawScreen(window);
    if (!state) return false;
    call(child(window, "gameProgressDialog"), "close");
    state->showRandomIntermission();
    return save(window, dir, "draw_intermission_picture" + suffix);
}

// The organiser's window at the left, the hall's at the right.
bool saveSideBySide(QQuickWindow* organiser, QQuickWindow* audience, const QString& dir, const QString& name) {
    QTest::qWait(700);
    const QImage left = organiser->grabWindow();
    const QImage right = audience->grabWindow();
    constexpr int kGap = 24;
    QImage both(left.width() + kGap + right.width(), std::max(left.height(), right.height()), QImage::Format_RGB32);
    both.fill(QColor("#263238"));
    QPainter painter(&both);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width() + kGap, 0, right);
    painter.end();
    return saveImage(both, dir, name);
}

// The audience window shown at a projector's size, the opening dialog closed; nullptr
// when it did not come.
QQuickWindow* showAudience(QQuickWindow* window, QSize projector) {
    auto* hall = window->findChild<HallDisplay*>();
    auto* audience = child<QQuickWindow>(window, "audienceWindow");
    if (!hall || !audience) return nullptr;
    call(child(window, "gameProgressDialog"), "close");
    hall->show();
    audience->resize(projector);
    return QTest::qWaitForWindowExposed(audience) ? audience : nullptr;
}

// The audience window at a projector's size beside the draw screen: the board, a
// winner, the intermission; with the live board on, its options with and without a
// hall network.
bool shootHall(QQuickWindow* window, const QString& dir, QSize projector) {
    LotoPageState* state = openDrawScreen(window);
    auto* hall = window->findChild<HallDisplay*>();
    if (!state || !hall) return false;
    // On a machine with no network, a loopback alias stands in for the hall's.
    auto* live = window->findChild<LiveBoard*>();
    if (live && live->enabled()) {
        live->setHallAddressSource([] { return QList<QHostAddress>{QHostAddress(QStringLiteral("127.0.0.2"))}; });
        live->lookForHallNetwork();
    }
    QQuickWindow* audience = showAudience(window, projector);
    if (!audience) return false;
    const QString name = QStringLiteral("hall_%1x%2_").arg(projector.width()).arg(projector.height());

    const std::vector<int64_t> winningRow = drawTwelveThatWinNothing(state);
    bool ok = saveSideBySide(window, audience, dir, name + "board");
    state->setAnnounceWinners(true);
    for (int64_t n : winningRow) state->addNumber(int(n));
    ok = saveSideBySide(window, audience, dir, name + "winner") && ok;
    call(child(window, "winnerDialog"), "close");
    state->checker()->open();
    call(child(window, "checkerDialog"), "open");
    const std::vector<int64_t> winners = state->winningCardNumbers();
    state->checker()->submit(QString::number(winners.empty() ? 1 : winners.front()));
    state->checker()->setShownToHall(true);
    ok = saveSideBySide(window, audience, dir, name + "checker") && ok;
    call(child(window, "checkerDialog"), "close");
    state->showRandomIntermission();
    ok = saveSideBySide(window, audience, dir, name + "intermission") && ok;
    state->endIntermission();
    hall->hide();
    if (live && live->enabled()) {
        call(child(window, "drawOptionsDialog"), "open");
        ok = save(window, dir, "draw_options_live_board") && ok;
        live->setHallAddressSource([] { return QList<QHostAddress>{}; });
        live->setEnabled(false);
        live->setEnabled(true);
        ok = save(window, dir, "draw_options_live_board_no_network") && ok;
        call(child(window, "drawOptionsDialog"), "close");
    }
    return ok;
}

// Two sold cards whose first rows both complete with 40, and the numbers that tie them.
std::vector<int> addTiedCards() {
    auto cards = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
    int64_t next = 1;
    for (const LottoCard& card : cards->values()) next = std::max(next, card.number + 1);
    const std::pair<const char*, std::vector<int64_t>> tied[] = {{"Marie Dupont", {1, 10, 20, 30, 40}},
                                                                 {"Jean-Pierre Morel", {2, 11, 21, 31, 40}}};
    for (const auto& [buyer, row] : tied) {
        LottoCard card(next++, "2026-001", "", "sold", "Comité des fêtes", false, std::string(buyer));
        card.numbersList = {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 52, 63, 74, 85}, {0, 0, 0, 0, 0, 56, 67, 78, 89}};
        for (int64_t n : row) card.numbersList[0][size_t(n / 10)] = n;
        cards->put(card.id, card);
    }
    AppContext::instance().store().closeAll();
    return {1, 10, 20, 30, 2, 11, 21, 31, 40};
}

// The hall's moments beside the draw screen: a tie broken by lot, the numbers turning
// then the chosen card with its buyer's first name, and the automatic draw's drum.
bool shootMoments(QQuickWindow* window, const QString& dir, const std::vector<int>& tieNumbers, const QString& suffix) {
    LotoPageState* state = openDrawScreen(window);
    auto* hall = window->findChild<HallDisplay*>();
    QQuickWindow* audience = state && hall ? showAudience(window, QSize(1920, 1080)) : nullptr;
    if (!audience) return false;
    state->setAnnounceWinners(true);
    for (int n : tieNumbers) state->addNumber(n);
    bool ok = saveSideBySide(window, audience, dir, "hall_tie_break_offered" + suffix);
    state->breakTie();
    QTest::qWait(300);
    ok = saveImage(audience->grabWindow(), dir, "hall_tie_break_turning" + suffix) && ok;
    QTest::qWait(3500);
    ok = saveSideBySide(window, audience, dir, "hall_tie_break_chosen" + suffix) && ok;
    call(child(window, "winnerDialog"), "close");
    QTest::qWait(400);

    // The drum turns for the second before the number, on both windows.
    state->autoDraw()->start();
    QTest::qWait(500);
    const QImage left = window->grabWindow();
    const QImage right = audience->grabWindow();
    ok = saveImage(right, dir, "hall_auto_draw_drum" + suffix) && ok;
    ok = saveImage(left, dir, "draw_auto_draw_drum" + suffix) && ok;
    QTest::qWait(1000);
    ok = save(window, dir, "draw_auto_draw_running" + suffix) && ok;
    state->autoDraw()->pause(AutoDraw::PauseReason::Winner);
    ok = save(window, dir, "draw_auto_draw_paused" + suffix) && ok;
    hall->hide();
    return ok;
}

// After the programme: the three draws played, a free draw under way with a winner, then
// the draws editor listing it among the draws played.
bool shootFreeDraw(QQuickWindow* window, const QString& dir) {
    LotoPageState* state = openDrawScreen(window);
    if (!state) return false;
    call(child(window, "gameProgressDialog"), "close");
    while (!state->isFreeDraw()) {
        drawTwelveThatWinNothing(state);
        state->showGameProgressDialog(true);
        state->confirmProgress();
        call(child(window, "gameProgressDialog"), "close");
    }
    state->setGameType(QStringLiteral("Quine"));
    const std::vector<int64_t> winningRow = drawTwelveThatWinNothing(state);
    state->setAnnounceWinners(false);
    for (int64_t n : winningRow) state->addNumber(int(n));
    bool ok = save(window, dir, "draw_free_draw");
    QMetaObject::invokeMethod(window, "goHome");
    QTest::qWait(300);
    QMetaObject::invokeMethod(window, "openRoute", Q_ARG(QVariant, QStringLiteral("/editor")));
    QTest::qWait(300);
    ok = save(window, dir, "draws_editor_free_draw") && ok;
    return ok;
}

} // namespace

bool shootFreeDraws(const QString& dir) {
    prepareEvening(false);
    return withWindow([&](QQuickWindow* window) { return shootFreeDraw(window, dir); }, QSize(1600, 900));
}

bool shootHallMoments(const QString& dir) {
    auto prefs = AppContext::instance().preferences;
    prefs->setBool(prefs::kHallFirstNames, true);
    bool ok = true;
    // Beside a full-HD laptop, then the laptops' smaller windows.
    std::vector<std::pair<QSize, QString>> organisers = {{QSize(1920, 1080), QString()}};
    for (const QSize size : kLaptopWindowSizes)
        organisers.emplace_back(size, QStringLiteral("_%1x%2").arg(size.width()).arg(size.height()));
    for (const auto& [size, suffix] : organisers) {
        prepareEvening(false);
        const std::vector<int> tieNumbers = addTiedCards();
        ok = withWindow([&](QQuickWindow* window) { return shootMoments(window, dir, tieNumbers, suffix); }, size) && ok;
    }
    prefs->remove(prefs::kHallFirstNames);
    return ok;
}

bool shootHallDisplay(const QString& dir) {
    bool ok = true;
    auto prefs = AppContext::instance().preferences;
    // A 16:9 projector beside a full-HD laptop, with the live board's join card; a 4:3 one
    // beside the smallest window, without it.
    for (const auto& [organiser, projector, live] : {std::tuple{QSize(1920, 1080), QSize(1920, 1080), true},
                                                     std::tuple{QSize(1024, 600), QSize(1024, 768), false}}) {
        prepareEvening(false);
        prefs->setBool(prefs::kLiveBoard, live);
        if (live) prefs->setDouble(prefs::kLiveBoardPort, freeLocalPort());
        ok = withWindow([&](QQuickWindow* window) { return shootHall(window, dir, projector); }, organiser) && ok;
    }
    prefs->remove(prefs::kLiveBoard);
    prefs->remove(prefs::kLiveBoardPort);
    return ok;
}

bool shootDrawScreen(const QString& dir) {
    auto prefs = AppContext::instance().preferences;
    prefs->setString(prefs::kPicturePath, makeLogo("logo_association.png", QColor("#0d47a1"), "Comité des fêtes"));
    prefs->setStringList(prefs::kPartnersLogoPathList,
                         {makeLogo("partenaire_1.png", QColor("#2e7d32"), "Boulangerie Martin"),
                          makeLogo("partenaire_2.png", QColor("#c62828"), "Garage du Centre")});
    bool ok = true;
    for (const bool dark : {false, true}) {
        prefs->setString(prefs::kThemeMode, dark ? "dark" : "light");
        std::vector<QSize> sizes(std::begin(kLaptopWindowSizes), std::end(kLaptopWindowSizes));
        sizes.insert(sizes.end(), {QSize(1280, 800), QSize(1920, 1080)});
        for (const QSize size : sizes) {
            const QString suffix = QStringLiteral("_%1x%2%3").arg(size.width()).arg(size.height()).arg(dark ? "_dark" : "");
            prepareEvening(false);
            ok = withWindow([&](QQuickWindow* window) { return shootEvening(window, dir, suffix); }, size) && ok;
            prepareEvening(true);
            ok = withWindow([&](QQuickWindow* window) { return shootPictureIntermission(window, dir, suffix); }, size) &&
                 ok;
        }
    }
    prefs->setString(prefs::kThemeMode, "light");
    return ok;
}

} // namespace numora::shots
