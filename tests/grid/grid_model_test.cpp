/*
 * Tests CGridCtrl as a data model: what new cells hold, growing and shrinking the grid, fixed
 * counts, focus moves, the selection map, masked item copies, insert and delete, the cell creation
 * hooks and row sorting. Grids built without a host exercise only the model. Where a test checks
 * notifications or redraws, it attaches the grid to a FakeGridHost and calls ClearRecords after
 * the setup steps. The host then holds only what the step under test produced. The host's records
 * (notifications, invalidated rectangles, screenOrigin) are the only view the tests have of the
 * grid's window side.
 */
#include "grid/fake_grid_host.h"
#include "grid/grid_ctrl.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

using test::FakeGridHost;

// 17 rows by 11 columns gives 17 * 11 = 187 cells. Each new cell must have no image (-1), default
// colours, zero data and state, and a font equal to the grid's own.
TEST(GridModel, NewCellsCarryTheirCreationValues) {
    CGridCtrl grid;
    grid.SetRowCount(17);
    grid.SetColumnCount(11);
    int cells = 0;
    for (int r = 0; r < grid.GetRowCount(); ++r) {
        for (int c = 0; c < grid.GetColumnCount(); ++c) {
            ++cells;
            EXPECT_EQ(grid.GetCellImage(r, c), -1);
            EXPECT_EQ(grid.GetCellBackColor(r, c), CLR_DEFAULT);
            EXPECT_EQ(grid.GetCellTextColor(r, c), CLR_DEFAULT);
            EXPECT_EQ(grid.GetCellData(r, c), 0u);
            EXPECT_EQ(grid.GetCellState(r, c), 0u);
            ASSERT_NE(grid.GetCellFont(r, c), nullptr);
            EXPECT_EQ(*grid.GetCellFont(r, c), grid.GetFont());
        }
    }
    // Counting the visited cells checks that GetRowCount and GetColumnCount report the sizes just
    // set.
    EXPECT_EQ(cells, 187);
    // A default CellCoord means that no cell has the focus.
    EXPECT_EQ(grid.GetFocusCell(), CellCoord{});
}

// Row 16 gets formats 0x20 to 0x2A, one per column. Growing to 18 rows gives new row 17 the same
// formats in columns 1 to 10, while its column 0 stays at 0.
TEST(GridModel, RowsAddedBelowInheritTheColumnFormatExceptTheHeadingColumn) {
    CGridCtrl grid(17, 11);
    for (int c = 0; c < 11; ++c) {
        grid.SetCellFormat(16, c, 0x20u + static_cast<std::uint32_t>(c));
    }
    grid.SetRowCount(18);
    EXPECT_EQ(grid.GetCellFormat(17, 0), 0u);
    for (int c = 1; c < 11; ++c) {
        EXPECT_EQ(grid.GetCellFormat(17, c), 0x20u + static_cast<std::uint32_t>(c)) << c;
    }
}

// A fixed row count of 5 on a 3-row grid grows the grid to 5 rows. The focus at (2,1) then lies in
// a fixed row, so it is cleared with exactly one GCN_FOCUSLEAVE for row 2, and the cell loses
// GCS_FOCUSED.
TEST(GridModel, FixedCountBeyondTheGridGrowsItAndClearsAFocusInTheNewFixedRows) {
    FakeGridHost host;
    CGridCtrl grid(3, 3);
    grid.Attach(host, 1016);
    grid.SetFocusCell(2, 1);
    // Drops the records from Attach and SetFocusCell, so the size check below counts only what
    // SetFixedRowCount sent.
    host.ClearRecords();

    EXPECT_TRUE(grid.SetFixedRowCount(5));
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.GetFixedRowCount(), 5);
    EXPECT_EQ(grid.GetFocusCell(), CellCoord{});
    ASSERT_EQ(host.notifications.size(), 1u);
    EXPECT_EQ(host.notifications[0].code, GCN_FOCUSLEAVE);
    EXPECT_EQ(host.notifications[0].row, 2);
    EXPECT_EQ(grid.GetCellState(2, 1) & GCS_FOCUSED, 0u);

    // Shrinking below the fixed count lowers it.
    grid.SetRowCount(2);
    EXPECT_EQ(grid.GetFixedRowCount(), 2);
    // The same rule for columns: a fixed column count of 7 on a 3-column grid grows it to 7
    // columns.
    grid.SetFixedColumnCount(7);
    EXPECT_EQ(grid.GetColumnCount(), 7);
}

// Moving the focus from (3,4) to (5,4) must send leave before enter. It must redraw both cells and
// their row headings in column 0. The column stays the same, so no heading in the fixed row is
// redrawn.
TEST(GridModel, FocusMovesNotifyLeaveThenEnterAndRedrawOnlyTheChangedHeadings) {
    FakeGridHost host({0, 0, 2000, 2000});
    CGridCtrl grid;
    grid.Attach(host, 1016);
    test::MakeChannelTable(grid);
    grid.SetFocusCell(3, 4);
    host.ClearRecords();

    // Setting the cell that already has the focus must produce neither a notification nor a
    // redraw.
    grid.SetFocusCell(3, 4);
    EXPECT_TRUE(host.notifications.empty());
    EXPECT_TRUE(host.invalidated.empty());

    grid.SetFocusCell(5, 4);
    ASSERT_EQ(host.notifications.size(), 2u);
    EXPECT_EQ(host.notifications[0].code, GCN_FOCUSLEAVE);
    EXPECT_EQ((CellCoord{host.notifications[0].row, host.notifications[0].col}), (CellCoord{3, 4}));
    EXPECT_EQ(host.notifications[1].code, GCN_FOCUSENTER);
    EXPECT_EQ((CellCoord{host.notifications[1].row, host.notifications[1].col}), (CellCoord{5, 4}));
    EXPECT_EQ(grid.GetCellState(3, 4) & GCS_FOCUSED, 0u);
    EXPECT_EQ(grid.GetCellState(5, 4) & GCS_FOCUSED, GCS_FOCUSED);

    // The host records invalidated areas as the cell rectangle grown by one pixel to the right and
    // down. cellArea builds that shape from GetCellRect so exact matches can be found.
    auto cellArea = [&](int r, int c) {
        RECT rect;
        grid.GetCellRect(r, c, rect);
        return RECT{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
    };
    // True only if some recorded rectangle equals the area exactly; overlaps do not count.
    auto redrawn = [&](const RECT& area) {
        for (const RECT& r : host.invalidated) {
            if (r == area) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(redrawn(cellArea(3, 4)));
    EXPECT_TRUE(redrawn(cellArea(5, 4)));
    EXPECT_TRUE(redrawn(cellArea(3, 0)));
    EXPECT_TRUE(redrawn(cellArea(5, 0)));
    // The column did not change: no heading of the fixed row is redrawn.
    for (const RECT& r : host.invalidated) {
        // Every invalidated rectangle must start at or below y = 28, which the test treats as the
        // end of the fixed heading row.
        EXPECT_GE(r.top, 28) << "fixed-row heading redrawn";
    }
    // The notification's rectangle is the cell's, in screen coordinates.
    RECT rect;
    grid.GetCellRect(5, 4, rect);
    // Screen coordinates are the client rectangle shifted by the host's screenOrigin; the left and
    // bottom edges are checked.
    EXPECT_EQ(host.notifications[1].rect.left, rect.left + host.screenOrigin.x);
    EXPECT_EQ(host.notifications[1].rect.bottom, rect.bottom + host.screenOrigin.y);
}

// Without a window, NotifyParent returns 0. With a window whose host reports no owner, the focus
// still moves, but no notification is recorded.
TEST(GridModel, NotificationsNeedAWindowAndAnOwner) {
    CGridCtrl windowless(5, 5);
    EXPECT_EQ(windowless.NotifyParent(1, 1, GCN_EDITREQUEST), 0);

    FakeGridHost host;
    host.hasOwner = false;
    CGridCtrl grid(5, 5, 1, 1);
    grid.Attach(host, 1016);
    grid.SetFocusCell(2, 2);
    EXPECT_TRUE(host.notifications.empty());
    EXPECT_EQ(grid.GetFocusCell(), (CellCoord{2, 2}));
}

// The selected range is the bounding block of cells marked with GCS_SELECTED through SetCellState.
// With no such cell, it is the inverted block {rows, columns, -1, -1} that IsValid rejects.
// Setting the same bit through SetItem changes the cell state but not the selection map.
TEST(GridModel, SelectionMapFollowsSetCellStateOnly) {
    CGridCtrl grid(10, 6, 1, 1);
    const CellBlock empty{10, 6, -1, -1};
    EXPECT_EQ(grid.GetSelectedRange(), empty);
    EXPECT_FALSE(grid.IsValid(grid.GetSelectedRange()));

    grid.SetCellState(2, 3, GCS_SELECTED);
    grid.SetCellState(7, 1, GCS_SELECTED | GCS_READONLY);
    // The cells (2,3) and (7,1) give rows 2 to 7 and columns 1 to 3. The extra GCS_READONLY bit
    // makes no difference.
    EXPECT_EQ(grid.GetSelectedRange(), (CellBlock{2, 1, 7, 3}));
    grid.SetCellState(2, 3, 0);
    // Clearing GCS_SELECTED while keeping GCS_READONLY takes (7,1) out of the map.
    grid.SetCellState(7, 1, GCS_READONLY);
    EXPECT_EQ(grid.GetSelectedRange(), empty);

    GridItem item;
    item.row = 4;
    item.col = 4;
    item.mask = GCI_STATE;
    item.state = GCS_SELECTED;
    EXPECT_TRUE(grid.SetItem(item));
    EXPECT_EQ(grid.GetCellState(4, 4), GCS_SELECTED);
    EXPECT_EQ(grid.GetSelectedRange(), empty);
}

// Rows 2 to 8 by columns 2 to 4 make 7 * 3 = 21 cells. Cutting the grid to 5 rows and 3 columns
// keeps only rows 2 to 4 of column 2, which is 3 cells, and the range shrinks to match.
TEST(GridModel, RemovedCellsLeaveTheSelectionMap) {
    CGridCtrl grid(10, 6, 1, 1);
    grid.SetSelectedRange(2, 2, 8, 4);
    EXPECT_EQ(grid.GetSelectionMap().size(), 21u);
    grid.SetRowCount(5);
    grid.SetColumnCount(3);
    EXPECT_EQ(grid.GetSelectedRange(), (CellBlock{2, 2, 4, 2}));
    EXPECT_EQ(grid.GetSelectionMap().size(), 3u);
}

// SelectAllCells covers only non-fixed cells: rows 1 to 9 by columns 1 to 5, so 9 * 5 = 45. This
// shows that the last two constructor arguments here give one fixed row and one fixed column.
TEST(GridModel, SelectionOperations) {
    CGridCtrl grid(10, 6, 1, 1);
    grid.SelectAllCells();
    EXPECT_EQ(grid.GetSelectedRange(), (CellBlock{1, 1, 9, 5}));
    EXPECT_EQ(grid.GetSelectionMap().size(), 45u);

    grid.SetSelectedRange(3, 2, 4, 3);
    EXPECT_EQ(grid.GetSelectedRange(), (CellBlock{3, 2, 4, 3}));
    // SetSelectedRange replaces the earlier selection rather than adding to it.
    EXPECT_EQ(grid.GetCellState(1, 1) & GCS_SELECTED, 0u);

    // A block named upside down selects nothing.
    grid.SetSelectedRange(4, 3, 3, 2);
    EXPECT_TRUE(grid.GetSelectionMap().empty());

    grid.SetSelectedRange(2, 2, 2, 2);
    // ResetSelectedRange clears the selection and the focus cell along with it.
    grid.ResetSelectedRange();
    EXPECT_TRUE(grid.GetSelectionMap().empty());
    EXPECT_EQ(grid.GetFocusCell(), CellCoord{});
}

// With selection disabled, none of these paths sets any state bit on any cell: a range,
// select-all, a drag extension in SelectCells mode, or row and column selection.
TEST(GridModel, DisabledSelectionChangesNoState) {
    CGridCtrl grid(10, 6, 1, 1);
    grid.EnableSelection(false);
    grid.SetSelectedRange(1, 1, 5, 5);
    grid.SelectAllCells();
    grid.SetMouseMode(MouseMode::SelectCells);
    grid.ExtendSelection({4, 4});
    grid.SelectRows({3, 3});
    grid.SelectColumns({3, 3});
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(grid.GetCellState(r, c), 0u);
        }
    }
    EXPECT_FALSE(grid.IsValid(grid.GetSelectedRange()));
}

// Coordinates that are negative or equal to a count fail. Getters return empty text, image -1, a
// null font and 0 for everything else; the colours are 0 here, not CLR_DEFAULT. Setters and the
// item calls return false, and nothing enters the selection map.
TEST(GridModel, MissingCellsGiveFailureValues) {
    CGridCtrl grid(5, 5, 1, 1);
    grid.SetCellText(1, 1, "x");
    for (const CellCoord bad :
         {CellCoord{-1, 1}, CellCoord{1, -1}, CellCoord{5, 1}, CellCoord{1, 5}}) {
        EXPECT_EQ(grid.GetCellText(bad.row, bad.col), "");
        EXPECT_EQ(grid.GetCellImage(bad.row, bad.col), -1);
        EXPECT_EQ(grid.GetCellData(bad.row, bad.col), 0u);
        EXPECT_EQ(grid.GetCellState(bad.row, bad.col), 0u);
        EXPECT_EQ(grid.GetCellFormat(bad.row, bad.col), 0u);
        EXPECT_EQ(grid.GetCellBackColor(bad.row, bad.col), 0u);
        EXPECT_EQ(grid.GetCellTextColor(bad.row, bad.col), 0u);
        EXPECT_EQ(grid.GetCellFont(bad.row, bad.col), nullptr);
        EXPECT_FALSE(grid.SetCellText(bad.row, bad.col, "y"));
        EXPECT_FALSE(grid.SetCellState(bad.row, bad.col, GCS_SELECTED));
        GridItem item;
        item.row = bad.row;
        item.col = bad.col;
        item.mask = GCI_ALL;
        EXPECT_FALSE(grid.SetItem(item));
        EXPECT_FALSE(grid.GetItem(item));
    }
    EXPECT_TRUE(grid.GetSelectionMap().empty());
    // Row height and column width lookups out of range return -1.
    EXPECT_EQ(grid.GetRowHeight(-1), -1);
    EXPECT_EQ(grid.GetColumnWidth(5), -1);

    const int height = grid.GetRowHeight(0);
    // A negative height is refused, and the old height stays. Column 9 does not exist in a
    // 5-column grid.
    EXPECT_FALSE(grid.SetRowHeight(0, -1));
    EXPECT_EQ(grid.GetRowHeight(0), height);
    EXPECT_FALSE(grid.SetColumnWidth(9, 10));
}

// Only fields named in the mask are written. The data 77 is dropped because GCI_DATA is not set.
// Reading with GCI_ALL returns the stored text and format plus the cell's untouched default image
// and colour.
TEST(GridModel, ItemsCopyOnlyTheMaskedFields) {
    CGridCtrl grid(3, 3);
    GridItem in;
    in.row = 1;
    in.col = 2;
    in.mask = GCI_TEXT | GCI_FORMAT;
    in.text = "435.25000";
    in.format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    in.data = 77;
    EXPECT_TRUE(grid.SetItem(in));
    EXPECT_EQ(grid.GetCellData(1, 2), 0u);

    GridItem out;
    out.row = 1;
    out.col = 2;
    out.mask = GCI_ALL;
    EXPECT_TRUE(grid.GetItem(out));
    EXPECT_EQ(out.text, "435.25000");
    // 0x25 is DT_CENTER (0x1), DT_VCENTER (0x4) and DT_SINGLELINE (0x20) combined, as set above.
    EXPECT_EQ(out.format, 0x25u);
    EXPECT_EQ(out.image, -1);
    EXPECT_EQ(out.backColor, CLR_DEFAULT);
}

// On an empty grid, InsertColumn also creates row 0 for the headings. It returns the new column's
// index, or -1 for position 5 when only 3 columns exist. InsertRow returns the new row's index.
// Each new row's cells take their column's format, for example DT_RIGHT under "TX".
TEST(GridModel, InsertAndDeleteKeepFocusAndFixedCountsInStep) {
    FakeGridHost host;
    CGridCtrl grid;
    grid.Attach(host, 7);
    EXPECT_EQ(grid.InsertColumn("Ch"), 0);
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.InsertColumn("RX", DT_LEFT), 1);
    EXPECT_EQ(grid.InsertColumn("TX", DT_RIGHT), 2);
    EXPECT_EQ(grid.InsertColumn("Bad", 0, 5), -1);
    EXPECT_EQ(grid.GetCellText(0, 1), "RX");
    // Bold heading extent plus margins (margin = one space = 6 pixels).
    EXPECT_EQ(grid.GetColumnWidth(1), 2 * 7 + 2 * 6);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(grid.InsertRow(std::to_string(i)), i);
    }
    EXPECT_EQ(grid.GetRowHeight(2), test::kTextHeight + 2 * 6);
    EXPECT_EQ(grid.GetCellFormat(3, 2), static_cast<std::uint32_t>(DT_RIGHT));
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);

    grid.SetFocusCell(3, 2);
    // Inserting at index 1 puts the row's text into its heading cell in column 0.
    EXPECT_EQ(grid.InsertRow("new", 1), 1);
    EXPECT_EQ(grid.GetCellText(1, 0), "new");
    // Inserting resets the selection, and with it the focus.
    EXPECT_EQ(grid.GetFocusCell(), CellCoord{});

    // Deleting column 0, which is the fixed column, lowers the fixed column count to 0. With two
    // columns left, index 2 no longer exists.
    EXPECT_TRUE(grid.DeleteColumn(0));
    EXPECT_EQ(grid.GetFixedColumnCount(), 0);
    EXPECT_EQ(grid.GetColumnCount(), 2);
    EXPECT_FALSE(grid.DeleteColumn(2));
    // The heading row, four rows and "new" make 6 rows; deleting one leaves 5. DeleteNonFixedRows
    // then keeps only fixed row 0, so row 1 can no longer be deleted.
    EXPECT_TRUE(grid.DeleteRow(2));
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_TRUE(grid.DeleteNonFixedRows());
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_FALSE(grid.DeleteRow(1));

    // DeleteAllItems also resets the fixed counts, the focus and the virtual height to zero.
    EXPECT_TRUE(grid.DeleteAllItems());
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    EXPECT_EQ(grid.GetFixedColumnCount(), 0);
    EXPECT_EQ(grid.GetFocusCell(), CellCoord{});
    EXPECT_EQ(grid.GetVirtualHeight(), 0);
}

// Counts the cells it makes and destroys, and marks each with its origin.
class CountingGrid : public CGridCtrl {
public:
    // Number of CreateCell calls so far.
    int created = 0;
    // Number of DestroyCell calls so far.
    int destroyed = 0;

protected:
    // Marks each cell's data with row * 100 + col, so cell (3,2) holds 302.
    std::unique_ptr<GridCell> CreateCell(std::int32_t row, std::int32_t col) override {
        ++created;
        auto cell = CGridCtrl::CreateCell(row, col);
        cell->data = static_cast<std::uint32_t>(row * 100 + col);
        return cell;
    }
    // Counts the call, then hands the cell to the base class.
    void DestroyCell(GridCell& cell, std::int32_t row, std::int32_t col) override {
        ++destroyed;
        CGridCtrl::DestroyCell(cell, row, col);
    }
};

// 4 x 3 creates 12 cells. Dropping to 2 columns destroys one cell per row, which is 4. Deleting
// row 0 destroys its 2 cells. DeleteAllItems destroys the remaining 3 * 2 = 6, so creations and
// destructions both total 12.
TEST(GridModel, EveryCellComesFromCreateCellAndGoesThroughDestroyCell) {
    CountingGrid grid;
    grid.SetRowCount(4);
    grid.SetColumnCount(3);
    EXPECT_EQ(grid.created, 12);
    EXPECT_EQ(grid.GetCellData(3, 2), 302u);
    grid.SetColumnCount(2);
    EXPECT_EQ(grid.destroyed, 4);
    grid.DeleteRow(0);
    EXPECT_EQ(grid.destroyed, 6);
    grid.DeleteAllItems();
    EXPECT_EQ(grid.destroyed, 12);
    EXPECT_EQ(grid.created, grid.destroyed);
}

// One sort case: the texts of column 1 from row 1 down, the direction, and the order expected
// afterwards.
struct SortCase {
    std::vector<std::string> texts;
    bool ascending;
    std::vector<std::string> expected;
};

// Each case has one fixed row and one fixed column. Column 0 holds the text plus "#", and each
// row's height is 20 plus its first character's code. Both travel with a moved row, which shows
// whether whole rows moved. The comparison is by text, so "10", "100", "9" is ascending.
TEST(GridModel, SortByTextReordersOnlyNonFixedRowsWithTheirHeights) {
    const std::vector<SortCase> cases = {
        {{"d", "a", "c", "b"}, true, {"a", "b", "c", "d"}},
        {{"d", "a", "c", "b"}, false, {"d", "c", "b", "a"}},
        {{"b", "a", "b", "a", "c"}, true, {"a", "a", "b", "b", "c"}},
        {{"10", "9", "100"}, true, {"10", "100", "9"}},
        {{"x", "x", "x"}, true, {"x", "x", "x"}},
    };
    for (const SortCase& sc : cases) {
        CGridCtrl grid(static_cast<int>(sc.texts.size()) + 1, 2, 1, 1);
        grid.SetCellText(0, 1, "heading");
        for (std::size_t i = 0; i < sc.texts.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            grid.SetCellText(row, 1, sc.texts[i]);
            grid.SetCellText(row, 0, sc.texts[i] + "#");
            // For example, "a" (code 97) gives a height of 117.
            grid.SetRowHeight(row, 20 + static_cast<int>(sc.texts[i][0]));
        }
        ASSERT_TRUE(grid.SortRowsByText(1, sc.ascending));
        EXPECT_EQ(grid.GetCellText(0, 1), "heading");
        for (std::size_t i = 0; i < sc.expected.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            EXPECT_EQ(grid.GetCellText(row, 1), sc.expected[i]);
            // The whole row moves: its heading and its height come along.
            EXPECT_EQ(grid.GetCellText(row, 0), sc.expected[i] + "#");
            EXPECT_EQ(grid.GetRowHeight(row), 20 + static_cast<int>(sc.expected[i][0]));
        }
    }
}

// A three-way comparison of two unsigned values, negated when reversed is nonzero. It uses < and >
// because subtracting unsigned values would wrap.
int CompareNumbers(std::uint32_t a, std::uint32_t b, std::uint32_t reversed) {
    const int c = a < b ? -1 : (a > b ? 1 : 0);
    return reversed != 0 ? -c : c;
}

// The last argument of SortRowsByData reaches the comparison as reversed: 0 gives 7, 7, 12, 50,
// 300, and 1 puts 300 first. Sorting clears the focus cell. Sorting fails for column 3 of a
// 3-column grid and for a grid with a single non-fixed row.
TEST(GridModel, SortByDataUsesTheCallersComparison) {
    CGridCtrl grid(6, 3, 1, 1);
    const std::uint32_t values[] = {50, 7, 300, 7, 12};
    for (int r = 1; r < 6; ++r) {
        grid.SetCellData(r, 2, values[r - 1]);
    }
    grid.SetFocusCell(2, 2);
    ASSERT_TRUE(grid.SortRowsByData(CompareNumbers, 2, true, 0));
    EXPECT_EQ(grid.GetFocusCell(), CellCoord{});
    const std::uint32_t ascending[] = {7, 7, 12, 50, 300};
    for (int r = 1; r < 6; ++r) {
        EXPECT_EQ(grid.GetCellData(r, 2), ascending[r - 1]);
    }
    ASSERT_TRUE(grid.SortRowsByData(CompareNumbers, 2, true, 1));
    EXPECT_EQ(grid.GetCellData(1, 2), 300u);
    EXPECT_EQ(grid.GetCellData(5, 2), 7u);

    EXPECT_FALSE(grid.SortRowsByData(CompareNumbers, 3, true, 0));
    CGridCtrl single(2, 3, 1, 1);
    EXPECT_FALSE(single.SortRowsByText(1, true));
}

} // namespace
} // namespace qx418
