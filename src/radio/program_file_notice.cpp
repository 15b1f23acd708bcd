/*
 * Maps the Fit of a load to the message box it calls for, filling the short and long warnings with
 * the file's path and its byte count.
 */
#include "radio/program_file_notice.h"

#include "platform/message_box.h"
#include "text/language_table.h"
#include "text/text_format.h"

namespace qx418 {

void AnnounceLoadedFile(const ProgramFile::Loaded& loaded, const std::filesystem::path& path,
                        const LanguageTable& language, MessageBoxService& messages,
                        const std::string& caption) {
    using Fit = ProgramFile::Fit;
    // Every Fit has its own case and there is no default, so a new enumerator has to be given its
    // case here.
    switch (loaded.fit) {
    case Fit::Foreign:
        messages.Show(language.LookupString("IDS_WARN_LOAD"), caption, MbButtons::Ok, MbIcon::Stop);
        break;
    case Fit::Short:
    case Fit::Long:
        messages.Show(
            FillPlaceholders(language.LookupString(loaded.fit == Fit::Short ? "IDS_FILE_INCOMPLETE"
                                                                            : "IDS_FILE_OVERSIZED"),
                             {path.string(), std::to_string(loaded.length)}),
            caption, MbButtons::Ok, MbIcon::Exclamation);
        break;
    case Fit::Complete:
    case Fit::Unreadable:
        break;
    }
}

} // namespace qx418
