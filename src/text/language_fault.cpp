/*
 * Turns CheckTextFile's verdict on a language file into one English warning, or nothing when the
 * file reads as text.
 */
#include "text/language_fault.h"

#include "platform/text_file_check.h"

namespace qx418 {

std::optional<std::string> LanguageFileWarning(const std::filesystem::path& file) {
    const char* reason = nullptr;
    // The menus read "Not Found" too: the language command goes by its key.
    const char* remedy = "Install it again, or choose another language (Ctrl+L).";
    // The switch covers every TextFault value, so reason is set before it is used.
    switch (CheckTextFile(file)) {
    case TextFault::None:
        return std::nullopt;
    case TextFault::Missing:
        reason = "is missing";
        break;
    case TextFault::Unreadable:
        reason = "cannot be read";
        break;
    case TextFault::Empty:
        reason = "is empty";
        break;
    case TextFault::Utf16:
        reason = "is saved as UTF-16 text, which the program does not read";
        // A UTF-16 file can simply be saved again as UTF-8, so it gets its own remedy instead of
        // the reinstall advice.
        remedy = "Save it as UTF-8, or choose another language (Ctrl+L).";
        break;
    case TextFault::Binary:
        reason = "is not a text file";
        break;
    }
    // Example: an empty english.lang gives "The language file english.lang is empty, so every text
    // of the program shows as "Not Found". Install it again, …".
    return "The language file " + file.string() + " " + reason +
           ", so every text of the program shows as \"Not Found\". " + remedy;
}

} // namespace qx418
