// Painting and printing of the grid.
#include "grid/grid_ctrl.h"

#include <algorithm>

namespace qx418 {

namespace {

// Pen colour for the frame around the focus cell and for outlined cells in DrawCell.
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Fill rectangle covering an inclusive cell rectangle.
RECT Covering(const RECT& r) {
    // Cell rectangles name their last pixel as right and bottom, but fills stop one short of their
    // right and bottom edges, so both grow by one; for example, cell {10, 20, 59, 39} becomes fill
    // area {10, 20, 60, 40}.
    return {r.left, r.top, r.right + 1, r.bottom + 1};
}

} // namespace

// Only marks the cell's area for a later repaint and paints nothing itself. It returns false when
// drawing is off, there is no host, the cell is not on screen or its rectangle cannot be found.
bool CGridCtrl::RedrawCell(std::int32_t row, std::int32_t col, GridPainter* /*dc*/) {
    if (!drawEnabled_ || host_ == nullptr || !IsCellVisible(row, col)) {
        return false;
    }
    RECT rect;
    if (!GetCellRect(row, col, rect)) {
        return false;
    }
    const RECT area = Covering(rect);
    host_->InvalidateRect(&area, true);
    return true;
}

bool CGridCtrl::RedrawRow(std::int32_t row) {
    bool all = true;
    for (std::int32_t c = 0; c < colCount_; ++c) {
        // RedrawCell comes first so that it runs for every column; with `all && RedrawCell(...)`,
        // the first failure would skip the remaining cells.
        all = RedrawCell(row, c) && all;
    }
    return all;
}

bool CGridCtrl::RedrawColumn(std::int32_t col) {
    bool all = true;
    for (std::int32_t r = 0; r < rowCount_; ++r) {
        // As in RedrawRow, the call stays left of && so one hidden cell does not stop the rest of
        // the column from being invalidated.
        all = RedrawCell(r, col) && all;
    }
    return all;
}

void CGridCtrl::InvalidateCell(const CellCoord& cell) {
    // Same checks as RedrawCell, but the result is dropped, so callers cannot tell whether
    // anything was invalidated.
    if (host_ == nullptr || !drawEnabled_ || !IsCellVisible(cell)) {
        return;
    }
    RECT rect;
    if (!GetCellRect(cell, rect)) {
        return;
    }
    // One pixel more to the right and bottom repaints the grid lines there.
    const RECT area{rect.left, rect.top, rect.right + 2, rect.bottom + 2};
    host_->InvalidateRect(&area, true);
}

void CGridCtrl::SetDrawEnabled(bool allow, bool updateScrollBars) {
    // A full repaint is queued only on the change from off to on; turning drawing off, or enabling
    // it when it is already on, queues nothing.
    if (allow && !drawEnabled_) {
        InvalidateAll();
    }
    drawEnabled_ = allow;
    if (updateScrollBars) {
        UpdateScrollBars();
    }
}

// Draws the cells of a block laid out from `origin`, skipping rows and columns
// that lie wholly outside the clip box so a repaint touches only what shows.
void CGridCtrl::DrawClippedBlock(GridPainter& dc, const RECT& clip, CellBlock block, POINT origin,
                                 CellDrawer draw) {
    // y is the top of the current row and moves down by each height before the clip tests, so a
    // skipped row still pushes later rows down; with origin.y 20 and rows of 18, tops are 20, 38,
    // 56, and for clip.top 40 the first row (20..37) is skipped.
    std::int32_t y = origin.y;
    for (std::int32_t r = block.minRow; r <= block.maxRow; ++r) {
        const std::int32_t h = GetRowHeight(r);
        const std::int32_t top = y;
        y += h;
        // Rows run downward, so once one starts below the clip box, no later row can show and the
        // loop stops; columns below use the same test to the right.
        if (top > clip.bottom) {
            break;
        }
        // A row whose last pixel lies above the clip box is skipped, but later rows may still
        // show.
        if (top + h - 1 < clip.top) {
            continue;
        }
        std::int32_t x = origin.x;
        for (std::int32_t c = block.minCol; c <= block.maxCol; ++c) {
            const std::int32_t w = GetColumnWidth(c);
            const RECT rect{x, top, x + w - 1, top + h - 1};
            x += w;
            if (rect.left > clip.right) {
                break;
            }
            if (rect.right < clip.left) {
                continue;
            }
            (this->*draw)(dc, r, c, rect, false);
        }
    }
}

// Paints in layers: background, then the fixed corner, headings, scrolling cells, and grid lines
// last so they sit on top of the cell fills.
void CGridCtrl::OnDraw(GridPainter& dc) {
    RECT clip;
    // With no clip box, nothing at all is painted, not even the background.
    if (!dc.GetClipBox(clip)) {
        return;
    }
    PaintBackground(dc);

    const std::int32_t fixedHeight = GetFixedRowHeight();
    const std::int32_t fixedWidth = GetFixedColumnWidth();
    const CellCoord topLeft = GetTopLeftScrollingCell();
    RECT visibleRect;
    const CellBlock visible = GetVisibleScrollingRange(&visibleRect);

    // The corner of fixed rows and fixed columns.
    std::int32_t y = 0;
    // The fixed corner is drawn from (0, 0) without clip tests, since it never scrolls and is only
    // fixedRows_ by fixedCols_ cells.
    for (std::int32_t r = 0; r < fixedRows_; ++r) {
        const std::int32_t h = GetRowHeight(r);
        std::int32_t x = 0;
        for (std::int32_t c = 0; c < fixedCols_; ++c) {
            const std::int32_t w = GetColumnWidth(c);
            DrawFixedCell(dc, r, c, {x, y, x + w - 1, y + h - 1}, false);
            x += w;
        }
        y += h;
    }

    // Row headings, column headings and the scrolling cells themselves.
    DrawClippedBlock(dc, clip, {topLeft.row, 0, visible.maxRow, fixedCols_ - 1}, {0, fixedHeight},
                     &CGridCtrl::DrawFixedCell);
    // Column headings: the fixed rows over the scrolled columns, placed right of the fixed columns
    // at y = 0.
    DrawClippedBlock(dc, clip, {0, topLeft.col, fixedRows_ - 1, visible.maxCol}, {fixedWidth, 0},
                     &CGridCtrl::DrawFixedCell);
    // The scrolling cells start at the top-left scrolled cell and sit below and right of all
    // headings.
    DrawClippedBlock(dc, clip, {topLeft.row, topLeft.col, visible.maxRow, visible.maxCol},
                     {fixedWidth, fixedHeight}, &CGridCtrl::DrawCell);

    // Grid lines along the last pixel column and row of each scrolling cell;
    // fixed cells carry their own 3-D borders.
    dc.SelectPen(GridPen{gridColor_, 0, false});
    if (gridLines_ == GCL_BOTH || gridLines_ == GCL_VERT) {
        // Each vertical line goes on x - 1, the last pixel column of cell c; with fixedWidth 40
        // and a first width of 60, the line is at x = 99 and runs from below the headings down to
        // the bottom of the visible cells.
        std::int32_t x = fixedWidth;
        for (std::int32_t c = topLeft.col; c <= visible.maxCol; ++c) {
            x += GetColumnWidth(c);
            dc.MoveTo(x - 1, fixedHeight);
            dc.LineTo(x - 1, visibleRect.bottom);
        }
    }
    if (gridLines_ == GCL_BOTH || gridLines_ == GCL_HORZ) {
        // y is reused from the corner loop, so it must be reset to the top of the scrolling rows
        // here.
        y = fixedHeight;
        for (std::int32_t r = topLeft.row; r <= visible.maxRow; ++r) {
            y += GetRowHeight(r);
            dc.MoveTo(fixedWidth, y - 1);
            dc.LineTo(visibleRect.right, y - 1);
        }
    }
    dc.SelectPen(GridPen{0, 0, true});
}

// Splits the clip box into zones: the fixed-column strip and heading strip get fixedBkColor_,
// visible scrolling cells get textBkColor_, and space right of or below the last visible cell gets
// bkColor_.
void CGridCtrl::PaintBackground(GridPainter& dc) {
    RECT clip;
    if (!dc.GetClipBox(clip)) {
        return;
    }
    const std::int32_t fixedHeight = GetFixedRowHeight();
    const std::int32_t fixedWidth = GetFixedColumnWidth();
    RECT visibleRect;
    GetVisibleScrollingRange(&visibleRect);
    const std::int32_t right = visibleRect.right;
    const std::int32_t bottom = visibleRect.bottom;

    // Left strip behind the fixed columns, from the clip's left edge to fixedWidth and down to the
    // last visible row.
    if (clip.left < fixedWidth && clip.top < bottom) {
        dc.FillRect({clip.left, clip.top, fixedWidth, bottom}, fixedBkColor_);
    }
    if (clip.top < fixedHeight && fixedWidth < clip.right && clip.left < right) {
        // Heading strip from the fixed columns' right edge to the last visible column; it starts
        // one pixel left so it overlaps the left strip's last column.
        dc.FillRect({fixedWidth - 1, clip.top, right, fixedHeight}, fixedBkColor_);
    }
    RECT cells;
    // The overlap of clip and visible area is then cut back so it never reaches into the headings;
    // if that leaves it empty, nothing is filled.
    if (IntersectRect(cells, visibleRect, clip)) {
        cells.left = std::max(cells.left, fixedWidth);
        cells.top = std::max(cells.top, fixedHeight);
        if (!cells.IsEmpty()) {
            dc.FillRect(cells, textBkColor_);
        }
    }
    // Space right of the last visible column is filled over the whole clip height.
    if (right < clip.right) {
        dc.FillRect({right, clip.top, clip.right, clip.bottom}, bkColor_);
    }
    // Space below the last row is filled only up to `right`, because the part right of that was
    // already covered just above.
    if (bottom < clip.bottom && clip.left < right) {
        dc.FillRect({clip.left, bottom, right, clip.bottom}, bkColor_);
    }
}

// Text goes inside the horizontal margins, after the image if there is one; with margin_ 3,
// rect.left 100 and a 16-pixel image, the image sits at 103 and the text starts at 122.
void CGridCtrl::DrawCellText(GridPainter& dc, std::int32_t row, std::int32_t col, RECT rect,
                             const GridItem& item) {
    const GridCell* cell = GetCell(row, col);
    // A position without a stored cell uses the grid's own font.
    dc.SelectFont(cell != nullptr ? cell->font : font_);
    rect.left += margin_;
    rect.right -= margin_;
    SIZE image;
    // The image is drawn only if there is an image list, the index is not negative and its size
    // can be read; otherwise the text keeps the whole width.
    if (imageList_ && item.image >= 0 && imageList_->GetImageInfo(item.image, image)) {
        dc.DrawImage(*imageList_, item.image, rect.left, rect.top);
        rect.left += image.cx + margin_;
    }
    // DrawText takes exclusive edges.
    dc.DrawText(item.text, {rect.left, rect.top, rect.right + 1, rect.bottom + 1}, item.format);
}

// Paints one heading cell. When printing, the background is never filled; otherwise it is filled
// only for a cell colour of its own or when erase is set.
bool CGridCtrl::DrawFixedCell(GridPainter& dc, std::int32_t row, std::int32_t col, RECT rect,
                              bool erase) {
    if (!drawEnabled_) {
        return false;
    }
    GridItem item;
    item.row = row;
    item.col = col;
    item.mask = GCI_TEXT | GCI_IMAGE | GCI_BKCOLOR | GCI_FGCOLOR | GCI_FORMAT;
    // If the item cannot be read, nothing is drawn and false is returned.
    if (!GetItem(item)) {
        return false;
    }
    const bool printing = dc.IsPrinting();
    if (!printing && (item.backColor != CLR_DEFAULT || erase)) {
        dc.FillRect(Covering(rect), item.backColor == CLR_DEFAULT ? fixedBkColor_ : item.backColor);
    }
    dc.SetTextColor(item.textColor == CLR_DEFAULT ? fixedTextColor_ : item.textColor);
    // SaveDC pairs with RestoreDC at the end, so the font, pen and background mode set below do
    // not stay on the painter.
    dc.SaveDC();

    // The headings of the focus row and column stand out with a raised edge.
    if (IsValid(focus_) && !printing && (row == focus_.row || col == focus_.col)) {
        rect.right += 1;
        rect.bottom += 1;
        // GDI edges are exclusive: the grown rectangle covers exactly the cell.
        dc.DrawEdgeRaised(rect);
    } else {
        // Otherwise a flat 3-D border: light lines on the top and left edges, dark lines on the
        // right and bottom edges, on the cell's inclusive coordinates; the caller's pen is
        // restored afterwards.
        const GridPen previous = dc.SelectPen(GridPen{SysColor(COLOR_BTNHIGHLIGHT), 0, false});
        dc.MoveTo(rect.right, rect.top);
        dc.LineTo(rect.left, rect.top);
        dc.LineTo(rect.left, rect.bottom);
        dc.SelectPen(GridPen{SysColor(COLOR_3DDKSHADOW), 0, false});
        dc.MoveTo(rect.right, rect.top);
        dc.LineTo(rect.right, rect.bottom);
        dc.LineTo(rect.left, rect.bottom);
        dc.SelectPen(previous);
    }
    // The text area shrinks one pixel on each side so the text stays inside the border.
    rect = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    dc.SetBkModeTransparent();
    DrawCellText(dc, row, col, rect, item);
    dc.RestoreDC();
    return true;
}

// Cell states are checked in order: focused (own colours plus a black frame), then selected
// (system highlight colours instead of the cell's own), then plain. When printing, all three are
// skipped and the cell draws as plain.
bool CGridCtrl::DrawCell(GridPainter& dc, std::int32_t row, std::int32_t col, RECT rect,
                         bool erase) {
    if (!drawEnabled_) {
        return false;
    }
    GridItem item;
    item.row = row;
    item.col = col;
    item.mask = GCI_TEXT | GCI_IMAGE | GCI_STATE | GCI_BKCOLOR | GCI_FGCOLOR | GCI_FORMAT;
    if (!GetItem(item)) {
        return false;
    }
    // Cells with no colour of their own use the grid's text colours.
    const COLORREF back = item.backColor == CLR_DEFAULT ? textBkColor_ : item.backColor;
    const COLORREF text = item.textColor == CLR_DEFAULT ? textColor_ : item.textColor;
    // With erase unset, a cell whose resolved background is still CLR_DEFAULT is not filled and
    // keeps what PaintBackground put there.
    const bool fill = back != CLR_DEFAULT || erase;
    const bool printing = dc.IsPrinting();

    dc.SaveDC();
    dc.SetBkModeTransparent();
    if ((item.state & GCS_FOCUSED) && !printing) {
        if (fill) {
            dc.FillRect(Covering(rect), back);
        }
        dc.SelectPen(GridPen{kBlack, 0, false});
        dc.Rectangle({rect.left, rect.top, rect.right, rect.bottom});
        dc.SetTextColor(text);
        // The text area shrinks inside the black frame so the text does not cover it.
        rect = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    } else if ((item.state & GCS_SELECTED) && !printing) {
        dc.FillRect(Covering(rect), SysColor(COLOR_HIGHLIGHT));
        dc.SetTextColor(SysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        if (fill) {
            dc.FillRect(Covering(rect), back);
        }
        dc.SetTextColor(text);
    }
    // For a focused cell, rect was already shrunk, so the outline lands one pixel inside the focus
    // frame.
    if ((item.state & GCS_OUTLINED) && !printing) {
        dc.SelectPen(GridPen{kBlack, 0, false});
        dc.Rectangle({rect.left, rect.top, rect.right, rect.bottom});
    }
    DrawCellText(dc, row, col, rect, item);
    dc.RestoreDC();
    return true;
}

// Each cell draws its bottom and right lines, and only the first row and first column add top and
// left ones, so shared edges are drawn once. verticalTop lets the caller start the vertical lines
// above the cell.
void CGridCtrl::DrawPrintLines(GridPainter& dc, std::int32_t row, std::int32_t col,
                               const RECT& rect, std::int32_t verticalTop) {
    if (gridLines_ == GCL_BOTH || gridLines_ == GCL_HORZ) {
        // Past column 0, the horizontal line starts one pixel to the left so it meets the right
        // line drawn by the cell before it.
        const std::int32_t from = col == 0 ? rect.left : rect.left - 1;
        dc.MoveTo(from, rect.bottom);
        dc.LineTo(rect.right, rect.bottom);
        if (row == 0) {
            dc.MoveTo(from, rect.top);
            dc.LineTo(rect.right, rect.top);
        }
    }
    if (gridLines_ == GCL_BOTH || gridLines_ == GCL_VERT) {
        dc.MoveTo(rect.right, verticalTop);
        dc.LineTo(rect.right, rect.bottom);
        if (col == 0) {
            dc.MoveTo(rect.left, verticalTop);
            dc.LineTo(rect.left, rect.bottom);
        }
    }
}

// Prints every column of the fixed rows, not just the fixed columns, starting at (0, 0). From the
// second fixed row on, vertical lines start one pixel higher so they join the line above.
void CGridCtrl::PrintHeaderRows(GridPainter& dc) {
    std::int32_t y = 0;
    for (std::int32_t r = 0; r < fixedRows_; ++r) {
        const std::int32_t h = GetRowHeight(r);
        std::int32_t x = 0;
        for (std::int32_t c = 0; c < colCount_; ++c) {
            const std::int32_t w = GetColumnWidth(c);
            const RECT rect{x, y, x + w - 1, y + h - 1};
            DrawFixedCell(dc, r, c, rect, false);
            DrawPrintLines(dc, r, c, rect, r == 0 ? rect.top : rect.top - 1);
            x += w;
        }
        y += h;
    }
}

void CGridCtrl::PrintRow(GridPainter& dc, std::int32_t row) {
    const std::int32_t h = GetRowHeight(row);
    // A negative height prints nothing.
    if (h < 0) {
        return;
    }
    std::int32_t x = 0;
    for (std::int32_t c = 0; c < colCount_; ++c) {
        const std::int32_t w = GetColumnWidth(c);
        const RECT rect{x, 0, x + w - 1, h - 1};
        DrawCell(dc, row, c, rect, false);
        // Each row is laid out at y = 0. For row 1 the vertical lines start at 0; for other rows
        // they start at -1 to meet the bottom line of the row above.
        DrawPrintLines(dc, row, c, rect, row == 1 ? 0 : -1);
        x += w;
    }
}

} // namespace qx418
