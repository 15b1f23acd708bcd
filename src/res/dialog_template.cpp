/*
 * Holds every built-in dialog as constant data: per-dialog arrays of ControlTemplate, shorthand
 * style masks and helpers that lay out the calibration grid, gathered into one template table.
 * FindDialogTemplate looks a template up by id with a linear scan, and AllDialogTemplates exposes
 * pointers to all of them for checks across dialogs. Everything is constexpr with static storage,
 * so the spans inside each DialogTemplate stay valid for the whole program and nothing is ever
 * modified. The order of each control array is the order the builder creates widgets in, and with
 * it the tab order.
 */
#include "res/dialog_template.h"

#include "res/control_ids.h"
#include "res/template_ids.h"

#include <array>

namespace qx418 {
namespace {

using K = ControlKind;
using namespace style;

// Visible alone, for labels, group boxes and the icon, which take no keyboard focus.
constexpr std::uint32_t V = Visible;
// Visible and reachable with Tab, for buttons, check boxes and edits.
constexpr std::uint32_t VT = Visible | TabStop;
// The usual style of a drop-down or list: shown, in the tab order, with a vertical scroll bar when
// the items overflow.
constexpr std::uint32_t kList = Visible | TabStop | VScroll;
// Every dialog except the main form uses this style; the form uses Child so it gets only an
// initial size.
constexpr std::uint32_t kDialog = ModalFrame;
// Every dialog uses the same small font, so the main form with its grid fits
// the 900 x 650 main window as it was laid out for.
constexpr int kFontSize = 8;

// About box.
constexpr std::array kAbout{
    ControlTemplate{IDC_STATIC, K::Icon, "", {11, 17, 20, 20}, V},
    ControlTemplate{IDC_ABOUT_VERSION, K::Static, "TD302 1.00", {40, 10, 150, 8}, V},
    ControlTemplate{IDC_STATIC, K::Static, "版权所有 (C)", {40, 25, 150, 8}, V},
};

// Main form: the settings panel in four group boxes above the channel grid.
// Each group box comes before the controls it frames, so they draw over it.
constexpr std::array kForm{
    ControlTemplate{IDC_GROUP_MODEL, K::GroupBox, "机型信息", {9, 7, 148, 35}, V},
    ControlTemplate{IDC_RANGE_LABEL, K::Static, "频率范围", {16, 22, 58, 8}, V},
    ControlTemplate{IDC_RANGE_LIST, K::DropDownList, "", {76, 19, 74, 120}, kList},

    ControlTemplate{IDC_GROUP_VOX, K::GroupBox, "声控功能", {10, 49, 146, 56}, V},
    ControlTemplate{IDC_VOX_LEVEL_LABEL, K::Static, "声控等级", {16, 64, 70, 8}, V},
    ControlTemplate{IDC_VOX_LEVEL_LIST, K::DropDownList, "", {90, 61, 60, 100}, kList},
    ControlTemplate{IDC_VOX_DELAY_LABEL, K::Static, "声控延迟时间[秒]", {16, 85, 72, 8}, V},
    ControlTemplate{IDC_VOX_DELAY_LIST, K::DropDownList, "", {90, 82, 60, 100}, kList},

    ControlTemplate{IDC_GROUP_SCAN, K::GroupBox, "扫描信息", {161, 7, 155, 97}, V},
    ControlTemplate{IDC_CH16_SCAN, K::CheckBox, "第16信道扫描", {168, 22, 140, 10}, VT},
    ControlTemplate{IDC_SCAN_MODE_LABEL, K::Static, "扫描模式", {168, 46, 56, 8}, V},
    ControlTemplate{IDC_SCAN_MODE_LIST, K::DropDownList, "", {228, 43, 80, 100}, kList},
    ControlTemplate{IDC_PRIORITY_LABEL, K::Static, "优先信道", {168, 70, 56, 8}, V},
    ControlTemplate{IDC_PRIORITY_LIST, K::DropDownList, "", {228, 67, 80, 120}, kList},

    ControlTemplate{IDC_GROUP_OPTIONS, K::GroupBox, "可选功能", {324, 7, 203, 97}, V},
    ControlTemplate{IDC_BATTERY_SAVE, K::CheckBox, "省电功能", {331, 22, 90, 10}, VT},
    ControlTemplate{IDC_BLUETOOTH, K::CheckBox, "蓝牙开关", {428, 22, 90, 10}, TabStop},
    ControlTemplate{IDC_WIRED_CLONE, K::CheckBox, "有线复制模式", {428, 34, 90, 10}, TabStop},
    ControlTemplate{IDC_SQUELCH_LABEL, K::Static, "静噪级别", {331, 44, 80, 8}, V},
    ControlTemplate{IDC_SQUELCH_LIST, K::DropDownList, "", {415, 41, 104, 100}, kList},
    ControlTemplate{IDC_TX_LIMIT_LABEL, K::Static, "发射限时[秒]", {331, 63, 80, 8}, V},
    ControlTemplate{IDC_TX_LIMIT_LIST, K::DropDownList, "", {415, 60, 104, 100}, kList},
    ControlTemplate{IDC_VOICE_LABEL, K::Static, "语音播报", {331, 82, 80, 8}, V},
    ControlTemplate{IDC_VOICE_LIST, K::DropDownList, "", {415, 79, 104, 100}, kList},

    ControlTemplate{IDC_GRID, K::Custom, "", {7, 111, 516, 246}, VT | Border},
    // The in-place editors exist from the start, hidden and disabled; the
    // view moves them over the cell being edited.
    ControlTemplate{IDC_FREQ_EDIT, K::Edit, "", {0, 0, 50, 12}, Disabled | AutoHScroll | Border},
    ControlTemplate{IDC_OPTION_COMBO, K::DropDownList, "", {0, 0, 50, 100}, Disabled | VScroll},
    ControlTemplate{
        IDC_TONE_COMBO, K::DropDownList, "", {0, 0, 50, 100}, Disabled | VScroll | UpperCase},
};

// Port dialog: COM1..COM4 in the left column, COM5..COM8 in the right one.
// The search switch is created without the visible style and never shown.
constexpr std::array kPort{
    ControlTemplate{IDC_PORT_GROUP, K::GroupBox, "通信端口", {7, 7, 110, 80}, V},
    ControlTemplate{1001, K::RadioButton, "COM1", {18, 22, 40, 10}, VT | Group},
    ControlTemplate{1002, K::RadioButton, "COM2", {18, 38, 40, 10}, V},
    ControlTemplate{1003, K::RadioButton, "COM3", {18, 54, 40, 10}, V},
    ControlTemplate{1004, K::RadioButton, "COM4", {18, 70, 40, 10}, V},
    ControlTemplate{1005, K::RadioButton, "COM5", {68, 22, 40, 10}, V},
    ControlTemplate{1006, K::RadioButton, "COM6", {68, 38, 40, 10}, V},
    ControlTemplate{1007, K::RadioButton, "COM7", {68, 54, 40, 10}, V},
    ControlTemplate{1008, K::RadioButton, "COM8", {68, 70, 40, 10}, V},
    ControlTemplate{IDC_SEARCH_PORT, K::CheckBox, "搜索端口", {127, 55, 55, 10}, TabStop | Group},
    ControlTemplate{IDOK, K::DefPushButton, "确定", {127, 11, 50, 14}, VT | Group},
    ControlTemplate{IDCANCEL, K::PushButton, "取消", {127, 31, 50, 14}, VT},
};

// Language dialog.
constexpr std::array kLanguage{
    ControlTemplate{IDC_LANGUAGE_LABEL, K::Static, "语言转换", {7, 9, 110, 8}, V},
    ControlTemplate{IDC_LANGUAGE_LIST, K::DropDownList, "", {7, 21, 110, 80}, kList | Sort},
    ControlTemplate{IDOK, K::DefPushButton, "确定", {129, 7, 50, 14}, VT},
    ControlTemplate{IDCANCEL, K::PushButton, "取消", {129, 25, 50, 14}, VT},
};

// Progress dialog: the running text above the bar, OK starts the exchange.
constexpr std::array kProgress{
    ControlTemplate{IDC_PROGRESS_TEXT, K::Static, "", {7, 7, 206, 10}, V},
    ControlTemplate{IDC_PROGRESS_BAR, K::ProgressBar, "", {7, 20, 206, 12}, V | Border},
    ControlTemplate{IDOK, K::DefPushButton, "确定", {51, 40, 50, 14}, VT},
    ControlTemplate{IDCANCEL, K::PushButton, "取消", {119, 40, 50, 14}, VT},
};

// Comparison dialog: what is compared with what, the differences, OK.
constexpr std::array kCompare{
    ControlTemplate{IDC_COMPARE_SUMMARY, K::Static, "差异", {7, 7, 326, 10}, V},
    ControlTemplate{IDC_COMPARE_LIST, K::ListBox, "", {7, 20, 326, 160}, kList | Border},
    ControlTemplate{IDOK, K::DefPushButton, "确定", {145, 186, 50, 14}, VT},
};

// One row of the manual calibration: caption, edit, spin arrows.
constexpr ControlTemplate CalLabel(int id, const char* text, int x, int y) {
    // The label sits 3 units lower so its 8-unit text lines up with the 13-unit edit, and its
    // 78-unit width leaves a 2-unit gap before the edit at x + 80. Example: column 0, row 0 gives
    // the rectangle (7, 11, 78, 8).
    return {id, K::Static, text, {x, y + 3, 78, 8}, V};
}
// Example: column 1, row 1 gives x = 135 + 80 = 215 and y = Row(1) = 28, a 30 x 13 edit.
constexpr ControlTemplate CalEdit(int id, int x, int y) {
    return {id, K::Edit, "", {x + 80, y, 30, 13}, VT | Border | AutoHScroll};
}
// The arrows start at x + 110, right where the edit ends, and AutoBuddy attaches them to the
// control built just before, so each CalSpin must follow its CalEdit in the array. A cell is 120
// units wide and the columns are 128 apart, leaving 8 units between cells; the last cell ends at
// 263 + 120 = 383, inside the 390-unit dialog.
constexpr ControlTemplate CalSpin(int id, int x, int y) {
    return {id, K::UpDown, "", {x + 110, y, 10, 13}, V | AutoBuddy};
}

// Manual calibration: five rows (transmit frequency, high power, low power,
// squelch, the rest) of three values, low to high.
constexpr int kCol0 = 7, kCol1 = 135, kCol2 = 263;
// Rows are 20 units apart, starting at 8. Example: Row(4) = 88, so the last edits end at 101,
// above the buttons at 114, which end at 128 inside the 136-unit dialog height.
constexpr int Row(int r) {
    return 8 + 20 * r;
}
// Each cell is listed as label, edit, spin: the spin needs its edit just before it, and Tab then
// moves through the cells row by row, left to right.
constexpr std::array kManualCalibration{
    CalLabel(IDC_CAL_TX_FREQ_LOW_LABEL, "发射频率校准(低端)", kCol0, Row(0)),
    CalEdit(IDC_CAL_TX_FREQ_LOW, kCol0, Row(0)),
    CalSpin(IDC_CAL_TX_FREQ_LOW_SPIN, kCol0, Row(0)),
    CalLabel(IDC_CAL_TX_FREQ_MID_LABEL, "发射频率校准(中端)", kCol1, Row(0)),
    CalEdit(IDC_CAL_TX_FREQ_MID, kCol1, Row(0)),
    CalSpin(IDC_CAL_TX_FREQ_MID_SPIN, kCol1, Row(0)),
    CalLabel(IDC_CAL_TX_FREQ_HIGH_LABEL, "发射频率校准(高端)", kCol2, Row(0)),
    CalEdit(IDC_CAL_TX_FREQ_HIGH, kCol2, Row(0)),
    CalSpin(IDC_CAL_TX_FREQ_HIGH_SPIN, kCol2, Row(0)),
    CalLabel(IDC_CAL_HIGH_POWER_LOW_LABEL, "高功率(低频点)", kCol0, Row(1)),
    CalEdit(IDC_CAL_HIGH_POWER_LOW, kCol0, Row(1)),
    CalSpin(IDC_CAL_HIGH_POWER_LOW_SPIN, kCol0, Row(1)),
    CalLabel(IDC_CAL_HIGH_POWER_MID_LABEL, "高功率(中频点)", kCol1, Row(1)),
    CalEdit(IDC_CAL_HIGH_POWER_MID, kCol1, Row(1)),
    CalSpin(IDC_CAL_HIGH_POWER_MID_SPIN, kCol1, Row(1)),
    CalLabel(IDC_CAL_HIGH_POWER_HIGH_LABEL, "高功率(高频点)", kCol2, Row(1)),
    CalEdit(IDC_CAL_HIGH_POWER_HIGH, kCol2, Row(1)),
    CalSpin(IDC_CAL_HIGH_POWER_HIGH_SPIN, kCol2, Row(1)),
    CalLabel(IDC_CAL_LOW_POWER_LOW_LABEL, "低功率(低频点)", kCol0, Row(2)),
    CalEdit(IDC_CAL_LOW_POWER_LOW, kCol0, Row(2)),
    CalSpin(IDC_CAL_LOW_POWER_LOW_SPIN, kCol0, Row(2)),
    CalLabel(IDC_CAL_LOW_POWER_MID_LABEL, "低功率(中频点)", kCol1, Row(2)),
    CalEdit(IDC_CAL_LOW_POWER_MID, kCol1, Row(2)),
    CalSpin(IDC_CAL_LOW_POWER_MID_SPIN, kCol1, Row(2)),
    CalLabel(IDC_CAL_LOW_POWER_HIGH_LABEL, "低功率(高频点)", kCol2, Row(2)),
    CalEdit(IDC_CAL_LOW_POWER_HIGH, kCol2, Row(2)),
    CalSpin(IDC_CAL_LOW_POWER_HIGH_SPIN, kCol2, Row(2)),
    CalLabel(IDC_CAL_SQUELCH_LOW_LABEL, "静噪等级3(低端)", kCol0, Row(3)),
    CalEdit(IDC_CAL_SQUELCH_LOW, kCol0, Row(3)),
    CalSpin(IDC_CAL_SQUELCH_LOW_SPIN, kCol0, Row(3)),
    CalLabel(IDC_CAL_SQUELCH_MID_LABEL, "静噪等级3(中端)", kCol1, Row(3)),
    CalEdit(IDC_CAL_SQUELCH_MID, kCol1, Row(3)),
    CalSpin(IDC_CAL_SQUELCH_MID_SPIN, kCol1, Row(3)),
    CalLabel(IDC_CAL_SQUELCH_HIGH_LABEL, "静噪等级3(高端)", kCol2, Row(3)),
    CalEdit(IDC_CAL_SQUELCH_HIGH, kCol2, Row(3)),
    CalSpin(IDC_CAL_SQUELCH_HIGH_SPIN, kCol2, Row(3)),
    CalLabel(IDC_CAL_BATTERY_LABEL, "电池检测", kCol0, Row(4)),
    CalEdit(IDC_CAL_BATTERY, kCol0, Row(4)),
    CalSpin(IDC_CAL_BATTERY_SPIN, kCol0, Row(4)),
    CalLabel(IDC_CAL_VOX1_LABEL, "声控 1", kCol1, Row(4)),
    CalEdit(IDC_CAL_VOX1, kCol1, Row(4)),
    CalSpin(IDC_CAL_VOX1_SPIN, kCol1, Row(4)),
    CalLabel(IDC_CAL_VOX9_LABEL, "声控 9", kCol2, Row(4)),
    CalEdit(IDC_CAL_VOX9, kCol2, Row(4)),
    CalSpin(IDC_CAL_VOX9_SPIN, kCol2, Row(4)),
    ControlTemplate{IDC_CAL_READ, K::PushButton, "读取", {215, 114, 50, 14}, VT},
    ControlTemplate{IDC_CAL_WRITE, K::PushButton, "写入", {273, 114, 50, 14}, VT},
    ControlTemplate{IDCANCEL, K::PushButton, "取消", {333, 114, 50, 14}, VT},
};

// Test-mode entry: everything but the password field and Cancel starts locked.
constexpr std::array kTestMode{
    ControlTemplate{IDC_PASSWORD_LABEL, K::Static, "请输入密码:", {10, 12, 64, 8}, V},
    ControlTemplate{
        IDC_PASSWORD, K::Edit, "", {78, 10, 80, 13}, VT | Border | Password | AutoHScroll},
    ControlTemplate{
        IDC_MANUAL_ADJUST, K::CheckBox, "手动调整模式", {10, 32, 120, 10}, VT | Disabled},
    ControlTemplate{IDC_TEST1, K::PushButton, "测试1", {10, 52, 50, 14}, VT | Disabled},
    ControlTemplate{IDC_TEST2, K::PushButton, "测试2", {68, 52, 50, 14}, VT | Disabled},
    ControlTemplate{IDCANCEL, K::PushButton, "取消", {133, 72, 50, 14}, VT},
};

// Automatic calibration: the item list on the left, value and buttons right.
constexpr std::array kAutoCalibration{
    ControlTemplate{
        IDC_AUTO_LIST, K::ListBox, "", {7, 7, 130, 136}, VT | Border | VScroll | Notify},
    ControlTemplate{IDC_AUTO_VALUE, K::Edit, "", {145, 7, 68, 13}, VT | Border | ReadOnly},
    ControlTemplate{IDC_AUTO_SCROLL, K::HScrollBar, "", {145, 27, 68, 11}, VT},
    ControlTemplate{IDOK, K::DefPushButton, "确定", {154, 109, 50, 14}, VT},
    ControlTemplate{IDCANCEL, K::PushButton, "取消", {154, 128, 50, 14}, VT},
};

// Template ids must be unique, since FindDialogTemplate returns the first match. Example: with the
// base units 6 and 13, the form's 533 x 360 units become MulDiv(533, 6, 4) = 800 by MulDiv(360,
// 13, 8) = 585 pixels.
constexpr DialogTemplate kTemplates[] = {
    {IDD_ABOUTBOX, "关于 Wavet", {0, 0, 200, 45}, kDialog, kAbout, kFontSize},
    {IDD_WAVET_FORM, "", {0, 0, 533, 360}, Child, kForm, kFontSize},
    {IDD_PORT, "Communication Port", {0, 0, 186, 94}, kDialog, kPort, kFontSize},
    {IDD_LANGUAGE, "语言转换", {0, 0, 186, 46}, kDialog, kLanguage, kFontSize},
    {IDD_PROGRESS, "", {0, 0, 220, 62}, kDialog, kProgress, kFontSize},
    {IDD_MANUAL_CALIBRATION, "调测模式", {0, 0, 390, 136}, kDialog, kManualCalibration, kFontSize},
    {IDD_TEST_MODE, "测试模式", {0, 0, 192, 94}, kDialog, kTestMode, kFontSize},
    {IDD_AUTO_CALIBRATION, "自动调测模式", {0, 0, 220, 150}, kDialog, kAutoCalibration, kFontSize},
    {IDD_COMPARE, "比较", {0, 0, 340, 206}, kDialog, kCompare, kFontSize},
};

// An immediately invoked constexpr lambda builds the pointer array at compile time, in the order
// of kTemplates; its size follows std::size(kTemplates), so a new template needs no change here.
constexpr auto kTemplateList = [] {
    std::array<const DialogTemplate*, std::size(kTemplates)> list{};
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i] = &kTemplates[i];
    return list;
}();

} // namespace

// Unknown ids give nullptr, which BuildDialog and ControlText treat as building or finding
// nothing.
const DialogTemplate* FindDialogTemplate(int id) {
    for (const DialogTemplate& t : kTemplates)
        if (t.id == id)
            return &t;
    return nullptr;
}

// The span views static storage, so it stays valid for the program's lifetime and needs no
// allocation.
std::span<const DialogTemplate* const> AllDialogTemplates() {
    return kTemplateList;
}

} // namespace qx418
