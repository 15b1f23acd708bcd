#include "editor/channel_columns.h"
#include "editor/print_layout.h"
#include "grid/grid_ctrl.h"
#include "res/control_ids.h"

#include <climits>
#include <gtest/gtest.h>

namespace qx418 {
namespace {

using namespace print_layout;

// The weekday is passed in as given, and no mktime call is made, so each case must name the right
// day itself.
std::tm At(int year, int month, int day, int weekday, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_wday = weekday;
    t.tm_hour = hour;
    t.tm_min = minute;
    // Every expected line keeps the minute at 59 seconds, so seconds are dropped, not rounded up.
    t.tm_sec = 59;
    return t;
}

TEST(PrintDateLine, YearMonthDayFullEnglishWeekdayHoursMinutes) {
    struct Case {
        std::tm time;
        const char* line;
    };
    // The cases cover midnight, the last minute of a day, a leap day and the days either side of
    // it, and a year before 2000.
    const Case cases[] = {
        {At(2012, 3, 5, 1, 9, 7), "2012-03-05 Monday 09:07"},
        {At(2026, 12, 12, 6, 23, 59), "2026-12-12 Saturday 23:59"},
        {At(2000, 1, 2, 0, 0, 0), "2000-01-02 Sunday 00:00"},
        {At(1999, 10, 26, 2, 12, 30), "1999-10-26 Tuesday 12:30"},
        {At(2024, 2, 28, 3, 1, 5), "2024-02-28 Wednesday 01:05"},
        {At(2024, 2, 29, 4, 13, 0), "2024-02-29 Thursday 13:00"},
        {At(2024, 3, 1, 5, 18, 45), "2024-03-01 Friday 18:45"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateLine(c.time, kEnglishWeekdays), c.line);
    // The day names are the user's language's.
    const WeekdayNames chinese{"星期日", "星期一", "星期二", "星期三",
                               "星期四", "星期五", "星期六"};
    // The same time with Chinese names changes only the weekday word; the digits and the
    // separators stay as they are.
    EXPECT_EQ(FormatDateLine(cases[0].time, chinese), "2012-03-05 星期一 09:07");
}

TEST(PrintGeometry, MulDivRoundsToNearestWithoutOverflow) {
    // Results round to the nearest value, with halves going away from zero: 5/2 gives 3, and -5/2
    // and 5/-2 give -3.
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(7, 1, 3), 2);
    EXPECT_EQ(MulDiv(8, 1, 3), 3);
    EXPECT_EQ(MulDiv(5, 1, -2), -3);
    // INT_MAX*3 would overflow an int, but the result 1610612735 is exact, so the product is taken
    // in a wider type.
    EXPECT_EQ(MulDiv(INT_MAX, 3, 4), 1610612735);
    // This is the page height below: 802 logical units wide times 14033/9917 gives 1134.8, which
    // rounds to 1135.
    EXPECT_EQ(MulDiv(802, 14033, 9917), 1135);
    // Dividing by zero gives -1 rather than trapping.
    EXPECT_EQ(MulDiv(7, 3, 0), -1);
}

TEST(PrintGeometry, GridPlusMarginsSpanThePrintableWidth) {
    // The channel table is 770 pixels wide; four average characters each side.
    const PageGeometry page = MeasurePage(770, 4, 9917, 14033);
    // With a character width of 4, each margin is 4*4 = 16 units, so the page is 770 + 32 = 802
    // wide.
    EXPECT_EQ(page.pageLogicalWidth, 770 + 8 * 4);
    EXPECT_EQ(page.pageLogicalHeight, 1135);
    // The origin is moved left by one margin, so the grid's x = 0 lands 16 units in from the page
    // edge.
    EXPECT_EQ(page.OriginX(), -16);
    EXPECT_EQ(page.ContentWidth(), 770);
    EXPECT_TRUE(page.IsUsable());

    // Landscape: the page is less high than wide in logical units too.
    const PageGeometry landscape = MeasurePage(770, 5, 14033, 9917);
    // In landscape the character width is 5, so the width is 770 + 8*5 = 810, and the height is
    // scaled by the swapped printer sizes.
    EXPECT_EQ(landscape.pageLogicalWidth, 810);
    EXPECT_EQ(landscape.pageLogicalHeight, MulDiv(810, 9917, 14033));

    // A printer without a printable area cannot take the page.
    EXPECT_FALSE(MeasurePage(770, 4, 0, 14033).IsUsable());
    EXPECT_FALSE(MeasurePage(770, 4, 9917, 0).IsUsable());
}

TEST(PrintGeometry, CharWidthIsTheMeasuredTextOver52Letters) {
    EXPECT_EQ(kMeasureText.size(), 52u);
    // The width of the 52-letter text is divided by 52 and truncated: 259/52 = 4.98 gives 4, and
    // 260 gives exactly 5.
    EXPECT_EQ(CharWidth(259), 4);
    EXPECT_EQ(CharWidth(260), 5);
    EXPECT_EQ(CharWidth(0), 0);
}

TEST(PrintFonts, TimesNewRomanNormalWeightMeasuringAndPrintingHeights) {
    const LOGFONT measuring = MeasuringFont();
    const LOGFONT printing = PrintingFont();
    // Negative LOGFONT heights ask for a character height rather than a cell height; the measuring
    // font is 9 and the printing font is 11.
    EXPECT_EQ(measuring.lfHeight, -9);
    EXPECT_EQ(printing.lfHeight, -11);
    for (const LOGFONT& font : {measuring, printing}) {
        EXPECT_EQ(font.lfFaceName, "Times New Roman");
        EXPECT_EQ(font.lfWeight, FW_NORMAL);
        EXPECT_FALSE(font.lfItalic);
        EXPECT_FALSE(font.lfUnderline);
    }
}

TEST(PrintSettings, FourLinesOfCaptionAndValueWithChecksAsYesOrNo) {
    // Every control answers with its id, so the table's pairing shows.
    const WindowTextFn text = [](int id) { return "<" + std::to_string(id) + ">"; };
    // The panel's text comes from the text function, and only the four check boxes come from this
    // struct, printed with the given Yes and No words.
    SettingsPanel::CheckBoxes checks;
    checks.channel16Scan = true;
    checks.batterySave = false;
    checks.bluetooth = true; // hidden on the form, printed all the same
    checks.wiredClone = false;

    const SettingsLines lines = BuildSettingsLines(text, checks, "Yes", "No");
    // There are three columns at x 0, 200 and 400. The fourth line leaves the middle column out,
    // so it has only two entries.
    const SettingsLines expected{{
        {{0, "<1033> : <1034>"}, {200, "<1035> : <1036>"}, {400, "<1023> : Yes"}},
        {{0, "<1024> : <1025>"}, {200, "<1039> : <1040>"}, {400, "<1027> : Yes"}},
        {{0, "<1026> : No"}, {200, "<1028> : No"}, {400, "<1031> : <1032>"}},
        {{0, "<1037> : <1038>"}, {400, "<1029> : <1030>"}},
    }};
    EXPECT_EQ(lines, expected);

    // The brace list sets the four flags in declaration order, each the opposite of before, so
    // every Yes above becomes N and every No becomes Y.
    checks = {false, true, false, true};
    const SettingsLines flipped = BuildSettingsLines(text, checks, "Y", "N");
    EXPECT_EQ(flipped[0][2].text, "<1023> : N");
    EXPECT_EQ(flipped[1][2].text, "<1027> : N");
    EXPECT_EQ(flipped[2][0].text, "<1026> : Y");
    EXPECT_EQ(flipped[2][1].text, "<1028> : Y");
}

// The channel table's shape: heading row 28 high, channel rows 21, 770 wide.
class PrintPage : public ::testing::Test {
protected:
    // Row 0 is the heading, and rows 1 onward are channels whose first cell holds their number, as
    // on the form. With no frequency cell filled, no channel prints yet.
    PrintPage() : grid_(kChannelTableRows, kChannelTableColumns, 1, 1) {
        for (int c = 0; c < kChannelTableColumns; ++c)
            grid_.SetColumnWidth(c, kChannelColumnWidths[c]);
        grid_.SetRowHeight(0, kHeadingRowHeight);
        for (int n = 1; n < kChannelTableRows; ++n) {
            grid_.SetRowHeight(n, kChannelRowHeight);
            grid_.SetCellText(n, 0, std::to_string(n));
        }
        // The page is measured from the grid's own width, so it is 802 wide and 1135 high as in
        // the geometry test.
        page_ = MeasurePage(grid_.GetVirtualWidth(), 4, 9917, 14033);
        const WindowTextFn text = [](int id) { return std::to_string(id); };
        // Empty check boxes print all four as No, as the expected texts below show.
        settings_ = BuildSettingsLines(text, {}, "Yes", "No");
    }

    // PlanPage takes the page number; page 1 holds everything, and later pages hold only the date.
    PagePlan Plan(int page = 1) { return PlanPage(page_, grid_, "DATE", settings_, page); }

    // (kind, top, row) of the steps after the date and settings texts.
    static std::vector<std::pair<std::int32_t, std::int32_t>> GridSteps(const PagePlan& plan) {
        // Each pair is (top, row), with the heading reported as row 0; text steps are skipped.
        std::vector<std::pair<std::int32_t, std::int32_t>> steps;
        for (const PrintStep& step : plan.steps) {
            if (step.kind == PrintStep::Kind::HeadingRows)
                steps.emplace_back(step.top, 0);
            else if (step.kind == PrintStep::Kind::ChannelRow)
                steps.emplace_back(step.top, step.row);
        }
        return steps;
    }

    CGridCtrl grid_;
    PageGeometry page_;
    SettingsLines settings_;
};

TEST_F(PrintPage, DateThenSettingsLinesOneHeadingRowHeightApart) {
    ASSERT_EQ(grid_.GetVirtualWidth(), 770);
    const PagePlan plan = Plan();
    // The drawing area is the grid's width and one heading-row height, which is the rectangle the
    // date line uses.
    EXPECT_EQ(plan.drawArea, (RECT{0, 0, 770, 28}));

    std::vector<std::tuple<std::int32_t, RECT, std::string>> texts;
    for (const PrintStep& step : plan.steps) {
        if (step.kind == PrintStep::Kind::Text)
            texts.emplace_back(step.top, step.rect, step.text);
    }
    // Each text rectangle is 770 wide, shifted right by its column's x. The tops go 0 for the
    // date, then 28, 56, 84 and 112 for the four settings lines.
    const std::vector<std::tuple<std::int32_t, RECT, std::string>> expected{
        {0, RECT{0, 0, 770, 28}, "DATE"},           {28, RECT{0, 0, 770, 28}, "1033 : 1034"},
        {28, RECT{200, 0, 970, 28}, "1035 : 1036"}, {28, RECT{400, 0, 1170, 28}, "1023 : No"},
        {56, RECT{0, 0, 770, 28}, "1024 : 1025"},   {56, RECT{200, 0, 970, 28}, "1039 : 1040"},
        {56, RECT{400, 0, 1170, 28}, "1027 : No"},  {84, RECT{0, 0, 770, 28}, "1026 : No"},
        {84, RECT{200, 0, 970, 28}, "1028 : No"},   {84, RECT{400, 0, 1170, 28}, "1031 : 1032"},
        {112, RECT{0, 0, 770, 28}, "1037 : 1038"},  {112, RECT{400, 0, 1170, 28}, "1029 : 1030"},
    };
    EXPECT_EQ(texts, expected);
}

TEST_F(PrintPage, WithoutReceiveFrequenciesOnlyTheHeadingRowPrints) {
    // A transmit frequency alone does not make a channel print.
    grid_.SetCellText(4, 3, "446.00625");
    // Row 4 has only its third column filled, so PrintedRows finds nothing, and the plan still
    // draws the heading at 140.
    EXPECT_TRUE(PrintedRows(grid_).empty());
    EXPECT_EQ(GridSteps(Plan()), (std::vector<std::pair<std::int32_t, std::int32_t>>{{140, 0}}));
}

TEST_F(PrintPage, UsedChannelsFollowTheHeadingDirectlyInChannelOrder) {
    grid_.SetCellText(7, 1, "446.10000");
    grid_.SetCellText(3, 1, "446.03125");
    // The rows come back in ascending order, whatever order the cells were filled in.
    EXPECT_EQ(PrintedRows(grid_), (std::vector<std::int32_t>{3, 7}));
    // Heading at 140 (date and four settings lines above it), 28 high; then
    // rows of 21 with no gap for the empty channels between them.
    EXPECT_EQ(GridSteps(Plan()),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{140, 0}, {168, 3}, {189, 7}}));
}

TEST_F(PrintPage, EachRowMovesDownByTheHeightOfTheRowBeforeIt) {
    for (int n : {1, 2, 16})
        grid_.SetCellText(n, 1, "430.00000");
    grid_.SetRowHeight(1, 40);
    grid_.SetRowHeight(2, 30);
    // Row 1 starts at 168 and is 40 high, so row 2 starts at 208; it is 30 high, so row 16 starts
    // at 238. The empty rows 3 to 15 take no space.
    EXPECT_EQ(GridSteps(Plan()), (std::vector<std::pair<std::int32_t, std::int32_t>>{
                                     {140, 0}, {168, 1}, {208, 2}, {238, 16}}));
}

TEST_F(PrintPage, EverySixteenChannelsFitOnePage) {
    for (int n = 1; n <= 16; ++n)
        grid_.SetCellText(n, 1, "430.00000");
    const auto steps = GridSteps(Plan());
    ASSERT_EQ(steps.size(), 17u);
    // The last of 16 rows starts at 168 + 15*21 = 483 and ends at 504, well inside the 1135 page
    // height.
    EXPECT_EQ(steps.back(), (std::pair<std::int32_t, std::int32_t>{168 + 15 * 21, 16}));
    EXPECT_LT(steps.back().first + 21, page_.pageLogicalHeight);
}

TEST_F(PrintPage, LaterPagesCarryOnlyTheDate) {
    grid_.SetCellText(3, 1, "446.03125");
    const PagePlan plan = Plan(2);
    // The used channel is left off page 2; only the date step remains.
    ASSERT_EQ(plan.steps.size(), 1u);
    EXPECT_EQ(plan.steps[0].text, "DATE");
}

TEST(PrintRows, AShortGridIsReadOnlyAsFarAsItGoes) {
    // The grid has only rows 0 to 3, and scanning it stops at its last row without reaching past
    // the end.
    CGridCtrl grid(4, 2, 1, 1);
    grid.SetCellText(3, 1, "145.00000");
    EXPECT_EQ(PrintedRows(grid), (std::vector<std::int32_t>{3}));
}

} // namespace
} // namespace qx418
