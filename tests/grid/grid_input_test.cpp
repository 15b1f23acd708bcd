/*
 * Drives CGridCtrl through a fake host with simulated key and mouse messages, then checks the
 * focus cell, the selection, the mouse mode, the scrolling, and the notifications and commands the
 * host recorded. The GridInput fixture attaches the grid to the host as control 1016 and builds
 * the channel table. This table has one heading row and one heading column around 16 by 10 cells.
 * The fixture then clears the host's records, so each test sees only its own events.
 * ShortGridInput shrinks the window so that the table scrolls, and ColumnSizing narrows the first
 * columns so that divider positions are known.
 */
#include "grid/fake_grid_host.h"
#include "grid/grid_ctrl.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

using test::FakeGridHost;

// Centre of a cell on the screen of the grid.
POINT CentreOf(const CGridCtrl& grid, int row, int col) {
    RECT rect;
    EXPECT_TRUE(grid.GetCellRect(row, col, rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class GridInput : public ::testing::Test {
protected:
    void SetUp() override {
        // The id given here is the one that comes back in the host's posted commands after a
        // click.
        grid.Attach(host, 1016);
        test::MakeChannelTable(grid);
        // Building the table may already notify or invalidate; clearing afterwards makes every
        // recorded list start empty.
        host.ClearRecords();
    }
    // The move comes first so the grid sets its hover mode (for example over a divider) before the
    // press. MK_LBUTTON is added only to the press, because the button is up again at release.
    void Click(POINT p, std::uint32_t flags = 0) {
        grid.OnMouseMove(flags, p);
        grid.OnLButtonDown(flags | MK_LBUTTON, p);
        grid.OnLButtonUp(flags, p);
    }
    // Shift is held only for this one key, so keys sent later are unshifted.
    void Key(int vk, bool shift = false) {
        host.shift = shift;
        grid.OnKeyDown(vk);
        host.shift = false;
    }
    // Keeps the notification codes in the order the host received them, so tests can check that
    // leave comes before enter.
    std::vector<std::int32_t> Codes() const {
        std::vector<std::int32_t> codes;
        for (const auto& n : host.notifications) {
            codes.push_back(n.code);
        }
        return codes;
    }
    // 2000 by 1000 pixels holds the whole table, so nothing scrolls unless a test shrinks the
    // window.
    FakeGridHost host{{0, 0, 2000, 1000}};
    CGridCtrl grid;
};

TEST_F(GridInput, TabAndShiftTabWrapAcrossRows) {
    // From the last column of row 1, Tab wraps to the first column of row 2. It sends a leave for
    // the old cell, then an enter for the new one.
    grid.SetFocusCell(1, 10);
    host.ClearRecords();
    EXPECT_TRUE(grid.OnKeyDown(VK_TAB));
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{2, 1}));
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{GCN_FOCUSLEAVE, GCN_FOCUSENTER}));

    // Shift is set on the host directly rather than through Key. It therefore stays held for every
    // call up to the point where it is reset.
    host.shift = true;
    EXPECT_TRUE(grid.OnKeyDown(VK_TAB));
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{1, 10}));

    grid.SetFocusCell(1, 1);
    host.ClearRecords();
    // There is no cell before (1, 1), so Shift+Tab returns false and the key goes on to the
    // window's default handling. The same holds for Tab at the last cell below, and no
    // notification is sent in either case.
    EXPECT_FALSE(grid.OnKeyDown(VK_TAB)); // default processing
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{1, 1}));
    host.shift = false;
    grid.SetFocusCell(16, 10);
    host.ClearRecords();
    EXPECT_FALSE(grid.OnKeyDown(VK_TAB));
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{16, 10}));
    EXPECT_TRUE(host.notifications.empty());
}

TEST_F(GridInput, ReachedByKeyboardTheGridFocusesItsFirstEditableCell) {
    // The first two cells of row 1 read-only: the third is the first editable.
    grid.SetCellState(1, 1, GCS_READONLY);
    grid.SetCellState(1, 2, GCS_READONLY);
    // With no focus cell yet, gaining the keyboard focus picks the first editable cell of row 1,
    // here (1, 3), and sends only an enter.
    grid.OnSetFocus();
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{1, 3}));
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{GCN_FOCUSENTER}));

    // A focus cell that exists stays where it is.
    grid.SetFocusCell(5, 7);
    host.ClearRecords();
    grid.OnSetFocus();
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{5, 7}));
    EXPECT_TRUE(host.notifications.empty());

    // Nothing editable in the first row (or editing off): its first cell.
    grid.SetFocusCell(-1, -1);
    grid.EnableEditing(false);
    grid.OnSetFocus();
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{1, 1}));

    // A grid of headings only has no cell to focus.
    CGridCtrl headings(1, 3, 1, 1);
    headings.OnSetFocus();
    EXPECT_EQ(headings.GetFocusCell(), (CellCoord{-1, -1}));
}

TEST_F(GridInput, ArrowsStopAtTheFirstAndLastCells) {
    grid.SetFocusCell(1, 1);
    host.ClearRecords();
    // At the first cell, Up and Left still return true (handled), but nothing moves and nothing is
    // notified. The same holds for Down and Right at (16, 10).
    EXPECT_TRUE(grid.OnKeyDown(VK_UP));
    EXPECT_TRUE(grid.OnKeyDown(VK_LEFT));
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{1, 1}));
    EXPECT_TRUE(host.notifications.empty());

    Key(VK_DOWN);
    Key(VK_RIGHT);
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{2, 2}));
    grid.SetFocusCell(16, 10);
    host.ClearRecords();
    Key(VK_DOWN);
    Key(VK_RIGHT);
    EXPECT_TRUE(host.notifications.empty());

    // Other keys, and every key without a focus cell, are not the grid's.
    EXPECT_FALSE(grid.OnKeyDown('A'));
    grid.SetFocusCell(-1, -1);
    EXPECT_FALSE(grid.OnKeyDown(VK_DOWN));
}

TEST_F(GridInput, KeyboardMovesSelectTheFocusCellAndShiftExtends) {
    grid.SetFocusCell(2, 2);
    // A plain arrow makes the new focus cell the whole selection. Shifted arrows then grow the
    // block from that anchor, (3, 2), to (4, 3). The mouse mode stays Idle because the keyboard
    // never starts a drag.
    Key(VK_DOWN);
    EXPECT_EQ(grid.GetSelectedRange(), (CellBlock{3, 2, 3, 2}));
    Key(VK_RIGHT, true);
    Key(VK_DOWN, true);
    EXPECT_EQ(grid.GetSelectedRange(), (CellBlock{3, 2, 4, 3}));
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::Idle);
    // With selection off (the channel editor) the focus still moves.
    grid.ResetSelectedRange();
    grid.EnableSelection(false);
    grid.SetFocusCell(2, 2);
    Key(VK_DOWN);
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{3, 2}));
    // With selection disabled the focus still moves, but the selection map stays empty.
    EXPECT_TRUE(grid.GetSelectionMap().empty());
}

class ShortGridInput : public GridInput {
protected:
    void SetUp() override {
        // The client area is set before the base SetUp, so the scroll bars are built for this 400
        // by 200 window. Its page is 200 - 28 = 172 pixels below the heading row.
        host.client = {0, 0, 400, 200};
        GridInput::SetUp();
    }
};

TEST_F(ShortGridInput, HomeEndAndPagesMoveTheFocusAndScroll) {
    grid.SetFocusCell(5, 3);
    Key(VK_END);
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{16, 3}));
    // 164 is the bar's highest position: the maximum 335, minus the 172-pixel page, plus 1.
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 164);
    EXPECT_TRUE(grid.IsCellVisible(16, 3));
    Key(VK_HOME);
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{1, 3}));
    EXPECT_EQ(grid.GetScrollPosition(SB_VERT), 0);

    // A page is 172 pixels: the top row goes from 1 to 10 (clamped to 9 by the bar).
    grid.SetFocusCell(3, 3);
    Key(VK_NEXT);
    EXPECT_EQ(grid.GetTopLeftScrollingCell().row, 9);
    // Page Down moves the focus by the 8 whole rows a page holds (8 × 21 = 168 ≤ 172): 3 + 8 = 11.
    // Page Up from row 16 likewise gives 16 - 8 = 8.
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{11, 3}));
    // At the bottom the page does not move: the focus goes to the last row.
    Key(VK_NEXT);
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{16, 3}));
    Key(VK_PRIOR);
    EXPECT_EQ(grid.GetTopLeftScrollingCell().row, 1);
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{8, 3}));
    Key(VK_PRIOR);
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{1, 3}));
}

TEST_F(ShortGridInput, KeyingOutOfViewScrollsOneMoreLine) {
    grid.SetFocusCell(9, 1);
    // With the top row at 1, rows 1 to 8 are wholly visible. A top row of 3 would just show row
    // 10, but the grid scrolls one line further, to 4.
    Key(VK_DOWN);
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{10, 1}));
    EXPECT_TRUE(grid.IsCellVisible(10, 1));
    EXPECT_EQ(grid.GetTopLeftScrollingCell().row, 4);

    // Tab off the right edge wraps, back to the left, one line down.
    grid.SetFocusCell(10, 10);
    // Moves the fake vertical bar straight back to the top without a scroll message. The grid
    // reads its top-left cell from the bar position.
    host.vert.SetPos(0);
    Key(VK_TAB);
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{11, 1}));
    EXPECT_EQ(grid.GetScrollPosition(SB_HORZ), 0);
    EXPECT_TRUE(grid.IsCellVisible(11, 1));
}

TEST_F(GridInput, ClickOnARowHeadingFocusesTheFirstCellOfTheRow) {
    // With resizing off, the press on the row heading can only select. It focuses the row's first
    // cell, selects the whole row, takes the keyboard, and captures the mouse.
    grid.EnableResize(false, false);
    grid.OnLButtonDown(MK_LBUTTON, CentreOf(grid, 5, 0));
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{5, 1}));
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::SelectRows);
    EXPECT_EQ(grid.GetSelectedRange(), (CellBlock{5, 1, 5, 10}));
    EXPECT_TRUE(host.focused);
    EXPECT_TRUE(host.captured);
    grid.OnLButtonUp(0, CentreOf(grid, 5, 0));
    // A heading click sends only an enter, never an edit request. The release ends the capture and
    // posts the control id as a command.
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{GCN_FOCUSENTER}));
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::Idle);
    EXPECT_FALSE(host.captured);
    EXPECT_EQ(host.postedCommands, (std::vector<std::int32_t>{1016}));

    // Column heading: whole columns; the corner: everything.
    grid.OnLButtonDown(MK_LBUTTON, CentreOf(grid, 0, 4));
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::SelectColumns);
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{1, 4}));
    EXPECT_EQ(grid.GetSelectedRange(), (CellBlock{1, 4, 16, 4}));
    grid.OnLButtonUp(0, CentreOf(grid, 0, 4));
    // The corner cell (0, 0) selects every non-heading cell.
    grid.OnLButtonDown(MK_LBUTTON, CentreOf(grid, 0, 0));
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::SelectAll);
    EXPECT_EQ(grid.GetSelectedRange(), (CellBlock{1, 1, 16, 10}));
}

TEST_F(GridInput, ClickOnTheFocusCellOnlyRequestsEditing) {
    grid.SetFocusCell(3, 3);
    host.ClearRecords();
    Click(CentreOf(grid, 3, 3));
    // A click on the cell that already has the focus sends no leave or enter, only the edit
    // request.
    ASSERT_EQ(Codes(), (std::vector<std::int32_t>{GCN_EDITREQUEST}));
    EXPECT_EQ(host.notifications[0].row, 3);
    EXPECT_EQ(host.notifications[0].col, 3);
    RECT rect;
    grid.GetCellRect(3, 3, rect);
    EXPECT_EQ(grid.GetLastNotifiedRect(), rect);
    // The notified rectangle is the cell rectangle shifted by (1000, 500). This is the same offset
    // the host applies to menu points and to the confine rectangle.
    EXPECT_EQ(host.notifications[0].rect.left, rect.left + 1000);
    EXPECT_EQ(host.notifications[0].rect.top, rect.top + 500);
    // The edit request runs inside the release; the click command comes after.
    EXPECT_EQ(host.events, (std::vector<std::string>{"notify " + std::to_string(GCN_EDITREQUEST),
                                                     "command 1016"}));
}

TEST_F(GridInput, ReadOnlyCellsTakeTheFocusButAreNotEdited) {
    grid.SetCellState(4, 2, GCS_READONLY);
    // Before this click no cell had the focus, so only an enter is sent. The cell is read-only, so
    // no edit request follows.
    Click(CentreOf(grid, 4, 2));
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{4, 2}));
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{GCN_FOCUSENTER}));

    host.ClearRecords();
    grid.EnableEditing(false);
    // With editing disabled, clicking another cell still moves the focus (leave, then enter) but
    // asks for no edit.
    Click(CentreOf(grid, 5, 5));
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{GCN_FOCUSLEAVE, GCN_FOCUSENTER}));
}

TEST_F(GridInput, ClickOnAnotherCellMovesTheFocusThenRequestsEditing) {
    grid.SetFocusCell(2, 2);
    host.ClearRecords();
    Click(CentreOf(grid, 6, 7));
    EXPECT_EQ(Codes(),
              (std::vector<std::int32_t>{GCN_FOCUSLEAVE, GCN_FOCUSENTER, GCN_EDITREQUEST}));
    EXPECT_EQ(host.notifications[2].row, 6);
    EXPECT_EQ(host.notifications[2].col, 7);
    EXPECT_EQ(host.postedCommands.size(), 1u);
}

TEST_F(GridInput, EnterRequestsEditingOfTheFocusCell) {
    host.focused = true;
    grid.SetFocusCell(7, 4);
    host.ClearRecords();
    // Enter reaches the grid through PreTranslateKeyDown, not OnKeyDown. OnKeyDown returns false
    // for VK_RETURN, so the key is not handled there.
    grid.PreTranslateKeyDown(VK_RETURN);
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{GCN_EDITREQUEST}));
    EXPECT_FALSE(grid.OnKeyDown(VK_RETURN));

    // Not while another window has the keyboard.
    host.ClearRecords();
    host.focused = false;
    grid.PreTranslateKeyDown(VK_RETURN);
    EXPECT_TRUE(host.notifications.empty());
}

TEST(GridInputScrolled, EnterWithoutFocusScrollsBackToTheFirstCell) {
    FakeGridHost host({0, 0, 400, 200});
    CGridCtrl grid;
    grid.Attach(host, 1016);
    test::MakeChannelTable(grid);
    host.focused = true;
    // Scrolls to the bottom-right corner with no focus cell set. Enter then sends nothing and only
    // brings the top-left scrolling cell back to (1, 1).
    grid.OnVScroll(SB_BOTTOM);
    grid.OnHScroll(SB_RIGHT);
    ASSERT_NE(grid.GetTopLeftScrollingCell(), (CellCoord{1, 1}));
    host.ClearRecords();
    grid.PreTranslateKeyDown(VK_RETURN);
    EXPECT_TRUE(host.notifications.empty());
    EXPECT_EQ(grid.GetTopLeftScrollingCell(), (CellCoord{1, 1}));
}

TEST_F(GridInput, ClickBeyondTheLastColumnEditsTheFocusCellWithoutACommand) {
    grid.SetFocusCell(3, 3);
    host.ClearRecords();
    // x = 1500 lies past the table's 770-pixel width, and y = 40 lies in row 1. The point is on no
    // cell, so the focus stays, the focus cell is asked for editing, and no command is posted.
    Click({1500, 40});
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{3, 3}));
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{GCN_EDITREQUEST}));
    EXPECT_TRUE(host.postedCommands.empty());
}

TEST_F(GridInput, DraggingOverCellsExtendsTheSelectionAndMovesTheFocus) {
    grid.OnLButtonDown(MK_LBUTTON, CentreOf(grid, 2, 2));
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::SelectCells);
    grid.OnMouseMove(MK_LBUTTON, CentreOf(grid, 4, 5));
    EXPECT_EQ(grid.GetSelectedRange(), (CellBlock{2, 2, 4, 5}));
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{4, 5}));
    // While dragging, a heading under the pointer leaves the focus where it was.
    grid.OnMouseMove(MK_LBUTTON, CentreOf(grid, 0, 3)); // a heading: no focus there
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{4, 5}));
    grid.OnLButtonUp(0, CentreOf(grid, 0, 3));
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::Idle);

    // Ctrl keeps the earlier selection; Shift extends from the focus.
    grid.OnLButtonDown(MK_LBUTTON | MK_CONTROL, CentreOf(grid, 8, 8));
    grid.OnLButtonUp(MK_CONTROL, CentreOf(grid, 8, 8));
    // The dragged block covers 3 rows by 4 columns, which is 12 cells. The Ctrl click adds (8, 8)
    // without clearing them, giving 13.
    EXPECT_EQ(grid.GetSelectionMap().size(), 3u * 4u + 1u);
    grid.OnLButtonDown(MK_LBUTTON | MK_SHIFT, CentreOf(grid, 10, 9));
    grid.OnLButtonUp(MK_SHIFT, CentreOf(grid, 10, 9));
    // Shift extends from the focus cell (8, 8), set by the Ctrl click, to the clicked cell.
    EXPECT_EQ(grid.GetSelectedRange(), (CellBlock{8, 8, 10, 9}));
}

TEST_F(GridInput, RightButtonShowsTheMenuOnlyOverASelection) {
    // No selection exists yet, so the right button shows no menu. With selection disabled, the
    // click at (2, 2) selects nothing either.
    grid.OnRButtonUp(0, {100, 100});
    EXPECT_TRUE(host.menus.empty());
    grid.EnableSelection(false);
    Click(CentreOf(grid, 2, 2));
    grid.OnRButtonUp(0, {100, 100});
    EXPECT_TRUE(host.menus.empty());
    grid.EnableSelection(true);
    grid.SetSelectedRange(2, 2, 3, 3);
    grid.OnRButtonUp(0, {100, 100});
    ASSERT_EQ(host.menus.size(), 1u);
    // The menu opens at the client point (100, 100) shifted by the host's (1000, 500).
    EXPECT_EQ(host.menus[0], (POINT{1100, 600}));
}

// Columns of 50, 50, 75, ...: column 2 spans x = 100..174.
class ColumnSizing : public GridInput {
protected:
    void SetUp() override {
        GridInput::SetUp();
        grid.SetColumnWidth(0, 50);
        grid.SetColumnWidth(1, 50);
        grid.SetColumnWidth(2, 75);
        grid.UpdateScrollBars();
    }
};

TEST_F(ColumnSizing, DraggingTheDividerSetsTheWidth) {
    // Column 2 ends at x = 174, so x = 172 lies in its right divider zone. The move alone sets the
    // hover mode and the sizing cursor.
    grid.OnMouseMove(0, {172, 10});
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::OverColumnDivider);
    EXPECT_EQ(host.cursor, CursorShape::SizeWE);
    grid.OnLButtonDown(MK_LBUTTON, {172, 10});
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::SizingColumn);
    EXPECT_TRUE(host.confined);
    // The pointer is confined so that it cannot pass left of the sized column's left edge at x =
    // 100.
    EXPECT_EQ(host.confine.left, 100 + 1000);
    grid.OnMouseMove(MK_LBUTTON, {181, 10});
    grid.OnMouseMove(MK_LBUTTON, {190, 10});
    grid.OnLButtonUp(0, {190, 10});
    // The width comes from the release x minus the column's left edge: 190 - 100 = 90.
    EXPECT_EQ(grid.GetColumnWidth(2), 90);
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::Idle);
    EXPECT_EQ(host.cursor, CursorShape::Arrow);
    EXPECT_FALSE(host.confined);
    // Every strip drawn was erased again: each inverted rectangle appears twice.
    for (const RECT& r : host.inverted) {
        EXPECT_EQ(std::count(host.inverted.begin(), host.inverted.end(), r) % 2, 0);
    }
    // Sizing asks for no edit.
    EXPECT_TRUE(std::none_of(host.notifications.begin(), host.notifications.end(),
                             [](const auto& n) { return n.code == GCN_EDITREQUEST; }));
}

TEST_F(ColumnSizing, TheLeftEdgeZoneBelongsToThePreviousColumn) {
    // x = 102 is just right of the border at 100. It still sizes column 1, to 120 - 50 = 70, and
    // leaves column 2 alone.
    grid.OnMouseMove(0, {102, 10});
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::OverColumnDivider);
    grid.OnLButtonDown(MK_LBUTTON, {102, 10});
    grid.OnMouseMove(MK_LBUTTON, {120, 10});
    grid.OnLButtonUp(0, {120, 10});
    EXPECT_EQ(grid.GetColumnWidth(1), 70);
    EXPECT_EQ(grid.GetColumnWidth(2), 75);
}

TEST_F(ColumnSizing, HotZoneEdgesAndDisabledResizing) {
    struct Case {
        int x;
        MouseMode mode;
    };
    // Around the border at x = 100, the zone runs from 97 to 103. The grid's left edge at x = 2 is
    // no divider, and neither is x = 171, which is just left of column 2's zone.
    for (const Case c : {Case{2, MouseMode::Idle}, Case{96, MouseMode::Idle},
                         Case{97, MouseMode::OverColumnDivider},
                         Case{103, MouseMode::OverColumnDivider}, Case{104, MouseMode::Idle},
                         Case{172, MouseMode::OverColumnDivider}, Case{171, MouseMode::Idle}}) {
        grid.OnMouseMove(0, {c.x, 10});
        EXPECT_EQ(grid.GetMouseMode(), c.mode) << "x = " << c.x;
    }
    // y = 100 is below the 28-pixel heading row. Column dividers react only inside the heading
    // row.
    grid.OnMouseMove(0, {172, 100});
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::Idle);
    grid.EnableResize(false, false);
    grid.OnMouseMove(0, {172, 10});
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::Idle);
    // With resizing off, a point near the border between row 1 and row 2 in the heading column is
    // not a divider either.
    grid.OnMouseMove(0, {10, 48});
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::Idle);
}

TEST_F(ColumnSizing, ADragEndingWhereItStartedChangesNoSize) {
    grid.OnMouseMove(0, {172, 10});
    grid.OnLButtonDown(MK_LBUTTON, {172, 10});
    // The drag returns to its starting x before release, so the width stays 75.
    grid.OnMouseMove(MK_LBUTTON, {200, 10});
    grid.OnMouseMove(MK_LBUTTON, {172, 10});
    grid.OnLButtonUp(0, {172, 10});
    EXPECT_EQ(grid.GetColumnWidth(2), 75);
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::Idle);
}

TEST_F(GridInput, DraggingARowDividerSetsTheHeight) {
    // Row 2 spans y = 49..69; its bottom divider zone ends at y = 66.
    grid.OnMouseMove(0, {10, 68});
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::OverRowDivider);
    EXPECT_EQ(host.cursor, CursorShape::SizeNS);
    grid.OnLButtonDown(MK_LBUTTON, {10, 68});
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::SizingRow);
    grid.OnMouseMove(MK_LBUTTON, {10, 80});
    grid.OnLButtonUp(0, {10, 80});
    // The new height is the release y minus the row's top edge.
    EXPECT_EQ(grid.GetRowHeight(2), 80 - 49);
    // The top edge of the first heading row is never a divider.
    grid.OnMouseMove(0, {10, 1});
    EXPECT_EQ(grid.GetMouseMode(), MouseMode::Idle);
}

TEST_F(GridInput, GetDlgCodeWantsTabUnlessControlIsHeld) {
    // Holding Control gives the same code as turning tab handling off with SetWantsTab(false).
    EXPECT_EQ(grid.OnGetDlgCode(), 0x83u);
    host.control = true;
    EXPECT_EQ(grid.OnGetDlgCode(), 0x81u);
    host.control = false;
    grid.SetWantsTab(false);
    EXPECT_EQ(grid.OnGetDlgCode(), 0x81u);
}

} // namespace
} // namespace qx418
