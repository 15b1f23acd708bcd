/*
 * GoogleTest cases for how the grid paints. The fixture builds the channel table in a FakeGridHost
 * with a 400-by-200 client and gives every cell the text "row:col". Each test then draws into a
 * FakePainter and checks the recorded calls against positions worked out from 70-pixel columns, a
 * 28-pixel heading row and 21-pixel rows. Because each text names its cell, FindText shows which
 * cells were drawn and where. Some tests clear the host's records first and check which areas the
 * grid invalidates; the image test builds its own grid without the fixture.
 */
#include "grid/fake_grid_host.h"
#include "grid/grid_ctrl.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

using test::FakeGridHost;
using test::FakePainter;

class GridDraw : public ::testing::Test {
protected:
    void SetUp() override {
        grid.Attach(host, 1016);
        test::MakeChannelTable(grid);
        for (int r = 0; r < 17; ++r) {
            for (int c = 0; c < 11; ++c) {
                grid.SetCellText(r, c, std::to_string(r) + ":" + std::to_string(c));
            }
        }
    }
    // Needs an exact match of both rectangle and colour.
    static bool HasFill(const FakePainter& dc, const RECT& r, COLORREF c) {
        for (const auto& f : dc.fills) {
            if (f.rect == r && f.color == c) {
                return true;
            }
        }
        return false;
    }
    FakeGridHost host{{0, 0, 400, 200}};
    CGridCtrl grid;
};

TEST_F(GridDraw, PaintDrawsOnlyTheVisibleCells) {
    FakePainter dc({0, 0, 400, 200});
    grid.OnDraw(dc);
    // Rows 1..9 and columns 1..5 are on view, plus their headings and the corner.
    EXPECT_EQ(dc.texts.size(), 1u + 9u + 5u + 9u * 5u);
    // Cell 9:5 is the partly visible corner cell: row 9 starts at y 196 and column 5 at x 350,
    // both inside 400 by 200, whereas row 10 starts at 217 and column 6 at 420.
    EXPECT_NE(dc.FindText("9:5"), nullptr);
    EXPECT_EQ(dc.FindText("10:1"), nullptr);
    EXPECT_EQ(dc.FindText("1:6"), nullptr);
    // Text sits inside the cell less the margin; the cell rect of (2, 3) is 210..279 x 49..69.
    const auto* text = dc.FindText("2:3");
    ASSERT_NE(text, nullptr);
    // Cell (2, 3) spans x 210 to 280 and y 49 to 70; the text is inset 6 pixels at each side, one
    // character width, and keeps the full height.
    EXPECT_EQ(text->rect, (RECT{210 + 6, 49, 280 - 6, 70}));
}

TEST_F(GridDraw, PaintSkipsCellsOutsideTheClipBox) {
    // The clip box reaches column 2 (x 140 to 210) and column 3 (210 to 280), and row 2 (y 49 to
    // 70) and row 3 (70 to 91). The corner 0:0 is drawn while those rows' and columns' headings
    // are not.
    FakePainter dc({150, 60, 220, 80}); // part of rows 2..3, columns 2..3
    grid.OnDraw(dc);
    std::vector<std::string> drawn;
    for (const auto& t : dc.texts) {
        drawn.push_back(t.text);
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"0:0", "2:2", "2:3", "3:2", "3:3"}));
}

TEST_F(GridDraw, GridLinesRunOnlyAcrossTheScrollingArea) {
    FakePainter dc({0, 0, 400, 200});
    grid.OnDraw(dc);
    int vertical = 0;
    int horizontal = 0;
    for (const auto& line : dc.lines) {
        if (line.pen.color != grid.GetGridColor()) {
            continue; // the heading borders
        }
        if (line.from.x == line.to.x) {
            ++vertical;
            EXPECT_EQ(line.from.y, 28);
            EXPECT_EQ(line.to.y, 200);
            // Each vertical line lies on the last pixel of a column, such as 139 or 209: (139 + 1
            // - 70) % 70 is 0. Horizontal lines lie likewise on the last pixel of a row, such as
            // 48 or 69.
            EXPECT_EQ((line.from.x + 1 - 70) % 70, 0);
        } else {
            ++horizontal;
            EXPECT_EQ(line.from.x, 70);
            EXPECT_EQ(line.to.x, 400);
            EXPECT_EQ((line.from.y + 1 - 28) % 21, 0);
        }
    }
    // One line per visible column, 1 to 5, and one per visible row, 1 to 9.
    EXPECT_EQ(vertical, 5);
    EXPECT_EQ(horizontal, 9);

    grid.SetGridLines(GCL_HORZ);
    FakePainter horzOnly({0, 0, 400, 200});
    grid.OnDraw(horzOnly);
    for (const auto& line : horzOnly.lines) {
        if (line.pen.color == grid.GetGridColor()) {
            // With GCL_HORZ, every grid-coloured line is horizontal.
            EXPECT_EQ(line.from.y, line.to.y);
        }
    }
}

TEST_F(GridDraw, HeadingsOfTheFocusRowAndColumnAreRaised) {
    grid.SetFocusCell(3, 2);
    FakePainter dc({0, 0, 400, 200});
    grid.OnDraw(dc);
    // Row heading of row 3 (y 70..90) and column heading of column 2 (x 140..209).
    ASSERT_EQ(dc.edges.size(), 2u);
    // The heading rects are exclusive: row 3 spans y 70 to 91, and column 2 spans x 140 to 210.
    // The focus frame below ends one pixel short, at 209 and 90.
    EXPECT_EQ(dc.edges[0], (RECT{0, 70, 70, 91}));
    EXPECT_EQ(dc.edges[1], (RECT{140, 0, 210, 28}));
    // The focus cell gets the black frame over its inclusive rectangle.
    ASSERT_EQ(dc.rectangles.size(), 1u);
    EXPECT_EQ(dc.rectangles[0].rect, (RECT{140, 70, 209, 90}));
    EXPECT_EQ(dc.rectangles[0].color, RGB(0, 0, 0));

    // Moving the focus to another row redraws both rows' headings.
    host.ClearRecords();
    grid.SetFocusCell(5, 2);
    auto invalidated = [&](const RECT& r) {
        return std::find(host.invalidated.begin(), host.invalidated.end(), r) !=
               host.invalidated.end();
    };
    EXPECT_TRUE(invalidated(RECT{0, 70, 70, 91}));
    // Row 5's heading spans y 28 + 4 * 21 = 112 to 133.
    EXPECT_TRUE(invalidated(RECT{0, 112, 70, 133}));
}

TEST_F(GridDraw, CellLooksForFocusSelectionOutlineAndColours) {
    grid.SetCellState(2, 2, GCS_SELECTED);
    grid.SetCellState(2, 3, GCS_SELECTED | GCS_FOCUSED);
    grid.SetCellState(2, 4, GCS_OUTLINED);
    grid.SetCellBackColor(3, 1, RGB(1, 2, 3));
    grid.SetCellTextColor(3, 1, RGB(9, 9, 9));
    FakePainter dc({0, 0, 400, 200});
    grid.OnDraw(dc);
    // Cell (2, 2) spans x 140 to 210 and y 49 to 70.
    EXPECT_TRUE(HasFill(dc, {140, 49, 210, 70}, DefaultSysColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(dc.FindText("2:2")->color, DefaultSysColor(COLOR_HIGHLIGHTTEXT));
    // Focus wins over selection: normal background, frame, text inset by one.
    EXPECT_TRUE(HasFill(dc, {210, 49, 280, 70}, grid.GetTextBkColor()));
    EXPECT_EQ(dc.FindText("2:3")->rect, (RECT{211 + 6, 50, 279 - 6, 69}));
    EXPECT_EQ(dc.FindText("2:3")->color, grid.GetTextColor());
    // One frame for the focused cell (2, 3) and one for the outlined cell (2, 4).
    EXPECT_EQ(dc.rectangles.size(), 2u);
    // Cell (3, 1) spans x 70 to 140 and y 70 to 91.
    EXPECT_TRUE(HasFill(dc, {70, 70, 140, 91}, RGB(1, 2, 3)));
    EXPECT_EQ(dc.FindText("3:1")->color, RGB(9, 9, 9));
}

TEST_F(GridDraw, BackgroundAreasBeyondTheCells) {
    // Only a few columns: the grid background shows on the right and below.
    host.client = {0, 0, 400, 600};
    grid.SetColumnCount(3);
    FakePainter dc({0, 0, 400, 600});
    grid.PaintBackground(dc);
    // Three 70-pixel columns end at x 210; the heading row plus 16 rows of 21 end at y 364.
    const int right = 210;
    const int bottom = 28 + 16 * 21;
    EXPECT_TRUE(HasFill(dc, {0, 0, 70, bottom}, grid.GetFixedBkColor()));
    EXPECT_TRUE(HasFill(dc, {69, 0, right, 28}, grid.GetFixedBkColor()));
    EXPECT_TRUE(HasFill(dc, {70, 28, right, bottom}, grid.GetTextBkColor()));
    EXPECT_TRUE(HasFill(dc, {right, 0, 400, 600}, grid.GetBkColor()));
    EXPECT_TRUE(HasFill(dc, {0, bottom, right, 600}, grid.GetBkColor()));
}

TEST_F(GridDraw, NothingButTheBackgroundWhileDrawingIsDisabled) {
    grid.SetDrawEnabled(false, false);
    FakePainter dc({0, 0, 400, 200});
    grid.OnDraw(dc);
    EXPECT_TRUE(dc.texts.empty());
    EXPECT_FALSE(dc.fills.empty());
    host.ClearRecords();
    // While drawing is disabled, RedrawCell returns false and moving the focus invalidates
    // nothing; enabling it again with true invalidates the whole window once.
    EXPECT_FALSE(grid.RedrawCell(2, 2));
    grid.SetFocusCell(2, 2);
    EXPECT_TRUE(host.invalidated.empty());
    grid.SetDrawEnabled(true, true);
    EXPECT_EQ(host.wholeInvalidations, 1);
}

TEST_F(GridDraw, EditorActiveKeepsPaintingOffTheNotifiedCell) {
    // The host must report focus for the key to be handled; Return on the focus cell (4, 4) is
    // what is expected to start editing.
    host.focused = true;
    grid.SetFocusCell(4, 4);
    grid.PreTranslateKeyDown(VK_RETURN);
    RECT area;
    EXPECT_FALSE(grid.GetEditorExclusion(area));
    grid.SetEditorActive(true);
    ASSERT_TRUE(grid.GetEditorExclusion(area));
    // Cell (4, 4): x 280 to 350, y 28 + 3 * 21 = 91 to 112. The exclusion is reported only while
    // the editor is marked active.
    EXPECT_EQ(area, (RECT{280, 91, 350, 112}));
    grid.SetEditorActive(false);
    EXPECT_FALSE(grid.GetEditorExclusion(area));
}

TEST_F(GridDraw, PrintedHeadingsAndRowsHaveNoScreenLooks) {
    grid.SetFocusCell(1, 1);
    grid.SetCellState(2, 2, GCS_SELECTED);
    grid.SetCellBackColor(0, 3, RGB(5, 5, 5));
    FakePainter header({0, 0, 10000, 10000}, true);
    grid.PrintHeaderRows(header);
    // Printing draws no raised edges and no fills, even with a focus cell, a selected cell and a
    // coloured heading cell.
    EXPECT_TRUE(header.edges.empty());
    EXPECT_TRUE(header.fills.empty());
    EXPECT_EQ(header.texts.size(), 11u); // every column, fixed or not
    // Column 10 starts at x 700; its text sits 1 pixel of border plus a 6-pixel margin further in.
    EXPECT_EQ(header.FindText("0:10")->rect.left, 700 + 1 + 6);

    FakePainter row1({0, 0, 10000, 10000}, true);
    grid.PrintRow(row1, 1);
    EXPECT_TRUE(row1.rectangles.empty());
    EXPECT_EQ(row1.texts.size(), 11u);
    // A printed row is laid out from y 0, with its own height of 21.
    EXPECT_EQ(row1.FindText("1:0")->rect, (RECT{6, 0, 70 - 6, 21}));
    FakePainter row2({0, 0, 10000, 10000}, true);
    grid.PrintRow(row2, 2);
    for (const auto& f : row2.fills) {
        EXPECT_NE(f.color, DefaultSysColor(COLOR_HIGHLIGHT));
    }

    // Vertical lines start at y = 0 for row 1 and at y = -1 below it, so
    // the rows join without a gap.
    auto verticalTops = [](const FakePainter& dc) {
        std::vector<int> tops;
        for (const auto& l : dc.lines) {
            if (l.from.x == l.to.x) {
                tops.push_back(l.from.y);
            }
        }
        return tops;
    };
    for (int top : verticalTops(row1)) {
        EXPECT_EQ(top, 0);
    }
    for (int top : verticalTops(row2)) {
        EXPECT_EQ(top, -1);
    }
    // Eleven right edges, one per column, plus the left edge of column 0.
    EXPECT_EQ(verticalTops(row2).size(), 12u); // every right edge plus the left of column 0
}

TEST_F(GridDraw, HeaderPrintLinesFrameTheHeadingRow) {
    FakePainter dc({0, 0, 10000, 10000}, true);
    grid.PrintHeaderRows(dc);
    int top = 0;
    int bottom = 0;
    for (const auto& l : dc.lines) {
        if (l.from.y == l.to.y && l.from.y == 0) {
            ++top;
        }
        // The heading row is 28 high, so 27 is its last pixel.
        if (l.from.y == l.to.y && l.from.y == 27) {
            ++bottom;
        }
    }
    // Each cell's thin border has its own lines too; the print lines come on top.
    EXPECT_GE(top, 11);
    EXPECT_GE(bottom, 11);
}

TEST(GridDrawImages, ImagesShiftTheText) {
    FakeGridHost host({0, 0, 400, 200});
    CGridCtrl grid(3, 3, 1, 1);
    grid.Attach(host, 1);
    for (int c = 0; c < 3; ++c) {
        grid.SetColumnWidth(c, 100);
    }
    auto list = std::make_shared<GridImageList>();
    list->width = 16;
    list->height = 16;
    // Two 16-by-16 images of 256 pixels each.
    list->images.assign(2, std::vector<std::uint32_t>(256, 0xFF00FF00u));
    grid.SetImageList(list);
    grid.SetCellImage(1, 1, 1);
    grid.SetCellText(1, 1, "img");
    // Index 5 is beyond the two images in the list.
    grid.SetCellImage(1, 2, 5); // no such image: nothing drawn
    grid.SetCellText(1, 2, "none");
    FakePainter dc({0, 0, 400, 200});
    grid.OnDraw(dc);
    ASSERT_EQ(dc.images.size(), 1u);
    EXPECT_EQ(dc.images[0].index, 1);
    EXPECT_EQ(dc.images[0].at.x, 100 + 6);
    // Column 1 starts at x 100; the image sits at the 6-pixel margin and the text follows after 16
    // pixels of image and another margin: 100 + 6 + 16 + 6 = 128.
    EXPECT_EQ(dc.FindText("img")->rect.left, 100 + 6 + 16 + 6);
    // With no image drawn, the text in column 2 keeps the plain margin.
    EXPECT_EQ(dc.FindText("none")->rect.left, 200 + 6);
}

} // namespace
} // namespace qx418
