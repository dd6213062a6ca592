#pragma once
// On Windows the program is built for the window system (WIN32_EXECUTABLE) and has no
// console: what it prints would go nowhere. Its answers to "--version" and "--help" go to
// the console it was started from instead. Elsewhere, and when the output is already a
// file or a pipe, nothing changes.
namespace numora {

void printToParentConsole();

} // namespace numora
