#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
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

// A path holds the system's own form of a name: bytes as above where that is
// char, UTF-16 where it is wchar_t (Windows), which QString holds as it is.
inline void ToNativeName(const QString& name, std::string& native) {
    native = FileNameToBytes(name);
}
inline void ToNativeName(const QString& name, std::wstring& native) {
    native = name.toStdWString();
}
inline QString FromNativeName(const std::string& native) {
    return FileNameFromBytes(native);
}
inline QString FromNativeName(const std::wstring& native) {
    return QString::fromStdWString(native);
}

inline std::filesystem::path ToPath(const QString& name) {
    std::filesystem::path::string_type native;
    ToNativeName(name, native);
    return std::filesystem::path(std::move(native));
}
inline QString FromPath(const std::filesystem::path& path) {
    return FromNativeName(path.native());
}

// The program's arguments after those QApplication took: byte for byte where
// names are bytes; where they are UTF-16, as the system passed them (argv
// would hold them in the ANSI code page, which cannot hold every name).
QStringList ProgramArguments(int argc, char* argv[]);

// The local file a dropped URL names, its bytes kept; empty for any other URL.
QString LocalFileOf(const QUrl& url);

} // namespace qx418
