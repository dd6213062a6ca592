/*
 * Answers whether a card wins. It keeps an index of the evening's card numbers, sorted and without
 * duplicates, and narrows it while digits are typed. On submit it sorts the input into a number or
 * a card's code, checks a code against the recorded grid, and shows the card with its drawn
 * numbers marked. It shows two answers: the draw screen's own, from the winners already found, and
 * the one from the rule, plus a note when they can differ. Camera frames are decoded one at a time
 * on a worker thread, and the first text that reads as a card's code stops the camera and goes
 * through submit. The draw type the winners were sought for is tracked from the page's signals so
 * that the note can name it.
 */
#include "app/loto/card_checker.h"

#include "app/loto/loto_page_state.h"
#include "app/loto/qr_frame_decoder.h"
#include "app/shared/picture_source.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/box.h"
#include "core/card_check.h"
#include "core/card_payload.h"
#include "core/card_state.h"
#include "core/late_sale.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace numora {

// The refusal given for input classified as Mangled.
const QString CardChecker::kUnreadable = QStringLiteral("Code illisible : vérifiez la disposition du clavier du lecteur");

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QString rowsText(int rows) {
    return rows == 1 ? QStringLiteral("1 ligne complète") : QStringLiteral("%1 lignes complètes").arg(rows);
}

QString differenceText(CheckDifference difference, const QString& searchType) {
    switch (difference) {
    case CheckDifference::NotSold:
        return QStringLiteral("Ce carton n'est pas vendu : seuls les cartons vendus peuvent gagner.");
    case CheckDifference::NoLongerSold:
        return QStringLiteral("Ce carton n'est plus vendu : sa vente a été annulée après son gain.");
    case CheckDifference::TypeChanged:
        return QStringLiteral("Le type du tirage a été changé : les gagnants ont été cherchés pour « %1 » ; "
                              "ils le seront pour le nouveau type au prochain numéro tiré.")
            .arg(searchType);
    case CheckDifference::WonEarlierDraw:
        return QStringLiteral("Ce carton a gagné un tirage précédent avec ces numéros : il sera reconnu pour ce "
                              "tirage au prochain numéro tiré.");
    case CheckDifference::SoldAfterWin:
        return QStringLiteral("Ce carton a été vendu après les numéros qui le font gagner : il sera reconnu au "
                              "prochain numéro tiré.");
    case CheckDifference::NumbersChanged:
        return QStringLiteral("Ses numéros ne le font plus gagner : un numéro a été retiré ou sa grille a été "
                              "modifiée depuis son gain.");
    // An empty text comes back for this case: show writes it instead, from lateSaleText.
    case CheckDifference::SoldDuringBoard: break;  // said in the door's words, with the draws' numbers
    }
    return {};
}

} // namespace

CardChecker::CardChecker(const LotoPageState& page, QObject* parent)
    : QObject(parent), m_page(page), m_makeSource([] { return std::make_unique<CameraFrameSource>(); }) {
    // The winners are sought after every number: the type they were sought for is the
    // type at the last number, or at the moment the draw became current.
    connect(&m_page, &LotoPageState::numbersChanged, this, [this] {
        // Only a change in the count of drawn numbers renews the remembered type; a signal that
        // leaves the count unchanged keeps the type taken at the last count.
        if (m_page.drawnCount() != m_searchDrawnCount) rememberSearchType();
    });
    connect(&m_page, &LotoPageState::gameChanged, this, [this] {
        const Game* game = m_page.currentGame();
        // Renewed on the first signal, before any type was remembered, or on a move to another
        // game; no current game compares as an empty id.
        if (!m_searchType || (game ? game->id : std::string()) != m_searchGameId) rememberSearchType();
    });
    connect(&m_decoding, &QFutureWatcher<QStringList>::finished, this, &CardChecker::onDecoded);
}

CardChecker::~CardChecker() {
    m_source.reset();
    // The source goes first, so that no new frame starts a decode; then this blocks until any
    // decode still running on the pool has returned.
    m_decoding.waitForFinished();
}

void CardChecker::rememberSearchType() {
    m_searchType = m_page.gameType();
    m_searchDrawnCount = m_page.drawnCount();
    const Game* game = m_page.currentGame();
    m_searchGameId = game ? game->id : std::string();
}

const Box<LottoCard>* CardChecker::cards() const { return m_page.cardRecords(); }

void CardChecker::refreshIndex() {
    const Box<LottoCard>* box = cards();
    if (!box) {
        m_entries.clear();
        m_indexBox = nullptr;
        return;
    }
    // The index is reused while both the box and its revision are unchanged; any change rebuilds
    // it whole.
    if (m_indexBox == box && m_indexRevision == box->revision()) return;
    m_entries.clear();
    box->forEachValue([&](const LottoCard& card) { m_entries.push_back({card.number, card.id, {}}); });
    // The first card of the box's order keeps its number: the draw screen's checker
    // answers for that one.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.number < b.number; });
    // After the stable sort, unique keeps the first card of each run of equal numbers, which is
    // the earliest in the box's order. With two cards numbered 12, only the first one seen can be
    // found by entryFor(12).
    m_entries.erase(std::unique(m_entries.begin(), m_entries.end(),
                                [](const Entry& a, const Entry& b) { return a.number == b.number; }),
                    m_entries.end());
    // The decimal text is kept once here, so that narrow can compare prefixes without converting
    // each entry again.
    for (Entry& entry : m_entries) entry.digits = std::to_string(entry.number);
    m_indexBox = box;
    m_indexRevision = box->revision();
}

// A binary search, which relies on refreshIndex having left the entries sorted by number with no
// duplicates.
const CardChecker::Entry* CardChecker::entryFor(int64_t number) const {
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), number,
                                     [](const Entry& entry, int64_t n) { return entry.number < n; });
    return it != m_entries.end() && it->number == number ? &*it : nullptr;
}

void CardChecker::open() {
    guarded("CardChecker::open", [&] {
        // Opening resets everything: the camera, its message, the query, the card, any refusal and
        // the hall's view.
        stopCamera();
        m_cameraMessage.clear();
        refreshIndex();
        m_query.clear();
        clearCard();
        m_refusal.clear();
        m_shownToHall = false;
        narrow();
        emit queryChanged();
        emit checkedChanged();
        emit cameraChanged();
    });
}

void CardChecker::close() {
    stopCamera();
    // Closing keeps the query and the card, and only stops the camera and withdraws the card from
    // the hall.
    if (m_shownToHall) {
        m_shownToHall = false;
        emit checkedChanged();
    }
}

void CardChecker::setQuery(const QString& text) {
    // The same text again changes nothing and sends no signal.
    if (text == m_query) return;
    m_query = text;
    guarded("CardChecker::setQuery", [&] {
        refreshIndex();
        narrow();
    });
    emit queryChanged();
}

// Card numbers beginning with the digits typed; anything else (a code being typed by a
// scanner) narrows the list to nothing.
void CardChecker::narrow() {
    m_matches.clear();
    m_matchCount = 0;
    const std::string typed = m_query.trimmed().toStdString();
    // all_of on an empty string is true, so an empty or blank query matches every entry.
    const bool digits = std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) return;
    for (const Entry& entry : m_entries) {
        if (entry.digits.compare(0, typed.size(), typed) != 0) continue;
        // m_matchCount counts every match, but only the first kMaxMatches are listed. They come in
        // numeric order: with cards 1, 5, 10 and 21, typing "1" lists 1 and then 10.
        if (m_matchCount++ < kMaxMatches) m_matches << QVariant::fromValue(qlonglong(entry.number));
    }
}

void CardChecker::submit(const QString& text) {
    guarded("CardChecker::submit", [&] {
        refreshIndex();
        const CheckerInput input = classifyCheckerInput(text.toStdString());
        switch (input.kind) {
        case CheckerInputKind::Empty:
            return;
        case CheckerInputKind::Mangled:
            refuse(kUnreadable);
            return;
        case CheckerInputKind::Unknown:
            refuse(QStringLiteral("« %1 » n'est ni un numéro de carton ni le code d'un carton.").arg(text.trimmed()));
            return;
        case CheckerInputKind::Number:
            // The query is rewritten as the number's decimal text before the card is chosen, so
            // the list narrows to that number.
            m_query = QString::number(input.number);
            narrow();
            emit queryChanged();
            choose(qlonglong(input.number));
            return;
        case CheckerInputKind::Payload:
            break;
        }
        const CardPayload& payload = input.payload;
        const Entry* entry = entryFor(payload.number);
        // A card can be indexed yet missing from the box; that, or no box at all, ends in the same
        // refusal as an unknown number.
        const std::optional<LottoCard> card = entry && cards() ? cards()->get(entry->id) : std::nullopt;
        if (!card) {
            refuse(QStringLiteral("Carton refusé : aucun carton n°%1 n'est enregistré pour cette soirée.")
                       .arg(payload.number));
            return;
        }
        // GridDiffers and RowsDiffer refuse the code, while NumberOnly is accepted like Matches
        // and shows the recorded card.
        switch (matchPayload(payload, card->numbersList)) {
        case PayloadMatch::GridDiffers:
        case PayloadMatch::RowsDiffer:
            refuse(QStringLiteral("Carton refusé : ses numéros ne sont pas ceux du carton n°%1 enregistré "
                                  "(carton falsifié, modifié ou d'une autre soirée).")
                       .arg(payload.number));
            return;
        case PayloadMatch::Matches:
        case PayloadMatch::NumberOnly:
            break;
        }
        m_query = QString::number(payload.number);
        narrow();
        emit queryChanged();
        show(*card);
    });
}

void CardChecker::choose(qlonglong number) {
    guarded("CardChecker::choose", [&] {
        refreshIndex();
        const Entry* entry = entryFor(number);
        const std::optional<LottoCard> card = entry && cards() ? cards()->get(entry->id) : std::nullopt;
        if (!card) {
            refuse(QStringLiteral("Aucun carton ne porte le numéro %1.").arg(number));
            return;
        }
        show(*card);
    });
}

void CardChecker::refuse(const QString& message) {
    // The previous card is cleared, so a refusal never shows beside it.
    clearCard();
    m_refusal = message;
    emit checkedChanged();
}

void CardChecker::clearCard() {
    m_card.clear();
    m_answer.clear();
    m_ruleWinning = false;
    m_ruleText.clear();
    m_difference.clear();
}

void CardChecker::show(const LottoCard& card) {
    DrawnSet drawn(m_page.drawnNumbers());
    QVariantList rows, marks, complete;
    int completeCount = 0;
    for (const auto& row : card.numbersList) {
        QVariantList cells, marked;
        bool any = false, all = true;
        for (int64_t n : row) {
            cells << qlonglong(n);
            // A 0 is a blank cell: it is never marked and counts toward neither any nor all, so a
            // row of blanks alone is never complete.
            const bool isDrawn = n != 0 && drawn.contains(n);
            marked << isDrawn;
            if (n == 0) continue;
            any = true;
            all = all && isDrawn;
        }
        rows << QVariant(cells);
        marks << QVariant(marked);
        // The row {5, 0, 12} is complete once 5 and 12 are drawn; with only 5 drawn it is not.
        complete << (any && all);
        completeCount += any && all ? 1 : 0;
    }
    const QString qr = qrPictureSource(card.qrcodeImageBytes);
    const bool sold = isSoldCardState(card.state);
    m_card = {{"number", qlonglong(card.number)},
              {"batch", qs(card.batch)},
              {"title", qs(card.title)},
              {"grid", rows},
              {"qrSource", qr},
              {"buyer", qs(card.buyer.value_or(std::string()))},
              {"stateLabel", qs(cardStateLabel(card.state))},
              {"sold", sold},
              {"marks", marks},
              {"completeRows", complete},
              {"completeCount", completeCount}};

    // The draw screen's own answer, from the winners it has found for this very card.
    const DrawSession& session = m_page.session();
    // This answer comes from the winners the session has already found and is set apart from the
    // rule's check below.
    m_answer = session.isWinner(card.id) ? QStringLiteral("winning") : QStringLiteral("losing");

    const QString type = m_page.gameType();
    const std::optional<int> needed = rowsToWin(session.rule());
    // With no number of rows needed, the rule never gives a winner. With 2 needed and two complete
    // rows, it does.
    m_ruleWinning = needed && CardRows(card.numbersList).countComplete(drawn) >= *needed;
    if (!needed)
        m_ruleText = QStringLiteral("D'après ses numéros : %1 ; un tirage « %2 » ne désigne aucun gagnant.")
                         .arg(rowsText(completeCount), type);
    else
        m_ruleText = QStringLiteral("D'après ses numéros : %1, %2 demandée(s) pour « %3 » : %4.")
                         .arg(rowsText(completeCount))
                         .arg(*needed)
                         .arg(type, m_ruleWinning ? QStringLiteral("gagnant") : QStringLiteral("non gagnant"));

    // The type counts as changed only when one was remembered and it differs from the current
    // type.
    const bool typeChanged = m_searchType && *m_searchType != type;
    const bool earlier = session.wonAnotherDraw(card.id, card.number);
    // The six facts checked are: the draw screen's answer, the rule's answer, whether the card is
    // sold, the type change, an earlier draw won with these numbers, and whether the card does not
    // play this board.
    const std::optional<CheckDifference> difference = checkDifference(
        {m_answer == QStringLiteral("winning"), m_ruleWinning, sold, typeChanged, earlier, !session.playsThisBoard(card)});
    // This case is worded with the draw's number and the next board's number.
    if (difference == CheckDifference::SoldDuringBoard)
        m_difference = QString::fromStdString(lateSaleText(session.drawNumber(), session.nextBoardNumber()));
    else
        m_difference = difference ? differenceText(*difference, m_searchType.value_or(QString())) : QString();
    m_refusal.clear();
    emit checkedChanged();
}

void CardChecker::setShownToHall(bool shown) {
    // Without a card, nothing can be shown to the hall, so a request to show one turns into hiding
    // it.
    shown = shown && hasCard();
    if (shown == m_shownToHall) return;
    m_shownToHall = shown;
    emit checkedChanged();
}

bool CardChecker::cameraAvailable() const { return cameraPresent(); }

void CardChecker::startCamera() {
    guarded("CardChecker::startCamera", [&] {
        // A camera already running is left as it is.
        if (m_source) return;
        m_cameraMessage.clear();
        m_source = m_makeSource();
        // A factory that returns null leaves the camera off, and no signal is sent.
        if (!m_source) return;
        connect(m_source.get(), &FrameSource::frame, this, &CardChecker::onFrame);
        // Queued because start may emit lost before it returns, when no camera exists.
        // onCameraLost then deletes the source only after its own call has finished.
        connect(m_source.get(), &FrameSource::lost, this, &CardChecker::onCameraLost, Qt::QueuedConnection);
        emit cameraChanged();
        m_source->start();
    });
}

void CardChecker::stopCamera() {
    if (!m_source) return;
    // The source may be the sender of the signal being handled: it goes once that is over.
    m_source.release()->deleteLater();
    emit cameraChanged();
}

void CardChecker::onCameraLost(const QString& reason) {
    // A lost still queued from a source that was stopped or replaced since is ignored.
    if (!m_source || sender() != m_source.get()) return;
    stopCamera();
    m_cameraMessage = QStringLiteral("Caméra indisponible : %1 Le numéro ou le lecteur restent utilisables.").arg(reason);
    emit cameraChanged();
}

// One frame at a time is decoded, off the UI thread; frames arriving meanwhile are
// dropped, so a slow machine reads fewer frames but never falls behind the camera.
void CardChecker::onFrame(const QImage& frame) {
    // Frames are dropped while a decode runs or once the camera is stopped.
    if (!m_source || m_decoding.isRunning()) return;
    m_decoding.setFuture(QtConcurrent::run([frame] {
        // One decoder per pool thread, reused by every frame that thread decodes.
        thread_local QrFrameDecoder decoder;
        return decoder.decode(frame);
    }));
}

void CardChecker::onDecoded() {
    // A decode that finishes after the camera stopped is ignored.
    if (!m_source) return;
    const QStringList texts = m_decoding.result();
    for (const QString& text : texts) {
        // Texts that are not a card's code are skipped; the first one that is stops the camera and
        // is submitted, and any after it are ignored.
        if (!readCardPayload(text.toStdString())) continue;
        stopCamera();
        submit(text);
        return;
    }
}

} // namespace numora
