#pragma once

#include "editor/settings_panel.h"
#include "platform/win_types.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qx418 {

class CGridCtrl;

// The one printed page of a configuration, without a printer: the page's
// logical size, the texts and the order and positions of everything drawn.
//
// The page is a scaled copy of the on-screen channel table: one logical unit
// is one pixel of the grid, and the grid plus a margin of four average
// character widths on either side is stretched over the printable width.
// Lines follow one another downwards; every line of text is one heading-row
// height high.
namespace print_layout {

inline constexpr std::int32_t kLeftMargin = 4;  // average character widths
inline constexpr std::int32_t kRightMargin = 4; // average character widths
inline constexpr std::string_view kMeasureText =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr const char* kFontFace = "Times New Roman";
// Character heights: the measuring font in the printer's own pixels, the
// printing font in logical units of the page.
inline constexpr std::int32_t kMeasureFontHeight = -9;
inline constexpr std::int32_t kPrintFontHeight = -11;
// Where the three entries of a settings line start, in logical units.
inline constexpr std::array<std::int32_t, 3> kSettingsSlots{0, 200, 400};
inline constexpr const char* kDateFormat = "%Y-%m-%d %A %H:%M";

LOGFONT MeasuringFont();
LOGFONT PrintingFont();

// value * numerator / denominator rounded to the nearest integer (halves away
// from zero), computed without overflow; -1 when the denominator is 0.
std::int32_t MulDiv(std::int32_t value, std::int32_t numerator, std::int32_t denominator);

// The average character width: the width of kMeasureText in the measuring
// font, divided by its 52 letters.
inline std::int32_t CharWidth(std::int32_t measureTextWidth) {
    return measureTextWidth / static_cast<std::int32_t>(kMeasureText.size());
}

struct PageGeometry {
    std::int32_t charWidth = 0;
    std::int32_t pageDeviceWidth = 0; // printable area, printer pixels
    std::int32_t pageDeviceHeight = 0;
    std::int32_t pageLogicalWidth = 0; // grid width plus both margins
    std::int32_t pageLogicalHeight = 0;

    // The window origin's x: the left margin lies left of logical 0.
    std::int32_t OriginX() const { return -charWidth * kLeftMargin; }
    // The width of the grid area between the margins.
    std::int32_t ContentWidth() const {
        return pageLogicalWidth - (kLeftMargin + kRightMargin) * charWidth;
    }
    // False for a printer that reports no printable area: nothing can be
    // mapped onto it.
    bool IsUsable() const {
        return pageDeviceWidth > 0 && pageDeviceHeight > 0 && pageLogicalWidth > 0 &&
               pageLogicalHeight > 0;
    }
};

PageGeometry MeasurePage(std::int32_t gridVirtualWidth, std::int32_t charWidth,
                         std::int32_t pageDeviceWidth, std::int32_t pageDeviceHeight);

// Day names from Sunday to Saturday, as tm_wday counts them.
using WeekdayNames = std::array<std::string, 7>;
inline const WeekdayNames kEnglishWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};

// "%Y-%m-%d %A %H:%M" with the given day names (the user's language),
// whatever the process locale: 2012-03-05 Monday 09:07.
std::string FormatDateLine(const std::tm& localTime, const WeekdayNames& days);

// One "caption : value" entry of a settings line, drawn from logical x.
struct SettingsEntry {
    std::int32_t x = 0;
    std::string text;
    bool operator==(const SettingsEntry&) const = default;
};
using SettingsLines = std::array<std::vector<SettingsEntry>, 4>;

// The current window text of a settings-panel control by id: the translated
// caption of a label or check box, the selected item of a list.
using WindowTextFn = std::function<std::string(int controlId)>;

// The four settings lines: VOX level, VOX delay, channel-16 scan; scan mode,
// priority channel, bluetooth; battery save, wired clone, squelch; time
// limit and voice. A check box prints its own text and `yes` or `no` from its
// member, the two hidden ones included.
SettingsLines BuildSettingsLines(const WindowTextFn& windowText,
                                 const SettingsPanel::CheckBoxes& checks, const std::string& yes,
                                 const std::string& no);

// The channel rows that print: those of rows 1..16 with a receive frequency
// (column 1 not empty), in order.
std::vector<std::int32_t> PrintedRows(const CGridCtrl& grid);

// One drawing step of the page. `top` is how far the window origin has moved
// down when the step is drawn; the step itself draws from logical y = 0.
struct PrintStep {
    enum class Kind { Text, HeadingRows, ChannelRow };
    Kind kind = Kind::Text;
    std::int32_t top = 0;
    RECT rect;            // Text: where it is drawn (left, top aligned)
    std::string text;     // Text
    std::int32_t row = 0; // ChannelRow
};

struct PagePlan {
    RECT drawArea; // the page's drawing area: grid width, one heading row high
    std::vector<PrintStep> steps;
};

// The date line; then, on page 1, the settings lines, the heading row and
// every printed channel row directly below the one before it.
PagePlan PlanPage(const PageGeometry& geometry, const CGridCtrl& grid, const std::string& dateLine,
                  const SettingsLines& settings, int page);

} // namespace print_layout
} // namespace qx418
