/*
 * Computes the printed page of a configuration without touching a printer. MeasurePage turns the
 * grid width and the average character width into a logical page that keeps the printable area's
 * proportions. BuildSettingsLines turns the fixed settings table into positioned "caption : value"
 * texts. PlanPage then lists the drawing steps in order: the date line, the settings lines, the
 * heading rows and the channel rows. Each step carries the downward offset at which it is drawn.
 */
#include "editor/print_layout.h"

#include "grid/grid_ctrl.h"
#include "radio/memory_image.h"
#include "res/control_ids.h"

#include <cstdio>
#include <cstdlib>

namespace qx418::print_layout {

namespace {

// Only height, weight and face are set here; both public fonts differ only in height.
LOGFONT TimesFont(std::int32_t height) {
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfFaceName = kFontFace;
    return font;
}

// What an entry of a settings line shows after its caption: the list's
// selected item, or a check box's member as yes or no.
enum class Check { None, Channel16Scan, BatterySave, Bluetooth, WiredClone };

// Where one entry of a printed settings line comes from: the control whose
// text is its caption, and the list whose selected item is its value or the
// check box whose member is.
struct SettingSource {
    int caption;
    int list; // 0 for a check box
    Check check;
};

// A zero caption marks an empty slot, which BuildSettingsLines skips.
constexpr SettingSource kNoEntry{0, 0, Check::None};

// Line by line, the entries at x = 0, 200 and 400.
constexpr std::array<std::array<SettingSource, 3>, 4> kSettingsTable{{
    {{{IDC_VOX_LEVEL_LABEL, IDC_VOX_LEVEL_LIST, Check::None},
      {IDC_VOX_DELAY_LABEL, IDC_VOX_DELAY_LIST, Check::None},
      {IDC_CH16_SCAN, 0, Check::Channel16Scan}}},
    {{{IDC_SCAN_MODE_LABEL, IDC_SCAN_MODE_LIST, Check::None},
      {IDC_PRIORITY_LABEL, IDC_PRIORITY_LIST, Check::None},
      {IDC_BLUETOOTH, 0, Check::Bluetooth}}},
    {{{IDC_BATTERY_SAVE, 0, Check::BatterySave},
      {IDC_WIRED_CLONE, 0, Check::WiredClone},
      {IDC_SQUELCH_LABEL, IDC_SQUELCH_LIST, Check::None}}},
    {{{IDC_TX_LIMIT_LABEL, IDC_TX_LIMIT_LIST, Check::None},
      kNoEntry,
      {IDC_VOICE_LABEL, IDC_VOICE_LIST, Check::None}}},
}};

// Check::None and any unlisted value read as false, which prints as `no`.
bool CheckValue(const SettingsPanel::CheckBoxes& checks, Check check) {
    switch (check) {
    case Check::Channel16Scan:
        return checks.channel16Scan;
    case Check::BatterySave:
        return checks.batterySave;
    case Check::Bluetooth:
        return checks.bluetooth;
    case Check::WiredClone:
        return checks.wiredClone;
    case Check::None:
        break;
    }
    return false;
}

} // namespace

LOGFONT MeasuringFont() {
    return TimesFont(kMeasureFontHeight);
}

LOGFONT PrintingFont() {
    return TimesFont(kPrintFontHeight);
}

// The product is formed in 64 bits before dividing. Half the divisor's magnitude is added before
// truncating, so halves round away from zero.
std::int32_t MulDiv(std::int32_t value, std::int32_t numerator, std::int32_t denominator) {
    if (denominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t d = denominator;
    const std::int64_t half = std::llabs(d) / 2;
    // Example: MulDiv(7, 3, 2) gives 21, then (21 + 1) / 2 = 11. MulDiv(-7, 3, 2) takes the same
    // magnitude with a negative sign, giving -11.
    const bool negative = (product < 0) != (d < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(d);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

PageGeometry MeasurePage(std::int32_t gridVirtualWidth, std::int32_t charWidth,
                         std::int32_t pageDeviceWidth, std::int32_t pageDeviceHeight) {
    PageGeometry page;
    page.charWidth = charWidth;
    page.pageDeviceWidth = pageDeviceWidth;
    page.pageDeviceHeight = pageDeviceHeight;
    // Example: a grid 800 wide with a character width of 10 gives 800 + 8 * 10 = 880.
    page.pageLogicalWidth = gridVirtualWidth + (kLeftMargin + kRightMargin) * charWidth;
    // The height keeps the printable area's aspect ratio: 880 * 6600 / 4800 = 1210. A zero device
    // width yields -1, which IsUsable rejects.
    page.pageLogicalHeight = MulDiv(page.pageLogicalWidth, pageDeviceHeight, pageDeviceWidth);
    return page;
}

std::string FormatDateLine(const std::tm& t, const WeekdayNames& days) {
    // A weekday outside 0..6 leaves the name empty, so the date and the time are separated by two
    // spaces.
    const std::string day =
        t.tm_wday >= 0 && t.tm_wday < 7 ? days[static_cast<std::size_t>(t.tm_wday)] : "";
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    char time[16];
    std::snprintf(time, sizeof time, " %02d:%02d", t.tm_hour, t.tm_min);
    return date + day + time;
}

SettingsLines BuildSettingsLines(const WindowTextFn& windowText,
                                 const SettingsPanel::CheckBoxes& checks, const std::string& yes,
                                 const std::string& no) {
    SettingsLines lines;
    for (std::size_t line = 0; line < kSettingsTable.size(); ++line) {
        for (std::size_t slot = 0; slot < kSettingsSlots.size(); ++slot) {
            const SettingSource& source = kSettingsTable[line][slot];
            if (source.caption == 0)
                continue;
            // List entries print the list's current text, while check boxes print `yes` or `no`
            // from their member.
            const std::string value = source.check == Check::None
                                          ? windowText(source.list)
                                          : (CheckValue(checks, source.check) ? yes : no);
            lines[line].push_back(
                {kSettingsSlots[slot], windowText(source.caption) + " : " + value});
        }
    }
    return lines;
}

std::vector<std::int32_t> PrintedRows(const CGridCtrl& grid) {
    std::vector<std::int32_t> rows;
    // Row 0 is the heading, so the count starts at 1. The loop also stops before the grid's row
    // count, so a shorter grid is never read past its end.
    for (std::int32_t n = 1; n <= MemoryImage::kChannelCount && n < grid.GetRowCount(); ++n) {
        if (!grid.GetCellText(n, 1).empty())
            rows.push_back(n);
    }
    return rows;
}

PagePlan PlanPage(const PageGeometry& geometry, const CGridCtrl& grid, const std::string& dateLine,
                  const SettingsLines& settings, int page) {
    // Every text line, including the date and the settings lines, is as high as the fixed heading
    // row.
    const std::int32_t lineHeight = grid.GetFixedRowHeight();
    PagePlan plan;
    plan.drawArea = {0, 0, geometry.ContentWidth(), lineHeight};
    std::int32_t top = 0;
    // The lambda captures `top` by reference, so each step records the offset current at the
    // moment of the call. Only x shifts the rectangle; the vertical position comes from moving the
    // window origin.
    const auto text = [&](std::int32_t x, const std::string& s) {
        PrintStep step;
        step.top = top;
        step.rect = {plan.drawArea.left + x, plan.drawArea.top, plan.drawArea.right + x,
                     plan.drawArea.bottom};
        step.text = s;
        plan.steps.push_back(std::move(step));
    };

    text(0, dateLine);
    top += lineHeight;
    // Pages after the first carry only the date line.
    if (page != 1)
        return plan;

    for (const auto& line : settings) {
        for (const SettingsEntry& entry : line)
            text(entry.x, entry.text);
        top += lineHeight;
    }

    // With the date line and four settings lines at height 20, the heading rows start at top 100.
    plan.steps.push_back({PrintStep::Kind::HeadingRows, top, {}, {}, 0});
    // Each printed row goes directly below the row drawn before it, so
    // channels without a frequency leave no gap.
    std::int32_t below = lineHeight;
    for (const std::int32_t row : PrintedRows(grid)) {
        top += below;
        plan.steps.push_back({PrintStep::Kind::ChannelRow, top, {}, {}, row});
        below = grid.GetRowHeight(row);
    }
    return plan;
}

} // namespace qx418::print_layout
