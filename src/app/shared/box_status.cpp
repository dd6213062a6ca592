/*
 * Gives the store's failures their log lines and dialogs, and backs BoxStatus: the error and
 * reason it keeps, the box file's path shown to the volunteer, and the repair that rebuilds an
 * unreadable box and then asks the screen to load again through repaired().
 */
#include "app/shared/box_status.h"

#include "app/shared/error_dialogs.h"
#include "app/shared/path_qstring.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/app_log.h"
#include "core/store_words.h"

#include <QDir>
#include <QFontDatabase>

namespace numora {
namespace {

// Copies by explicit length, since a string_view need not end in a null character.
QString word(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

void logStoreFailure(const char* code, const char* what, const std::exception& error) {
    AppLog::screenLog(QStringLiteral("[%1-%2] Erreur lors de %3 de la boîte %4 : %5")
                          .arg(word(kStoreCode), QString::fromUtf8(code), QString::fromUtf8(what), word(kStoreName),
                               QString::fromUtf8(error.what()))
                          .toStdString());
}

// In the log, code 002 marks a failure here, 001 an opening, 004 a repair and 005 damage set
// aside.
void closeScreenBoxes() {
    try {
        AppContext::instance().store().closeAll();
    } catch (const std::exception& error) {
        logStoreFailure("002", "la fermeture", error);
    }
}

void sayDamageSetAside(const std::string& box, const std::filesystem::path& copy) {
    const QString copyPath = QDir::toNativeSeparators(pathText(copy));
    AppLog::screenLog(QStringLiteral("[%1-005] Boîte %2 endommagée, ouverte avec ce qui se lisait encore ; "
                                     "fichier entier gardé dans %3")
                          .arg(word(kStoreCode), QString::fromStdString(box), copyPath)
                          .toStdString());
    // The dialog is only queued, so this returns before the volunteer sees it.
    showErrorDialog(damageSetAsideText(box, copyPath));
}

BoxStatus::BoxStatus(std::string_view boxName, QString contents, QObject* parent)
    : QObject(parent), m_name(boxName), m_contents(std::move(contents)) {}

// Joins the store's home, the box name and the box extension: home /x with box b gives
// /x/b.<extension>, then shown with the system's separators.
QString BoxStatus::filePath() const {
    const QString home = pathText(AppContext::instance().store().home());
    return QDir::toNativeSeparators(QDir(home).filePath(QString::fromStdString(m_name) + '.' + word(kBoxExtension)));
}

QString BoxStatus::errorFontFamily() { return QFontDatabase::systemFont(QFontDatabase::FixedFont).family(); }

void BoxStatus::setError(const QString& error, const QString& reason) {
    // Emits changed only when either text differs, so repeated successful openings do not redraw
    // the bound view.
    if (error == m_error && reason == m_reason) return;
    m_error = error;
    m_reason = reason;
    emit changed();
}

void BoxStatus::repair() {
    try {
        // m_repair is set only by open(), so a status whose box was never opened does nothing
        // here.
        if (!m_repair) return;
        const BoxRepairReport report = m_repair();
        const QString copy = pathText(report.copy.filename());
        AppLog::screenLog(QStringLiteral("[%1-004] Boîte %2 réparée : %3 enregistrement(s) récupéré(s), %4 laissé(s) "
                                         "dans la copie %5")
                              .arg(word(kStoreCode), QString::fromStdString(m_name))
                              .arg(report.recovered)
                              .arg(report.skipped)
                              .arg(copy)
                              .toStdString());
        // The reason is cleared too, through its default, which makes unreadable false again.
        setError({});
        emit repaired();
        // A repair that left records behind in the copy is reported as a warning rather than a
        // success.
        emit notice(report.skipped == 0
                        ? QStringLiteral("Réparation terminée : %1 enregistrement(s) récupéré(s). Copie de l'ancien "
                                         "fichier : %2")
                              .arg(report.recovered)
                              .arg(copy)
                        : QStringLiteral("Réparation terminée : %1 enregistrement(s) récupéré(s), %2 illisible(s) "
                                         "gardé(s) seulement dans la copie %3")
                              .arg(report.recovered)
                              .arg(report.skipped)
                              .arg(copy),
                    report.skipped == 0 ? QStringLiteral("success") : QStringLiteral("warning"));
    } catch (const std::exception& error) {
        // A failed repair leaves the error and reason as they were, so the error view stays up.
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("BoxStatus::repair"));
        emit notice(QStringLiteral("La réparation a échoué : %1").arg(failureText(error)),
                    QStringLiteral("error"));
    }
}

} // namespace numora
