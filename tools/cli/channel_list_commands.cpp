#include "cli.h"
#include "editor/edit_texts.h"
#include "platform/file_io.h"
#include "radio/channel_csv.h"
#include "radio/wavet_doc.h"
#include "text/file_messages.h"

#include <ostream>

namespace qx418::cli {

namespace {

int CountChannels(const MemoryImage& image) {
    int count = 0;
    for (int n = 1; n <= MemoryImage::kChannelCount; ++n)
        count += ReadChannelValues(image, n).rx ? 1 : 0;
    return count;
}

} // namespace

int RunExport(Context& context, const Arguments& args) {
    if (args.empty() || args.size() > 2 || args[0].empty() || (args.size() == 2 && args[1].empty()))
        return context.Usage(args.empty() ? "a file name is missing"
                                          : "expected a program data file and a list file");
    CommandDocument doc(context);
    if (!OpenDocument(context, doc, args[0]))
        return kExitFailure;
    const std::string csv = ExportChannelsCsv(doc.Image());
    if (args.size() == 1) {
        context.out << csv;
        return context.out ? kExitOk : kExitFailure;
    }
    if (const FileError error = WriteFileAtomically(args[1], csv))
        return context.Fail(FileErrorText(context.language, FileAction::Save, args[1], error));
    context.out << "wrote " << args[1] << ": " << CountChannels(doc.Image()) << " channel(s)\n";
    return kExitOk;
}

int RunImport(Context& context, const Arguments& args) {
    std::vector<std::string> files;
    bool partial = false;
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
    const std::filesystem::path list = files[0];
    const std::filesystem::path target = files[1];

    std::string error;
    const auto text = ReadSmallFile(list, kMaxChannelListBytes, &error);
    if (!text)
        return context.Fail("cannot read " + list.string() + ": " + error);

    CommandDocument doc(context);
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) {
        if (!OpenDocument(context, doc, target))
            return kExitFailure;
    } else {
        doc.OnNewDocument(); // as `new` makes it
    }

    const CsvChannelList result = ImportChannelsCsv(*text, doc.Image(), doc.GetBandLimits());
    if (!result.recognised)
        return context.Fail(list.string() + " is not a channel list: it has no column " +
                            result.missingColumns.front());
    for (const CsvRefusal& refusal : result.refused)
        context.err << list.string() << ": " << RefusalText(context.language, refusal) << '\n';
    if (!result.refused.empty() && !partial)
        return context.Fail(std::to_string(result.refused.size()) +
                            " line(s) refused; nothing written (--partial writes the rest)");
    if (!SaveDocument(context, doc, target))
        return kExitFailure;
    context.out << "wrote " << target.string() << ": " << result.channels.size()
                << " channel(s) imported, " << result.refused.size() << " refused\n";
    return result.refused.empty() ? kExitOk : kExitFailure;
}

} // namespace qx418::cli
