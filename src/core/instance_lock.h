#pragma once
// Tells a second copy of the program, started on the same documents folder, that the
// first one holds the data. The boxes keep it out by themselves; this lets it say why.
#include <filesystem>

namespace numora {

// Takes the program's lock in the documents folder for the rest of the process.
// False when another running copy holds it. Taking it twice in one process is fine.
bool acquireInstanceLock(const std::filesystem::path& documentsDir);

} // namespace numora
