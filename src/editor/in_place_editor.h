#pragma once

#include <Qt>

class QWidget;

namespace qx418 {

// What the three in-place editors of the channel table share.

// Whether losing the focus for this reason ends an in-place edit. A popup
// (the edit's own context menu, a combo's dropped list) does not: the user
// comes back to the same editor. Anything else does, another window taking
// over included, so a command started from the keyboard (Save, Read) finds
// the typed value already stored.
bool FocusLossEndsEdit(Qt::FocusReason reason);

// Gives the focus to the owner window, or to the parent without one.
void HandFocusBack(QWidget* editor, QWidget* owner);

// Disables and hides an editor. When it holds the focus, the focus goes back
// to the owner first, so it does not wander to whatever control comes next.
void CloseEditorWidget(QWidget* editor, QWidget* owner);

} // namespace qx418
