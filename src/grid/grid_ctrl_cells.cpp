// Cell storage and structure of the grid: row and column counts, inserting
// and deleting, the cells' contents and the row and column sizes.
#include "grid/grid_ctrl.h"

#include <algorithm>
#include <utility>

namespace qx418 {

namespace {

// Keeps each row as a vector of owned cells in rows_, with rowHeights_ and colWidths_ alongside;
// structural changes resize these together with rowCount_ and colCount_, then call SizesChanged so
// the remembered top-left cell is recomputed, and either repaint or update the scroll bars. Cells
// are made by the virtual CreateCell and leave through DeleteCell, which runs the virtual
// DestroyCell before freeing the slot. Every cell accessor goes through GetCell, so an
// out-of-range cell reads as zero, empty or null and a write returns false. SetCellState is the
// only setter that keeps the selection map in step. Its keys come from SelectionKey, which puts
// the column in the high 16 bits and the row in the low 16, e.g. row 3, column 2 gives 0x00020003.
std::uint32_t SelectionKey(std::int32_t row, std::int32_t col) {
    return (static_cast<std::uint32_t>(col) << 16) | (static_cast<std::uint32_t>(row) & 0xFFFFu);
}

} // namespace

// ---- structure ------------------------------------------------------------

bool CGridCtrl::SetRowCount(std::int32_t rows) {
    if (rows < 0) {
        return false;
    }
    // An unchanged count returns true at once, with no repaint.
    if (rows == rowCount_) {
        return true;
    }
    // The fixed band is clamped first so fixedRows_ never exceeds the new row count.
    if (rows < fixedRows_) {
        fixedRows_ = rows;
    }
    if (focus_.row >= rows) {
        SetFocusCell(-1, -1);
    }
    // Cells of the dropped rows go through DeleteCell one at a time, before the vectors shrink, so
    // DestroyCell sees each with its real coordinates.
    for (std::int32_t r = rows; r < rowCount_; ++r) {
        for (std::int32_t c = 0; c < colCount_; ++c) {
            DeleteCell(r, c);
        }
    }
    const std::int32_t oldCount = rowCount_;
    rows_.resize(static_cast<std::size_t>(rows));
    rowHeights_.resize(static_cast<std::size_t>(rows), defaultRowHeight_);
    // rowCount_ is raised before the new cells are made so CreateCell's GetCell lookup of the row
    // above passes the range check; with rows filled in order, each new row can copy formats from
    // the one just made.
    rowCount_ = rows;
    for (std::int32_t r = oldCount; r < rows; ++r) {
        rowHeights_[static_cast<std::size_t>(r)] = defaultRowHeight_;
        GridRow& row = rows_[static_cast<std::size_t>(r)];
        row.resize(static_cast<std::size_t>(colCount_));
        for (std::int32_t c = 0; c < colCount_; ++c) {
            row[static_cast<std::size_t>(c)] = CreateCell(r, c);
        }
    }
    SizesChanged();
    Repaint();
    return true;
}

bool CGridCtrl::SetColumnCount(std::int32_t cols) {
    if (cols < 0) {
        return false;
    }
    if (cols == colCount_) {
        return true;
    }
    // As with rows, the fixed columns are clamped to the new count.
    if (cols < fixedCols_) {
        fixedCols_ = cols;
    }
    if (focus_.col >= cols) {
        SetFocusCell(-1, -1);
    }
    for (std::int32_t r = 0; r < rowCount_; ++r) {
        for (std::int32_t c = cols; c < colCount_; ++c) {
            DeleteCell(r, c);
        }
    }
    const std::int32_t oldCount = colCount_;
    colWidths_.resize(static_cast<std::size_t>(cols), defaultColWidth_);
    for (auto& row : rows_) {
        row.resize(static_cast<std::size_t>(cols));
    }
    // colCount_ must already hold the new count here: CreateCell only copies a format when col <
    // colCount_. Growing from 2 to 4 columns creates (r,2) and (r,3) in each row; for r > 0 they
    // copy the format of (r-1,2) and (r-1,3), made one pass earlier.
    colCount_ = cols;
    for (std::int32_t c = oldCount; c < cols; ++c) {
        colWidths_[static_cast<std::size_t>(c)] = defaultColWidth_;
    }
    for (std::int32_t r = 0; r < rowCount_; ++r) {
        for (std::int32_t c = oldCount; c < cols; ++c) {
            rows_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = CreateCell(r, c);
        }
    }
    SizesChanged();
    Repaint();
    return true;
}

bool CGridCtrl::SetFixedRowCount(std::int32_t fixedRows) {
    if (fixedRows < 0) {
        return false;
    }
    // A fixed count above the row count first grows the grid to that many rows.
    if (fixedRows > rowCount_ && !SetRowCount(fixedRows)) {
        return false;
    }
    // A focus cell that would fall inside the new fixed band is dropped.
    if (focus_.row >= 0 && focus_.row < fixedRows) {
        SetFocusCell(-1, -1);
    }
    fixedRows_ = fixedRows;
    SizesChanged();
    Repaint();
    return true;
}

bool CGridCtrl::SetFixedColumnCount(std::int32_t fixedCols) {
    if (fixedCols < 0) {
        return false;
    }
    if (fixedCols > colCount_ && !SetColumnCount(fixedCols)) {
        return false;
    }
    if (focus_.col >= 0 && focus_.col < fixedCols) {
        SetFocusCell(-1, -1);
    }
    fixedCols_ = fixedCols;
    SizesChanged();
    Repaint();
    return true;
}

std::int32_t CGridCtrl::InsertColumn(const std::string& heading, std::uint32_t format,
                                     std::int32_t col) {
    // -1 appends; an index equal to colCount_ is rejected, so appending is only possible through
    // -1.
    if (col >= colCount_ || col < -1) {
        return -1;
    }
    // The selection is cleared because its keys hold column numbers that the insertion shifts.
    ResetSelectedRange();
    // A grid with no rows gets one, so the heading has a cell in row 0 to go into.
    if (rowCount_ < 1) {
        SetRowCount(1);
    }
    const std::int32_t index = col < 0 ? colCount_ : col;
    colWidths_.insert(colWidths_.begin() + index, defaultColWidth_);
    for (std::int32_t r = 0; r < rowCount_; ++r) {
        GridRow& row = rows_[static_cast<std::size_t>(r)];
        row.insert(row.begin() + index, CreateCell(r, index));
    }
    ++colCount_;
    SetCellText(0, index, heading);
    // Every cell of the new column gets the given format, overriding anything CreateCell copied
    // from the row above.
    for (std::int32_t r = 0; r < rowCount_; ++r) {
        SetCellFormat(r, index, format);
    }
    // The column starts as wide as its heading measured in bold, not at the default width.
    colWidths_[static_cast<std::size_t>(index)] = MeasureText(heading, true).cx;
    // Only a focus strictly right of the insertion moves: focus at column 3 with an insert at 2
    // becomes 4, while an insert at 3 leaves the focus on index 3, now the new column.
    if (focus_.col > index) {
        ++focus_.col;
    }
    SizesChanged();
    UpdateScrollBars();
    return index;
}

std::int32_t CGridCtrl::InsertRow(const std::string& heading, std::int32_t row) {
    if (row >= rowCount_ || row < -1) {
        return -1;
    }
    ResetSelectedRange();
    // A grid with no columns gets one, so the heading has a cell in column 0.
    if (colCount_ < 1) {
        SetColumnCount(1);
    }
    const std::int32_t index = row < 0 ? rowCount_ : row;
    rowHeights_.insert(rowHeights_.begin() + index, defaultRowHeight_);
    // The row is inserted with empty slots and rowCount_ raised before its cells are made, so
    // CreateCell can reach the row above and copy its formats (column 0 excepted).
    GridRow newRow(static_cast<std::size_t>(colCount_));
    rows_.insert(rows_.begin() + index, std::move(newRow));
    ++rowCount_;
    for (std::int32_t c = 0; c < colCount_; ++c) {
        rows_[static_cast<std::size_t>(index)][static_cast<std::size_t>(c)] = CreateCell(index, c);
    }
    SetCellText(index, 0, heading);
    // The row starts as tall as its heading measured in bold.
    rowHeights_[static_cast<std::size_t>(index)] = MeasureText(heading, true).cy;
    if (focus_.row > index) {
        ++focus_.row;
    }
    SizesChanged();
    UpdateScrollBars();
    return index;
}

bool CGridCtrl::DeleteColumn(std::int32_t col) {
    if (col < 0 || col >= colCount_) {
        return false;
    }
    ResetSelectedRange();
    // Each row loses its cell through DeleteCell first, so DestroyCell runs, then the slot itself
    // is erased.
    for (std::int32_t r = 0; r < rowCount_; ++r) {
        DeleteCell(r, col);
        GridRow& row = rows_[static_cast<std::size_t>(r)];
        row.erase(row.begin() + col);
    }
    colWidths_.erase(colWidths_.begin() + col);
    --colCount_;
    // Removing a column inside the fixed band shrinks the band by one.
    if (col < fixedCols_) {
        --fixedCols_;
    }
    // A focus on the removed column is reset to a default CellCoord; one to its right shifts left
    // to stay on the same cell.
    if (focus_.col == col) {
        focus_ = {};
    } else if (focus_.col > col) {
        --focus_.col;
    }
    SizesChanged();
    UpdateScrollBars();
    return true;
}

bool CGridCtrl::DeleteRow(std::int32_t row) {
    if (row < 0 || row >= rowCount_) {
        return false;
    }
    ResetSelectedRange();
    for (std::int32_t c = 0; c < colCount_; ++c) {
        DeleteCell(row, c);
    }
    rows_.erase(rows_.begin() + row);
    rowHeights_.erase(rowHeights_.begin() + row);
    --rowCount_;
    if (row < fixedRows_) {
        --fixedRows_;
    }
    if (focus_.row == row) {
        focus_ = {};
    } else if (focus_.row > row) {
        --focus_.row;
    }
    SizesChanged();
    UpdateScrollBars();
    return true;
}

bool CGridCtrl::DeleteNonFixedRows() {
    // Deleting from the bottom up keeps the indices of the rows still to delete stable; since r
    // never drops below fixedRows_, the fixed band is left as it is. Each DeleteRow also resets
    // the selection and updates the scroll bars.
    for (std::int32_t r = rowCount_ - 1; r >= fixedRows_; --r) {
        DeleteRow(r);
    }
    return true;
}

bool CGridCtrl::DeleteAllItems() {
    ResetSelectedRange();
    rowHeights_.clear();
    colWidths_.clear();
    // Cells are destroyed before the counts are zeroed because DestroyCell's SetCellState goes
    // through GetCell, whose range check reads rowCount_ and colCount_; the size vectors cleared
    // above are not used by that path.
    for (std::int32_t r = 0; r < rowCount_; ++r) {
        for (std::int32_t c = 0; c < colCount_; ++c) {
            DeleteCell(r, c);
        }
    }
    rows_.clear();
    focus_ = {};
    rowCount_ = colCount_ = fixedRows_ = fixedCols_ = 0;
    SizesChanged();
    UpdateScrollBars();
    return true;
}

void CGridCtrl::DeleteCell(std::int32_t row, std::int32_t col) {
    std::unique_ptr<GridCell>& slot =
        rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    // An already emptied slot is skipped, so DestroyCell never runs twice for one cell.
    if (slot) {
        DestroyCell(*slot, row, col);
        slot.reset();
    }
}

std::unique_ptr<GridCell> CGridCtrl::CreateCell(std::int32_t row, std::int32_t col) {
    auto cell = std::make_unique<GridCell>();
    // New cells start with the grid font.
    cell->font = font_;
    // Rows added below take the format of the row above, so a column keeps
    // its alignment; the heading column never inherits.
    if (row > 0 && col > 0 && col < colCount_) {
        if (const GridCell* above = GetCell(row - 1, col)) {
            cell->format = above->format;
        }
    }
    return cell;
}

void CGridCtrl::DestroyCell(GridCell& cell, std::int32_t row, std::int32_t col) {
    // Clearing the state through SetCellState removes a selected cell from the selection map and
    // tells the host; an override that skips this call leaves the map entry behind.
    SetCellState(row, col, 0);
    cell.text.clear();
}

// ---- cells ----------------------------------------------------------------

GridCell* CGridCtrl::GetCell(std::int32_t row, std::int32_t col) const {
    if (!IsValid(row, col)) {
        return nullptr;
    }
    const GridRow& r = rows_[static_cast<std::size_t>(row)];
    // The second check returns null rather than read past a row vector shorter than colCount_. A
    // slot emptied by DeleteCell also yields null.
    if (static_cast<std::size_t>(col) >= r.size()) {
        return nullptr;
    }
    return r[static_cast<std::size_t>(col)].get();
}

bool CGridCtrl::IsValid(std::int32_t row, std::int32_t col) const {
    return row >= 0 && row < rowCount_ && col >= 0 && col < colCount_;
}

bool CGridCtrl::IsValid(const CellBlock& b) const {
    // Besides the range checks, min must not exceed max on either axis, so an upside-down block is
    // invalid.
    return b.minRow >= 0 && b.minCol >= 0 && b.maxRow >= 0 && b.maxCol >= 0 &&
           b.maxRow < rowCount_ && b.maxCol < colCount_ && b.minRow <= b.maxRow &&
           b.minCol <= b.maxCol;
}

bool CGridCtrl::IsCellEditable(std::int32_t row, std::int32_t col) const {
    // Editing needs the grid-wide switch, a cell in range and no GCS_READONLY bit; fixed cells are
    // not excluded here.
    return editingEnabled_ && IsValid(row, col) && (GetCellState(row, col) & GCS_READONLY) == 0;
}

bool CGridCtrl::SetItem(const GridItem& item) {
    GridCell* cell = GetCell(item.row, item.col);
    if (cell == nullptr) {
        return false;
    }
    if (item.mask & GCI_TEXT) {
        // Text goes through StoreCellText so the host hears of a real change, as with SetCellText.
        StoreCellText(*cell, item.row, item.col, item.text);
    }
    if (item.mask & GCI_DATA) {
        cell->data = item.data;
    }
    if (item.mask & GCI_IMAGE) {
        cell->image = item.image;
    }
    // Stored as given: the selection map follows SetCellState only.
    if (item.mask & GCI_STATE) {
        cell->state = item.state;
    }
    if (item.mask & GCI_FORMAT) {
        cell->format = item.format;
    }
    if (item.mask & GCI_BKCOLOR) {
        cell->backColor = item.backColor;
    }
    if (item.mask & GCI_FGCOLOR) {
        cell->textColor = item.textColor;
    }
    if (item.mask & GCI_FONT) {
        cell->font = item.font;
    }
    return true;
}

bool CGridCtrl::GetItem(GridItem& item) const {
    const GridCell* cell = GetCell(item.row, item.col);
    if (cell == nullptr) {
        return false;
    }
    if (item.mask & GCI_TEXT) {
        // Text is read through the virtual GetCellText so a subclass that supplies its own text is
        // honoured.
        item.text = GetCellText(item.row, item.col);
    }
    if (item.mask & GCI_DATA) {
        item.data = cell->data;
    }
    if (item.mask & GCI_IMAGE) {
        item.image = cell->image;
    }
    if (item.mask & GCI_STATE) {
        item.state = cell->state;
    }
    if (item.mask & GCI_FORMAT) {
        item.format = cell->format;
    }
    if (item.mask & GCI_BKCOLOR) {
        item.backColor = cell->backColor;
    }
    if (item.mask & GCI_FGCOLOR) {
        item.textColor = cell->textColor;
    }
    if (item.mask & GCI_FONT) {
        item.font = cell->font;
    }
    return true;
}

bool CGridCtrl::SetCellText(std::int32_t row, std::int32_t col, const std::string& text) {
    GridCell* cell = GetCell(row, col);
    if (cell == nullptr) {
        return false;
    }
    StoreCellText(*cell, row, col, text);
    return true;
}

void CGridCtrl::StoreCellText(GridCell& cell, std::int32_t row, std::int32_t col,
                              const std::string& text) {
    // Setting the same text again neither stores nor notifies.
    if (cell.text == text) {
        return;
    }
    cell.text = text;
    if (host_ != nullptr) {
        host_->CellTextChanged(row, col);
    }
}

std::string CGridCtrl::GetCellText(std::int32_t row, std::int32_t col) const {
    const GridCell* cell = GetCell(row, col);
    return cell != nullptr ? cell->text : std::string();
}

bool CGridCtrl::SetCellData(std::int32_t row, std::int32_t col, std::uint32_t data) {
    GridCell* cell = GetCell(row, col);
    if (cell == nullptr) {
        return false;
    }
    cell->data = data;
    return true;
}

std::uint32_t CGridCtrl::GetCellData(std::int32_t row, std::int32_t col) const {
    const GridCell* cell = GetCell(row, col);
    return cell != nullptr ? cell->data : 0u;
}

bool CGridCtrl::SetCellState(std::int32_t row, std::int32_t col, std::uint32_t state) {
    GridCell* cell = GetCell(row, col);
    if (cell == nullptr) {
        return false;
    }
    const std::uint32_t key = SelectionKey(row, col);
    const bool wasSelected = (cell->state & GCS_SELECTED) != 0;
    const bool isSelected = (state & GCS_SELECTED) != 0;
    // Only a change of the GCS_SELECTED bit touches the map and notifies the host; other state
    // bits are stored silently.
    if (wasSelected && !isSelected) {
        selection_.erase(key);
    } else if (!wasSelected && isSelected) {
        selection_[key] = CellCoord{row, col};
    }
    cell->state = state;
    if (host_ != nullptr && wasSelected != isSelected) {
        host_->CellSelectionChanged(row, col);
    }
    return true;
}

std::uint32_t CGridCtrl::GetCellState(std::int32_t row, std::int32_t col) const {
    const GridCell* cell = GetCell(row, col);
    return cell != nullptr ? cell->state : 0u;
}

bool CGridCtrl::SetCellFormat(std::int32_t row, std::int32_t col, std::uint32_t format) {
    GridCell* cell = GetCell(row, col);
    if (cell == nullptr) {
        return false;
    }
    cell->format = format;
    return true;
}

std::uint32_t CGridCtrl::GetCellFormat(std::int32_t row, std::int32_t col) const {
    const GridCell* cell = GetCell(row, col);
    return cell != nullptr ? cell->format : 0u;
}

bool CGridCtrl::SetCellBackColor(std::int32_t row, std::int32_t col, COLORREF color) {
    GridCell* cell = GetCell(row, col);
    if (cell == nullptr) {
        return false;
    }
    cell->backColor = color;
    return true;
}

COLORREF CGridCtrl::GetCellBackColor(std::int32_t row, std::int32_t col) const {
    const GridCell* cell = GetCell(row, col);
    return cell != nullptr ? cell->backColor : 0u;
}

bool CGridCtrl::SetCellTextColor(std::int32_t row, std::int32_t col, COLORREF color) {
    GridCell* cell = GetCell(row, col);
    if (cell == nullptr) {
        return false;
    }
    cell->textColor = color;
    return true;
}

COLORREF CGridCtrl::GetCellTextColor(std::int32_t row, std::int32_t col) const {
    const GridCell* cell = GetCell(row, col);
    return cell != nullptr ? cell->textColor : 0u;
}

bool CGridCtrl::SetCellFont(std::int32_t row, std::int32_t col, const LOGFONT& font) {
    GridCell* cell = GetCell(row, col);
    if (cell == nullptr) {
        return false;
    }
    cell->font = font;
    return true;
}

const LOGFONT* CGridCtrl::GetCellFont(std::int32_t row, std::int32_t col) const {
    const GridCell* cell = GetCell(row, col);
    return cell != nullptr ? &cell->font : nullptr;
}

// ---- sizes ----------------------------------------------------------------

std::int32_t CGridCtrl::GetRowHeight(std::int32_t row) const {
    // Out-of-range rows report -1.
    if (row < 0 || row >= rowCount_) {
        return -1;
    }
    return rowHeights_[static_cast<std::size_t>(row)];
}

std::int32_t CGridCtrl::GetColumnWidth(std::int32_t col) const {
    if (col < 0 || col >= colCount_) {
        return -1;
    }
    return colWidths_[static_cast<std::size_t>(col)];
}

bool CGridCtrl::SetRowHeight(std::int32_t row, std::int32_t height) {
    // Zero is accepted, negatives are not. The change only marks the sizes as changed; it neither
    // repaints nor updates the scroll bars.
    if (row < 0 || row >= rowCount_ || height < 0) {
        return false;
    }
    rowHeights_[static_cast<std::size_t>(row)] = height;
    SizesChanged();
    return true;
}

bool CGridCtrl::SetColumnWidth(std::int32_t col, std::int32_t width) {
    if (col < 0 || col >= colCount_ || width < 0) {
        return false;
    }
    colWidths_[static_cast<std::size_t>(col)] = width;
    SizesChanged();
    return true;
}

std::int32_t CGridCtrl::GetFixedRowHeight() const {
    // Sums the heights of rows 0 to fixedRows_-1: heights 30, 20, 20 with one fixed row give 30.
    std::int32_t sum = 0;
    for (std::int32_t r = 0; r < fixedRows_; ++r) {
        sum += rowHeights_[static_cast<std::size_t>(r)];
    }
    return sum;
}

std::int32_t CGridCtrl::GetFixedColumnWidth() const {
    std::int32_t sum = 0;
    for (std::int32_t c = 0; c < fixedCols_; ++c) {
        sum += colWidths_[static_cast<std::size_t>(c)];
    }
    return sum;
}

std::int32_t CGridCtrl::GetVirtualHeight() const {
    // Includes the fixed rows: for heights 30, 20, 20 the result is 70.
    std::int32_t sum = 0;
    for (std::int32_t h : rowHeights_) {
        sum += h;
    }
    return sum;
}

std::int32_t CGridCtrl::GetVirtualWidth() const {
    std::int32_t sum = 0;
    for (std::int32_t w : colWidths_) {
        sum += w;
    }
    return sum;
}

} // namespace qx418
