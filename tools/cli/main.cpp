// qx418-cli: the QX418 programmer on the command line. Each command is one
// row of kCommands and one function in a file of its own (declared in cli.h).

#include "cli.h"
#include "platform/console.h"
#include "standard_output.h"
#include "text_table.h"

#include <algorithm>
#include <exception>
#include <iostream>

namespace qx418::cli {
namespace {

// Each row gives the command word, its argument synopsis, its summary and the function that runs
// it; the diff row also sets lostOutputExit to kExitUsage. FindCommand takes the first row whose
// name matches, so a repeated name would hide the later row, and the row order is the order of the
// usage listing.
const Command kCommands[] = {
    {"new", "FILE [--band N] [--force]",
     "write a new program data file for frequency range N (default 2)", RunNew},
    {"dump", "FILE", "show the settings and channels of a program data file", RunDump},
    {"diff", "A.pgm B.pgm",
     "list what differs between two program data files (exit 0 equal, 1 different, 2 error)",
     RunDiff, kExitUsage},
    {"export", "FILE [OUT.csv] [--force]",
     "write the channels of a program data file as a CSV list (--force: replace OUT.csv)",
     RunExport},
    {"import", "IN.csv FILE [--partial]",
     "take a CSV channel list into a program data file (made new when missing)", RunImport},
    {"read", "FILE [--no-verify] [--port P]... [--log CSV]",
     "read the radio into a program data file, twice to check it unless --no-verify (each "
     "port P at once: %p in FILE)",
     RunRead},
    {"write", "FILE [--no-verify] [--force] [--port P]... [--station] [--log CSV]",
     "write a program data file to the radio and read it back unless --no-verify (each port P "
     "at once; --force: even an erased calibration block)",
     RunWrite},
    {"ports", "", "list the serial ports: device, USB adapter, and whether they can be opened",
     RunPorts},
    {"calib-read", "FILE [--no-verify]",
     "read the radio's calibration block into a program data file (twice unless --no-verify)",
     RunCalibRead},
    {"calib-write", "FILE [--force]",
     "write the calibration block of a program data file to the radio", RunCalibWrite},
};

// Each command becomes one two-column row of a TextTable, indented two spaces, so the summaries
// line up however long a command's synopsis is.
void PrintUsage(std::ostream& out) {
    out << "usage: " << kProgramName << " COMMAND ARGUMENTS\n\ncommands:\n";
    TextTable table;
    for (const Command& command : kCommands)
        table.AddRow({"  " + std::string(command.name) + " " + std::string(command.arguments),
                      std::string(command.summary)});
    table.Print(out);
    out << "\nsetting.ini and the language files are read from the folder named by the\n"
           "environment variable QX418_HOME, else from the program's folder when it\n"
           "holds setting.ini, else from ~/.config/qx418 ($XDG_CONFIG_HOME/qx418), which\n"
           "the first start fills from the installed data folder.\n";
}

// An exact, case-sensitive comparison of the whole word: "Dump" or "dum" finds nothing and gives
// nullptr.
const Command* FindCommand(std::string_view name) {
    for (const Command& command : kCommands) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

int Main(int argc, char** argv) {
    const Arguments words = CommandArguments(argc, argv);
    // With no command word the usage goes to the error stream, since nothing was asked for.
    if (words.empty()) {
        PrintUsage(std::cerr);
        return kExitUsage;
    }
    // The help words are checked before the table, so they need no row of their own, and a row
    // named "help" would never be reached.
    if (words[0] == "help" || words[0] == "--help" || words[0] == "-h") {
        PrintUsage(std::cout);
        // Help counts as done only when the usage reached standard output; otherwise the run ends
        // with kExitFailure.
        return StandardOutputDelivered(std::cerr) ? kExitOk : kExitFailure;
    }
    const Command* command = FindCommand(words[0]);
    if (command == nullptr) {
        std::cerr << kProgramName << ": unknown command \"" << words[0] << "\"\n";
        PrintUsage(std::cerr);
        return kExitUsage;
    }

    Context context(std::cout, std::cerr);
    context.command = command;
    // No command runs unless FindInstallation succeeds; when it fails the run ends with
    // kExitFailure.
    if (!FindInstallation(context))
        return kExitFailure;
    // The command word itself is dropped: the command sees only the words after it.
    const int code = command->run(context, Arguments(words.begin() + 1, words.end()));
    // A lost output outweighs what the command itself found (for diff,
    // "different" must not stand for "not shown").
    if (!StandardOutputDelivered(std::cerr))
        return std::max(code, command->lostOutputExit);
    return code;
}

} // namespace
} // namespace qx418::cli

// GuardStandardStreams is called before anything is printed. Any std::exception that escapes Main
// is reported as the program name followed by its message and gives kExitFailure; other thrown
// types are not caught here.
int main(int argc, char** argv) {
    qx418::cli::GuardStandardStreams();
    try {
        return qx418::cli::Main(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << qx418::cli::kProgramName << ": " << e.what() << '\n';
        return qx418::cli::kExitFailure;
    }
}
