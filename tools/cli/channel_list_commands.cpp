/*
 * Implements the export and import commands that move channels between a program data file and a
 * CSV list. Export opens the program file, then prints the list or writes it atomically after
 * RefusedListFile has checked the target. Import reads the list with a size cap and opens the
 * target, or starts a new file when it is missing. It imports against the image's band limits from
 * setting.ini. It saves only when no line was refused, unless --partial is given.
 */
#include "cli.h"
#include "editor/edit_texts.h"
#include "platform/file_io.h"
#include "platform/utf8_path.h"
#include "radio/channel_csv.h"
#include "radio/frequency_ranges.h"
#include "text/file_messages.h"

#include <ostream>

namespace qx418::cli {

namespace {

namespace fs = std::filesystem;

// Channels are numbered 1 to kChannelCount inclusive; a channel counts when its rx value tests
// true.
int CountChannels(const MemoryImage& image) {
    int count = 0;
    for (int n = 1; n <= MemoryImage::kChannelCount; ++n)
        count += ReadChannelValues(image, n).rx ? 1 : 0;
    return count;
}

// Why the list may not go to `list`, or nothing. A program data file given
// as its own output would be replaced by the list, its settings and
// calibration lost; any other existing file is replaced only when asked.
std::optional<std::string> RefusedListFile(const fs::path& input, const fs::path& list,
                                           bool force) {
    // Errors go into ec and are not reported: a list whose existence cannot be checked is treated
    // as absent, and a failed equivalence check as a different file.
    std::error_code ec;
    if (!fs::exists(list, ec))
        return std::nullopt;
    // Checked before --force, so even a forced export never replaces the input, even when reached
    // through another path naming the same file.
    if (fs::equivalent(input, list, ec))
        return list.string() + " is the program data file being exported; the list must go to "
                               "another file";
    if (!force)
        return list.string() + " exists already; add --force to replace it";
    return std::nullopt;
}

} // namespace

int RunExport(Context& context, const Arguments& args) {
    // Copied so that TakeFlag can remove every --force wherever it stands, leaving only file
    // names.
    Arguments files = args;
    const bool force = TakeFlag(files, "--force");
    // One name prints the list to standard output; two names write a file. An empty name in either
    // place is a usage error.
    if (files.empty() || files.size() > 2 || files[0].empty() ||
        (files.size() == 2 && files[1].empty()))
        return context.Usage(files.empty() ? "a file name is missing"
                                           : "expected a program data file and a list file");
    const fs::path input = PathFromUtf8(files[0]);
    const fs::path output = files.size() == 2 ? PathFromUtf8(files[1]) : fs::path();
    // The list file is checked before the program file is opened, so a refused target costs no
    // read.
    if (files.size() == 2) {
        if (const auto refusal = RefusedListFile(input, output, force))
            return context.Fail(*refusal);
    }
    const std::optional<ProgramFile> program = OpenProgramFile(context, input);
    if (!program)
        return kExitFailure;
    const std::string csv = ExportChannelsCsv(program->image);
    if (files.size() == 1) {
        context.out << csv;
        return kExitOk;
    }
    if (const FileError error = WriteFileAtomically(output, csv))
        return context.Fail(FileErrorText(context.language, FileAction::Save, output, error));
    // The count is of channels with an rx value in the image, not of list lines.
    context.out << "wrote " << output.string() << ": " << CountChannels(program->image)
                << " channel(s)\n";
    return kExitOk;
}

int RunImport(Context& context, const Arguments& args) {
    std::vector<std::string> files;
    bool partial = false;
    // Only --partial is known. A lone "-" is kept as a file name, and any other argument starting
    // with a dash is refused.
    for (const std::string& arg : args) {
        if (arg == "--partial")
            partial = true;
        else if (arg.size() > 1 && arg.starts_with('-'))
            return context.Usage("unknown option " + arg);
        else
            files.push_back(arg);
    }
    if (files.size() != 2 || files[0].empty() || files[1].empty())
        return context.Usage("expected a list file and a program data file");
    const fs::path list = PathFromUtf8(files[0]);
    const fs::path target = PathFromUtf8(files[1]);

    std::string error;
    // The read is capped at kMaxChannelListBytes; on failure error receives the reason.
    const auto text = ReadSmallFile(list, kMaxChannelListBytes, &error);
    if (!text)
        return context.Fail("cannot read " + list.string() + ": " + error);

    std::optional<ProgramFile> program;
    std::error_code ec;
    // A missing target starts a new file as the new command makes one, so import can create a
    // program data file. A failed existence check (ec set) counts as missing.
    if (std::filesystem::exists(target, ec))
        program = OpenProgramFile(context, target);
    else
        program = NewProgramFile(context); // as `new` makes it
    if (!program)
        return kExitFailure;

    const CsvChannelList result = ImportChannelsCsv(
        *text, program->image, ComputeBandLimits(program->image, context.settingsPath));
    // An unrecognised list is reported by its first missing column.
    if (!result.recognised)
        return context.Fail(list.string() + " is not a channel list: it has no column " +
                            result.missingColumns.front());
    // Every refused line is reported before deciding whether to save, so the user sees all of them
    // either way.
    for (const CsvRefusal& refusal : result.refused)
        context.err << list.string() << ": " << RefusalText(context.language, refusal) << '\n';
    if (!result.refused.empty() && !partial)
        return context.Fail(std::to_string(result.refused.size()) +
                            " line(s) refused; nothing written (--partial writes the rest)");
    if (!SaveProgramFile(context, *program, target))
        return kExitFailure;
    context.out << "wrote " << target.string() << ": " << result.channels.size()
                << " channel(s) imported, " << result.refused.size() << " refused\n";
    // With --partial the accepted channels are saved, yet any refusal still gives kExitFailure so
    // that scripts learn lines were dropped.
    return result.refused.empty() ? kExitOk : kExitFailure;
}

} // namespace qx418::cli
