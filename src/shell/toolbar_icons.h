#pragma once

#include <QIcon>

namespace qx418 {

// The toolbar button image of a command: the desktop theme's icon of that
// name for the standard file, print and help commands where the theme has
// one, otherwise (and always for the radio commands) a drawn picture.
QIcon ToolBarIcon(int commandId, const char* themeName);

// The program's own icon: a hand-held radio.
QIcon ApplicationIcon();

} // namespace qx418
