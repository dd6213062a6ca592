// The draw screen's opening: preferences, boxes, the draw to take up, and its end.
#include "app/loto/loto_page_state.h"

#include "app/shared/app_context.h"
#include "app/shared/failure_text.h"
#include "app/shared/picture_source.h"
#include "app/shared/uncaught_error_handler.h"
#include "app/shared/user_manual.h"
#include "core/app_log.h"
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
const QString kDrawNotWritten = QStringLiteral("Le tirage n'a pas pu être enregistré");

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
    connect(&m_sounds, &LotoSounds::notice, this, [this](const QString& message) { showNotice(message, NoticeKind::Info); });
    m_sounds.start();
    m_autoDraw.setSteps([this] { return drawAutomatically(); }, [this] { return whyNoDraw(); });
    connect(this, &LotoPageState::intermissionChanged, this, [this] {
        if (showingIntermission()) m_autoDraw.pause(AutoDraw::PauseReason::Intermission);
    });
    guarded("LotoPageState::loadSettings", [this] { loadSettings(); });
    guarded("LotoPageState::openBoxes", [this] { openBoxes(); });
    if (!m_session) m_session = std::make_unique<DrawSession>(nullptr, nullptr);
    // The view listens from the first turn of the event loop on.
    QTimer::singleShot(0, this, [this] { sayUnreadableBoxes(); });
    // Once the screen has come in, the organiser is told which draw is about to be played.
    QTimer::singleShot(100, this, [this] { guarded("LotoPageState::askForProgress", [this] { askForProgressAtOpening(); }); });
}

// A last try for what a failed write left waiting; what still fails is in the log.
LotoPageState::~LotoPageState() {
    try {
        if (m_session && m_session->hasUnwrittenChanges())
            for (const WriteFailure& failure : m_session->writePending()) logFailure(failure);
    } catch (...) {
    }
    closeScreenBoxes();
}

QString LotoPageState::writePendingChanges() {
    QString unwritten;
    guarded("LotoPageState::writePendingChanges", [&] {
        if (!m_session->hasUnwrittenChanges()) return;
        QStringList lines;
        for (const WriteFailure& failure : m_session->writePending()) lines << failureLine(failure, kDrawNotWritten);
        unwritten = lines.join(QLatin1Char('\n'));
        refresh();
    });
    return unwritten;
}

bool LotoPageState::anyBoxUnreadable() const {
    return m_cardsStatus.unreadable() || m_gamesStatus.unreadable() || m_prizesStatus.unreadable() ||
           m_intermissionsStatus.unreadable();
}

QColor LotoPageState::cellColor(int number) const { return m_board.isDrawn(number) ? m_drawnColor : kUndrawnColor; }

void LotoPageState::loadSettings() {
    const auto prefs = AppContext::instance().preferences;
    if (!prefs) return;
    m_announceWinners = prefs->getBool(prefs::kNotifyWinners).value_or(prefs::kNotifyWinnersDefault);
    m_showRandomButton = prefs->getBool(prefs::kRandomButton).value_or(prefs::kRandomButtonDefault);
    m_showCheckButton = prefs->getBool(prefs::kCheckButton).value_or(prefs::kCheckButtonDefault);
    m_underlineDrawn = prefs->getBool(prefs::kUnderlinedNumbers).value_or(prefs::kUnderlinedNumbersDefault);
    m_hallFirstNames = prefs->getBool(prefs::kHallFirstNames).value_or(prefs::kHallFirstNamesDefault);
    m_autoDraw.setIntervalSeconds(prefs->getDouble(prefs::kAutoDrawSeconds).value_or(prefs::kAutoDrawSecondsDefault));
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
// screen goes on with what it has (in free draw, without a record, when the draws could
// not be read; without winners when the cards could not).
void LotoPageState::openBoxes() {
    m_cardsBox = m_cardsStatus.open<LottoCard>();
    m_gamesBox = m_gamesStatus.open<Game>();
    openSession();
    loadPrizes();
    loadIntermissions();
}

void LotoPageState::openSession() {
    m_session = std::make_unique<DrawSession>(m_gamesBox, m_cardsBox, AppContext::instance().randomSource());
    m_board.clearAll();
    showBoard();
    sayFailures(m_session->openingFailures(), kDrawNotWritten);
    refreshPrizeLines();
    refresh();
}

// Said once the screen has come in, over the progress dialog: a win found again is what
// the organiser must see first.
void LotoPageState::sayWinnersFoundAgain() {
    const std::vector<SessionWinner>& found = m_session->foundAgainAtOpening();
    if (found.empty()) return;
    QStringList numbers;
    for (const SessionWinner& winner : found) numbers << QString::number(winner.cardNumber);
    showNotice(QStringLiteral("Gagnant(s) retrouvé(s) à l'ouverture et enregistré(s) : carton(s) %1")
                   .arg(numbers.join(QStringLiteral(", "))),
               NoticeKind::Warning);
    announce(found);
}

void LotoPageState::loadPrizes() {
    m_prizesBox = m_prizesStatus.open<Prize>();
    refreshPrizeLines();
    emit gameChanged();
}

void LotoPageState::sayUnreadableBoxes() {
    for (const BoxStatus* status : {&m_cardsStatus, &m_gamesStatus, &m_prizesStatus, &m_intermissionsStatus})
        if (status->unreadable())
            showNotice(QStringLiteral("Impossible de lire %1 : %2").arg(status->contents(), status->error()),
                       NoticeKind::Error);
}

// A repaired cards box gives the session its cards again, the winners found kept: they
// are the draw's record, not the box's. The draws box repaired before anything was
// played opens the evening anew; a draw under way stays as it is, and the repaired box
// takes it whole.
void LotoPageState::reloadAfterRepair(BoxStatus* status) {
    if (status == &m_cardsStatus) {
        m_cardsBox = m_cardsStatus.open<LottoCard>();
        sayFailures(m_session->setCards(m_cardsBox), kDrawNotWritten);
    } else if (status == &m_gamesStatus) {
        m_gamesBox = m_gamesStatus.open<Game>();
        if (m_session->board().empty() && !m_session->inProgress()) {
            openSession();
            sayWinnersFoundAgain();
        } else {
            sayFailures(m_session->setDraws(m_gamesBox), kDrawNotWritten);
        }
    } else if (status == &m_prizesStatus) {
        loadPrizes();
    } else if (status == &m_intermissionsStatus) {
        loadIntermissions();
    }
    emit boxesChanged();
}

void LotoPageState::askForProgressAtOpening() {
    if (!m_session->isFreeDraw()) showGameProgressDialog(false);
    sayWinnersFoundAgain();
}

const Game* LotoPageState::currentGame() const { return &m_session->current(); }

// Beside the checker, its only reader.
const Box<LottoCard>* LotoPageState::cardRecords() const {
    return m_cardsBox && m_cardsBox->isOpen() ? m_cardsBox.get() : nullptr;
}

// The volunteer reads what went wrong in French words, beginning with what the step
// could not record (`drawsFailure`); the technical text goes to the log. What was not
// written waits for the next write.
void LotoPageState::sayFailures(const std::vector<WriteFailure>& failures, const QString& drawsFailure) {
    for (const WriteFailure& failure : failures) showNotice(failureLine(failure, drawsFailure), NoticeKind::Error);
}

QString LotoPageState::failureLine(const WriteFailure& failure, const QString& drawsFailure) {
    const QString what = failure.box == WriteFailure::Box::Draws
                             ? drawsFailure
                             : QStringLiteral("Les cartons gagnants n'ont pas pu être enregistrés");
    try {
        std::rethrow_exception(failure.error);
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("LotoPageState::write"));
        return QStringLiteral("%1 : %2").arg(what, failureText(error));
    } catch (...) {
        reportUncaughtError(QStringLiteral("unknown error"), QStringLiteral("LotoPageState::write"));
        return what;
    }
}

void LotoPageState::logFailure(const WriteFailure& failure) {
    try {
        std::rethrow_exception(failure.error);
    } catch (const std::exception& error) {
        AppLog::screenLog(std::string("[TIRAGE-001] Écriture en attente perdue en quittant l'écran de tirage : ") +
                          error.what());
    } catch (...) {
        AppLog::screenLog("[TIRAGE-001] Écriture en attente perdue en quittant l'écran de tirage");
    }
}

// ---- Screen ----

void LotoPageState::showNotice(const QString& message, NoticeKind kind) {
    switch (kind) {
    case NoticeKind::Info: emit notice(message, QStringLiteral("info")); break;
    case NoticeKind::Reset: emit notice(message, QStringLiteral("reset")); break;
    case NoticeKind::Warning: emit notice(message, QStringLiteral("warning")); break;
    case NoticeKind::Error: emit notice(message, QStringLiteral("error")); break;
    }
}

void LotoPageState::openManual() {
    if (!openUserManual(ManualPage::DrawScreen))
        showNotice(QStringLiteral("Impossible d'ouvrir l'aide en ligne"), NoticeKind::Info);
}

void LotoPageState::refresh() {
    emit gameChanged();
    emit numbersChanged();
    emit tieBreakChanged();
}

void LotoPageState::writePreference(std::string_view key, bool value) {
    try {
        if (auto prefs = AppContext::instance().preferences) prefs->setBool(key, value);
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("LotoPageState::writePreference"));
    }
}

void LotoPageState::setAnnounceWinners(bool on) {
    m_announceWinners = on;
    writePreference(prefs::kNotifyWinners, on);
    emit optionsChanged();
}

void LotoPageState::setShowRandomButton(bool on) {
    m_showRandomButton = on;
    writePreference(prefs::kRandomButton, on);
    emit optionsChanged();
}

void LotoPageState::setShowCheckButton(bool on) {
    m_showCheckButton = on;
    writePreference(prefs::kCheckButton, on);
    emit optionsChanged();
}

} // namespace numora
