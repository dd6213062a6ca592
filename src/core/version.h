#pragma once
// The program's version. It is stated once, in the project() line of the top
// CMakeLists.txt, which hands it to version.cpp alone: a new version recompiles one file,
// and the program, its log, its "A propos", its PDF and the package all say the same.
namespace numora {

extern const char kProgramVersion[];

} // namespace numora
