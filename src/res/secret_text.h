#pragma once

#include <QAccessible>

namespace qx418 {

// Keeps what is typed into a password field off the accessibility bus. The
// toolkit reports every text change of an edit with the text itself, even
// for a field that shows bullets; these reports are passed on with the
// bullets instead, so a screen reader hears that a character was typed or
// removed but never which one. Installed once, before the first window.
void InstallSecretTextFilter();

// One event through that filter: passed to `next` as it is, or, for a
// password field's text, with bullets in place of the characters.
void PassWithoutSecrets(QAccessibleEvent* event, QAccessible::UpdateHandler next);

} // namespace qx418
