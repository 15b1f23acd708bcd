/*
 * Checks CGridCtrl geometry. This covers row and column sizes, visible ranges, scroll limits and
 * bar settings, and line, page, thumb and wheel scrolling together with what the host is asked to
 * scroll and invalidate. It also covers mapping points to cells, fitting and auto-sizing from font
 * metrics, and the response to desktop colour changes. Most tests use ChannelTableLayout: a 400 by
 * 200 window holding one 28-pixel heading row, 16 rows of 21 pixels, and 11 columns of 70, so both
 * bars have a range. The host's bars can be positioned directly, and the grid derives its top-left
 * scrolling cell from their positions.
 */
#include "grid/fake_grid_host.h"
#include "grid/grid_ctrl.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

using test::FakeGridHost;

// The channel table in a window 200 pixels high and 400 wide.
class ChannelTableLayout : public ::testing::Test {
protected:
    void SetUp() override {
        grid.Attach(host, 1016);
        test::MakeChannelTable(grid);
    }
    FakeGridHost host{{0, 0, 400, 200}};
    CGridCtrl grid;
};

TEST_F(ChannelTableLayout, VisibleRangesAndScrollLimits) {
    // Virtual height is the heading row plus the 16 rows: 28 + 336 = 364. Wholly visible are rows
    // 1 to 8 (168 ≤ 172) and columns 1 to 4 (280 ≤ 400 - 70 = 330). Counting partly shown lines,
    // the range reaches row 9 and column 5.
    EXPECT_EQ(grid.GetFixedRowHeight(), 28);
    EXPECT_EQ(grid.GetFixedColumnWidth(), 70);
    EXPECT_EQ(grid.GetVirtualHeight(), 28 + 16 * 21);
    EXPECT_EQ(grid.GetWholeVisibleScrollingRange(), (CellBlock{1, 1, 16 > 8 ? 8 : 0, 4}));
    RECT rect;
    const CellBlock visible = grid.GetVisibleScrollingRange(&rect);
    EXPECT_EQ(visible, (CellBlock{1, 1, 9, 5}));
    EXPECT_EQ(rect, (RECT{0, 0, 400, 200}));
    // The vertical limit is 364 - 28 - 1 = 335, and the horizontal limit is 770 - 70 - 1 = 699.
    // The bar pages are the window size minus the headings: 172 and 330.
    EXPECT_EQ(grid.GetVertScrollLimit(), 335);
    EXPECT_EQ(grid.GetHorzScrollLimit(), 11 * 70 - 70 - 1);
    EXPECT_EQ(host.vert.Max(), 335);
    EXPECT_EQ(host.vert.Page(), 172);
    EXPECT_EQ(host.horz.Page(), 330);
}

TEST(GridLayout, RoomForEverythingMeansNoScrolling) {
    FakeGridHost host({0, 0, 2000, 1000});
    CGridCtrl grid;
    grid.Attach(host, 1);
    test::MakeChannelTable(grid);
    EXPECT_EQ(grid.GetVertScrollLimit(), 0);
    EXPECT_EQ(grid.GetHorzScrollLimit(), 0);
    EXPECT_FALSE(host.vert.HasRange());
    EXPECT_FALSE(host.horz.HasRange());
    RECT rect;
    EXPECT_EQ(grid.GetVisibleScrollingRange(&rect), (CellBlock{1, 1, 16, 10}));
    // With nothing to scroll, the visible rectangle shrinks to the table's own size, 770 by 364.
    EXPECT_EQ(rect, (RECT{0, 0, 770, 364}));
}

TEST_F(ChannelTableLayout, ScrollBarsKeepTheirStateWhenNoCellFits) {
    // Neither window has room for a whole scrolling row or column. The bars keep the limit
    // computed for the 400 by 200 window instead of being recomputed.
    host.client = {0, 0, 80, 40};
    grid.UpdateScrollBars();
    EXPECT_EQ(grid.GetVertScrollLimit(), 335);
    host.client = {0, 0, 60, 20};
    grid.UpdateScrollBars();
    EXPECT_EQ(grid.GetVertScrollLimit(), 335);
}

TEST_F(ChannelTableLayout, LineScrollingMovesExactlyOneRow) {
    grid.OnVScroll(SB_LINEDOWN);
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 21);
    EXPECT_EQ(grid.GetTopLeftScrollingCell().row, 2);
    ASSERT_EQ(host.scrolls.size(), 1u);
    // Only the area below the heading row is moved up by one row height. The 21 pixels exposed at
    // the bottom (179 to 200) are then invalidated; scrolling up instead exposes the strip 28 to
    // 49.
    EXPECT_EQ(host.scrolls[0].dy, -21);
    EXPECT_EQ(host.scrolls[0].area, (RECT{0, 28 + 21, 400, 200}));
    ASSERT_EQ(host.invalidated.size(), 1u);
    EXPECT_EQ(host.invalidated[0], (RECT{0, 179, 400, 200}));
    // A scroll message also gives the grid the keyboard focus.
    EXPECT_TRUE(host.focused);

    host.ClearRecords();
    grid.OnVScroll(SB_LINEUP);
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 0);
    ASSERT_EQ(host.scrolls.size(), 1u);
    EXPECT_EQ(host.scrolls[0].dy, 21);
    EXPECT_EQ(host.invalidated[0], (RECT{0, 28, 400, 49}));

    grid.OnHScroll(SB_LINERIGHT);
    EXPECT_EQ(grid.GetScrollPosition(SB_HORZ), 70);
    EXPECT_EQ(grid.GetTopLeftScrollingCell().col, 2);
}

TEST_F(ChannelTableLayout, LineScrollingStopsAtBothEnds) {
    // Position 10 lies inside row 1: row 2 is shown at the top.
    host.vert.SetPos(10);
    // The top-left cell is the first row that starts at or after the bar position. Row 1 covers
    // positions 0 to 20, so position 10 puts row 2 at the top.
    EXPECT_EQ(grid.GetTopLeftScrollingCell().row, 2);
    host.vert.SetPos(0);

    for (int i = 0; i < 20; ++i) {
        grid.OnVScroll(SB_LINEDOWN);
    }
    // The bar holds the position at max - page + 1.
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 335 - 172 + 1);
    // Position 164 lies inside row 8 (147 to 167), so the top row is 9. Rows 9 to 16 fill 168 of
    // the 172 pixels and are all wholly visible.
    EXPECT_EQ(grid.GetTopLeftScrollingCell().row, 9);
    EXPECT_EQ(grid.GetWholeVisibleScrollingRange().maxRow, 16);
    host.ClearRecords();
    grid.OnVScroll(SB_LINEDOWN);
    // At the highest position a further line down neither scrolls nor invalidates.
    EXPECT_TRUE(host.scrolls.empty());
    EXPECT_TRUE(host.invalidated.empty());

    // Top row already the first: nothing moves although the position is above 0.
    host.vert.SetPos(5);
    ASSERT_EQ(grid.GetTopLeftScrollingCell().row, 2);
    host.vert.SetPos(0);
    host.ClearRecords();
    grid.OnVScroll(SB_LINEUP);
    EXPECT_TRUE(host.scrolls.empty());
}

// The pixels from the first scrolling row (column) to the top-left one: where
// the picture must stand for the current scroll position.
std::int32_t TopLeftOffset(const CGridCtrl& grid, int bar) {
    const CellCoord topLeft = grid.GetTopLeftScrollingCell();
    std::int32_t offset = 0;
    if (bar == SB_VERT) {
        // Counting starts at the fixed count because heading lines never scroll. For example, a
        // top row of 4 with 21-pixel rows gives 63.
        for (std::int32_t r = grid.GetFixedRowCount(); r < topLeft.row; ++r)
            offset += grid.GetRowHeight(r);
    } else {
        for (std::int32_t c = grid.GetFixedColumnCount(); c < topLeft.col; ++c)
            offset += grid.GetColumnWidth(c);
    }
    return offset;
}

// From every position of the last two lines before the end (the bar then
// stops a line step short), and back up from there: the picture moves by
// exactly what the top-left cell moved, so a click lands on the cell drawn
// under the pointer.
TEST_F(ChannelTableLayout, LineStepNearTheEndMovesPictureAndTopLeftTogether) {
    // Rows of different heights, so a short step can cross a row or not.
    for (std::int32_t r = 1; r <= 16; r += 3)
        grid.SetRowHeight(r, 30);
    grid.UpdateScrollBars();
    int positionOnlySteps = 0;
    for (const int bar : {SB_VERT, SB_HORZ}) {
        const std::int32_t end = host.Bar(bar).MaxPos();
        // The start loop reaches 60 pixels back from the end, so the end must lie beyond 60.
        ASSERT_GT(end, 60);
        for (std::int32_t start = end - 60; start <= end; ++start) {
            for (const int code : {SB_LINEDOWN, SB_LINEUP}) {
                host.Bar(bar).SetPos(start);
                host.ClearRecords();
                const std::int32_t before = TopLeftOffset(grid, bar);
                if (bar == SB_VERT)
                    grid.OnVScroll(code);
                else
                    grid.OnHScroll(code);
                const std::int32_t moved = TopLeftOffset(grid, bar) - before;
                std::int32_t pictureMoved = 0;
                for (const auto& scroll : host.scrolls)
                    pictureMoved -= bar == SB_VERT ? scroll.dy : scroll.dx;
                EXPECT_EQ(pictureMoved, moved) << "bar " << bar << " from " << start
                                               << (code == SB_LINEDOWN ? " down" : " up");
                if (moved == 0) {
                    if (grid.GetScrollPosition(bar) != start)
                        ++positionOnlySteps;
                    // When the top-left cell stays, the position may still change, but the picture
                    // must not move and nothing may be repainted.
                    EXPECT_TRUE(host.scrolls.empty());
                    EXPECT_TRUE(host.invalidated.empty());
                }
            }
        }
    }
    // The case seen on screen was among them: the position moved a few
    // pixels to the end while the top-left cell stayed.
    EXPECT_GT(positionOnlySteps, 0);
}

TEST_F(ChannelTableLayout, TopRowFollowsSizeChangesAtTheSamePosition) {
    host.vert.SetPos(25);
    // Position 25 lies in row 2 (21 to 41), so the top row is 3. With row 1 at 30 pixels, 25 lies
    // in row 1 and the top becomes 2.
    EXPECT_EQ(grid.GetTopLeftScrollingCell().row, 3);
    grid.SetRowHeight(1, 30);
    EXPECT_EQ(grid.GetTopLeftScrollingCell().row, 2);
    grid.SetRowHeight(1, 10);
    grid.SetCellText(1, 1, "b");
    grid.SetCellText(2, 1, "a");
    // Sorting moves the 21-pixel row "a" up to row 1 and the 10-pixel row down to row 2. Row 2
    // then covers 21 to 30, which contains 25, so the top row is 3 again.
    grid.SortRowsByText(1, true); // row 1 (10 pixels) moves down
    EXPECT_EQ(grid.GetRowHeight(1), 21);
    EXPECT_EQ(grid.GetTopLeftScrollingCell().row, 3);
    grid.DeleteRow(1);
    EXPECT_EQ(grid.GetTopLeftScrollingCell().row, 3);
    // The inserted row covers 0 to 25, so 25 lies inside it and row 2 is at the top.
    grid.InsertRow("x", 1); // 14 + 2 margins = 26 pixels high
    EXPECT_EQ(grid.GetTopLeftScrollingCell().row, 2);
    // With two fixed rows, scrolling starts at the 10-pixel row 2 (0 to 9). Row 3 covers 10 to 30,
    // so the top row becomes 4.
    grid.SetFixedRowCount(2);
    EXPECT_EQ(grid.GetTopLeftScrollingCell().row, 4);
}

TEST_F(ChannelTableLayout, PageThumbTopAndBottom) {
    grid.OnVScroll(SB_PAGEDOWN);
    // Page Down clamps at the highest position, 164, and repaints the whole area below the heading
    // row.
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 164);
    EXPECT_EQ(host.invalidated.back(), (RECT{0, 28, 400, 200}));
    grid.OnVScroll(SB_PAGEUP);
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 0);

    // Thumb tracking takes the bar's track position as is. 63 is where row 4 starts (3 × 21).
    host.vert.SetTrackPos(63);
    grid.OnVScroll(SB_THUMBTRACK);
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 63);
    EXPECT_EQ(grid.GetTopLeftScrollingCell().row, 4);

    host.ClearRecords();
    grid.OnVScroll(SB_BOTTOM);
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 164);
    // SB_BOTTOM repaints the whole window once instead of scrolling the picture.
    EXPECT_EQ(host.wholeInvalidations, 1);
    grid.OnVScroll(SB_TOP);
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 0);
    host.ClearRecords();
    // SB_TOP when already at the top, and SB_ENDSCROLL, cause no repainting at all.
    grid.OnVScroll(SB_TOP);
    grid.OnVScroll(SB_ENDSCROLL);
    EXPECT_EQ(host.wholeInvalidations, 0);
    EXPECT_TRUE(host.invalidated.empty());
}

struct WheelCase {
    std::uint32_t lines;
    int delta;
    std::vector<int> codes;
};

TEST(GridLayout, WheelPostsLineOrPageRequests) {
    // Lines per request follow delta × lines / 120, truncated: 80 × 3 / 120 gives 2, and 40 × 1 /
    // 120 gives 0. In page mode there is one page per 120, and a positive delta scrolls up.
    const std::vector<WheelCase> cases = {
        {3, 120, {SB_LINEUP, SB_LINEUP, SB_LINEUP}},
        {3, -120, {SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN}},
        {CGridCtrl::kWheelScrollPages, -240, {SB_PAGEDOWN, SB_PAGEDOWN}},
        {CGridCtrl::kWheelScrollPages, 360, {SB_PAGEUP, SB_PAGEUP, SB_PAGEUP}},
        {1, 40, {}},
        {0, 120, {}},
        {3, 80, {SB_LINEUP, SB_LINEUP}},
    };
    for (const WheelCase& wc : cases) {
        FakeGridHost host;
        host.wheelLines = wc.lines;
        CGridCtrl grid;
        grid.Attach(host, 1);
        test::MakeChannelTable(grid);
        grid.OnMouseWheel(wc.delta);
        // Posted, not run: nothing has scrolled yet.
        EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 0);
        std::vector<int> codes;
        for (const auto& [bar, code] : host.postedScrolls) {
            EXPECT_EQ(bar, SB_VERT);
            codes.push_back(code);
        }
        EXPECT_EQ(codes, wc.codes) << wc.lines << " lines, delta " << wc.delta;
    }
}

TEST_F(ChannelTableLayout, WheelScrollsWhenThePostedRequestsRun) {
    // A default 3-line notch down runs as three 21-pixel line steps, giving 63.
    grid.OnMouseWheel(-120);
    host.PumpScrolls(grid);
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 63);
}

TEST_F(ChannelTableLayout, SettingChangeRereadsTheWheelLines) {
    host.wheelLines = 7;
    // The wheel line count is read once when the grid is attached and is read again only on a
    // setting change.
    EXPECT_EQ(grid.GetWheelScrollLines(), 3u);
    grid.OnSettingChange();
    EXPECT_EQ(grid.GetWheelScrollLines(), 7u);
}

TEST_F(ChannelTableLayout, DesktopColourChangesReachOnlyTheColoursTheOwnerKept) {
    grid.SetTextBkColor(RGB(1, 2, 3));
    const COLORREF gridLines = grid.GetGridColor();
    host.sysColors[COLOR_WINDOW] = RGB(10, 10, 10);
    host.sysColors[COLOR_WINDOWTEXT] = RGB(20, 20, 20);
    host.sysColors[COLOR_BTNFACE] = RGB(30, 30, 30);
    host.sysColors[COLOR_BTNSHADOW] = RGB(40, 40, 40);
    // Colours still equal to the earlier desktop values follow the new ones. The background set by
    // the owner, and the grid line colour, keep their values.
    grid.OnSysColorChange();
    EXPECT_EQ(grid.GetTextBkColor(), RGB(1, 2, 3));
    EXPECT_EQ(grid.GetTextColor(), RGB(20, 20, 20));
    EXPECT_EQ(grid.GetFixedTextColor(), RGB(20, 20, 20));
    EXPECT_EQ(grid.GetFixedBkColor(), RGB(30, 30, 30));
    EXPECT_EQ(grid.GetBkColor(), RGB(40, 40, 40));
    EXPECT_EQ(grid.GetGridColor(), gridLines);
    // A colour equal to the desktop's counts as the desktop's from then on.
    host.sysColors[COLOR_WINDOW] = RGB(1, 2, 3);
    grid.OnSysColorChange();
    host.sysColors[COLOR_WINDOW] = RGB(50, 50, 50);
    grid.OnSysColorChange();
    EXPECT_EQ(grid.GetTextBkColor(), RGB(50, 50, 50));
}

TEST_F(ChannelTableLayout, ResizingTakesTheKeyboardAndUpdatesTheScrollBars) {
    host.focused = false;
    host.client = {0, 0, 400, 300};
    grid.OnSize();
    EXPECT_TRUE(host.focused);
    // OnSize takes the keyboard and rebuilds the bars: the page is 300 - 28 = 272. At 1000 by 400
    // the whole table fits and both limits drop to 0.
    EXPECT_EQ(host.vert.Page(), 272);
    EXPECT_EQ(grid.GetVertScrollLimit(), 335);
    host.client = {0, 0, 1000, 400};
    grid.OnSize();
    EXPECT_EQ(grid.GetVertScrollLimit(), 0);
    EXPECT_EQ(grid.GetHorzScrollLimit(), 0);
}

TEST_F(ChannelTableLayout, CellGeometryFollowsTheScrollPositions) {
    RECT rect;
    ASSERT_TRUE(grid.GetCellRect(2, 3, rect));
    // Column 3 starts at 3 × 70 = 210, and row 2 starts at 28 + 21 = 49. Right and bottom are the
    // last pixels inside the cell, one less than the next cell's edge.
    EXPECT_EQ(rect, (RECT{210, 49, 279, 69}));
    ASSERT_TRUE(grid.GetCellRect(0, 0, rect));
    EXPECT_EQ(rect, (RECT{0, 0, 69, 27}));

    grid.OnVScroll(SB_LINEDOWN);
    grid.OnHScroll(SB_LINERIGHT);
    // After one line each way, row 1 and column 1 are scrolled off, and (2, 2) takes their place
    // just past the headings.
    EXPECT_FALSE(grid.GetCellRect(1, 3, rect));
    EXPECT_FALSE(grid.GetCellRect(3, 1, rect));
    EXPECT_FALSE(grid.IsCellVisible(1, 1));
    ASSERT_TRUE(grid.GetCellRect(2, 2, rect));
    EXPECT_EQ(rect, (RECT{70, 28, 139, 48}));
    // Headings stay in place.
    ASSERT_TRUE(grid.GetCellRect(0, 2, rect));
    EXPECT_EQ(rect, (RECT{70, 0, 139, 27}));
    ASSERT_TRUE(grid.GetCellRect(2, 0, rect));
    EXPECT_EQ(rect, (RECT{0, 28, 69, 48}));

    EXPECT_TRUE(grid.IsCellVisible(9, 6));
    // Row 11 would start at 217, past the 200-pixel bottom. Column 8 would start at 70 + 6 × 70 =
    // 490, past the 400-pixel right edge.
    EXPECT_TRUE(grid.IsCellVisible(10, 2)); // top at 196: partly on view
    EXPECT_FALSE(grid.IsCellVisible(11, 2));
    EXPECT_FALSE(grid.IsCellVisible(2, 8));
}

TEST_F(ChannelTableLayout, PointsMapToCells) {
    // When the second argument is false, a point over a heading gives -1 for that heading's row or
    // column; true gives the heading's index 0. A point left of the window gives column -1 either
    // way.
    EXPECT_EQ(grid.GetCellFromPoint({75, 10}, false), (CellCoord{-1, 1}));
    EXPECT_EQ(grid.GetCellFromPoint({75, 10}, true), (CellCoord{0, 1}));
    EXPECT_EQ(grid.GetCellFromPoint({10, 40}, false), (CellCoord{1, -1}));
    EXPECT_EQ(grid.GetCellFromPoint({10, 40}, true), (CellCoord{1, 0}));
    // (139, 48) is the last pixel of cell (1, 1), and the next pixel starts (2, 2).
    EXPECT_EQ(grid.GetCellFromPoint({139, 48}, false), (CellCoord{1, 1}));
    EXPECT_EQ(grid.GetCellFromPoint({140, 49}, false), (CellCoord{2, 2}));
    EXPECT_EQ(grid.GetCellFromPoint({-1, 40}, true), (CellCoord{1, -1}));
    // Beyond the last column.
    EXPECT_EQ(grid.GetCellFromPoint({775, 40}, true).col, -1);
}

TEST_F(ChannelTableLayout, EnsureCellVisibleScrollsByWholeLines) {
    grid.EnsureCellVisible(16, 10);
    EXPECT_TRUE(grid.IsCellVisible(16, 10));
    RECT rect;
    ASSERT_TRUE(grid.GetCellRect(16, 10, rect));
    EXPECT_LE(rect.bottom, 200);
    EXPECT_LE(rect.right, 400);

    // Back to a cell left of and above the view: exactly one line request
    // per column and row it lies outside.
    const CellCoord topLeft = grid.GetTopLeftScrollingCell();
    host.ClearRecords();
    grid.EnsureCellVisible(3, 2);
    int left = 0;
    int up = 0;
    for (const auto& s : host.scrolls) {
        // A positive dx or dy means a scroll left or up. Each one should stand for exactly one
        // column or row.
        left += s.dx > 0 ? 1 : 0;
        up += s.dy > 0 ? 1 : 0;
    }
    EXPECT_EQ(left, topLeft.col - 2);
    EXPECT_EQ(up, topLeft.row - 3);
    EXPECT_EQ(grid.GetTopLeftScrollingCell(), (CellCoord{3, 2}));

    // No cell: scrolls back to the first non-fixed row and column.
    grid.EnsureCellVisible(-1, -1);
    EXPECT_EQ(grid.GetTopLeftScrollingCell(), (CellCoord{1, 1}));
}

TEST(GridLayout, FitOperationsSpreadThePixelsFromTheFirstColumn) {
    FakeGridHost host({0, 0, 293, 100});
    CGridCtrl grid(3, 3);
    grid.Attach(host, 1);
    for (int c = 0; c < 3; ++c) {
        grid.SetColumnWidth(c, 100);
    }
    // 300 pixels of columns must shrink to 293, a loss of 7. Each column loses 2, and the
    // remainder of 1 falls on the first column.
    grid.ExpandColumnsToFit();
    EXPECT_EQ(grid.GetColumnWidth(0), 97);
    EXPECT_EQ(grid.GetColumnWidth(1), 98);
    EXPECT_EQ(grid.GetColumnWidth(2), 98);

    host.client = {0, 0, 300, 100};
    grid.ExpandColumnsToFit();
    EXPECT_EQ(grid.GetColumnWidth(0), 100);
    EXPECT_EQ(grid.GetColumnWidth(1), 100);
    EXPECT_EQ(grid.GetColumnWidth(2), 100);

    for (int r = 0; r < 3; ++r) {
        grid.SetRowHeight(r, 20);
    }
    // The rows grow from 60 to 100 pixels, a gain of 40. That is 13 each, plus the remainder on
    // the first row.
    grid.ExpandRowsToFit();
    EXPECT_EQ(grid.GetRowHeight(0), 34);
    EXPECT_EQ(grid.GetRowHeight(1), 33);
    EXPECT_EQ(grid.GetRowHeight(2), 33);

    // A window narrower than the columns never gives a column a negative width.
    host.client = {0, 0, 30, 100};
    grid.SetColumnWidth(0, 5);
    // The first column would lose more than its 5 pixels, so it stops at 0 rather than going
    // negative.
    grid.ExpandColumnsToFit();
    EXPECT_EQ(grid.GetColumnWidth(0), 0);
    EXPECT_GE(grid.GetColumnWidth(1), 0);

    host.client = {0, 0, 300, 100};
    grid.ExpandToFit();
    EXPECT_EQ(grid.GetVirtualWidth(), 300);
    EXPECT_EQ(grid.GetVirtualHeight(), 100);
}

TEST(GridLayout, FontSetsMarginAndDefaultSizesButLeavesExistingSizes) {
    FakeGridHost host;
    CGridCtrl grid(2, 2);
    // Before Attach the grid has no font: the margin is 0, and rows use the constructor's 30
    // pixels.
    EXPECT_EQ(grid.GetMargin(), 0);
    EXPECT_EQ(grid.GetDefaultRowHeight(), 30);
    grid.Attach(host, 1);
    // Space 6 wide; height 14 + leading 1 + 2 margins; 2 margins + 12 average chars.
    EXPECT_EQ(grid.GetMargin(), 6);
    EXPECT_EQ(grid.GetDefaultRowHeight(), 27);
    EXPECT_EQ(grid.GetDefaultColumnWidth(), 84);
    EXPECT_EQ(grid.GetFont().lfFaceName, "Test Sans");
    EXPECT_EQ(grid.GetCellFont(1, 1)->lfFaceName, "Test Sans");
    // Row 1 existed before Attach and keeps its 30 pixels. Only the row added later gets the new
    // 27-pixel default.
    EXPECT_EQ(grid.GetRowHeight(1), 30);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.GetRowHeight(2), 27);

    LOGFONT big;
    big.lfHeight = -20;
    big.lfFaceName = "Big";
    // A new font reaches the cells but does not resize existing rows.
    grid.SetFont(big);
    EXPECT_EQ(grid.GetCellFont(0, 0)->lfFaceName, "Big");
    EXPECT_EQ(grid.GetRowHeight(2), 27);

    CGridCtrl created(2, 2);
    created.Create(host, 2);
    // Create applies the font's default sizes to the rows and columns it builds.
    EXPECT_EQ(created.GetRowHeight(1), 27);
    EXPECT_EQ(created.GetColumnWidth(1), 84);
}

TEST(GridLayout, AutoSizeMeasuresTextMarginsAndBoldHeadings) {
    FakeGridHost host({0, 0, 1000, 1000});
    CGridCtrl grid(3, 2, 1, 0);
    grid.Attach(host, 1);
    grid.SetCellText(0, 1, "Head");      // fixed: bold, 7 pixels a character
    grid.SetCellText(1, 1, "Frequency"); // 9 characters
    grid.SetCellText(2, 1, "x");
    EXPECT_TRUE(grid.AutoSizeColumn(1));
    // The widest text wins: "Frequency" is 9 × 6 = 54, against the bold "Head" at 4 × 7 = 28. Four
    // margins are then added.
    EXPECT_EQ(grid.GetColumnWidth(1), 9 * 6 + 4 * 6);
    EXPECT_TRUE(grid.AutoSizeRow(2));
    EXPECT_EQ(grid.GetRowHeight(2), 14 + 2 * 6);
    // Column 2 does not exist in this two-column grid, so auto-sizing fails.
    EXPECT_FALSE(grid.AutoSizeColumn(2));

    grid.SetCellText(0, 0, "LongHeading");
    grid.AutoSize();
    EXPECT_EQ(grid.GetColumnWidth(0), 11 * 7 + 4 * 6);
    EXPECT_EQ(grid.GetColumnWidth(1), 9 * 6 + 4 * 6);
    // The heading row gets the text height 14 plus 2 margins of 6.
    EXPECT_EQ(grid.GetRowHeight(0), 26);

    // MeasureText adds one margin on each side in both directions (12 pixels). Bold text is 7
    // pixels a character instead of 6.
    EXPECT_EQ(grid.MeasureText("abc", false), (SIZE{18 + 12, 14 + 12}));
    EXPECT_EQ(grid.MeasureText("abc", true), (SIZE{21 + 12, 14 + 12}));
    // Without a device context, measuring gives an empty size and auto-sizing fails.
    host.hasDC = false;
    EXPECT_EQ(grid.MeasureText("abc", false), (SIZE{0, 0}));
    EXPECT_FALSE(grid.AutoSizeColumn(1));
}

} // namespace
} // namespace qx418
