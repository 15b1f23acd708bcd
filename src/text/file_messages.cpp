/*
 * Builds the sentence shown when a file cannot be opened or saved. A problem kind with a key of
 * its own takes its reason from the language file; any other kind uses the error's own
 * description. The reason is placed into the open or save pattern as %2, with the file name as %1,
 * so each language orders them as it likes.
 */
#include "text/file_messages.h"

#include "text/language_table.h"
#include "text/text_format.h"

namespace qx418 {

namespace {

const char* ReasonKey(FileProblem problem) {
    switch (problem) {
    case FileProblem::Missing:
        return "IDS_FILE_NOT_FOUND";
    case FileProblem::Denied:
        return "IDS_FILE_DENIED";
    case FileProblem::Folder:
        return "IDS_FILE_FOLDER";
    case FileProblem::NotAFile:
        return "IDS_FILE_NOT_A_FILE";
    case FileProblem::DanglingLink:
        return "IDS_FILE_DANGLING_LINK";
    case FileProblem::ReadOnly:
        return "IDS_FILE_READ_ONLY";
    case FileProblem::DiskFull:
        return "IDS_FILE_DISK_FULL";
    // These kinds have no key, so FileErrorText falls back to FileError::Describe.
    case FileProblem::None:
    case FileProblem::Other:
        break;
    }
    return nullptr;
}

} // namespace

std::string FileErrorText(const LanguageTable& language, FileAction action,
                          const std::filesystem::path& file, const FileError& error) {
    const char* key = ReasonKey(error.problem);
    // A problem with a key always reads in the active language, and reads "Not Found" when the
    // language file lacks that key.
    const std::string reason = key != nullptr ? language.LookupString(key) : error.Describe();
    return FillPlaceholders(language.LookupString(action == FileAction::Open
                                                      ? "IDS_FILE_OPEN_FAILED"
                                                      : "IDS_FILE_SAVE_FAILED"),
                            {file.string(), reason});
}

} // namespace qx418
