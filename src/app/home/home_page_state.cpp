/*
 * Holds the dashboard's figures, banner flags, theme colour and outside links for QML. loadStats
 * opens the games, cards and prizes boxes, recomputes m_stats and hands the same cards to the cash
 * box. It runs at construction, each time the application becomes active, and after an evening
 * report starts. The banner preferences are read once at construction, while the financial and
 * colour settings are read again on activation. The clock and the outside links are function-local
 * statics shared by every instance, replaced through setClock and setOutsideLinks.
 */
#include "app/home/home_page_state.h"

#include "app/shared/app_context.h"
#include "app/shared/box_status.h"
#include "app/shared/color_preference.h"
#include "app/shared/uncaught_error_handler.h"
#include "app/shared/user_manual.h"
#include "core/box_store.h"
#include "core/money.h"
#include "core/preference_keys.h"
#include "core/store_words.h"

#include <QFile>
#include <QGuiApplication>
#include <QUrlQuery>

namespace numora {
namespace {

std::function<QDateTime()>& clock() {
    // The clock defaults to the current date and time until setClock replaces it.
    static std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    return now;
}

links::OutsideLinks& outsideLinks() {
    // The links start default-constructed, and each button is offered only when its address is
    // non-empty.
    static links::OutsideLinks addresses;
    return addresses;
}

QString qs(const std::string& text) { return QString::fromStdString(text); }
// A string_view need not end in a null, so the length is passed explicitly.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

void HomePageState::setClock(std::function<QDateTime()> now) { clock() = std::move(now); }
void HomePageState::setOutsideLinks(const links::OutsideLinks& addresses) { outsideLinks() = addresses; }

HomePageState::HomePageState(QObject* parent) : QObject(parent) {
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Only becoming active rereads the figures and settings, and every other state change is
        // ignored.
        if (state != Qt::ApplicationActive) return;
        loadStats();
        refreshSettings();
    });
    connect(&m_report, &EveningReportRun::notice, this, &HomePageState::notice);
    connect(&m_report, &EveningReportRun::finished, this, &HomePageState::eveningReportFinished);
    // loadPreferences runs under guarded, while loadStats catches its own errors.
    guarded("HomePageState::loadPreferences", [this] { loadPreferences(); });
    loadStats();
}

HomePageState::~HomePageState() { closeScreenBoxes(); }

void HomePageState::loadPreferences() {
    auto prefs = AppContext::instance().preferences;
    if (!prefs) return;
    m_themeColor = readColorPreference(prefs::kColorTheme, prefs::kColorThemeDefault, "HomePageState::loadPreferences");
    // The banner memory: a close on an earlier day no longer hides the donation banner.
    const auto closed = prefs->getString(prefs::kLastDonationBannerClosed);
    const QDateTime closedAt = closed ? QDateTime::fromString(*closed, Qt::ISODateWithMs) : QDateTime();
    // A missing, unreadable or other-day close timestamp removes both keys, so the banner falls
    // back to its default. For example, a close stored yesterday no longer hides it today.
    if (!closedAt.isValid() || closedAt.date() != clock()().date()) {
        prefs->remove(prefs::kShowDonationBanner);
        prefs->remove(prefs::kLastDonationBannerClosed);
    }
    m_donationBannerShown = prefs->getBool(prefs::kShowDonationBanner).value_or(prefs::kShowDonationBannerDefault);
    // The update banner shows whenever the stored version differs from this program's version,
    // including when none is stored.
    m_updateBannerShown = prefs->getString(prefs::kLastUpdateVersion) != QString::fromLatin1(kProgramVersion);
    m_showFinancialData = prefs->getBool(prefs::kShowFinancialData).value_or(prefs::kShowFinancialDataDefault);
    emit settingsChanged();
}

// The boxes are opened for this reading only: the screen opened next closes them all.
void HomePageState::loadStats() {
    try {
        BoxStore& store = AppContext::instance().store();
        // If opening or reading any box throws, neither m_stats nor the cash box is updated and
        // statsChanged is not emitted.
        const std::vector<Game> games = store.openBox<Game>(kGamesBox)->values();
        const std::vector<LottoCard> cards = store.openBox<LottoCard>(kCardsBox)->values();
        const std::vector<Prize> prizes = store.openBox<Prize>(kPrizesBox)->values();
        m_stats = computeDashboardStats(games, cards, prizes);
        emit statsChanged();
        // The cash box is worked out with the same cards the figures just used.
        m_cashBox.load(cards);
    } catch (const std::exception&) {
        // The previous figures stay on screen; nothing to tell the organiser here.
    }
}

void HomePageState::writeEveningReport() {
    guarded("HomePageState::writeEveningReport", [this] {
        // The report starts first, and the figures are read after it.
        m_report.start();
        loadStats();  // the report's totals are what the dashboard shows
    });
}

void HomePageState::refreshSettings() {
    // Without preferences nothing is reread and no signal is emitted.
    if (auto prefs = AppContext::instance().preferences) {
        m_showFinancialData = prefs->getBool(prefs::kShowFinancialData).value_or(prefs::kShowFinancialDataDefault);
        // The settings screen may have changed the theme colour meanwhile.
        m_themeColor = readColorPreference(prefs::kColorTheme, prefs::kColorThemeDefault, "HomePageState::refreshSettings");
        emit settingsChanged();
    }
}

QString HomePageState::soldChip() const {
    // With no cards the chip is empty, which also avoids a division by zero.
    if (m_stats.cards < 1) return {};
    return QStringLiteral("%1% vendus").arg(roundedPercent(double(m_stats.soldCards), double(m_stats.cards)));
}

QString HomePageState::validatedChip() const {
    // With no prizes the chip is empty for the same reason.
    if (m_stats.prizes < 1) return {};
    return QStringLiteral("%1% validés").arg(roundedPercent(double(m_stats.validatedPrizes), double(m_stats.prizes)));
}

QString HomePageState::expensesText() const { return qs(eurosText(m_stats.expenses)); }
QString HomePageState::receiptsText() const { return qs(eurosText(m_stats.receipts)); }
QString HomePageState::profitText() const { return qs(eurosText(m_stats.profit())); }
bool HomePageState::profitNegative() const { return m_stats.profit() < 0; }
QString HomePageState::developerName() const { return QString::fromUtf8(links::kDeveloperName); }

QStringList HomePageState::credits() const {
    QStringList lines;
    for (const char* line : links::kCredits) lines << QString::fromUtf8(line);
    return lines;
}

bool HomePageState::kofiOffered() const { return !outsideLinks().kofiPage.empty(); }
// PayPal needs both the host and the account.
bool HomePageState::paypalOffered() const {
    return !outsideLinks().donationHost.empty() && !outsideLinks().donationAccount.empty();
}
bool HomePageState::linkedInOffered() const { return !outsideLinks().linkedIn.empty(); }
bool HomePageState::gitHubOffered() const { return !outsideLinks().gitHub.empty(); }

QString HomePageState::licenceText() const {
    QFile licence(QStringLiteral(":/Numora/LICENSE"));
    // The licence comes from the Qt resource, and an unreadable resource gives empty text.
    return licence.open(QIODevice::ReadOnly) ? QString::fromUtf8(licence.readAll()) : QString();
}

QString HomePageState::documentsFolder() const { return AppContext::instance().documentsDir; }

QString HomePageState::preferencesFile() const {
    const auto prefs = AppContext::instance().preferences;
    // Without preferences there is no file path to show.
    return prefs ? prefs->filePath() : QString();
}

void HomePageState::closeDonationBanner() {
    // The banner is hidden in memory before the write, so it disappears even if storing fails. The
    // stored close time then lets loadPreferences keep it hidden for the rest of the same day.
    m_donationBannerShown = false;
    emit settingsChanged();
    guarded("HomePageState::closeDonationBanner", [] {
        auto prefs = AppContext::instance().preferences;
        if (!prefs) return;
        prefs->setBool(prefs::kShowDonationBanner, false);
        prefs->setString(prefs::kLastDonationBannerClosed, clock()().toString(Qt::ISODateWithMs));
    });
}

void HomePageState::closeUpdateBanner() {
    // Storing the current version keeps this banner hidden until the program's version changes.
    m_updateBannerShown = false;
    emit settingsChanged();
    guarded("HomePageState::closeUpdateBanner", [] {
        if (auto prefs = AppContext::instance().preferences)
            prefs->setString(prefs::kLastUpdateVersion, QString::fromLatin1(kProgramVersion));
    });
}

void HomePageState::openWebPage(const QString& url) {
    guarded("HomePageState::openWebPage", [&] {
        // Without a URL opener nothing happens.
        if (auto opener = AppContext::instance().urlOpener) opener->openUrl(QUrl(url));
    });
}

void HomePageState::visitManual() {
    // Only a failure to open the manual produces a notice.
    if (!openUserManual(ManualPage::Contents))
        emit notice(QStringLiteral("Impossible d'ouvrir le manuel d'utilisation"), QStringLiteral("warning"));
}

void HomePageState::openLinkedIn() { openWebPage(qs(outsideLinks().linkedIn)); }
void HomePageState::openGitHub() { openWebPage(qs(outsideLinks().gitHub)); }

void HomePageState::donateKofi() {
    openWebPage(qs(outsideLinks().kofiPage));
    // Opening the donation page also closes the donation banner.
    closeDonationBanner();
}

void HomePageState::donatePaypal() {
    // The address is the donation host followed by "/donate/", with a query naming the account,
    // no_recurring=1 and currency_code=EUR.
    QUrl url(qs(outsideLinks().donationHost) + QStringLiteral("/donate/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("business"), qs(outsideLinks().donationAccount));
    query.addQueryItem(QStringLiteral("no_recurring"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("currency_code"), QStringLiteral("EUR"));
    url.setQuery(query);
    openWebPage(url.toString());
    closeDonationBanner();
}

} // namespace numora
