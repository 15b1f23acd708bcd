/*
 * Chooses the spoken line for the end of a transfer from the outcome's kind and, for success, from
 * the direction.
 */
#include "link/transfer_announcement.h"

#include "text/language_table.h"

namespace qx418 {

std::string TransferEndAnnouncement(Direction direction, const LinkOutcome& outcome,
                                    const LanguageTable& language) {
    switch (outcome.kind) {
    case LinkOutcome::Kind::Succeeded:
        // A read and a write each have their own success string in the language table.
        return language.LookupString(direction == Direction::Read ? "IDS_PROMPT_READSUCC"
                                                                  : "IDS_PROMPT_WRITESUCC");
    case LinkOutcome::Kind::Broken:
        return outcome.text;
    case LinkOutcome::Kind::NoRadio:
    case LinkOutcome::Kind::Cancelled:
        break;
    }
    return {};
}

} // namespace qx418
