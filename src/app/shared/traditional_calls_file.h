#pragma once
// The association's traditional nicknames, in the documents directory as
// "annonces_traditionnelles.txt" (the form is in core/traditional_calls.h), and the
// table the program comes with, whose nicknames have recorded calls. Until the
// association saves its own, the program's table is used.
//
// The calls are recorded when the program is made, as the numbers' are: a nickname the
// association wrote itself has no recording, and its number is called as it always
// was. Read by the draw screen's voice and edited in the settings.
#include "core/traditional_calls.h"

#include <QString>

#include <optional>

namespace numora::traditional_calls {

// D + "/annonces_traditionnelles.txt".
QString associationFile();

// The table the program comes with.
const Nicknames& builtIn();

// The association's table when it has one, else the program's. Throws the file layer's
// FileSystemError when the file is there but cannot be read.
NicknameTable load();

// Writes the association's table whole, atomically. Throws FileSystemError.
void save(const Nicknames& nicknames);

// The recorded call of this nickname of the number, among the resources; none when the
// association wrote its own.
std::optional<QString> recording(int number, const std::string& nickname);

} // namespace numora::traditional_calls
