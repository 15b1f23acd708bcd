#pragma once

#include <span>

namespace qx418 {

// The main window's toolbar (resource IDR_MAINFRAME), left to right. A
// command of 0 is a separator. `icon` names the freedesktop theme icon that
// shows the command; the window falls back to its style's icons.
struct ToolbarButtonTemplate {
    int command;
    const char* icon;
};

std::span<const ToolbarButtonTemplate> MainToolbar();

} // namespace qx418
