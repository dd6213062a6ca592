/*
 * Reads and writes the association's nickname table in the documents directory. It falls back to
 * the table built into the resources when no documents directory is set or the file is absent. The
 * built-in table is parsed once and kept for the process. A nickname has a recording only when it
 * matches the built-in one for its number exactly.
 */
#include "app/shared/traditional_calls_file.h"

#include "app/shared/app_context.h"
#include "app/loto/spoken_call_files.h"
#include "core/file_io.h"

#include <QDir>
#include <QFile>

#include <filesystem>

namespace numora::traditional_calls {
namespace {

// Size cap passed to readWholeFile for the association's file.
constexpr std::size_t kLargestFile = 64 * 1024;

} // namespace

QString associationFile() {
    return QDir(AppContext::instance().documentsDir).filePath(QStringLiteral("annonces_traditionnelles.txt"));
}

const Nicknames& builtIn() {
    // Parsed on the first call only; a resource that cannot be opened yields an empty table, which
    // is then kept for the rest of the run.
    static const Nicknames table = [] {
        QFile file(spoken_calls::resource(spoken_calls::nicknameTable()));
        return file.open(QIODevice::ReadOnly) ? parseNicknames(file.readAll().toStdString()).nicknames : Nicknames();
    }();
    return table;
}

NicknameTable load() {
    const std::filesystem::path path = associationFile().toStdString();
    // An empty documents directory counts as having no association file, so the built-in table is
    // returned with the second member left empty.
    if (AppContext::instance().documentsDir.isEmpty() || !std::filesystem::exists(path)) return {builtIn(), {}};
    return parseNicknames(readWholeFile(path, kLargestFile));
}

void save(const Nicknames& nicknames) {
    replaceFileAtomically(associationFile().toStdString(), formatNicknames(nicknames));
}

std::optional<QString> recording(int number, const std::string& nickname) {
    // Numbers outside 1 to 90 are refused before indexing, and the nickname is compared with the
    // built-in one at index `number`, so a nickname the association changed by even one character
    // gets no recording.
    if (number < 1 || number > 90 || nickname.empty() || builtIn()[size_t(number)] != nickname) return std::nullopt;
    return spoken_calls::nicknameFile(number);
}

} // namespace numora::traditional_calls
