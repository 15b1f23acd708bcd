#pragma once

#include <cstdint>
#include <span>

namespace qx418 {

// The program's dialogs are described as data, the way a resource compiler
// would hold them: each template has an id, a caption, a rectangle in dialog
// units and a list of numbered controls. One builder turns a template into
// widgets (res/dialog_builder.h), and the language file replaces the Chinese
// template texts by id.

// A rectangle in dialog units: a horizontal unit is a quarter of the dialog
// font's average character width, a vertical unit an eighth of its height.
struct DlgRect {
    int x;
    int y;
    int cx;
    int cy;
};

enum class ControlKind {
    GroupBox,
    Static,        // a line of text
    Icon,          // the application icon
    Edit,          // single-line edit
    PushButton,    // plain button
    DefPushButton, // the button Enter presses
    RadioButton,   // automatic radio button: one of the group is checked
    CheckBox,      // automatic check box
    DropDownList,  // combo box without an edit field; cy includes the open list
    ListBox,
    HScrollBar,
    UpDown, // spin arrows beside an edit
    ProgressBar,
    Custom, // a control of the program's own (the channel grid)
};

// Control and dialog styles. Visible is part of the style, so a control
// created without it (the hidden check boxes) exists but is never shown.
namespace style {
inline constexpr std::uint32_t Visible = 1u << 0;
inline constexpr std::uint32_t Disabled = 1u << 1;
inline constexpr std::uint32_t TabStop = 1u << 2;
inline constexpr std::uint32_t Group = 1u << 3; // starts a radio or tab group
inline constexpr std::uint32_t Border = 1u << 4;
inline constexpr std::uint32_t VScroll = 1u << 5;
inline constexpr std::uint32_t AutoHScroll = 1u << 6; // edit scrolls with the caret
inline constexpr std::uint32_t Password = 1u << 7;    // edit shows bullets
inline constexpr std::uint32_t ReadOnly = 1u << 8;
inline constexpr std::uint32_t UpperCase = 1u << 9;
inline constexpr std::uint32_t Sort = 1u << 10;      // list kept in alphabetical order
inline constexpr std::uint32_t Notify = 1u << 11;    // list reports selection changes
inline constexpr std::uint32_t AutoBuddy = 1u << 12; // up-down attached to the control before it

// Dialog styles.
inline constexpr std::uint32_t Child = 1u << 16;      // a form inside another window
inline constexpr std::uint32_t ModalFrame = 1u << 17; // a modal dialog with caption and close box
} // namespace style

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text; // template text, UTF-8
    DlgRect rect;
    std::uint32_t style;
};

struct DialogTemplate {
    int id;
    const char* caption; // template caption, UTF-8
    DlgRect rect;        // x and y are ignored; the size is the client area
    std::uint32_t style;
    std::span<const ControlTemplate> controls;
    int fontPointSize; // the dialog font size (see DialogFont)
};

// The template with the given id (res/template_ids.h), or nullptr.
const DialogTemplate* FindDialogTemplate(int id);

// Every built-in template, for checks over all dialogs.
std::span<const DialogTemplate* const> AllDialogTemplates();

} // namespace qx418
