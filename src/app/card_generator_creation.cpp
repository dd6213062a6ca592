// The card screen's two ways of making cards: a generated batch, and a card typed by hand.
#include "app/app_context.h"
#include "app/card_generator_page_state.h"
#include "app/uncaught_error_handler.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/card_state.h"
#include "print/card_qr.h"

#include <QTimer>

#include <set>

namespace numora {

// What one batch carries from card to card while it yields to the window.
struct GenerationRun {
    // Card numbers already taken. It starts from the screen's existing cards and grows as each
    // card is written, so nextFreeCardNumber never hands out a number twice in one batch.
    std::set<int64_t> usedNumbers;
    // Grids already in use, seeded from the existing cards, so generateUniqueCardNumbers can
    // produce a grid outside this set.
    GridSignatures takenGrids;
    // One draw function serves the whole batch instead of a new one for each step.
    DrawFn draw = makeDefaultDraw();
};

QString CardGeneratorPageState::limitCountText(const QString& text) const {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // A count that is not a number, or is above kMaxBatch, becomes kMaxBatch. For example, both
    // "5000" and "abc" give kMaxBatch. Empty text is returned unchanged.
    return !text.isEmpty() && (!ok || value > kMaxBatch) ? QString::number(kMaxBatch) : text;
}

void CardGeneratorPageState::generateCards(const QString& batch, int count) {
    if (noBox()) return;
    if (count > kMaxBatch) {
        emit notice(QStringLiteral("Le nombre maximum de cartons est limité à 1000"), QStringLiteral("warning"));
        count = kMaxBatch;
    }
    // A negative count becomes 0. The first step then sees index 1 > 0 and ends the run at once.
    count = std::max(count, 0);
    // The run is held by a shared pointer because each queued step's lambda copies it. That keeps
    // the same sets alive from turn to turn.
    auto run = std::make_shared<GenerationRun>();
    for (const LottoCard& card : m_cards) {
        run->usedNumbers.insert(card.number);
        if (!card.numbersList.empty()) run->takenGrids.insert(card.numbersList);
    }
    setBusy(true, QStringLiteral("Préparation de la création..."), 0, count);
    // Deferring to the event loop lets the busy view appear before any card is made.
    QTimer::singleShot(0, this, [=, this] { generateStep(batch, 1, count, run); });
}

// Makes a few cards, then gives the window a turn to redraw the progress view. Each
// card is written as it is made, so an interruption keeps what was already made.
void CardGeneratorPageState::generateStep(QString batch, int index, int count, std::shared_ptr<GenerationRun> run) {
    constexpr int kCardsPerTurn = 20;
    bool failed = false;
    try {
        // With count 45, the turns make cards 1–20, 21–40 and 41–45. After the third turn index is
        // 46, which is greater than 45, so the run ends.
        for (int made = 0; made < kCardsPerTurn && index <= count; ++made, ++index) {
            LottoCard card(nextFreeCardNumber(run->usedNumbers, m_cards.size()), batch.toStdString(), "",
                           std::string(kCardStateNew), m_associationName.toStdString(), false);
            card.buyer = "";
            card.numbersList = generateUniqueCardNumbers(run->takenGrids, run->draw);
            card.flatNumbersList = flattenNumbersList(card.numbersList);
            // A failed write stops the batch. Cards written earlier stay both stored and listed.
            if (!writeCard(card)) {
                failed = true;
                break;
            }
            // The number is recorded only after its card is stored.
            run->usedNumbers.insert(card.number);
            m_cards.push_back(std::move(card));
        }
    } catch (const std::exception& error) {
        failed = true;
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("CardGeneratorPageState::generateCards"));
        emit notice(QString::fromUtf8(error.what()), QStringLiteral("error"));
    }
    // Both failure and completion leave the busy state and rebuild the list. Otherwise the next
    // turn is queued.
    if (failed || index > count) {
        setBusy(false);
        relist();
        return;
    }
    setBusy(true, QStringLiteral("Création du carton %1 / %2").arg(index).arg(count), index, count);
    QTimer::singleShot(0, this, [=, this] { generateStep(batch, index, count, run); });
}

bool CardGeneratorPageState::isValidNumber(int column, const QString& text) const {
    return numora::isValidNumber(column, text.toStdString());
}

bool CardGeneratorPageState::createManualCard(const QString& numberText, const QString& batch, const QStringList& cells) {
    std::vector<std::string> texts;
    for (const QString& cell : cells) texts.push_back(cell.toStdString());
    // Exactly 27 cells (3 rows of 9) are expected. Any other count is reported like an invalid
    // grid.
    const std::optional<Grid> grid = texts.size() == 27 ? validateGridNumbers(texts) : std::nullopt;
    if (!grid) {
        emit notice(QStringLiteral("Erreur : Vérifiez que vous avez saisi 15 numéros valides dans les bonnes colonnes"),
                    QStringLiteral("error"));
        return false;
    }
    bool isNumber = false;
    const qlonglong number = numberText.trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        emit notice(QStringLiteral("Erreur : Le numéro du carton doit être un nombre entier"), QStringLiteral("error"));
        return false;
    }
    if (std::any_of(m_cards.begin(), m_cards.end(), [&](const LottoCard& c) { return c.number == number; })) {
        emit notice(QStringLiteral("Erreur : Le numéro de carton existe déjà"), QStringLiteral("error"));
        return false;
    }
    // The box is checked only after every input check has passed.
    if (noBox()) return false;
    LottoCard card(number, batch.toStdString(), "", std::string(kCardStateNew), m_associationName.toStdString(), false);
    card.buyer = "";
    card.numbersList = *grid;
    // Unlike generated cards, a hand-made card gets its QR picture here, before it is written.
    generateAndStoreQrCodeImage(card);
    if (!writeCard(card)) return false;
    m_cards.push_back(std::move(card));
    relist();
    emit notice(QStringLiteral("Carton créé avec succès"), QStringLiteral("success"));
    return true;
}

} // namespace numora
