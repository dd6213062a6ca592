/*
 * Backs the interface root. On construction it applies the first-launch defaults once and
 * remembers whether the welcome dialog is due. It also forwards each message added to the error
 * dialog queue as errorMessagesWaiting, so the interface can collect them with takeErrorMessages.
 */
#include "app/shared/loto_app.h"

#include "app/shared/app_context.h"
#include "app/shared/error_dialogs.h"
#include "app/shared/product_links.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/preference_keys.h"

namespace numora {

LotoApp::LotoApp(QObject* parent) : QObject(parent) {
    guarded("LotoApp", [&] { m_welcomePending = runFirstLaunchStep(); });
    connect(&ErrorDialogQueue::instance(), &ErrorDialogQueue::messageAdded, this, &LotoApp::errorMessagesWaiting);
}

QString LotoApp::contactAddress() const { return QString::fromUtf8(links::kContactAddress); }

bool LotoApp::runFirstLaunchStep() {
    auto prefs = AppContext::instance().preferences;
    if (!prefs) return false;
    // A missing value counts as true, so a fresh settings store gets the defaults. firstLaunch is
    // cleared before the other defaults are written.
    if (prefs->getBool(prefs::kFirstLaunch).value_or(true) == false) return false;
    prefs->setBool(prefs::kFirstLaunch, false);
    prefs->setBool(prefs::kSoundEffects, true);
    prefs->setBool(prefs::kNotifyWinners, false);
    prefs->setBool(prefs::kRandomButton, false);
    prefs->setBool(prefs::kCheckButton, true);
    prefs->setBool(prefs::kDarkTheme, false);
    prefs->setString(prefs::kColorTheme, QStringLiteral("ff2196f3"));
    prefs->setString(prefs::kPicturePath, QString());
    return true;
}

void LotoApp::welcomeShown() {
    // Calls after the first emit nothing.
    if (!m_welcomePending) return;
    m_welcomePending = false;
    emit welcomePendingChanged();
}

void LotoApp::closeWelcome() {
    guarded("LotoApp::closeWelcome", [] {
        // Without preferences, closing changes nothing.
        if (auto prefs = AppContext::instance().preferences) prefs->setBool(prefs::kFirstLaunch, false);
    });
}

QStringList LotoApp::takeErrorMessages() { return ErrorDialogQueue::instance().takeAll(); }

} // namespace numora
