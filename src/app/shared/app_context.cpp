/*
 * Holds the process-wide context as one instance that owns the box store, and fills each platform
 * service pointer from the service registry by its channel. A binding that throws is printed and
 * skipped, so start-up goes on without that service.
 */
#include "app/shared/app_context.h"

#include "core/box_store.h"
#include "platform/service_registry.h"

#include <cstdio>

namespace numora {

// Built on the first call and kept for the life of the process; the private constructor makes this
// the only way to reach it.
AppContext& AppContext::instance() {
    static AppContext context;
    return context;
}

AppContext::AppContext() : m_store(std::make_unique<BoxStore>()) {}

BoxStore& AppContext::store() { return *m_store; }

namespace {

// On failure the slot keeps whatever it held before, which is empty at start-up, so callers test
// the pointer before using it.
template <class Service>
void bindOne(const char* name, const QString& channel, std::shared_ptr<Service>& slot) {
    try {
        slot = ServiceRegistry::instance().get<Service>(channel);
    } catch (const std::exception& error) {
        std::printf("Le service %s n'a pas pu être relié (%s) : le programme peut ne pas fonctionner comme prévu.\n",
                    name, error.what());
        std::fflush(stdout);
    }
}

} // namespace

void AppContext::bindServices() {
    bindOne("file_selector", channel::kFileSelector, fileSelector);
    // Pictures are chosen through the same file chooser, with an image filter.
    bindOne("image_picker", channel::kFileSelector, imagePicker);
    bindOne("file_opener", channel::kFileOpener, fileOpener);
    bindOne("standard_directories", channel::kStandardDirectories, standardDirectories);
    bindOne("preferences", channel::kPreferences, preferences);
    bindOne("url_opener", channel::kUrlOpener, urlOpener);
    bindOne("audio_player", channel::kAudioPlayer, audioPlayer);
    bindOne("window_manager", channel::kWindowManager, windowManager);
}

} // namespace numora
