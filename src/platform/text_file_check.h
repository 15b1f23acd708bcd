#pragma once

#include <filesystem>

namespace qx418 {

// What keeps a settings or language file from being read as the INI text it
// should be. A file saved by an editor as UTF-16 has a zero byte in every
// other place and reads as nothing at all; a binary file (a wrong file copied
// under the name) reads as nonsense.
enum class TextFault {
    None,
    Missing,    // no such file
    Unreadable, // not a regular file, or it may not be read
    Empty,      // not a single byte
    Utf16,      // UTF-16 text (with or without its byte-order mark)
    Binary,     // control bytes no text file holds
};

// Looks at the start of `file` (at most 64 KiB).
TextFault CheckTextFile(const std::filesystem::path& file);

} // namespace qx418
