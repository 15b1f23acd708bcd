// Mouse and keyboard handling of the grid.
#include "grid/grid_ctrl.h"

#include <algorithm>

namespace qx418 {

namespace {

// Right and bottom edges are excluded, matching a client rectangle.
bool Inside(const RECT& client, POINT p) {
    return p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom;
}

} // namespace

std::uint32_t CGridCtrl::OnGetDlgCode() const {
    std::uint32_t code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // With Ctrl held, Tab is not claimed, so Ctrl+Tab is left to the dialog.
    if (wantsTab_ && (host_ == nullptr || !host_->IsKeyDown(VK_CONTROL))) {
        code |= DLGC_WANTTAB;
    }
    return code;
}

void CGridCtrl::PreTranslateKeyDown(int virtualKey) {
    // Enter asks to edit the focus cell, and only while the host has keyboard focus.
    if (virtualKey == VK_RETURN && host_ != nullptr && host_->HasFocus()) {
        RequestEdit(focus_.row, focus_.col);
    }
}

void CGridCtrl::OnSetFocus() {
    // Does nothing if a focus cell exists or there is no non-fixed row or column.
    if (IsValid(focus_) || rowCount_ <= fixedRows_ || colCount_ <= fixedCols_) {
        return;
    }
    const std::int32_t row = FirstNonFixedRow();
    std::int32_t col = FirstNonFixedCol();
    // Takes the first editable column in the first non-fixed row, or the first non-fixed column if
    // none is editable.
    while (col < colCount_ && !IsCellEditable(row, col)) {
        ++col;
    }
    SetFocusCell(row, col < colCount_ ? col : FirstNonFixedCol());
}

bool CGridCtrl::OnKeyDown(int key) {
    // Returns false for keys it does not handle, so the caller can pass them on; true means the
    // key was used.
    if (host_ == nullptr || !IsValid(focus_)) {
        return false;
    }
    const bool shift = host_->IsKeyDown(VK_SHIFT);
    const std::int32_t lastRow = rowCount_ - 1;
    const std::int32_t lastCol = colCount_ - 1;
    CellCoord next = focus_;
    bool wrapped = false;

    switch (key) {
    case VK_TAB:
        if (!shift) {
            // Tab moves right and wraps to the first non-fixed column of the next row; at the last
            // cell it returns false so focus can leave the grid.
            if (next.col < lastCol) {
                ++next.col;
            } else if (next.row < lastRow) {
                ++next.row;
                next.col = FirstNonFixedCol();
                wrapped = true;
            } else {
                return false;
            }
        } else {
            if (next.col > FirstNonFixedCol()) {
                --next.col;
            } else if (next.col == FirstNonFixedCol() && next.row > FirstNonFixedRow()) {
                --next.row;
                next.col = lastCol;
                wrapped = true;
            } else {
                return false;
            }
        }
        break;
    case VK_PRIOR: {
        // Focus moves by as many rows as the view scrolled; if the top row goes from 10 to 2,
        // focus row 15 becomes 7. If the view did not scroll, focus goes to the first non-fixed
        // row.
        const std::int32_t before = GetTopLeftScrollingCell().row;
        OnVScroll(SB_PAGEUP);
        const std::int32_t after = GetTopLeftScrollingCell().row;
        if (after == before) {
            next.row = FirstNonFixedRow();
        } else {
            next.row = std::max(next.row + (after - before), FirstNonFixedRow());
        }
        break;
    }
    case VK_NEXT: {
        const std::int32_t before = GetTopLeftScrollingCell().row;
        OnVScroll(SB_PAGEDOWN);
        const std::int32_t after = GetTopLeftScrollingCell().row;
        if (after == before) {
            next.row = lastRow;
        } else {
            next.row = std::min(next.row + (after - before), lastRow);
        }
        break;
    }
    case VK_HOME:
        // Home and End change only the row; the column stays.
        OnVScroll(SB_TOP);
        next.row = FirstNonFixedRow();
        break;
    case VK_END:
        OnVScroll(SB_BOTTOM);
        next.row = lastRow;
        break;
    case VK_LEFT:
        if (next.col > FirstNonFixedCol()) {
            --next.col;
        }
        break;
    case VK_RIGHT:
        if (next.col < lastCol) {
            ++next.col;
        }
        break;
    case VK_UP:
        if (next.row > FirstNonFixedRow()) {
            --next.row;
        }
        break;
    case VK_DOWN:
        if (next.row < lastRow) {
            ++next.row;
        }
        break;
    default:
        return false;
    }

    // A key that cannot move the focus, such as Up on the first row, still counts as handled, and
    // nothing is redrawn.
    if (next == focus_) {
        return true;
    }
    // During a mouse action the keyboard moves the focus but leaves the selection alone. Otherwise
    // it borrows SelectCells for one ExtendSelection and goes back to Idle.
    if (mouseMode_ == MouseMode::Idle) {
        kept_.clear();
        mouseMode_ = MouseMode::SelectCells;
        // Shift keeps the anchor so the block grows from it; Tab always moves the anchor, even
        // with Shift.
        if (!shift || key == VK_TAB) {
            anchor_ = next;
        }
        ExtendSelection(next);
        mouseMode_ = MouseMode::Idle;
    }
    SetFocusCell(next);
    if (IsCellVisible(next)) {
        return true;
    }
    // After EnsureCellVisible, one more line is scrolled the same way. A Tab that wrapped scrolls
    // one row and sets the horizontal position to the start or to horzLimit_.
    EnsureCellVisible(next.row, next.col);
    switch (key) {
    case VK_LEFT:
        OnHScroll(SB_LINELEFT);
        break;
    case VK_RIGHT:
        OnHScroll(SB_LINERIGHT);
        break;
    case VK_UP:
        OnVScroll(SB_LINEUP);
        break;
    case VK_DOWN:
        OnVScroll(SB_LINEDOWN);
        break;
    case VK_TAB:
        if (wrapped) {
            if (shift) {
                OnVScroll(SB_LINEUP);
                SetScrollPosition(SB_HORZ, horzLimit_);
            } else {
                OnVScroll(SB_LINEDOWN);
                SetScrollPosition(SB_HORZ, 0);
            }
        } else {
            OnHScroll(shift ? SB_LINELEFT : SB_LINERIGHT);
        }
        break;
    default:
        break;
    }
    InvalidateAll();
    return true;
}

void CGridCtrl::OnSetCursor() {
    if (host_ == nullptr) {
        return;
    }
    // The divider cursors follow the hover modes that OnMouseMove sets.
    switch (mouseMode_) {
    case MouseMode::OverRowDivider:
        host_->SetCursor(CursorShape::SizeNS);
        break;
    case MouseMode::OverColumnDivider:
        host_->SetCursor(CursorShape::SizeWE);
        break;
    default:
        host_->SetCursor(CursorShape::Arrow);
        break;
    }
}

void CGridCtrl::OnMouseMove(std::uint32_t flags, POINT point) {
    if (host_ == nullptr) {
        return;
    }
    const RECT client = host_->GetClientRect();
    // Moves outside the client area are ignored entirely, and lastMousePoint_ keeps its old value.
    if (!Inside(client, point)) {
        return;
    }

    // With no button down, the move only tracks whether the pointer is over a divider. The cursor
    // is set only when the mode changes.
    if ((flags & MK_LBUTTON) == 0) {
        auto backToIdle = [&] {
            if (mouseMode_ != MouseMode::Idle) {
                host_->SetCursor(CursorShape::Arrow);
            }
            mouseMode_ = MouseMode::Idle;
        };
        if (point.y < GetFixedRowHeight() && colResizeAllowed_) {
            const CellCoord cell = GetCellFromPoint(point, true);
            POINT origin;
            if (!GetCellOrigin(cell, origin)) {
                return;
            }
            // Hot zones lie within kResizeHotZone pixels of a column's left edge, except for
            // column 0 which has no divider before it, or of its right edge; for a column at x 100
            // and 60 wide, the right zone ends at 160.
            if ((point.x - origin.x <= kResizeHotZone && cell.col != 0) ||
                (origin.x + GetColumnWidth(cell.col) - point.x <= kResizeHotZone)) {
                if (mouseMode_ != MouseMode::OverColumnDivider) {
                    host_->SetCursor(CursorShape::SizeWE);
                }
                mouseMode_ = MouseMode::OverColumnDivider;
            } else {
                backToIdle();
            }
        } else if (point.x < GetFixedColumnWidth() && rowResizeAllowed_) {
            const CellCoord cell = GetCellFromPoint(point, true);
            POINT origin;
            if (!GetCellOrigin(cell, origin)) {
                return;
            }
            if ((point.y - origin.y <= kResizeHotZone && cell.row != 0) ||
                (origin.y + GetRowHeight(cell.row) - point.y <= kResizeHotZone)) {
                if (mouseMode_ != MouseMode::OverRowDivider) {
                    host_->SetCursor(CursorShape::SizeNS);
                }
                mouseMode_ = MouseMode::OverRowDivider;
            } else {
                backToIdle();
            }
        } else {
            backToIdle();
        }
        lastMousePoint_ = point;
        return;
    }

    // A drag that began outside any cell does nothing but track the pointer.
    if (!IsValid(buttonDownCell_)) {
        lastMousePoint_ = point;
        return;
    }
    switch (mouseMode_) {
    case MouseMode::SizingRow:
        // The sizing line is drawn by inverting pixels: inverting the old spot erases the line and
        // inverting the new spot draws it, so lastMousePoint_ must always hold where the line is.
        host_->InvertRect({client.left, lastMousePoint_.y, client.right, lastMousePoint_.y + 2});
        host_->InvertRect({client.left, point.y, client.right, point.y + 2});
        break;
    case MouseMode::SizingColumn:
        host_->InvertRect({lastMousePoint_.x, client.top, lastMousePoint_.x + 2, client.bottom});
        host_->InvertRect({point.x, client.top, point.x + 2, client.bottom});
        break;
    case MouseMode::SelectColumns:
    case MouseMode::SelectRows:
    case MouseMode::SelectCells: {
        const CellCoord cell = GetCellFromPoint(point, true);
        if (!IsValid(cell)) {
            return;
        }
        ExtendSelection(cell);
        // Dragging over headings still grows the selection, but focus moves only onto non-fixed
        // cells.
        if (!IsCellFixed(cell.row, cell.col)) {
            SetFocusCell(cell);
        }
        break;
    }
    default:
        break;
    }
    lastMousePoint_ = point;
}

void CGridCtrl::OnLButtonDown(std::uint32_t flags, POINT point) {
    if (host_ == nullptr) {
        return;
    }
    buttonDownPoint_ = point;
    buttonDownCell_ = GetCellFromPoint(point, true);
    if (!IsValid(buttonDownCell_)) {
        return;
    }
    // Shift-click grows the selection from the current focus; a plain click makes the clicked cell
    // the anchor.
    anchor_ = (flags & MK_SHIFT) ? focus_ : buttonDownCell_;
    host_->SetFocus();
    if (buttonDownCell_ == focus_) {
        // A click on the focus cell changes nothing now; the release asks for editing.
        return;
    }
    // Clearing first makes the next call see every axis as changed, so it redraws all headings of
    // the new cell. A click on a heading focuses the nearest non-fixed cell; with one fixed row,
    // clicking (0, 4) gives (1, 4).
    SetFocusCell(-1, -1);
    SetFocusCell(std::max(buttonDownCell_.row, FirstNonFixedRow()),
                 std::max(buttonDownCell_.col, FirstNonFixedCol()));
    // Capture keeps the moves and the release coming to the grid when a drag leaves the window.
    host_->SetCapture();

    const RECT client = host_->GetClientRect();
    // The divider hover modes come from OnMouseMove; pressing there starts resizing instead of
    // selecting.
    if (mouseMode_ == MouseMode::OverColumnDivider) {
        mouseMode_ = MouseMode::SizingColumn;
        POINT origin;
        if (!GetCellOrigin(0, buttonDownCell_.col, origin)) {
            return;
        }
        host_->InvertRect({point.x, client.top, point.x + 2, client.bottom});
        if (point.x - origin.x <= kResizeHotZone) {
            // The divider at a column's left edge belongs to the column before it.
            --buttonDownCell_.col;
            if (!GetCellOrigin(0, buttonDownCell_.col, origin)) {
                return;
            }
        }
        // The pointer may not pass the column's left edge: no negative widths.
        const POINT topLeft = host_->ClientToScreen({origin.x, client.top});
        const POINT bottomRight = host_->ClientToScreen({client.right, client.bottom});
        const RECT confine{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        host_->ClipCursor(&confine);
    } else if (mouseMode_ == MouseMode::OverRowDivider) {
        mouseMode_ = MouseMode::SizingRow;
        POINT origin;
        if (!GetCellOrigin(buttonDownCell_, origin)) {
            return;
        }
        host_->InvertRect({client.left, point.y, client.right, point.y + 2});
        if (point.y - origin.y <= kResizeHotZone) {
            --buttonDownCell_.row;
            if (!GetCellOrigin(buttonDownCell_.row, 0, origin)) {
                return;
            }
        }
        const POINT topLeft = host_->ClientToScreen({client.left, origin.y});
        const POINT bottomRight = host_->ClientToScreen({client.right, client.bottom});
        const RECT confine{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        host_->ClipCursor(&confine);
    } else {
        // Ctrl-click copies the current selection into kept_ so SetSelectedRange adds it back; a
        // plain click starts with no kept cells.
        kept_.clear();
        if (flags & MK_CONTROL) {
            kept_ = selection_;
        }
        // A click in the corner counts as a fixed-row click, which selects all.
        if (buttonDownCell_.row < fixedRows_) {
            OnFixedRowClick(buttonDownCell_);
        } else if (buttonDownCell_.col < fixedCols_) {
            OnFixedColumnClick(buttonDownCell_);
        } else {
            mouseMode_ = MouseMode::SelectCells;
            ExtendSelection(buttonDownCell_);
        }
    }
    lastMousePoint_ = point;
}

void CGridCtrl::OnLButtonUp(std::uint32_t /*flags*/, POINT point) {
    if (host_ == nullptr) {
        return;
    }
    // Removes the cursor limit that sizing set up; this is done for every release.
    host_->ClipCursor(nullptr);
    if (host_->HasCapture()) {
        host_->ReleaseCapture();
    }
    const RECT client = host_->GetClientRect();
    switch (mouseMode_) {
    // A release after a plain click or drag asks to edit the focus cell. A click on the existing
    // focus cell leaves the mode Idle, so it also ends here.
    case MouseMode::Idle:
    case MouseMode::SelectCells:
        RequestEdit(focus_.row, focus_.col);
        break;
    case MouseMode::SizingRow: {
        host_->InvertRect({client.left, lastMousePoint_.y, client.right, lastMousePoint_.y + 2});
        // A release at the press point erases the tracking line but does not change the size.
        if (point == buttonDownPoint_) {
            break;
        }
        POINT origin;
        if (!GetCellOrigin(buttonDownCell_, origin)) {
            return;
        }
        // The new height is the pointer's y minus the row's top edge; the cursor was kept at or
        // below that edge while dragging.
        SetRowHeight(buttonDownCell_.row, point.y - origin.y);
        UpdateScrollBars();
        InvalidateAll();
        break;
    }
    case MouseMode::SizingColumn: {
        host_->InvertRect({lastMousePoint_.x, client.top, lastMousePoint_.x + 2, client.bottom});
        if (point == buttonDownPoint_) {
            break;
        }
        POINT origin;
        if (!GetCellOrigin(buttonDownCell_, origin)) {
            return;
        }
        SetColumnWidth(buttonDownCell_.col, point.x - origin.x);
        UpdateScrollBars();
        InvalidateAll();
        break;
    }
    default:
        break;
    }
    // Every release ends the mouse action, whatever the mode was.
    mouseMode_ = MouseMode::Idle;
    host_->SetCursor(CursorShape::Arrow);
    // The command is posted only when the press landed on a cell.
    if (IsValid(buttonDownCell_)) {
        host_->PostCommand(controlId_);
    }
}

void CGridCtrl::OnRButtonUp(std::uint32_t /*flags*/, POINT point) {
    if (host_ == nullptr) {
        return;
    }
    const CellBlock selected = GetSelectedRange();
    // Checks that the selection is not the empty result of GetSelectedRange before showing the
    // menu.
    if (selected.minRow >= 0 && selected.minCol >= 0 && selected.maxRow >= 0 &&
        selected.maxCol >= 0 && selected.maxRow >= selected.minRow &&
        selected.maxCol >= selected.minCol) {
        host_->TrackPopupMenu(host_->ClientToScreen(point));
    }
}

void CGridCtrl::OnFixedRowClick(const CellCoord& cell) {
    if (!IsValid(cell)) {
        return;
    }
    // The mode set here stays in place, so OnMouseMove keeps growing the same kind of selection
    // until OnLButtonUp sets Idle.
    mouseMode_ = cell.col < fixedCols_ ? MouseMode::SelectAll : MouseMode::SelectColumns;
    ExtendSelection(cell);
}

void CGridCtrl::OnFixedColumnClick(const CellCoord& cell) {
    if (!IsValid(cell)) {
        return;
    }
    // A fixed-column click in the fixed rows is the corner and selects all; lower down it selects
    // whole rows.
    mouseMode_ = cell.row < fixedRows_ ? MouseMode::SelectAll : MouseMode::SelectRows;
    ExtendSelection(cell);
}

std::int32_t CGridCtrl::RequestEdit(std::int32_t row, std::int32_t col, int /*key*/) {
    // The cell is scrolled into view before the checks, so the visibility test passes for a cell
    // that was off screen. The result is the parent's reply to GCN_EDITREQUEST, or 0 if any check
    // fails.
    EnsureCellVisible(row, col);
    RECT rect;
    if (IsValid(row, col) && IsCellEditable(row, col) && IsCellVisible(row, col) &&
        GetCellRect(row, col, rect)) {
        return NotifyParent(row, col, GCN_EDITREQUEST);
    }
    return 0;
}

} // namespace qx418
