// The desktop host: the application object, the platform services in their fixed
// order, the start-up, then the interface. No program logic lives here.
#include "app/shared/app_context.h"
#include "app/shared/command_line.h"
#include "app/shared/instance_beacon.h"
#include "app/shared/numora_application.h"
#include "app/shared/qml_module_import.h"
#include "app/shared/root_window.h"
#include "app/shared/startup.h"
#include "platform/qt_services.h"

#include <QQuickWindow>

#include <optional>

int main(int argc, char* argv[]) {
    // Before the application object: answering "--version" must need no display.
    if (const std::optional<int> answered = numora::answerCommandLine(argc, argv)) return *answered;
    numora::NumoraApplication application(argc, argv);
    numora::registerPlatformServices();
    numora::AppContext::instance().bindServices();
    const numora::StartupOutcome started = numora::runStartup();
    const QString documents = numora::AppContext::instance().documentsDir;
    if (started.otherCopyRunning) return numora::handOverToFirstCopy(documents);

    QQmlApplicationEngine engine;
    QQuickWindow* window = numora::loadRootWindow(engine);
    if (!window) return 1;
    if (auto manager = numora::AppContext::instance().windowManager) manager->prepare(window);
    numora::InstanceBeacon beacon;
    beacon.listen(documents);
    QObject::connect(&beacon, &numora::InstanceBeacon::showRequested, window, [window] { numora::bringToFront(window); });
    return application.exec();
}
