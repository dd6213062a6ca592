#pragma once
// A path between Qt's text and the core: always through UTF-8 (core/path_text.h), never
// toStdString() into a path nor string() out of one, which on Windows go through the
// narrow code page and lose every letter it lacks ("C:\Users\Hélène").
#include "core/path_text.h"

#include <QString>

#include <filesystem>

namespace numora {

inline std::filesystem::path toPath(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return pathFromUtf8(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

inline QString pathText(const std::filesystem::path& path) { return QString::fromStdString(utf8FromPath(path)); }

} // namespace numora
