// qx418-cli diff: what differs between two program data files, field by
// field, in the texts of the main window. The exit code says it for
// scripts: 0 equal images, 1 different, 2 when a file cannot be compared.

#include "cli.h"
#include "editor/difference_text.h"
#include "platform/utf8_path.h"

#include <ostream>

namespace qx418::cli {

int RunDiff(Context& context, const Arguments& args) {
    if (args.size() != 2 || args[0].empty() || args[1].empty())
        return context.Usage("expected two file names");
    const std::filesystem::path firstFile = PathFromUtf8(args[0]);
    const std::filesystem::path secondFile = PathFromUtf8(args[1]);
    const std::optional<ProgramFile> first = OpenProgramFile(context, firstFile);
    const std::optional<ProgramFile> second =
        first ? OpenProgramFile(context, secondFile) : std::nullopt;
    if (!first || !second)
        return kExitUsage;

    const DifferenceText text(context.language, context.settingsPath);
    std::vector<DifferenceLine> lines = text.Compare(first->image, second->image);
    // Two files of one image still differ when one carries bytes past the
    // image (or lacks some of it); those bytes are not part of any field.
    std::error_code ec;
    const std::uintmax_t firstSize = std::filesystem::file_size(firstFile, ec);
    const std::uintmax_t secondSize = ec ? 0 : std::filesystem::file_size(secondFile, ec);
    if (!ec && firstSize != secondSize)
        lines.push_back({context.language.LookupString("IDS_DIFF_FILE_LENGTH"),
                         std::to_string(firstSize), std::to_string(secondSize)});
    if (lines.empty()) {
        context.out << context.language.LookupString("IDS_DIFF_NONE") << '\n';
        return kExitOk;
    }
    for (const DifferenceLine& line : lines)
        context.out << line.Text() << '\n';
    return kExitFailure;
}

} // namespace qx418::cli
