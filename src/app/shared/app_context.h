#pragma once
// What the whole process shares: the documents directory, the bound platform services
// and the box store. Set up once by start-up; screens take what they need from here.
#include "core/random_draw.h"
#include "platform/preferences_store.h"
#include "platform/services.h"

#include <QString>

#include <functional>
#include <memory>

namespace numora {

class BoxStore;

class AppContext {
public:
    static AppContext& instance();

    // Binds the program's half of the platform services, in its fixed order. A service
    // that does not bind is reported on the standard output and left empty.
    void bindServices();

    QString documentsDir;  // without a trailing separator; empty until start-up found it
    std::shared_ptr<FileChooser> fileSelector;
    std::shared_ptr<FileChooser> imagePicker;
    std::shared_ptr<FileOpener> fileOpener;
    std::shared_ptr<StandardDirectories> standardDirectories;
    std::shared_ptr<PreferencesStore> preferences;
    std::shared_ptr<UrlOpener> urlOpener;
    std::shared_ptr<AudioPlayer> audioPlayer;
    std::shared_ptr<WindowManager> windowManager;
    // Where what the program draws by chance comes from (the cards' numbers, the random
    // and automatic draws, the lot among tied winners): a source seeded from the system,
    // which a test replaces with a seeded one to know what it will answer.
    std::function<DrawFn()> randomSource = [] { return makeDefaultDraw(); };

    BoxStore& store();

private:
    AppContext();
    std::unique_ptr<BoxStore> m_store;
};

} // namespace numora
