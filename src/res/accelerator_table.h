#pragma once

#include <span>

namespace qx418 {

// The main window's accelerator table (resource IDR_MAINFRAME). `keys` is
// written the portable way QKeySequence::fromString reads it ("Ctrl+R",
// "Shift+Insert"). Ctrl+C opens the port dialog, not copy: copy is
// Ctrl+Insert. The pane keys send commands nothing handles.
struct AcceleratorTemplate {
    const char* keys;
    int command;
};

std::span<const AcceleratorTemplate> MainAccelerators();

} // namespace qx418
