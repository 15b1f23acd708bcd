#pragma once

#include <QString>

class QAction;

namespace qx418 {

// A menu text from the language file is the item's name and, after a tab,
// the hint of its keys ("&New\tCtrl+N"). The name becomes the action's text
// and the hint its shortcut, which the menu shows right-aligned as before,
// so a screen reader reads the name alone and the keys as the item's key
// binding. The keys themselves stay with the frame's accelerator table: the
// shortcut acts only while the menu itself has the keyboard. A hint that
// names no keys stays part of the text.
void SetMenuItemText(QAction* action, const QString& text);

// What the item shows: its text and, after a tab, its keys.
QString MenuItemText(const QAction* action);

} // namespace qx418
