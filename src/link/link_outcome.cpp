#include "link/link_outcome.h"

#include "link/port_access.h"
#include "text/language_table.h"

#include <algorithm>

namespace qx418 {

namespace {

LinkOutcome Failure(LinkOutcome::Kind kind, const char* key, const LanguageTable& language) {
    return {kind, language.LookupString(key), language.LookupString("IDS_ERROR")};
}

} // namespace

LinkOutcome DescribeLinkEnd(LinkState state, const LanguageTable& language,
                            const OpenFailure& openFailure) {
    using Kind = LinkOutcome::Kind;
    switch (state) {
    case LinkReadDone:
    case LinkWriteDone:
        return {Kind::Succeeded, {}, {}};
    case LinkReadFailed:
        return Failure(Kind::Broken, "IDS_PROMPT_READFAIL", language);
    case LinkWriteFailed:
        return Failure(Kind::Broken, "IDS_PROMPT_WRITEFAIL", language);
    case LinkPortError: {
        LinkOutcome outcome = Failure(Kind::NoRadio, "IDS_ERROR_PORTCONN", language);
        if (openFailure.port > 0 && openFailure.error != PortOpenError::None) {
            outcome.text +=
                "\n\n" +
                OpenFailureText(DescribePort(openFailure.port, openFailure.error), language);
        }
        return outcome;
    }
    case LinkIdentError:
        return Failure(Kind::NoRadio, "IDS_ERROR_TYPE", language);
    case LinkIdle:
    case LinkReadProgress:
    case LinkWriteProgress:
    case LinkSearchingPort:
        break;
    }
    return {Kind::Cancelled, {}, {}};
}

std::string LinkActivityText(const LinkSession& session, const LanguageTable& language) {
    if (session.state.load() == LinkSearchingPort) {
        return LinkSearchText(session.progress.load(), language);
    }
    return LinkRunningText(session.direction.load(), language);
}

std::string LinkSearchText(int port, const LanguageTable& language) {
    return language.LookupString("IDS_SEARCHCOMPORT") +
           std::string(static_cast<std::size_t>(std::max(port, 0) % 16), '.');
}

std::string LinkRunningText(Direction direction, const LanguageTable& language) {
    return language.LookupString(direction == Direction::Read ? "IDS_PROMPT_READ"
                                                              : "IDS_PROMPT_WRITE");
}

} // namespace qx418
