#pragma once
// The dashboard: figures from the games, cards and prizes boxes, the banners and their
// memory, and the links it opens. It writes no record but the cash box's float and
// count. It outlives every other screen, and so keeps no box open: each reading opens
// the boxes it reads.
#include "app/home/cash_box_state.h"
#include "app/shared/evening_report_run.h"
#include "app/shared/product_links.h"
#include "app/shared/progress_operation.h"
#include "core/version.h"
#include "core/dashboard_stats.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace numora {

class HomePageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int games READ games NOTIFY statsChanged)
    Q_PROPERTY(int cards READ cards NOTIFY statsChanged)
    Q_PROPERTY(int prizes READ prizes NOTIFY statsChanged)
    Q_PROPERTY(QString soldChip READ soldChip NOTIFY statsChanged)
    Q_PROPERTY(QString validatedChip READ validatedChip NOTIFY statsChanged)
    Q_PROPERTY(QString expensesText READ expensesText NOTIFY statsChanged)
    Q_PROPERTY(QString receiptsText READ receiptsText NOTIFY statsChanged)
    Q_PROPERTY(QString profitText READ profitText NOTIFY statsChanged)
    Q_PROPERTY(bool profitNegative READ profitNegative NOTIFY statsChanged)
    Q_PROPERTY(bool showFinancialData READ showFinancialData NOTIFY settingsChanged)
    Q_PROPERTY(bool donationBannerShown READ donationBannerShown NOTIFY settingsChanged)
    Q_PROPERTY(bool updateBannerShown READ updateBannerShown NOTIFY settingsChanged)
    Q_PROPERTY(QColor themeColor READ themeColor NOTIFY settingsChanged)
    Q_PROPERTY(ProgressOperation* progress READ progress CONSTANT)
    Q_PROPERTY(CashBoxState* cashBox READ cashBox CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString developerName READ developerName CONSTANT)
    Q_PROPERTY(QStringList credits READ credits CONSTANT)
    // Each button of the donation and developer links shows only when its address is set.
    Q_PROPERTY(bool donationOffered READ donationOffered CONSTANT)
    Q_PROPERTY(bool kofiOffered READ kofiOffered CONSTANT)
    Q_PROPERTY(bool paypalOffered READ paypalOffered CONSTANT)
    Q_PROPERTY(bool linkedInOffered READ linkedInOffered CONSTANT)
    Q_PROPERTY(bool gitHubOffered READ gitHubOffered CONSTANT)
    // The licence's full text, and where the privacy page says the program keeps its files.
    Q_PROPERTY(QString licenceText READ licenceText CONSTANT)
    Q_PROPERTY(QString documentsFolder READ documentsFolder CONSTANT)
    Q_PROPERTY(QString preferencesFile READ preferencesFile CONSTANT)
public:
    explicit HomePageState(QObject* parent = nullptr);
    // The program ends: the boxes its last reading opened are closed.
    ~HomePageState() override;

    int games() const { return int(m_stats.games); }
    int cards() const { return int(m_stats.cards); }
    int prizes() const { return int(m_stats.prizes); }
    QString soldChip() const;
    QString validatedChip() const;
    QString expensesText() const;
    QString receiptsText() const;
    QString profitText() const;
    bool profitNegative() const;
    bool showFinancialData() const { return m_showFinancialData; }
    bool donationBannerShown() const { return m_donationBannerShown; }
    bool updateBannerShown() const { return m_updateBannerShown; }
    QColor themeColor() const { return m_themeColor; }
    QString version() const { return QString::fromLatin1(kProgramVersion); }
    QString developerName() const;
    QStringList credits() const;
    bool donationOffered() const { return kofiOffered() || paypalOffered(); }
    bool kofiOffered() const;
    bool paypalOffered() const;
    bool linkedInOffered() const;
    bool gitHubOffered() const;
    QString licenceText() const;
    QString documentsFolder() const;
    QString preferencesFile() const;
    const DashboardStats& stats() const { return m_stats; }
    ProgressOperation* progress() { return &m_progress; }
    CashBoxState* cashBox() { return &m_cashBox; }

    // "Rapport de la soirée": the PDF and the spreadsheet file in the documents
    // directory, then the PDF opened; its outcome comes as a notice.
    Q_INVOKABLE void writeEveningReport();

    // Recomputes the figures and the cash box, reopening the boxes; on failure the
    // previous figures stay.
    Q_INVOKABLE void loadStats();
    // Reads "showFinancialData" and the theme colour again.
    Q_INVOKABLE void refreshSettings();
    Q_INVOKABLE void closeDonationBanner();
    Q_INVOKABLE void closeUpdateBanner();
    // "Manuel d'utilisation": the manual's contents page, from the program itself.
    Q_INVOKABLE void visitManual();
    Q_INVOKABLE void donatePaypal();
    Q_INVOKABLE void donateKofi();
    Q_INVOKABLE void openLinkedIn();
    Q_INVOKABLE void openGitHub();

    // The clock the banner memory reads; tests move it.
    static void setClock(std::function<QDateTime()> clock);
    // The addresses the donation and developer buttons open; tests offer some.
    static void setOutsideLinks(const links::OutsideLinks& addresses);

signals:
    void statsChanged();
    void settingsChanged();
    void notice(const QString& message, const QString& kind);
    void eveningReportFinished(bool written);

private:
    void loadPreferences();
    void openWebPage(const QString& url);

    DashboardStats m_stats;
    bool m_showFinancialData = true;
    bool m_donationBannerShown = true;
    bool m_updateBannerShown = true;
    QColor m_themeColor = QColor::fromRgba(0xFF2196F3);
    ProgressOperation m_progress;
    CashBoxState m_cashBox;
    EveningReportRun m_report{m_progress};
};

} // namespace numora
