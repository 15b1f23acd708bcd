/*
 * Lists the main toolbar's buttons as a constant table that MainToolbar hands out as a view.
 */
#include "res/toolbar_template.h"

#include "res/command_ids.h"

#include <array>

namespace qx418 {
namespace {

// Ten entries, three of them separators with an empty icon name, giving file, transfer, print and
// help groups.
constexpr std::array kToolbar{
    ToolbarButtonTemplate{ID_FILE_NEW, "document-new"},
    ToolbarButtonTemplate{ID_FILE_OPEN, "document-open"},
    ToolbarButtonTemplate{ID_FILE_SAVE, "document-save"},
    ToolbarButtonTemplate{0, ""},
    ToolbarButtonTemplate{ID_READ_DATA, "go-down"},
    ToolbarButtonTemplate{ID_WRITE_DATA, "go-up"},
    ToolbarButtonTemplate{0, ""},
    ToolbarButtonTemplate{ID_FILE_PRINT, "document-print"},
    ToolbarButtonTemplate{0, ""},
    ToolbarButtonTemplate{ID_HELP_HELP, "help-contents"},
};

} // namespace

std::span<const ToolbarButtonTemplate> MainToolbar() {
    return kToolbar;
}

} // namespace qx418
