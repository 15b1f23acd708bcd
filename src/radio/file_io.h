#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace qx418 {

// Small POSIX file helpers that report failures as text instead of throwing.

// Reads at most `maxBytes` from the start of `path` into `out` (a shorter
// file gives fewer bytes). False with the system's reason in `error` when the
// file cannot be opened or read.
bool ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes,
                    std::vector<std::uint8_t>& out, std::string& error);

// Replaces `path` with `data` so that readers see either the old or the new
// file, never a part: the data go to a temporary file in the same folder,
// which is flushed to disk and renamed over the target. A symbolic link is
// followed, so the file it points to is replaced and the link stays. An
// existing file keeps its permissions. False with the reason in `error`;
// the target is then untouched and no temporary file is left behind.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                         std::string& error);

} // namespace qx418
