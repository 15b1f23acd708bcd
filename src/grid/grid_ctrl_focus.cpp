// The focus cell and the selection of the grid.
#include "grid/grid_ctrl.h"

#include <algorithm>

namespace qx418 {

// ---- focus and selection ----------------------------------------------------

void CGridCtrl::RedrawFixedOfColumn(std::int32_t col) {
    // Queues a repaint of each heading cell in a column, so DrawFixedCell can add or drop the
    // raised focus edge.
    for (std::int32_t r = 0; r < fixedRows_; ++r) {
        RedrawCell(r, col);
    }
}

void CGridCtrl::RedrawFixedOfRow(std::int32_t row) {
    for (std::int32_t c = 0; c < fixedCols_; ++c) {
        RedrawCell(row, c);
    }
}

// If the cell is already the focus, nothing happens. focus_ is changed before any redraw or
// notice. The old cell gets GCN_FOCUSLEAVE before its state is cleared, and the new cell gets
// GCN_FOCUSENTER after its state is set. Passing (-1, -1) only clears the old focus.
CellCoord CGridCtrl::SetFocusCell(std::int32_t row, std::int32_t col) {
    const CellCoord cell{row, col};
    if (cell == focus_) {
        return focus_;
    }
    const CellCoord old = focus_;
    focus_ = cell;
    if (IsValid(old)) {
        NotifyParent(old.row, old.col, GCN_FOCUSLEAVE);
        SetCellState(old.row, old.col, GetCellState(old.row, old.col) & ~GCS_FOCUSED);
        RedrawCell(old.row, old.col);
        // Headings are redrawn only along the axis that changed; moving within one column leaves
        // that column's headings alone.
        if (old.col != col) {
            RedrawFixedOfColumn(old.col);
        }
        if (old.row != row) {
            RedrawFixedOfRow(old.row);
        }
    }
    if (IsValid(cell)) {
        SetCellState(row, col, GetCellState(row, col) | GCS_FOCUSED);
        RedrawCell(row, col);
        if (old.col != col) {
            RedrawFixedOfColumn(col);
        }
        if (old.row != row) {
            RedrawFixedOfRow(row);
        }
        NotifyParent(row, col, GCN_FOCUSENTER);
    }
    return focus_;
}

void CGridCtrl::SetSelectedRange(std::int32_t minRow, std::int32_t minCol, std::int32_t maxRow,
                                 std::int32_t maxCol, bool forceRedraw) {
    // When selection is off, the call does nothing; the current selection and any redraw are
    // skipped.
    if (!selectionEnabled) {
        return;
    }
    std::unique_ptr<GridPainter> dc;
    if (forceRedraw && host_ != nullptr) {
        dc = host_->GetDC();
    }
    // forceRedraw picks RedrawCell; otherwise each change is marked with InvalidateCell.
    auto redraw = [&](std::int32_t r, std::int32_t c) {
        if (forceRedraw) {
            RedrawCell(r, c, dc.get());
        } else {
            InvalidateCell(CellCoord{r, c});
        }
    };
    const CellBlock block{minRow, minCol, maxRow, maxCol};
    // An invalid block, such as all -1, only clears the selection and restores kept_;
    // ResetSelectedRange relies on this.
    const bool blockValid = IsValid(block);
    auto inBlock = [&](const CellCoord& c) {
        return blockValid && c.row >= minRow && c.row <= maxRow && c.col >= minCol &&
               c.col <= maxCol;
    };
    for (auto it = selection_.begin(); it != selection_.end();) {
        const CellCoord cell = it->second;
        ++it; // SetCellState below removes the current entry
        SetCellState(cell.row, cell.col, GetCellState(cell.row, cell.col) & ~GCS_SELECTED);
        // Cells that will be selected again by the block are not redrawn here, because the block
        // loop below redraws them.
        if (!inBlock(cell)) {
            redraw(cell.row, cell.col);
        }
    }
    // kept_ holds a selection saved by a Ctrl-click, and it is added back before the new block.
    for (const auto& [key, cell] : kept_) {
        if (IsValid(cell)) {
            SetCellState(cell.row, cell.col, GetCellState(cell.row, cell.col) | GCS_SELECTED);
            redraw(cell.row, cell.col);
        }
    }
    if (blockValid) {
        for (std::int32_t r = minRow; r <= maxRow; ++r) {
            for (std::int32_t c = minCol; c <= maxCol; ++c) {
                const std::uint32_t state = GetCellState(r, c);
                // Cells that already have GCS_SELECTED, such as kept_ cells inside the block, are
                // neither set nor redrawn again.
                if ((state & GCS_SELECTED) == 0) {
                    SetCellState(r, c, state | GCS_SELECTED);
                    redraw(r, c);
                }
            }
        }
    }
}

CellBlock CGridCtrl::GetSelectedRange() const {
    // Starts inverted so any selected cell narrows it. With no selection, the result has max -1
    // and min at the counts, so max is less than min and OnRButtonUp sees no selection.
    CellBlock block{rowCount_, colCount_, -1, -1};
    for (const auto& [key, cell] : selection_) {
        block.minRow = std::min(block.minRow, cell.row);
        block.minCol = std::min(block.minCol, cell.col);
        block.maxRow = std::max(block.maxRow, cell.row);
        block.maxCol = std::max(block.maxCol, cell.col);
    }
    return block;
}

void CGridCtrl::ResetSelectedRange() {
    SetSelectedRange(-1, -1, -1, -1, false);
    SetFocusCell(-1, -1);
}

void CGridCtrl::SelectAllCells() {
    SetSelectedRange(fixedRows_, fixedCols_, rowCount_ - 1, colCount_ - 1);
}

void CGridCtrl::SelectBlock(CellBlock block) {
    // Corners are sorted so a drag up or left still works; anchor (5, 5) to cell (2, 3) selects
    // rows 2..5 and columns 3..5.
    SetSelectedRange(std::min(block.minRow, block.maxRow), std::min(block.minCol, block.maxCol),
                     std::max(block.minRow, block.maxRow), std::max(block.minCol, block.maxCol));
}

void CGridCtrl::SelectColumns(const CellCoord& cell) {
    if (!selectionEnabled || !IsValid(cell) || cell.col < fixedCols_) {
        return;
    }
    // The columns between the anchor's column and the cell's column, over all non-fixed rows.
    SelectBlock({fixedRows_, anchor_.col, rowCount_ - 1, cell.col});
}

void CGridCtrl::SelectRows(const CellCoord& cell) {
    if (!selectionEnabled || !IsValid(cell) || cell.row < fixedRows_) {
        return;
    }
    SelectBlock({anchor_.row, fixedCols_, cell.row, colCount_ - 1});
}

void CGridCtrl::SelectCells(const CellCoord& cell) {
    if (!selectionEnabled || !IsValid(cell) || cell.row < fixedRows_ || cell.col < fixedCols_) {
        return;
    }
    SelectBlock({anchor_.row, anchor_.col, cell.row, cell.col});
}

void CGridCtrl::ExtendSelection(const CellCoord& cell) {
    // Which selection grows follows mouseMode_; any mode that is not a selection mode does
    // nothing.
    switch (mouseMode_) {
    case MouseMode::SelectAll:
        SelectAllCells();
        break;
    case MouseMode::SelectColumns:
        SelectColumns(cell);
        break;
    case MouseMode::SelectRows:
        SelectRows(cell);
        break;
    case MouseMode::SelectCells:
        SelectCells(cell);
        break;
    default:
        break;
    }
}

} // namespace qx418
