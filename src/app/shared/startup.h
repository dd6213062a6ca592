#pragma once
// The start of the program, between the application object and the root: log file,
// uncaught-error handler, box store, migration, window. Never throws: any failure
// ends in the fallback start, which logs it, queues the start-up error dialog and
// lets the root start all the same.
namespace numora {

struct StartupOutcome {
    bool completed = false;          // false when the fallback start ran
    bool storeReady = false;         // the box store was initialised and its codecs registered
    bool otherCopyRunning = false;   // another copy holds the documents folder; this one must end
};

StartupOutcome runStartup();

} // namespace numora
