/*
 * Checks setting.ini before its values are used: a file that reads as UTF-16 or binary yields one
 * fatal fault and nothing more; otherwise each range entry whose text does not open with 8 hex
 * digits yields a non-fatal fault. Message texts come from the language table, or from the
 * built-in English when the language file has a warning of its own.
 */
#include "radio/settings_check.h"

#include "platform/text_file_check.h"
#include "radio/frequency_ranges.h"
#include "text/language_fault.h"
#include "text/language_table.h"
#include "text/text_format.h"

#include <algorithm>
#include <cctype>

namespace qx418 {

namespace {

constexpr std::size_t kCodeDigits = 8;
// Length limit passed to ReadBandCodeText for each entry, so it also bounds the text quoted in a
// message.
constexpr std::size_t kShownChars = 32;

// The band code is the first 8 characters of the value; what follows them
// (a comment, say) has never counted.
bool IsBandCode(const std::string& text) {
    // Example: "0A1B2C3D ; old" passes, while "0A1B2C3" (7 characters) and "0x1B2C3D" fail; the
    // cast to unsigned char keeps std::isxdigit defined for bytes above 127.
    return text.size() >= kCodeDigits &&
           std::all_of(text.begin(), text.begin() + kCodeDigits,
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// The texts in English, for when the language file itself cannot be read.
struct Message {
    const char* key;
    const char* english;
};
constexpr Message kUtf16{"IDS_SETTINGS_UTF16",
                         "The file %1 is saved as UTF-16 text, which the program cannot read: its "
                         "settings would be lost. Save it as UTF-8 (or ANSI) and start the program "
                         "again."};
constexpr Message kNotText{"IDS_SETTINGS_NOT_TEXT",
                           "The file %1 is not a text file, so the program cannot read its "
                           "settings. Install it again and start the program again."};
constexpr Message kBadRange{"IDS_SETTINGS_BAD_RANGE",
                            "The file %1 gives data%2=%3 in [FreqRange], which is not a frequency "
                            "range (8 hexadecimal digits). New files and range changes do not get "
                            "that range until it is corrected."};

} // namespace

std::vector<SettingsFault> CheckSettingsFile(const std::filesystem::path& settings,
                                             const LanguageTable& language) {
    // The translated text is used only when the language file gives no warning; otherwise the
    // English beside each key is filled in.
    const bool translated = !LanguageFileWarning(language.Path());
    const auto text = [&](const Message& message, std::initializer_list<std::string_view> values) {
        return FillPlaceholders(translated ? language.LookupString(message.key) : message.english,
                                values);
    };
    const std::string file = settings.string();
    // Either text fault returns at once: no range entry of such a file is read.
    switch (CheckTextFile(settings)) {
    case TextFault::Utf16:
        return {{true, text(kUtf16, {file})}};
    case TextFault::Binary:
        return {{true, text(kNotText, {file})}};
    default:
        break;
    }
    std::vector<SettingsFault> faults;
    for (int n = 0; n < kMaxRanges; ++n) {
        const auto code = ReadBandCodeText(n, kShownChars, settings);
        // An absent entry gives no fault, so an empty file passes with no ranges; a present one is
        // quoted with its index.
        if (code && !IsBandCode(*code))
            faults.push_back({false, text(kBadRange, {file, std::to_string(n), *code})});
    }
    return faults;
}

} // namespace qx418
