// The engine's texts and paths are bytes; the toolkit's are Unicode.
#pragma once

#include <QString>
#include <filesystem>
#include <string_view>

namespace vorlan {

// Takes the bytes as UTF-8 where they are valid as such, and otherwise as Latin-1. A control character
// other than a line end shows as a blank.
QString shown_text(std::string_view text);

QString from_path(const std::filesystem::path& path);
std::filesystem::path to_path(const QString& name);

}  // namespace vorlan
