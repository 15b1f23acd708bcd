#pragma once

#include "link/direction.h"
#include "link/link_outcome.h"

#include <string>

namespace qx418 {

class LanguageTable;

// What a screen reader is told when a whole-image transfer ends: that the
// read or write is done (the dialog closes without a word otherwise), or
// the failure line the dialog now shows. An end that a message box reports,
// or a cancelled one, is told nothing more (empty).
std::string TransferEndAnnouncement(Direction direction, const LinkOutcome& outcome,
                                    const LanguageTable& language);

} // namespace qx418
