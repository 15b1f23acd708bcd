#pragma once

#include "link/direction.h"
#include "link/link_state.h"

#include <string>

namespace qx418 {

class LanguageTable;
class LinkSession;

// How the end of a transfer is told to the user, the same way in every
// program that runs one (the progress dialog, the command-line tool).
struct LinkOutcome {
    enum class Kind {
        Succeeded, // the whole image moved; nothing to say
        Broken,    // the transfer broke off mid-image; running it again may help
        NoRadio,   // no connection to the right radio was made
        Cancelled, // the worker ended without a result (the owner stopped it)
    };
    Kind kind = Kind::Cancelled;
    std::string text;    // what went wrong, in the active language; empty otherwise
    std::string caption; // the title of a message box showing `text`
};

// How a LinkSession whose worker has ended, ended.
LinkEnd EndOf(const LinkSession& session);

// Where a failure text is shown: a dialog has an OK button that tries again
// (and its texts say so); the command line has none.
enum class TextSurface { Dialog, CommandLine };

// The outcome of an exchange: a LinkSession whose worker has ended, or a
// calibration exchange. When no radio answered and the first port could not
// even be opened, the text goes on to say which device that is and why it
// could not be opened.
LinkOutcome DescribeLinkEnd(const LinkEnd& end, const LanguageTable& language,
                            TextSurface surface = TextSurface::Dialog);
inline LinkOutcome DescribeLinkEnd(const LinkSession& session, const LanguageTable& language,
                                   TextSurface surface = TextSurface::Dialog) {
    return DescribeLinkEnd(EndOf(session), language, surface);
}

// The message of a write that was stopped or failed after its first block,
// and the lasting note for the status bar of a window.
std::string PartlyWrittenText(const LanguageTable& language);
std::string PartlyWrittenNote(const LanguageTable& language);

// A block of the image for people: its number and address, "26 (0x1A0)".
std::string BlockName(int block);

// What a transfer in this direction is doing ("Reading", "Writing"), without
// a percentage.
std::string LinkRunningText(Direction direction, const LanguageTable& language);

// What the second pass of a checked read shows.
std::string LinkCheckingText(const LanguageTable& language);

// The port search's text followed by (port mod 16) dots, so that the line
// moves as the search goes from port to port.
std::string LinkSearchText(int port, const LanguageTable& language);

// The line that says what a running transfer does: while the port search
// runs, the search text followed by (port mod 16) dots; during the second
// pass of a checked read, the checking text; otherwise its running text.
std::string LinkActivityText(const LinkSession& session, const LanguageTable& language);

} // namespace qx418
