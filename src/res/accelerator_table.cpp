/*
 * Holds the main window's key bindings as one fixed table and hands it out read-only; paste, cut,
 * undo and redo each have two bindings.
 */
#include "res/accelerator_table.h"

#include "res/command_ids.h"

#include <array>

namespace qx418 {
namespace {

// Each entry maps one key string to one command id, so a command may appear twice, as
// ID_EDIT_PASTE does for Ctrl+V and Shift+Ins, while a key string should appear only once.
constexpr std::array kAccelerators{
    AcceleratorTemplate{"Ctrl+C", ID_SETTING_PORT},
    AcceleratorTemplate{"Ctrl+L", ID_SETTING_LANGUAGE},
    AcceleratorTemplate{"Ctrl+N", ID_FILE_NEW},
    AcceleratorTemplate{"Ctrl+O", ID_FILE_OPEN},
    AcceleratorTemplate{"Ctrl+P", ID_FILE_PRINT},
    AcceleratorTemplate{"Ctrl+R", ID_READ_DATA},
    AcceleratorTemplate{"Ctrl+S", ID_FILE_SAVE},
    AcceleratorTemplate{"Ctrl+T", ID_TEST_MODE},
    AcceleratorTemplate{"Ctrl+W", ID_WRITE_DATA},
    AcceleratorTemplate{"Ctrl+V", ID_EDIT_PASTE},
    AcceleratorTemplate{"Shift+Ins", ID_EDIT_PASTE},
    AcceleratorTemplate{"Ctrl+Ins", ID_EDIT_COPY},
    AcceleratorTemplate{"Ctrl+X", ID_EDIT_CUT},
    AcceleratorTemplate{"Shift+Del", ID_EDIT_CUT},
    AcceleratorTemplate{"Ctrl+Z", ID_EDIT_UNDO},
    AcceleratorTemplate{"Alt+Backspace", ID_EDIT_UNDO},
    AcceleratorTemplate{"Ctrl+Y", ID_EDIT_REDO},
    AcceleratorTemplate{"Ctrl+Shift+Z", ID_EDIT_REDO},
    AcceleratorTemplate{"Ctrl+A", ID_EDIT_SELECT_ALL},
    AcceleratorTemplate{"Del", ID_EDIT_DELETE},
    AcceleratorTemplate{"F6", ID_NEXT_PANE},
    AcceleratorTemplate{"Shift+F6", ID_PREV_PANE},
};

} // namespace

// The span views an array with static storage duration, so callers may keep it for the whole run
// of the program.
std::span<const AcceleratorTemplate> MainAccelerators() {
    return kAccelerators;
}

} // namespace qx418
