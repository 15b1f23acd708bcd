#include "link/link_outcome.h"

#include "text/language_table.h"

namespace qx418 {

namespace {

LinkOutcome Failure(LinkOutcome::Kind kind, const char* key, const LanguageTable& language) {
    return {kind, language.LookupString(key), language.LookupString("IDS_ERROR")};
}

} // namespace

LinkOutcome DescribeLinkEnd(const LinkSession& session, const LanguageTable& language) {
    using Kind = LinkOutcome::Kind;
    switch (session.state.load()) {
    case LinkReadDone:
    case LinkWriteDone:
        return {Kind::Succeeded, {}, {}};
    case LinkReadFailed:
        return Failure(Kind::Broken, "IDS_PROMPT_READFAIL", language);
    case LinkWriteFailed:
        return Failure(Kind::Broken, "IDS_PROMPT_WRITEFAIL", language);
    case LinkPortError:
        return Failure(Kind::NoRadio, "IDS_ERROR_PORTCONN", language);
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
        return language.LookupString("IDS_SEARCHCOMPORT") +
               std::string(static_cast<std::size_t>(session.progress.load() % 16), '.');
    }
    return LinkRunningText(session.direction.load(), language);
}

std::string LinkRunningText(Direction direction, const LanguageTable& language) {
    return language.LookupString(direction == Direction::Read ? "IDS_PROMPT_READ"
                                                              : "IDS_PROMPT_WRITE");
}

} // namespace qx418
