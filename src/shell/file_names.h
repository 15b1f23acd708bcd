#pragma once

#include <QString>
#include <filesystem>
#include <string_view>

class QUrl;

namespace qx418 {

// File names on Linux are bytes, and not every name is valid UTF-8 (a file
// copied from an old Chinese system may carry GB18030 bytes). Qt's own
// conversions would turn such bytes into U+FFFD and the file could no longer
// be found. These keep every byte: a byte that is not part of valid UTF-8
// travels in the QString as a lone surrogate U+DC80..U+DCFF and turns back
// into the same byte, so a name from the command line or a drop opens, saves
// and enters the recent-file list under its own bytes.
QString FileNameFromBytes(std::string_view bytes);
std::string FileNameToBytes(const QString& name);

inline std::filesystem::path ToPath(const QString& name) {
    return std::filesystem::path(FileNameToBytes(name));
}
inline QString FromPath(const std::filesystem::path& path) {
    return FileNameFromBytes(path.native());
}

// The local file a dropped URL names, its bytes kept; empty for any other URL.
QString LocalFileOf(const QUrl& url);

} // namespace qx418
