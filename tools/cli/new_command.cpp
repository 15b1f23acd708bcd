/*
 * Makes a new program data file from the command line: one file name, an optional frequency range
 * from --band N or --band=N, and --force to replace an existing file. A range given on the command
 * line must exist in setting.ini; an existing file is refused without --force, and the output path
 * must pass CheckOutputFile. Only then is the file built from the chosen range, or from
 * CWavetDoc::kNewDocumentRange when none was given, saved, and its band described on standard
 * output.
 */
#include "cli.h"
#include "platform/utf8_path.h"
#include "radio/frequency_ranges.h"
#include "radio/wavet_doc.h"

#include <charconv>
#include <ostream>

namespace qx418::cli {

namespace {

// A range number 0..15 written in decimal digits only.
std::optional<int> ParseRange(std::string_view text) {
    int value = -1;
    // from_chars accepts an optional minus sign but no plus: "-1" parses but fails the value < 0
    // test, "3x" fails the end test, and empty text is an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value >= kMaxRanges)
        return std::nullopt;
    return value;
}

} // namespace

int RunNew(Context& context, const Arguments& args) {
    std::optional<std::filesystem::path> file;
    std::optional<int> band;
    bool force = false;
    bool options = true;
    // "--" ends option parsing, so a later word such as "-x" is taken as the file name.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options && (arg == "--band" || arg.starts_with("--band="))) {
            std::string_view value;
            if (arg == "--band") {
                // The next word is always taken as the value, even one that begins with "--", so
                // "--band --force" rejects "--force" as a range.
                if (++i == args.size())
                    return context.Usage("--band needs a range number");
                value = args[i];
            } else {
                // Skips the seven characters of "--band="; "--band=" alone leaves empty text,
                // which ParseRange rejects.
                value = std::string_view(arg).substr(7);
            }
            band = ParseRange(value);
            if (!band)
                return context.Usage("the range number must be 0 to " +
                                     std::to_string(kMaxRanges - 1) + ", not \"" +
                                     std::string(value) + "\"");
        } else if (options && arg == "--force") {
            force = true;
        } else if (options && arg == "--") {
            options = false;
        } else if (options && arg.size() > 1 && arg.starts_with('-')) {
            return context.Usage("unknown option " + arg);
        } else if (file || arg.empty()) {
            return context.Usage("expected exactly one file name");
        } else {
            file = PathFromUtf8(arg);
        }
    }
    if (!file)
        return context.Usage("a file name is missing");
    constexpr std::size_t kBandCodeBuffer = 32;
    // Only a range given with --band is looked up; the default range is not checked.
    if (band && !ReadBandCodeText(*band, kBandCodeBuffer, context.settingsPath))
        return context.Fail("setting.ini has no frequency range " + std::to_string(*band) +
                            " (no key data" + std::to_string(*band) + " in [FreqRange])");
    std::error_code ec;
    // exists with an error_code returns false when it cannot tell, so such a path is treated as
    // free.
    if (!force && std::filesystem::exists(*file, ec))
        return context.Fail(file->string() + " exists already; add --force to replace it");

    if (!CheckOutputFile(context, *file))
        return kExitFailure;

    const ProgramFile made = NewProgramFile(context, band.value_or(CWavetDoc::kNewDocumentRange));
    if (!SaveProgramFile(context, made, *file))
        return kExitFailure;
    context.out << "wrote " << file->string() << ": " << DescribeBand(context, made.image) << '\n';
    return kExitOk;
}

} // namespace qx418::cli
