/*
 * Turns the end of a link session or calibration exchange into an outcome kind with a text and
 * caption from the language table, and builds the status texts shown while a transfer runs. EndOf
 * copies a session's atomics into a plain LinkEnd, which DescribeLinkEnd maps: Succeeded with
 * empty texts, Broken for read or write failures, NoRadio for port or identification failures,
 * Cancelled otherwise. The dialog surface picks the IDS_PROMPT_ or IDS_READ_ keys, other surfaces
 * the IDS_CLI_ ones.
 */
#include "link/link_outcome.h"

#include "link/link_session.h"
#include "link/port_access.h"
#include "text/language_table.h"
#include "text/text_format.h"

#include <algorithm>
#include <cstdio>

namespace qx418 {

namespace {

// Every failure shares the IDS_ERROR caption; only the text key differs.
LinkOutcome Failure(LinkOutcome::Kind kind, const char* key, const LanguageTable& language) {
    return {kind, language.LookupString(key), language.LookupString("IDS_ERROR")};
}

// The failure of a read: two passes that differed name the block.
LinkOutcome ReadFailure(const LinkEnd& end, const LanguageTable& language, bool dialog) {
    // A negative block means no two passes disagreed, so the plain read failure text is used.
    if (end.differingBlock < 0)
        return Failure(LinkOutcome::Kind::Broken,
                       dialog ? "IDS_PROMPT_READFAIL" : "IDS_CLI_READFAIL", language);
    LinkOutcome outcome = Failure(LinkOutcome::Kind::Broken,
                                  dialog ? "IDS_READ_DIFFERS" : "IDS_CLI_READ_DIFFERS", language);
    // The block name fills the text's placeholder, e.g. block 62 gives "62 (0x3E0)".
    outcome.text = FillPlaceholders(outcome.text, {BlockName(end.differingBlock)});
    return outcome;
}

} // namespace

std::string BlockName(int block) {
    char text[32];
    // Blocks are 16 bytes, so the address is block * 16: block 62 is 992, printed as 0x3E0.
    std::snprintf(text, sizeof text, "%d (0x%03X)", block, block * 16);
    return text;
}

// Each atomic is loaded on its own into the LinkEnd that DescribeLinkEnd takes.
LinkEnd EndOf(const LinkSession& session) {
    return {session.state.load(),
            {session.unopenedPort.load(), session.openError.load()},
            session.differingBlock.load()};
}

std::string PartlyWrittenText(const LanguageTable& language) {
    return language.LookupString("IDS_PARTLY_WRITTEN");
}

std::string PartlyWrittenNote(const LanguageTable& language) {
    return language.LookupString("IDS_PARTLY_WRITTEN_NOTE");
}

LinkOutcome DescribeLinkEnd(const LinkEnd& end, const LanguageTable& language,
                            TextSurface surface) {
    using Kind = LinkOutcome::Kind;
    const bool dialog = surface == TextSurface::Dialog;
    const OpenFailure& openFailure = end.openFailure;
    switch (end.state) {
    case LinkReadDone:
    case LinkWriteDone:
        return {Kind::Succeeded, {}, {}};
    case LinkReadFailed:
        return ReadFailure(end, language, dialog);
    case LinkWriteFailed:
        return Failure(Kind::Broken, dialog ? "IDS_PROMPT_WRITEFAIL" : "IDS_CLI_WRITEFAIL",
                       language);
    case LinkPortError: {
        LinkOutcome outcome = Failure(Kind::NoRadio, "IDS_ERROR_PORTCONN", language);
        // Port details are added only when a first port failed to open for a known reason; port 0
        // or PortOpenError::None adds nothing.
        if (openFailure.port > 0 && openFailure.error != PortOpenError::None) {
            outcome.text +=
                "\n\n" +
                OpenFailureText(DescribePort(openFailure.port, openFailure.error), language);
        }
        return outcome;
    }
    case LinkIdentError:
        return Failure(Kind::NoRadio, "IDS_ERROR_TYPE", language);
    // An idle end (the runner gave up) or a state still in progress yields Cancelled with empty
    // texts, so no message is shown.
    case LinkIdle:
    case LinkReadProgress:
    case LinkWriteProgress:
    case LinkSearchingPort:
        break;
    }
    return {Kind::Cancelled, {}, {}};
}

std::string LinkActivityText(const LinkSession& session, const LanguageTable& language) {
    // The port search outranks the checking pass and the transfer direction.
    if (session.state.load() == LinkSearchingPort) {
        return LinkSearchText(session.progress.load(), language);
    }
    if (session.checking.load()) {
        return LinkCheckingText(language);
    }
    return LinkRunningText(session.direction.load(), language);
}

std::string LinkCheckingText(const LanguageTable& language) {
    return language.LookupString("IDS_PROMPT_READCHECK");
}

std::string LinkSearchText(int port, const LanguageTable& language) {
    // One dot per port modulo 16: port 20 gives 4 dots, so the text changes as the search walks; a
    // negative port gives none.
    return language.LookupString("IDS_SEARCHCOMPORT") +
           std::string(static_cast<std::size_t>(std::max(port, 0) % 16), '.');
}

std::string LinkRunningText(Direction direction, const LanguageTable& language) {
    return language.LookupString(direction == Direction::Read ? "IDS_PROMPT_READ"
                                                              : "IDS_PROMPT_WRITE");
}

} // namespace qx418
