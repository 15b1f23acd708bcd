#pragma once

namespace qx418 {

// Keeps what is typed into a password field off the accessibility bus. The
// toolkit reports every text change of an edit with the text itself, even
// for a field that shows bullets; these reports are passed on with the
// bullets instead, so a screen reader hears that a character was typed or
// removed but never which one. Installed once, before the first window.
void InstallSecretTextFilter();

} // namespace qx418
