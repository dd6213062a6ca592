// The draw screen's opening: preferences, boxes, the draw to take up, and its end.
#include "app/loto/loto_page_state.h"

#include "app/shared/app_context.h"
#include "app/shared/failure_text.h"
#include "app/shared/picture_source.h"
#include "app/shared/uncaught_error_handler.h"
#include "app/shared/user_manual.h"
#include "core/box_store.h"
#include "core/color_text.h"
#include "core/draw_programme.h"
#include "core/preference_keys.h"
#include "core/store_words.h"

#include <QTimer>

#include <cstdio>
#include <utility>

namespace numora {
namespace {

const QColor kUndrawnColor = QColor::fromRgba(0xFF2196F3u);

} // namespace

LotoPageState::LotoPageState(QObject* parent)
    : QObject(parent),
      m_cardsStatus(kCardsBox, QStringLiteral("les cartons")),
      m_gamesStatus(kGamesBox, QStringLiteral("les tirages")),
      m_prizesStatus(kPrizesBox, QStringLiteral("les lots")),
      m_intermissionsStatus(kIntermissionsBox, QStringLiteral("les entractes")),
      m_drawnColor(QColor::fromRgba(prefs::kColorDrawedNumbersDefault)) {
    connect(&m_report, &EveningReportRun::notice, this, &LotoPageState::notice);
    for (BoxStatus* status : {&m_cardsStatus, &m_gamesStatus, &m_prizesStatus, &m_intermissionsStatus}) {
        connect(status, &BoxStatus::notice, this, &LotoPageState::notice);
        connect(status, &BoxStatus::repaired, this,
                [this, status] { guarded("LotoPageState::repaired", [&] { reloadAfterRepair(status); }); });
        connect(status, &BoxStatus::changed, this, &LotoPageState::boxesChanged);
    }
    m_gameType = gameTypes().constFirst();
    connect(&m_calls, &CallQueue::missingFile, this, [this](const QString& source) {
        if (std::exchange(m_toldCallMissing, true)) return;
        showNotification(QStringLiteral("Annonce vocale : le fichier %1 est introuvable, le tirage continue sans cette annonce")
                             .arg(source));
    });
    connect(&m_calls, &CallQueue::failed, this, [this](const QString& error) {
        guarded("LotoPageState::voiceFailed", [&] {
            std::printf("Error playing a call: %s\n", error.toUtf8().constData());
            switchVoiceOff(QStringLiteral("L'annonce vocale a été désactivée suite à une erreur audio"));
        });
    });
    guarded("LotoPageState::initializeAudio", [this] { initializeAudio(); });
    guarded("LotoPageState::loadSettings", [this] { loadSettings(); });
    guarded("LotoPageState::openBoxes", [this] { openBoxes(); });
    // The view listens from the first turn of the event loop on.
    QTimer::singleShot(0, this, [this] { sayUnreadableBoxes(); });
    // Once the screen has come in, the organiser is told which draw is about to be played.
    QTimer::singleShot(100, this, [this] { guarded("LotoPageState::askForProgress", [this] { askForProgressAtOpening(); }); });
}

LotoPageState::~LotoPageState() { closeScreenBoxes(); }

QStringList LotoPageState::gameTypes() const {
    return {QString::fromUtf8(kGameTypeFullCard), QString::fromUtf8(kGameTypeQuine),
            QString::fromUtf8(kGameTypeDoubleQuine), QString::fromUtf8(kGameTypeOther), QString()};
}

bool LotoPageState::anyBoxUnreadable() const {
    return m_cardsStatus.unreadable() || m_gamesStatus.unreadable() || m_prizesStatus.unreadable() ||
           m_intermissionsStatus.unreadable();
}

QColor LotoPageState::cellColor(int number) const { return m_board.isDrawn(number) ? m_drawnColor : kUndrawnColor; }

void LotoPageState::loadSettings() {
    const auto prefs = AppContext::instance().preferences;
    if (!prefs) return;
    m_soundEnabled = prefs->getBool(prefs::kSoundEffects).value_or(prefs::kSoundEffectsDefault);
    m_announceWinners = prefs->getBool(prefs::kNotifyWinners).value_or(prefs::kNotifyWinnersDefault);
    m_voiceCalls = !m_audioError && prefs->getBool(prefs::kVoiceCalls).value_or(prefs::kVoiceCallsDefault);
    m_showRandomButton = prefs->getBool(prefs::kRandomButton).value_or(prefs::kRandomButtonDefault);
    m_showCheckButton = prefs->getBool(prefs::kCheckButton).value_or(prefs::kCheckButtonDefault);
    m_underlineDrawn = prefs->getBool(prefs::kUnderlinedNumbers).value_or(prefs::kUnderlinedNumbersDefault);
    m_logoSource = pictureSource(prefs->getString(prefs::kPicturePath).value_or(QString()));
    m_partnerLogoSources.clear();
    for (const QString& path : prefs->getStringList(prefs::kPartnersLogoPathList).value_or(QStringList()))
        if (const QString source = pictureSource(path); !source.isEmpty()) m_partnerLogoSources << source;
    // A colour text that is no number keeps the default green rather than the screen.
    m_drawnColor = QColor::fromRgba(prefs::kColorDrawedNumbersDefault);
    try {
        if (const auto argb = parseColorText(prefs->getString(prefs::kColorDrawedNumbers).value_or(QString()).toStdString()))
            m_drawnColor = QColor::fromRgba(*argb);
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("LotoPageState::loadSettings"));
    }
    emit settingsChanged();
    emit optionsChanged();
}

// Each box is read on its own: one that cannot be read leaves the others usable, and the
// screen goes on with what it has (in free draw when the draws could not be read).
void LotoPageState::openBoxes() {
    loadCards();
    loadGames();
    loadPrizes();
    loadIntermissions();
}

void LotoPageState::sayUnreadableBoxes() {
    for (const BoxStatus* status : {&m_cardsStatus, &m_gamesStatus, &m_prizesStatus, &m_intermissionsStatus})
        if (status->unreadable())
            showError(QStringLiteral("Impossible de lire %1 : %2").arg(status->contents(), status->error()));
}

void LotoPageState::loadCards() {
    m_cardsBox = m_cardsStatus.open<LottoCard>();
    m_soldCardsBox = nullptr;
}

void LotoPageState::loadGames() {
    m_gamesBox = m_gamesStatus.open<Game>();
    m_games = m_gamesBox ? m_gamesBox->values() : std::vector<Game>();
    sortByNumber(m_games);
    const std::optional<size_t> first = firstUnfinished(m_games);
    if (!first) return;
    takeUpGame(m_games[*first], true);
}

void LotoPageState::loadPrizes() {
    m_prizesBox = m_prizesStatus.open<Prize>();
    refreshPrizeLines();
    emit gameChanged();
}

void LotoPageState::reloadAfterRepair(BoxStatus* status) {
    if (status == &m_cardsStatus) {
        loadCards();
    } else if (status == &m_gamesStatus) {
        // A draw already under way on screen stays as it is; the repaired box only
        // takes the writes from now on.
        if (m_drawnNumbers.empty() && m_isFreeDraw) loadGames();
        else m_gamesBox = m_gamesStatus.open<Game>();
    } else if (status == &m_prizesStatus) {
        loadPrizes();
    } else if (status == &m_intermissionsStatus) {
        loadIntermissions();
    }
    emit boxesChanged();
}

void LotoPageState::askForProgressAtOpening() {
    if (!m_games.empty() && !m_isFreeDraw) showGameProgressDialog(false);
}

// ---- Records ----

Game* LotoPageState::current() {
    if (m_currentGameId.empty()) return nullptr;
    for (Game& game : m_games)
        if (game.id == m_currentGameId) return &game;
    return nullptr;
}

const Game* LotoPageState::currentGame() const { return const_cast<LotoPageState*>(this)->current(); }

Game* LotoPageState::playedGame() {
    Game* game = current();
    return game && !m_isFreeDraw && !game->done ? game : nullptr;
}

// The volunteer reads what went wrong in French words; the technical text goes to the log.
bool LotoPageState::saveGame(const Game& game, const QString& failure) {
    if (!m_gamesBox || !m_gamesBox->isOpen()) {
        showError(QStringLiteral("%1 : la boîte des tirages n'est pas ouverte.").arg(failure));
        return false;
    }
    try {
        m_gamesBox->put(game.id, game);
        return true;
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("LotoPageState::saveGame"));
        showError(QStringLiteral("%1 : %2").arg(failure, failureText(error)));
        return false;
    }
}

bool LotoPageState::saveCards(const std::vector<LottoCard>& cards) {
    if (cards.empty()) return true;
    const QString failure = QStringLiteral("Les cartons gagnants n'ont pas pu être enregistrés");
    if (!m_cardsBox || !m_cardsBox->isOpen()) {
        showError(QStringLiteral("%1 : la boîte des cartons n'est pas ouverte.").arg(failure));
        return false;
    }
    try {
        std::vector<std::pair<std::string, LottoCard>> entries;
        entries.reserve(cards.size());
        for (const LottoCard& card : cards) entries.emplace_back(card.id, card);
        m_cardsBox->putAll(entries);
        return true;
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("LotoPageState::saveCards"));
        showError(QStringLiteral("%1 : %2").arg(failure, failureText(error)));
        return false;
    }
}

// ---- Screen ----

void LotoPageState::showNotification(const QString& message) {
    emit notice(message, message.contains(QStringLiteral("remis à 0")) ? QStringLiteral("warning")
                                                                         : QStringLiteral("info"));
}

void LotoPageState::showError(const QString& message) { emit notice(message, QStringLiteral("error")); }

void LotoPageState::openManual() {
    if (!openUserManual(ManualPage::DrawScreen)) showNotification(QStringLiteral("Impossible d'ouvrir l'aide en ligne"));
}

void LotoPageState::refresh() {
    emit gameChanged();
    emit numbersChanged();
}

void LotoPageState::writePreference(std::string_view key, bool value) {
    try {
        if (auto prefs = AppContext::instance().preferences) prefs->setBool(key, value);
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("LotoPageState::writePreference"));
    }
}

} // namespace numora
