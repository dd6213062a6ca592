#pragma once
// Gives the box files of earlier versions their current names, once per start,
// before any box is opened. Idempotent: once the new file exists, nothing moves.
#include <filesystem>
#include <optional>
#include <string>

namespace numora {

// Returns the text of the error dialog to show when the migration broke off,
// or nothing when it ran to its end (a failed rename alone does not break it off).
std::optional<std::string> handleMigration(const std::filesystem::path& documentsDir);

} // namespace numora
