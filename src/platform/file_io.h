#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qx418 {

// The whole content of a file, or nothing when it cannot be read (missing,
// a directory, no permission).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// The content of a file that is expected to be small (a text a user picked):
// only a regular file of at most `maxBytes` is read, so a device or a huge
// file picked by mistake cannot stall the program. On failure `error` says
// why in plain words.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                         std::string* error);

// Replaces the file with the given content so that readers see either the old
// or the new content, never a part: the data goes to a temporary file in the
// same folder, which is then renamed over the target. A symbolic link is
// followed, so the file it points at is replaced. An existing file keeps its
// permissions; a file that exists but may not be written, or is marked
// read-only, is left alone. On failure no temporary file is left behind and
// `error` (when given) says "cannot write <file>: <the system's reason>".
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view data,
                         std::string* error = nullptr);

// Creates a new file with the given content, complete or not at all, and
// never replaces anything: when `file` exists (or appears while the data is
// written) the call fails with "File exists" and the existing file stays as
// it was.
bool WriteNewFileAtomically(const std::filesystem::path& file, std::string_view data,
                            std::string* error = nullptr);

} // namespace qx418
