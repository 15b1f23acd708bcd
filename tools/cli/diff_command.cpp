// qx418-cli diff: what differs between two program data files, field by
// field, in the texts of the main window. The exit code says it for
// scripts: 0 equal images, 1 different, 2 when a file cannot be compared.

#include "cli.h"
#include "editor/difference_text.h"
#include "radio/wavet_doc.h"

#include <ostream>

namespace qx418::cli {

int RunDiff(Context& context, const Arguments& args) {
    if (args.size() != 2 || args[0].empty() || args[1].empty())
        return context.Usage("expected two file names");
    CommandDocument first(context);
    CommandDocument second(context);
    if (!OpenDocument(context, first, args[0]) || !OpenDocument(context, second, args[1]))
        return kExitUsage;

    const DifferenceText text(context.language, context.settingsPath);
    const std::vector<DifferenceLine> lines = text.Compare(first.Image(), second.Image());
    if (lines.empty()) {
        context.out << context.language.LookupString("IDS_DIFF_NONE") << '\n';
        return kExitOk;
    }
    for (const DifferenceLine& line : lines)
        context.out << line.Text() << '\n';
    return kExitFailure;
}

} // namespace qx418::cli
