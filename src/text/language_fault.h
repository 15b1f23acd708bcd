#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qx418 {

// The warning for a language file that cannot give the program its texts
// (missing, unreadable, empty, UTF-16 or binary), naming the file and what
// is wrong with it; nothing when the file reads as text. In plain English:
// the broken file cannot say it in its own language.
std::optional<std::string> LanguageFileWarning(const std::filesystem::path& file);

} // namespace qx418
