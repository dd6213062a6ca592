// The card screen's two ways of making cards: a generated batch, and a card typed by hand.
#include "app/shared/app_context.h"
#include "app/shared/failure_text.h"
#include "app/cards/card_generator_page_state.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/app_log.h"
#include "core/box_store.h"
#include "core/card_batch.h"
#include "core/card_grid.h"
#include "core/card_series.h"
#include "core/card_state.h"
#include "print/card_qr.h"

#include <QTimer>

namespace numora {

// Empty text passes through unchanged, as does a negative number such as "-5"; text that does not
// parse as a whole number, or a number above kMaxBatch, is replaced by the cap. With a cap of
// 1000, "1500" and "12a" both become "1000".
QString CardGeneratorPageState::limitCountText(const QString& text) const {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return !text.isEmpty() && (!ok || value > kMaxBatch) ? QString::number(kMaxBatch) : text;
}

// Clamps the count into 0..kMaxBatch, warning when it was too high, then hands the card making to
// generateStep one card per event-loop turn. A count of 0 still runs the first step, which ends at
// once by clearing the busy state and relisting.
void CardGeneratorPageState::generateCards(const QString& batch, int count) {
    if (noBox()) return;
    if (count > kMaxBatch) {
        emit notice(QStringLiteral("Le nombre maximum de cartons est limité à 1000"), QStringLiteral("warning"));
        count = kMaxBatch;
    }
    count = std::max(count, 0);
    auto maker = std::make_shared<CardBatchMaker>(m_cards, batch.toStdString(), m_associationName.toStdString(),
                                                  AppContext::instance().randomSource());
    // Wrapped in a shared function so every queued step calls the same maker; generateBatch hands
    // generateStep the same shape.
    auto next = std::make_shared<std::function<LottoCard()>>([maker] { return maker->next(); });
    setBusy(true, QStringLiteral("Préparation de la création..."), 0, count);
    // The first step is queued rather than called, so the busy overlay is drawn before any card is
    // made.
    QTimer::singleShot(0, this, [=, this] { generateStep(next, 1, count); });
}

namespace {

// Text that does not parse gives 0; a parsed count is clamped into 0..kMaxBatch, so "-3" gives 0.
int countFromText(const QString& text) {
    bool ok = false;
    const int count = text.toInt(&ok);
    return ok ? std::clamp(count, 0, CardGeneratorPageState::kMaxBatch) : 0;
}

} // namespace

// Empty unless series are asked for and rounding changes the count. If batchCardCount rounds 10 up
// to 12 with six cards per series, the text reads "12 cartons (2 séries)".
QString CardGeneratorPageState::seriesCountText(const QString& countText, bool series) const {
    const int count = countFromText(countText);
    const int made = batchCardCount(count, series);
    if (!series || made == count) return {};
    return QStringLiteral("Le nombre sera arrondi à %1 cartons (%2 séries).").arg(made).arg(made / kCardsPerSeries);
}

QString CardGeneratorPageState::sharedCapText(const QString& countText, bool series, bool fair, int maxShared) const {
    if (!fair) return {};
    // The cap is checked against the count after series rounding, since that is how many cards
    // would be made.
    const auto problem = sharedCapProblem(batchCardCount(countFromText(countText), series), maxShared);
    return problem ? QString::fromStdString(*problem) : QString();
}

// Without either option this is generateCards. Otherwise planBatch draws the whole batch up front;
// if it throws, its message is logged and returned, nothing is stored and no busy state is shown.
// The empty text means the cards are being stored.
QString CardGeneratorPageState::generateBatch(const QString& batch, int count, bool series, bool fair, int maxShared) {
    if (!series && !fair) {
        generateCards(batch, count);
        return {};
    }
    // Checked only here because generateCards does its own check.
    if (noBox()) return {};
    if (count > kMaxBatch) {
        emit notice(QStringLiteral("Le nombre maximum de cartons est limité à 1000"), QStringLiteral("warning"));
        count = kMaxBatch;
    }
    BatchOptions options;
    options.series = series;
    // Without the fair option the cap stays at BatchOptions' default.
    if (fair) options.maxSharedNumbers = maxShared;
    std::shared_ptr<std::vector<LottoCard>> planned;
    try {
        planned = std::make_shared<std::vector<LottoCard>>(planBatch(
            m_cards, batch.toStdString(), m_associationName.toStdString(), std::max(count, 0), options,
            AppContext::instance().randomSource()));
    } catch (const std::exception& error) {
        AppLog::screenLog("[DEBUG] Lot non créé : " + std::string(error.what()));
        return QString::fromUtf8(error.what());
    }
    // Taken from the plan, not from count: series rounding can make it larger.
    const int total = int(planned->size());
    auto next = std::make_shared<std::function<LottoCard()>>(
        [planned, at = std::size_t{0}]() mutable { return std::move((*planned)[at++]); });
    setBusy(true, QStringLiteral("Préparation de la création..."), 0, total);
    QTimer::singleShot(0, this, [=, this] { generateStep(next, 1, total); });
    return {};
}

// Makes card `index`, writes it, then gives the window a turn so the progress view is
// redrawn card by card. Each card is stored as it is made, so an interruption keeps
// what was already made.
void CardGeneratorPageState::generateStep(std::shared_ptr<std::function<LottoCard()>> next, int index, int count) {
    // Past the last card the busy state is cleared and the list is told once: cards pushed during
    // the run are not listed until here.
    if (index > count) {
        setBusy(false);
        relist();
        return;
    }
    setBusy(true, QStringLiteral("Création du carton %1 / %2").arg(index).arg(count), index, count);
    bool stored = false;
    try {
        LottoCard card = (*next)();
        // Only a card the box accepted joins m_cards, so memory never holds a card the box lacks.
        stored = writeCard(card);
        if (stored) m_cards.push_back(std::move(card));
    } catch (const std::exception& error) {
        // An exception from making the card is reported and told; writeCard catches its own errors
        // and tells them itself.
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("CardGeneratorPageState::generateCards"));
        emit notice(QStringLiteral("Création interrompue : %1").arg(failureText(error)), QStringLiteral("error"));
    }
    // A failed write or an exception ends the run; the cards stored before it stay, and are
    // listed.
    if (!stored) {
        setBusy(false);
        relist();
        return;
    }
    QTimer::singleShot(0, this, [=, this] { generateStep(next, index + 1, count); });
}

bool CardGeneratorPageState::isValidNumber(int column, const QString& text) const {
    return numora::isValidNumber(column, text.toStdString());
}

// Checks run in this order: 27 cells forming a valid grid, a whole card number, a number not
// already used, a grid that builds, and the card rule. Only then is the box checked, so typing
// errors are told even when it is closed. Refusals return false after a notice.
bool CardGeneratorPageState::createManualCard(const QString& numberText, const QString& batch, const QStringList& cells) {
    const QString invalidGrid =
        QStringLiteral("Erreur : Vérifiez que vous avez saisi 15 numéros valides dans les bonnes colonnes");
    std::vector<std::string> texts;
    for (const QString& cell : cells) texts.push_back(cell.toStdString());
    if (texts.size() != 27 || !validateGridNumbers(texts)) {
        emit notice(invalidGrid, QStringLiteral("error"));
        return false;
    }
    bool isNumber = false;
    // Surrounding spaces are allowed; an empty text or "12.5" is refused.
    const qlonglong number = numberText.trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        emit notice(QStringLiteral("Erreur : Le numéro du carton doit être un nombre entier"), QStringLiteral("error"));
        return false;
    }
    // Uniqueness is checked on the number among the loaded cards, not on the id.
    if (std::any_of(m_cards.begin(), m_cards.end(), [&](const LottoCard& c) { return c.number == number; })) {
        emit notice(QStringLiteral("Erreur : Le numéro de carton existe déjà"), QStringLiteral("error"));
        return false;
    }
    Grid grid;
    try {
        grid = buildTypedGrid(texts);
    } catch (const std::invalid_argument& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("CardGeneratorPageState::createManualCard"));
        emit notice(invalidGrid, QStringLiteral("error"));
        return false;
    }
    // The dialog's count lets through a row left empty or a number typed twice: such a
    // card could never win "Carton plein", so it is held to the rule of every card.
    if (const std::string problem = cardGridProblem(grid); !problem.empty()) {
        emit notice(QString::fromStdString(problem), QStringLiteral("error"));
        return false;
    }
    if (noBox()) return false;
    LottoCard card(number, batch.toStdString(), "", std::string(kCardStateNew), m_associationName.toStdString(), false);
    card.buyer = "";
    card.numbersList = std::move(grid);
    // The QR picture is made here, before the write, so the stored card already carries it.
    generateAndStoreQrCodeImage(card);
    // If the write fails, writeCard has told why and the card is not added in memory.
    if (!writeCard(card)) return false;
    m_cards.push_back(std::move(card));
    relist();
    emit notice(QStringLiteral("Carton créé avec succès"), QStringLiteral("success"));
    return true;
}

} // namespace numora
