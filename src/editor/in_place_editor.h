#pragma once

#include <Qt>

class QWidget;

namespace qx418 {

// What the three in-place editors of the channel table share.

// Whether the editor losing the focus for this reason ends its edit. The
// editor's own popups do not end it: a context menu opening, or a combo's
// dropped list taking the keyboard (the focus then sits in a window whose
// parent is the editor); the user comes back to the same editor. Anything
// else does: another cell, another control, another window, so a command
// started from the keyboard (Save, Read) finds the typed value stored.
bool FocusLossEndsEdit(const QWidget* editor, Qt::FocusReason reason);

// Gives the focus to the owner window, or to the parent without one.
void HandFocusBack(QWidget* editor, QWidget* owner);

// Disables and hides an editor. When it holds the focus, the focus goes back
// to the owner first, so it does not wander to whatever control comes next.
void CloseEditorWidget(QWidget* editor, QWidget* owner);

} // namespace qx418
