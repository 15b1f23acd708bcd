// The safety net of the radio commands: a backup of every read, and the
// read-back after a write that shows what the radio really keeps.

#include "cli.h"
#include "link/write_verification.h"
#include "radio/backup_store.h"

#include <algorithm>
#include <ostream>

namespace qx418::cli {

// std::erase removes every copy of the flag wherever it stands, so a repeated flag counts once and
// leaves no trace in args.
bool TakeFlag(Arguments& args, std::string_view flag) {
    const auto removed = std::erase(args, std::string(flag));
    return removed > 0;
}

// "--verify" is accepted and thrown away; verification stays on unless "--no-verify" appears, and
// when both are given "--no-verify" wins.
bool TakeVerifyFlags(Arguments& args) {
    TakeFlag(args, "--verify");
    return !TakeFlag(args, "--no-verify");
}

// A stored backup names its file, a failed one is only a warning, and Off prints nothing.
void ReportBackup(Context& context, const BackupStore::Result& result) {
    switch (result.status) {
    case BackupStore::Result::Status::Stored:
        context.err << kProgramName << ": backup " << result.file.string() << '\n';
        break;
    case BackupStore::Result::Status::Failed:
        context.err << kProgramName
                    << ": warning: " << BackupStore::FailureText(result, context.language) << '\n';
        break;
    case BackupStore::Result::Status::Off:
        break;
    }
}

// Success only when a verification exists and its kind is Verified; a missing one fails with
// IDS_CLI_NOT_VERIFIED, and any other kind fails with its failure text.
int ReportVerification(Context& context, const SessionEnd& end) {
    namespace verify = write_verification;
    if (!end.verification)
        return context.Fail(context.language.LookupString("IDS_CLI_NOT_VERIFIED"));
    if (end.verification->kind != verify::Result::Kind::Verified)
        return context.Fail(
            verify::FailureText(*end.verification, context.language, TextSurface::CommandLine));
    context.out << verify::VerifiedText(end.port, context.language) << '\n';
    return kExitOk;
}

} // namespace qx418::cli
