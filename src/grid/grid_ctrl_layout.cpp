// Geometry, scrolling and sizing of the grid.
#include "grid/grid_ctrl.h"

#include <algorithm>
#include <cstdlib>

namespace qx418 {

// ---- geometry ---------------------------------------------------------------

CellCoord CGridCtrl::GetTopLeftScrollingCell() const {
    // The display is aligned to row and column boundaries: a position inside
    // a row shows the next row at the top.
    const std::int32_t vpos = GetScrollPosition(SB_VERT);
    const std::int32_t hpos = GetScrollPosition(SB_HORZ);
    TopLeftCache& cache = topLeftCache_;
    // The walk below is linear in the number of rows and columns, so its result is reused until
    // the size revision, either scroll position, the row or column counts or the fixed counts
    // change.
    if (cache.revision == sizesRevision_ && cache.vpos == vpos && cache.hpos == hpos &&
        cache.rows == rowCount_ && cache.cols == colCount_ && cache.fixedRows == fixedRows_ &&
        cache.fixedCols == fixedCols_) {
        return cache.cell;
    }
    // Scrolling starts from the first non-fixed row and column, and each pixel of scroll position
    // is consumed by whole rows. Example: vpos 25 and rows of 20 give sums 20 and then 40, so the
    // top row is fixedRows_ + 2. The walk stops at the last row, so it never runs past the grid.
    CellCoord cell{fixedRows_, fixedCols_};
    std::int32_t sum = 0;
    while (sum < vpos && cell.row < rowCount_ - 1) {
        sum += GetRowHeight(cell.row++);
    }
    sum = 0;
    while (sum < hpos && cell.col < colCount_ - 1) {
        sum += GetColumnWidth(cell.col++);
    }
    cache = {sizesRevision_, vpos, hpos, rowCount_, colCount_, fixedRows_, fixedCols_, cell};
    return cell;
}

bool CGridCtrl::GetCellOrigin(std::int32_t row, std::int32_t col, POINT& origin) const {
    if (!IsValid(row, col)) {
        return false;
    }
    const CellCoord topLeft = GetTopLeftScrollingCell();
    // Only scrolling cells scrolled off before the top-left cell are rejected. Fixed cells, and
    // cells past the right or bottom of the client area, still get an origin; IsCellVisible checks
    // the client area.
    if ((row >= fixedRows_ && row < topLeft.row) || (col >= fixedCols_ && col < topLeft.col)) {
        return false;
    }
    std::int32_t x = 0;
    if (col < fixedCols_) {
        for (std::int32_t c = 0; c < col; ++c) {
            x += GetColumnWidth(c);
        }
    } else {
        // Scrolling columns begin after all fixed columns and count from the top-left scrolling
        // column. Example: fixed width 40, top-left column 3 and col 5 give x = 40 + width(3) +
        // width(4).
        x = GetFixedColumnWidth();
        for (std::int32_t c = topLeft.col; c < col; ++c) {
            x += GetColumnWidth(c);
        }
    }
    std::int32_t y = 0;
    if (row < fixedRows_) {
        for (std::int32_t r = 0; r < row; ++r) {
            y += GetRowHeight(r);
        }
    } else {
        y = GetFixedRowHeight();
        for (std::int32_t r = topLeft.row; r < row; ++r) {
            y += GetRowHeight(r);
        }
    }
    origin = {x, y};
    return true;
}

bool CGridCtrl::GetCellRect(std::int32_t row, std::int32_t col, RECT& rect) const {
    POINT origin;
    if (!GetCellOrigin(row, col, origin)) {
        return false;
    }
    // Right and bottom are inclusive. A column 50 wide at x 40 spans 40..89.
    rect = {origin.x, origin.y, origin.x + GetColumnWidth(col) - 1,
            origin.y + GetRowHeight(row) - 1};
    return true;
}

namespace {

// The row (or column) under offset `pos` along one axis: the fixed ones are
// laid out from 0, the scrolling ones from `fixedSize` onwards starting with
// `firstScrolling`. -1 before the grid, past its end, or on a fixed one when
// those are not asked for.
template <typename SizeOf>
std::int32_t IndexAt(std::int32_t pos, std::int32_t fixedCount, std::int32_t fixedSize,
                     std::int32_t firstScrolling, std::int32_t count, bool allowFixed,
                     SizeOf sizeOf) {
    // Offsets inside the fixed band are measured from 0 across only the fixed items, and the rest
    // from fixedSize across the scrolling items.
    if (pos < 0 || (pos < fixedSize && !allowFixed)) {
        return -1;
    }
    const bool inFixed = pos < fixedSize;
    const std::int32_t end = inFixed ? fixedCount : count;
    std::int32_t edge = inFixed ? 0 : fixedSize;
    std::int32_t i = inFixed ? 0 : firstScrolling;
    // `edge` becomes the far edge of item i, and the loop stops at the first item whose far edge
    // lies beyond `pos`. Example: fixedSize 30, firstScrolling 2 and sizes of 20: pos 45 gives
    // edge 50 > 45, so the index is 2.
    while (i < end && (edge += sizeOf(i)) <= pos) {
        ++i;
    }
    // Running out of items means `pos` lies past the last one, or past the fixed band when
    // inFixed.
    return i < end ? i : -1;
}

} // namespace

CellCoord CGridCtrl::GetCellFromPoint(POINT point, bool allowFixed) const {
    const CellCoord topLeft = GetTopLeftScrollingCell();
    CellCoord cell;
    // Each axis is resolved on its own, so one coordinate can be -1 while the other names a real
    // row or column.
    cell.col = IndexAt(point.x, fixedCols_, GetFixedColumnWidth(), topLeft.col, colCount_,
                       allowFixed, [this](std::int32_t c) { return GetColumnWidth(c); });
    cell.row = IndexAt(point.y, fixedRows_, GetFixedRowHeight(), topLeft.row, rowCount_, allowFixed,
                       [this](std::int32_t r) { return GetRowHeight(r); });
    return cell;
}

CellBlock CGridCtrl::GetVisibleScrollingRange(RECT* rect) const {
    const RECT client = host_ != nullptr ? host_->GetClientRect() : RECT{};
    const CellCoord topLeft = GetTopLeftScrollingCell();

    // This range includes the row and column that are only partly shown at the bottom and right
    // edges.
    std::int32_t bottom = GetFixedRowHeight();
    std::int32_t r = topLeft.row;
    for (; r < rowCount_; ++r) {
        bottom += GetRowHeight(r);
        // The row that reaches or crosses the client bottom is the last one counted. If rows run
        // out first, r ends at rowCount_ and is clamped below.
        if (bottom >= client.bottom) {
            break;
        }
    }
    std::int32_t right = GetFixedColumnWidth();
    std::int32_t c = topLeft.col;
    for (; c < colCount_; ++c) {
        right += GetColumnWidth(c);
        if (right >= client.right) {
            break;
        }
    }
    // The returned rectangle is clipped to the client area and starts at (0, 0), so it covers the
    // fixed cells too.
    if (rect != nullptr) {
        *rect = {0, 0, std::min(right, client.right), std::min(bottom, client.bottom)};
    }
    return {topLeft.row, topLeft.col, std::min(r, rowCount_ - 1), std::min(c, colCount_ - 1)};
}

CellBlock CGridCtrl::GetWholeVisibleScrollingRange() const {
    const RECT client = host_ != nullptr ? host_->GetClientRect() : RECT{};
    const CellCoord topLeft = GetTopLeftScrollingCell();

    std::int32_t bottom = GetFixedRowHeight();
    std::int32_t r = topLeft.row;
    for (; r < rowCount_; ++r) {
        bottom += GetRowHeight(r);
        if (bottom >= client.bottom) {
            break;
        }
    }
    // A last row that crosses the bottom edge is only partly shown, so it is dropped. Example:
    // client bottom 100, fixed 20 and rows of 30 give edges 50, 80 and 110; 110 > 100, so the
    // range ends one row earlier. An edge of exactly 100 keeps the row.
    if (r < rowCount_ && bottom > client.bottom && r > 0) {
        --r;
    }
    std::int32_t right = GetFixedColumnWidth();
    std::int32_t c = topLeft.col;
    for (; c < colCount_; ++c) {
        right += GetColumnWidth(c);
        if (right >= client.right) {
            break;
        }
    }
    if (c < colCount_ && right > client.right && c > 0) {
        --c;
    }
    return {topLeft.row, topLeft.col, std::min(r, rowCount_ - 1), std::min(c, colCount_ - 1)};
}

bool CGridCtrl::IsCellVisible(std::int32_t row, std::int32_t col) const {
    if (host_ == nullptr) {
        return false;
    }
    POINT origin;
    if (!GetCellOrigin(row, col, origin)) {
        return false;
    }
    const RECT client = host_->GetClientRect();
    // A partly shown cell counts as visible, because only its top-left corner has to lie inside
    // the client area.
    return origin.x < client.right && origin.y < client.bottom;
}

void CGridCtrl::EnsureCellVisible(std::int32_t row, std::int32_t col) {
    const CellBlock visible = GetVisibleScrollingRange();
    // Each line step moves the top-left by at most one column, so stepping once per column beyond
    // the visible range brings `col` into it.
    for (std::int32_t n = col - visible.maxCol; n > 0; --n) {
        OnHScroll(SB_LINERIGHT);
    }
    for (std::int32_t n = visible.minCol - col; n > 0; --n) {
        OnHScroll(SB_LINELEFT);
    }
    for (std::int32_t n = row - visible.maxRow; n > 0; --n) {
        OnVScroll(SB_LINEDOWN);
    }
    for (std::int32_t n = visible.minRow - row; n > 0; --n) {
        OnVScroll(SB_LINEUP);
    }
    // The visible range includes partly shown cells, so the target can still be cut off at the
    // right or bottom; one more line step moves it further in.
    RECT rect;
    if (host_ != nullptr && GetCellRect(row, col, rect)) {
        const RECT client = host_->GetClientRect();
        if (rect.right > client.right) {
            OnHScroll(SB_LINERIGHT);
        }
        if (rect.bottom > client.bottom) {
            OnVScroll(SB_LINEDOWN);
        }
    }
}

// ---- scrolling ----------------------------------------------------------------

void CGridCtrl::UpdateScrollBars() {
    if (!drawEnabled_ || host_ == nullptr) {
        return;
    }
    const RECT client = host_->GetClientRect();
    const std::int32_t fixedHeight = GetFixedRowHeight();
    const std::int32_t fixedWidth = GetFixedColumnWidth();
    const std::int32_t pageWidth = client.Width() - fixedWidth;
    const std::int32_t pageHeight = client.Height() - fixedHeight;
    // With no room left beside the fixed cells there is nothing to scroll, and the bars are left
    // as they are.
    if (pageWidth <= 0 || pageHeight <= 0) {
        return;
    }
    if (!IsValid(GetWholeVisibleScrollingRange())) {
        return;
    }
    host_->SetScrollPage(SB_HORZ, pageWidth, false);
    host_->SetScrollPage(SB_VERT, pageHeight, false);
    const std::int32_t scrollHeight = GetVirtualHeight() - fixedHeight;
    const std::int32_t scrollWidth = GetVirtualWidth() - fixedWidth;
    // The limit is the last pixel of the scrolling extent when it exceeds the page, otherwise 0.
    // Example: virtual height 500, fixed 20 and page 200 give a limit of 479, and the host keeps
    // the position within 0..280.
    vertLimit_ = pageHeight < scrollHeight ? GetVirtualHeight() - fixedHeight - 1 : 0;
    horzLimit_ = pageWidth < scrollWidth ? GetVirtualWidth() - fixedWidth - 1 : 0;
    host_->SetScrollRange(SB_VERT, 0, vertLimit_, true);
    host_->SetScrollRange(SB_HORZ, 0, horzLimit_, true);
}

std::int32_t CGridCtrl::GetScrollPosition(int bar, bool track) const {
    if (host_ == nullptr) {
        return 0;
    }
    // While the thumb is dragged, the track position differs from the committed position.
    return track ? host_->GetScrollTrackPos(bar) : host_->GetScrollPos(bar);
}

bool CGridCtrl::SetScrollPosition(int bar, std::int32_t pos, bool redraw) {
    if (host_ == nullptr) {
        return false;
    }
    host_->SetScrollPos(bar, pos, redraw);
    return true;
}

void CGridCtrl::OnVScroll(int code) {
    Scroll(SB_VERT, code);
}

void CGridCtrl::OnHScroll(int code) {
    Scroll(SB_HORZ, code);
}

void CGridCtrl::Scroll(int bar, int code) {
    if (host_ == nullptr) {
        return;
    }
    // Scrolling takes the keyboard, so an owner's in-place editor closes.
    if (!host_->HasFocus()) {
        host_->SetFocus();
    }
    const bool vertical = bar == SB_VERT;
    const std::int32_t pos = GetScrollPosition(bar);
    const CellCoord topLeft = GetTopLeftScrollingCell();
    const RECT client = host_->GetClientRect();
    const std::int32_t fixed = vertical ? GetFixedRowHeight() : GetFixedColumnWidth();
    const std::int32_t limit = vertical ? vertLimit_ : horzLimit_;
    const std::int32_t firstScrolling = vertical ? topLeft.row : topLeft.col;
    const std::int32_t firstNonFixed = vertical ? fixedRows_ : fixedCols_;
    const std::int32_t clientExtent = vertical ? client.bottom : client.right;
    auto size = [&](std::int32_t index) {
        return vertical ? GetRowHeight(index) : GetColumnWidth(index);
    };
    // The scrolling area below (or right of) the fixed cells.
    const RECT scrollArea = vertical ? RECT{client.left, fixed, client.right, client.bottom}
                                     : RECT{fixed, client.top, client.right, client.bottom};

    switch (code) {
    case SB_LINEDOWN:
        if (pos < limit) {
            // One line down advances by the height or width of the current top-left row or column.
            // The host may clamp the position short of that, so the picture follows the top-left
            // cell rather than the position.
            SetScrollPosition(bar, pos + size(firstScrolling));
            MovePictureWithTopLeft(bar, topLeft);
        }
        break;
    case SB_LINEUP:
        // The step back uses the size of the row or column before the top-left one, which must be
        // non-fixed.
        if (pos > 0 && firstScrolling > firstNonFixed) {
            SetScrollPosition(bar, std::max(pos - size(firstScrolling - 1), 0));
            MovePictureWithTopLeft(bar, topLeft);
        }
        break;
    case SB_PAGEDOWN:
        if (pos < limit) {
            // A page is the client extent less the fixed band, capped at the limit.
            SetScrollPosition(bar, std::min(pos + clientExtent - fixed, limit));
            host_->InvalidateRect(&scrollArea, true);
        }
        break;
    case SB_PAGEUP:
        if (pos > 0) {
            SetScrollPosition(bar, std::max(pos - (clientExtent - fixed), 0));
            host_->InvalidateRect(&scrollArea, true);
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // Thumb codes commit whatever position the drag has reached, then repaint the whole
        // scrolling area.
        SetScrollPosition(bar, GetScrollPosition(bar, true));
        host_->InvalidateRect(&scrollArea, true);
        break;
    case SB_TOP:
        if (pos > 0) {
            SetScrollPosition(bar, 0);
            // Jumping to either end repaints everything rather than moving pixels.
            InvalidateAll();
        }
        break;
    case SB_BOTTOM:
        if (pos < limit) {
            SetScrollPosition(bar, limit);
            InvalidateAll();
        }
        break;
    default:
        break;
    }
}

// The picture is drawn from the top-left scrolling cell, so after a line step
// it moves by exactly the rows (or columns) that cell moved, whatever the
// position did: near the end the bar holds the position short of a whole
// line, and the top-left cell may then stay where it was. Only the strip the
// move uncovers is painted again.
void CGridCtrl::MovePictureWithTopLeft(int bar, const CellCoord& before) {
    const bool vertical = bar == SB_VERT;
    const CellCoord after = GetTopLeftScrollingCell();
    const std::int32_t from = vertical ? before.row : before.col;
    const std::int32_t to = vertical ? after.row : after.col;
    std::int32_t shift = 0;
    // The shift is the total size of the rows or columns between the old and the new top-left
    // cell, in either direction.
    for (std::int32_t i = std::min(from, to); i < std::max(from, to); ++i) {
        shift += vertical ? GetRowHeight(i) : GetColumnWidth(i);
    }
    if (shift == 0) {
        return;
    }
    const RECT client = host_->GetClientRect();
    const std::int32_t fixed = vertical ? GetFixedRowHeight() : GetFixedColumnWidth();
    const std::int32_t end = vertical ? client.bottom : client.right;
    // Picture moving towards the fixed cells (forward) or away from them.
    const bool forward = to > from;
    const std::int32_t delta = forward ? -shift : shift;
    // Example: fixed 20, end 300 and shift 30. Moving forward, the area from 50 moves up to 20 and
    // the strip 270..300 is repainted. Moving back, the area from 20 moves down by 30 and the
    // strip 20..50 is repainted.
    const std::int32_t keptFirst = forward ? fixed + shift : fixed;
    const std::int32_t stripFirst = forward ? end - shift : fixed;
    const std::int32_t stripLast = forward ? end : fixed + shift;
    if (vertical) {
        host_->ScrollWindow(0, delta, {client.left, keptFirst, client.right, client.bottom});
        // The strip is kept clear of the fixed cells so they are never erased.
        const RECT strip{client.left, std::max(stripFirst, fixed), client.right, stripLast};
        host_->InvalidateRect(&strip, true);
    } else {
        host_->ScrollWindow(delta, 0, {keptFirst, client.top, client.right, client.bottom});
        const RECT strip{std::max(stripFirst, fixed), client.top, stripLast, client.bottom};
        host_->InvalidateRect(&strip, true);
    }
}

void CGridCtrl::OnMouseWheel(std::int32_t delta) {
    if (host_ == nullptr) {
        return;
    }
    // This mode turns each whole notch into one page step.
    if (wheelLines_ == kWheelScrollPages) {
        // A notch is 120 units, and partial notches are dropped, so a delta of 60 does nothing. A
        // positive delta scrolls up.
        const std::int32_t notches = delta / 120;
        for (std::int32_t i = 0; i < std::abs(notches); ++i) {
            host_->PostScroll(SB_VERT, notches > 0 ? SB_PAGEUP : SB_PAGEDOWN);
        }
        return;
    }
    // The product is formed in 64 bits so that a large line count cannot overflow. Example: delta
    // 240 with 3 lines per notch posts 6 SB_LINEUP requests, which are queued rather than run at
    // once.
    const std::int64_t lines = static_cast<std::int64_t>(delta) * wheelLines_ / 120;
    for (std::int64_t i = 0; i < std::llabs(lines); ++i) {
        host_->PostScroll(SB_VERT, lines > 0 ? SB_LINEUP : SB_LINEDOWN);
    }
}

// ---- sizing ---------------------------------------------------------------------

SIZE CGridCtrl::MeasureText(const std::string& text, bool bold) const {
    if (host_ == nullptr) {
        return {0, 0};
    }
    // The host may have no painter to give outside a painting pass, and text then measures as
    // zero.
    std::unique_ptr<GridPainter> dc = host_->GetDC();
    if (!dc) {
        return {0, 0};
    }
    LOGFONT font = font_;
    if (bold) {
        // Bold text is measured at semibold weight.
        font.lfWeight = FW_SEMIBOLD;
    }
    // Saving and restoring around the font selection releases it and leaves the painter as it was.
    dc->SaveDC();
    dc->SelectFont(font);
    const SIZE extent = dc->GetTextExtent(text);
    dc->RestoreDC();
    // The margin is added on each side. Example: a 50x16 text with a margin of 3 gives 56x22.
    return {extent.cx + 2 * margin_, extent.cy + 2 * margin_};
}

} // namespace qx418
