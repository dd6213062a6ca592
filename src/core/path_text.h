#pragma once
// Paths cross into and out of the core as UTF-8 text, on every system. On Windows a
// path is wide characters and its narrow form is the machine's code page, which has no
// room for most names (a folder "C:\Users\Hélène" breaks): std::filesystem::path is
// never made from a plain std::string nor read back with string().
#include <filesystem>
#include <string>
#include <string_view>

namespace numora {

std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8FromPath(const std::filesystem::path& path);

} // namespace numora
