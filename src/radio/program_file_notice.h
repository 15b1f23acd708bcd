#pragma once

#include "radio/program_file.h"

#include <filesystem>
#include <string>

namespace qx418 {

class LanguageTable;
class MessageBoxService;

// Tells the user what a load of a program data file found: the wrong-file
// message (IDS_WARN_LOAD) for a foreign file, and a warning for a file cut
// short (IDS_FILE_INCOMPLETE) or one carrying bytes past the image
// (IDS_FILE_OVERSIZED), so a damaged file never passes for a good one.
// Nothing for a complete file, nor for one that could not be read: its file
// error is the caller's to tell.
void AnnounceLoadedFile(const ProgramFile::Loaded& loaded, const std::filesystem::path& path,
                        const LanguageTable& language, MessageBoxService& messages,
                        const std::string& caption);

} // namespace qx418
