#pragma once
// Tells a second copy of the program, started on the same documents folder, that the
// first one holds the data, before it touches any box or old file.
#include <filesystem>

namespace numora {

// Takes the program's lock in the documents folder for the rest of the process.
// False when another running copy holds it. Taking it twice in one process is fine;
// taking it in another folder lets the first one go.
bool acquireInstanceLock(const std::filesystem::path& documentsDir);

} // namespace numora
