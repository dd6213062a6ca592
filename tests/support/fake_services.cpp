#include "support/fake_services.h"

#include "app/shared/app_context.h"
#include "platform/preferences_store.h"
#include "platform/qt_services.h"
#include "platform/service_registry.h"

namespace numora::testing {

TestServices installTestServices() {
    TestServices services;
    auto& registry = ServiceRegistry::instance();
    registry.clear();
    // The window manager is built on this same fixed display, so both see a 1920 by 1080 area.
    auto display = std::make_shared<FixedDisplay>();
    registry.add<AudioPlayer>(channel::kAudioPlayer, services.audio);
    registry.add<FileChooser>(channel::kFileSelector, services.chooser);
    registry.add<FileOpener>(channel::kFileOpener, services.fileOpener);
    registry.add<StandardDirectories>(channel::kStandardDirectories, std::make_shared<QtStandardDirectories>());
    registry.add<DisplayQuery>(channel::kDisplayQuery, display);
    registry.add<PreferencesStore>(channel::kPreferences,
                                   std::make_shared<PreferencesStore>(PreferencesStore::defaultFilePath()));
    registry.add<UrlOpener>(channel::kUrlOpener, services.urlOpener);
    registry.add<WindowManager>(channel::kWindowManager, std::make_shared<QtWindowManager>(display));
    // Called only once every channel is registered, so the binding finds them all.
    AppContext::instance().bindServices();
    return services;
}

} // namespace numora::testing
