#pragma once

#include "platform/file_io.h"

#include <filesystem>
#include <string>

namespace qx418 {

class LanguageTable;

enum class FileAction { Open, Save };

// One sentence for a file that could not be opened or saved, in the active
// language: "Cannot save /dev/null: it is a device, pipe or socket, not a
// file." Reasons without a text of their own use the system's words.
std::string FileErrorText(const LanguageTable& language, FileAction action,
                          const std::filesystem::path& file, const FileError& error);

} // namespace qx418
