#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace qx418 {

// INI ("private profile") files as the radio's settings and language files use
// them. Section and key names match without regard to case, blanks around keys
// and values are trimmed and a value in matching quotes loses them. Every call
// reads the file afresh: the user may edit it while the program runs.

// The value of [section] key, or `def` when the key is missing. A present key
// with an empty value gives the empty text. The result holds at most
// bufferSize - 1 characters (nothing at all for a buffer of 0).
std::string ReadProfileString(const std::string& section, const std::string& key,
                              const std::string& def, std::size_t bufferSize,
                              const std::filesystem::path& file);

// The leading number of [section] key (optional sign, "0x" for hexadecimal),
// or `def` when the key is missing or empty.
int ReadProfileInt(const std::string& section, const std::string& key, int def,
                   const std::filesystem::path& file);

// Sets [section] key = value. Only that key's line changes (or the key is
// added to its section, or the section is added at the end); every other line
// stays as it was. The file is replaced atomically. Returns false when the
// file cannot be written.
bool WriteProfileString(const std::string& section, const std::string& key,
                        const std::string& value, const std::filesystem::path& file);

} // namespace qx418
