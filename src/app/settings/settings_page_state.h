#pragma once
// The settings screen: every preference the organiser can change, each written the
// moment its control changes; the theme colour and dark mode applied at once through
// the theme switcher; the logo copies; and the two resets of the danger zone.
#include "app/shared/theme_switcher.h"
#include "core/preference_keys.h"
#include "core/price_formulas.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace numora {

// One line of the price list.
struct FormulaRow {
    Q_GADGET
    QML_VALUE_TYPE(formulaRow)
    Q_PROPERTY(int cards MEMBER cards CONSTANT)
    Q_PROPERTY(QString cardsText MEMBER cardsText CONSTANT)
    Q_PROPERTY(QString priceText MEMBER priceText CONSTANT)
public:
    int cards = 1;
    QString cardsText;   // "3 cartons"
    QString priceText;   // "8.00 €"
};

class SettingsPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ThemeSwitcher* themeSwitcher READ themeSwitcher WRITE setThemeSwitcher NOTIFY themeSwitcherChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY settingsChanged)
    // One entry per switch or checkbox, by preference key.
    Q_PROPERTY(QVariantMap switches READ switches NOTIFY settingsChanged)
    Q_PROPERTY(QString companyName READ companyName WRITE setCompanyName NOTIFY settingsChanged)
    Q_PROPERTY(QColor themeColor READ themeColor NOTIFY settingsChanged)
    Q_PROPERTY(QColor drawnNumberColor READ drawnNumberColor NOTIFY settingsChanged)
    Q_PROPERTY(QString logoPath READ logoPath NOTIFY settingsChanged)
    Q_PROPERTY(QUrl logoSource READ logoSource NOTIFY settingsChanged)
    // {path, source} per partner logo, in list order; source is empty when the file is gone.
    Q_PROPERTY(QVariantList partnerLogos READ partnerLogos NOTIFY settingsChanged)
    // "Tirage automatique": the seconds between two numbers, 4 to 60.
    Q_PROPERTY(int autoDrawSeconds READ autoDrawSeconds WRITE setAutoDrawSeconds NOTIFY settingsChanged)
    Q_PROPERTY(int autoDrawSecondsMin READ autoDrawSecondsMin CONSTANT)
    Q_PROPERTY(int autoDrawSecondsMax READ autoDrawSecondsMax CONSTANT)
    Q_PROPERTY(QString priceText READ priceText NOTIFY priceChanged)
    Q_PROPERTY(QString priceError READ priceError NOTIFY priceChanged)
    // Under the price: it was rounded to the cent.
    Q_PROPERTY(QString priceNote READ priceNote NOTIFY priceChanged)
    // The price list ("Tarifs"), by number of cards; the default one is the default price.
    Q_PROPERTY(QVariantList formulas READ formulas NOTIFY formulasChanged)
    Q_PROPERTY(bool formulasDefault READ formulasDefault NOTIFY formulasChanged)
    Q_PROPERTY(QString formulaError READ formulaError NOTIFY formulasChanged)
    Q_PROPERTY(QString formulaNote READ formulaNote NOTIFY formulasChanged)
public:
    explicit SettingsPageState(QObject* parent = nullptr);

    ThemeSwitcher* themeSwitcher() const { return m_themeSwitcher; }
    void setThemeSwitcher(ThemeSwitcher* switcher);
    bool loaded() const { return m_loaded; }
    QVariantMap switches() const { return m_switches; }
    QString companyName() const { return m_companyName; }
    void setCompanyName(const QString& name);
    QColor themeColor() const { return m_themeColor; }
    QColor drawnNumberColor() const { return m_drawnNumberColor; }
    QString logoPath() const { return m_logoPath; }
    QUrl logoSource() const;
    QStringList partnerPaths() const { return m_partners; }
    QVariantList partnerLogos() const;
    int autoDrawSeconds() const { return m_autoDrawSeconds; }
    void setAutoDrawSeconds(int seconds);
    static int autoDrawSecondsMin() { return prefs::kAutoDrawSecondsMin; }
    static int autoDrawSecondsMax() { return prefs::kAutoDrawSecondsMax; }
    double price() const { return m_price; }
    QString priceText() const { return m_priceText; }
    QString priceError() const { return m_priceError; }
    QString priceNote() const { return m_priceNote; }
    QVariantList formulas() const;
    bool formulasDefault() const;
    QString formulaError() const { return m_formulaError; }
    QString formulaNote() const { return m_formulaNote; }

    // Reads every preference of the screen, with its default when missing.
    Q_INVOKABLE void loadSettings();
    // Keys of the switch table only; "darkTheme" also switches the theme at once.
    Q_INVOKABLE void setSwitch(const QString& key, bool on);
    // The price field's text at each change; written when it reads as a price.
    Q_INVOKABLE void editPrice(const QString& text);

    // Adds a formula, or changes the price of the one for that many cards; false, with
    // the reason in formulaError, when it is refused. The price takes a point or a comma.
    Q_INVOKABLE bool addFormula(const QString& cards, const QString& price);
    Q_INVOKABLE void removeFormula(int cards);

    // kind "theme" or "drawedNumbers"; any other kind starts on green.
    Q_INVOKABLE QColor pickerStartColor(const QString& kind) const;
    // The colour validated in the picker: shown, applied (theme) and written.
    Q_INVOKABLE void applyPickedColor(const QString& kind, const QColor& color);
    // Hands the theme switcher the themes built on the theme colour.
    Q_INVOKABLE void setTheme();

    Q_INVOKABLE void pickLogo();
    Q_INVOKABLE void deleteLogo();
    Q_INVOKABLE void pickPartnerLogo();
    // By path, so a list that changed between the click and here removes the right one.
    Q_INVOKABLE void deletePartnerLogo(const QString& path);
    Q_INVOKABLE void deleteAllPartnerLogos();

    // Both run after the organiser confirmed. Returns false when the reset failed.
    Q_INVOKABLE bool resetSettings();
    Q_INVOKABLE void resetBoxes();
    Q_INVOKABLE void launchHelp();

signals:
    void themeSwitcherChanged();
    void settingsChanged();
    void priceChanged();
    void formulasChanged();
    void notice(const QString& message, const QString& kind, int milliseconds);

private:
    // Runs one action of the organiser's; what fails is told, and logged unless it was
    // the organiser's own file that was refused.
    void act(const char* where, const std::function<void()>& action);
    QString chooseImage(const QString& title);
    void writePartners();
    void writeFormulas(const std::vector<PriceFormula>& list);

    QPointer<ThemeSwitcher> m_themeSwitcher;
    bool m_loaded = false;
    QVariantMap m_switches;
    QString m_companyName;
    QColor m_themeColor;
    QColor m_drawnNumberColor;
    QString m_logoPath;
    QStringList m_partners;
    int m_autoDrawSeconds = prefs::kAutoDrawSecondsDefault;
    double m_price = 1.0;
    QString m_priceText;
    QString m_priceError;
    QString m_priceNote;
    QString m_formulaError;
    QString m_formulaNote;
};

} // namespace numora
