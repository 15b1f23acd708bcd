#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qx418 {

// A file name held as UTF-8 text (a word of the command line, a name put
// together as text), as a path. A path made from plain bytes would read them
// in Windows' ANSI code page, which cannot hold every name (a Chinese one on
// a Western system, an accented one on a Chinese system); `string()` gives
// the name back as UTF-8 on every system.
inline std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace qx418
