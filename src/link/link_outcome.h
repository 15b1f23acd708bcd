#pragma once

#include "link/link_session.h"

#include <string>

namespace qx418 {

class LanguageTable;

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

// The first port an exchange tried when it could not be opened (port 0 when
// it opened), and why.
struct OpenFailure {
    int port = 0;
    PortOpenError error = PortOpenError::None;
};

// The outcome of an exchange that ended in `state`: the state of a
// LinkSession whose worker has ended, or the end of a calibration exchange.
// When no radio answered and the first port could not even be opened, the
// text goes on to say which device that is and why it could not be opened.
LinkOutcome DescribeLinkEnd(LinkState state, const LanguageTable& language,
                            const OpenFailure& openFailure = {});
inline LinkOutcome DescribeLinkEnd(const LinkSession& session, const LanguageTable& language) {
    return DescribeLinkEnd(session.state.load(), language,
                           {session.unopenedPort.load(), session.openError.load()});
}

// What a transfer in this direction is doing ("Reading", "Writing"), without
// a percentage.
std::string LinkRunningText(Direction direction, const LanguageTable& language);

// The port search's text followed by (port mod 16) dots, so that the line
// moves as the search goes from port to port.
std::string LinkSearchText(int port, const LanguageTable& language);

// The line that says what a running transfer does: while the port search
// runs, the search text followed by (port mod 16) dots; otherwise its
// running text.
std::string LinkActivityText(const LinkSession& session, const LanguageTable& language);

} // namespace qx418
