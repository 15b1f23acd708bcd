/*
 * Keeps the verification switch in setting.ini, seeds a read-back, compares sent and read images
 * block by block, and builds each result's text in the active language.
 */
#include "link/write_verification.h"

#include "platform/profile.h"
#include "radio/image_diff.h"
#include "text/language_table.h"
#include "text/text_format.h"

namespace qx418::write_verification {

bool Enabled(const std::filesystem::path& settings) {
    // A missing key reads as the default 1, and any value other than 0 counts as on.
    return ReadProfileInt("setup", "verify", 1, settings) != 0;
}

bool SetEnabled(const std::filesystem::path& settings, bool on) {
    return WriteProfileString("setup", "verify", on ? "1" : "0", settings);
}

Image ReadBackSeed(std::span<const std::uint8_t, kLinkImageSize> written) {
    Image seed;
    for (std::size_t i = 0; i < seed.size(); ++i)
        seed[i] = static_cast<std::uint8_t>(~written[i]);
    return seed;
}

Result Compare(std::span<const std::uint8_t, kLinkImageSize> written,
               std::span<const std::uint8_t, kLinkImageSize> readBack) {
    MemoryImage sent;
    MemoryImage kept;
    sent.CopyIn(written);
    kept.CopyIn(readBack);
    // The first block that differs decides the result; no such block means Verified.
    if (const std::optional<int> block = FirstDifferentBlock(sent, kept))
        return {Result::Kind::Differs, *block};
    return {Result::Kind::Verified, 0};
}

std::string RunningText(const LanguageTable& language) {
    return language.LookupString("IDS_PROMPT_VERIFY");
}

std::string FailureText(const Result& result, const LanguageTable& language, TextSurface surface) {
    const bool dialog = surface == TextSurface::Dialog;
    // Every kind but Differs gets the read-failure text; command-line surfaces use the IDS_CLI_
    // strings.
    if (result.kind != Result::Kind::Differs)
        return language.LookupString(dialog ? "IDS_VERIFY_READFAIL" : "IDS_CLI_VERIFY_READFAIL");
    return FillPlaceholders(
        language.LookupString(dialog ? "IDS_VERIFY_DIFFERS" : "IDS_CLI_VERIFY_DIFFERS"),
        {BlockName(result.block)});
}

std::string FailureNote(const LanguageTable& language) {
    return language.LookupString("IDS_VERIFY_FAILED_NOTE");
}

std::string VerifiedText(int port, const LanguageTable& language) {
    // Port 3 fills the placeholder as COM3.
    return FillPlaceholders(language.LookupString("IDS_VERIFIED_ON"),
                            {"COM" + std::to_string(port)});
}

} // namespace qx418::write_verification
