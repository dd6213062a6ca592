#pragma once
// The main of every screen's benchmark: the program's services and store started as the
// program starts them, on the offscreen platform unless another one is chosen.
#include "app/shared/app_context.h"
#include "app/shared/startup.h"
#include "platform/qt_services.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    numora::registerPlatformServices();
    numora::AppContext::instance().bindServices();
    numora::runStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
