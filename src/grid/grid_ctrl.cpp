#include "grid/grid_ctrl.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qx418 {

namespace {

std::uint32_t SelectionKey(std::int32_t row, std::int32_t col) {
    return (static_cast<std::uint32_t>(col) << 16) | (static_cast<std::uint32_t>(row) & 0xFFFFu);
}

// The desktop's message font until a window tells the real one.
LOGFONT BuiltInMessageFont() {
    LOGFONT font;
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    return font;
}

} // namespace

CGridCtrl::CGridCtrl(std::int32_t rows, std::int32_t cols, std::int32_t fixedRows,
                     std::int32_t fixedCols)
    : textColor_(DefaultSysColor(COLOR_WINDOWTEXT)), textBkColor_(DefaultSysColor(COLOR_WINDOW)),
      bkColor_(DefaultSysColor(COLOR_BTNSHADOW)),
      fixedTextColor_(DefaultSysColor(COLOR_WINDOWTEXT)),
      fixedBkColor_(DefaultSysColor(COLOR_BTNFACE)), gridColor_(DefaultSysColor(COLOR_BTNSHADOW)),
      sysWindowText_(textColor_), sysWindow_(textBkColor_), sysBtnShadow_(bkColor_),
      sysBtnFace_(fixedBkColor_), font_(BuiltInMessageFont()) {
    SetRowCount(rows);
    SetColumnCount(cols);
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedCols);
    selection_.clear();
    kept_.clear();
}

CGridCtrl::~CGridCtrl() {
    // The window is going away with the grid: nothing may reach it any more.
    host_ = nullptr;
    DeleteAllItems();
    selection_.clear();
    kept_.clear();
}

// ---- window ---------------------------------------------------------------

void CGridCtrl::Attach(GridHost& host, std::int32_t controlId) {
    host_ = &host;
    controlId_ = controlId;
    RefreshSysColors();
    ReadWheelLines();
    // The grid font starts as the desktop's message font.
    font_ = host.GetMessageFont();
    ApplyFontMetrics();
    for (auto& row : rows_) {
        for (auto& cell : row) {
            cell->font = font_;
        }
    }
    UpdateScrollBars();
}

bool CGridCtrl::Create(GridHost& host, std::int32_t controlId) {
    Attach(host, controlId);
    std::fill(rowHeights_.begin(), rowHeights_.end(), defaultRowHeight_);
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    SizesChanged();
    UpdateScrollBars();
    return true;
}

void CGridCtrl::Detach() {
    host_ = nullptr;
}

void CGridCtrl::Repaint() {
    if (drawEnabled_ && host_ != nullptr) {
        host_->InvalidateRect(nullptr, true);
    }
}

void CGridCtrl::InvalidateAll() {
    if (host_ != nullptr) {
        host_->InvalidateRect(nullptr, true);
    }
}

COLORREF CGridCtrl::SysColor(int index) const {
    return host_ != nullptr ? host_->GetSysColor(index) : DefaultSysColor(index);
}

void CGridCtrl::RefreshSysColors() {
    const COLORREF windowText = SysColor(COLOR_WINDOWTEXT);
    const COLORREF window = SysColor(COLOR_WINDOW);
    const COLORREF btnShadow = SysColor(COLOR_BTNSHADOW);
    const COLORREF btnFace = SysColor(COLOR_BTNFACE);
    // Colours the owner chose stay; those still following the desktop follow it.
    if (textColor_ == sysWindowText_) {
        textColor_ = windowText;
    }
    if (textBkColor_ == sysWindow_) {
        textBkColor_ = window;
    }
    if (bkColor_ == sysBtnShadow_) {
        bkColor_ = btnShadow;
    }
    if (fixedTextColor_ == sysWindowText_) {
        fixedTextColor_ = windowText;
    }
    if (fixedBkColor_ == sysBtnFace_) {
        fixedBkColor_ = btnFace;
    }
    sysWindowText_ = windowText;
    sysWindow_ = window;
    sysBtnShadow_ = btnShadow;
    sysBtnFace_ = btnFace;
}

void CGridCtrl::ReadWheelLines() {
    wheelLines_ = host_ != nullptr ? host_->GetWheelScrollLines() : 3u;
}

void CGridCtrl::OnSysColorChange() {
    RefreshSysColors();
}

void CGridCtrl::OnSettingChange() {
    RefreshSysColors();
    ReadWheelLines();
}

void CGridCtrl::OnSetFont(const LOGFONT& font) {
    font_ = font;
    for (std::int32_t r = 0; r < rowCount_; ++r) {
        for (std::int32_t c = 0; c < colCount_; ++c) {
            SetCellFont(r, c, font);
        }
    }
    ApplyFontMetrics();
    InvalidateAll();
}

void CGridCtrl::ApplyFontMetrics() {
    if (host_ == nullptr) {
        return;
    }
    std::unique_ptr<GridPainter> dc = host_->GetDC();
    if (!dc) {
        return;
    }
    dc->SaveDC();
    dc->SelectFont(font_);
    const TEXTMETRIC tm = dc->GetTextMetrics();
    const SIZE space = dc->GetTextExtent(" ");
    dc->RestoreDC();
    margin_ = space.cx;
    defaultRowHeight_ = tm.tmHeight + tm.tmExternalLeading + 2 * margin_;
    defaultColWidth_ = 2 * margin_ + 12 * tm.tmAveCharWidth;
}

void CGridCtrl::OnSize() {
    if (host_ == nullptr) {
        return;
    }
    // An owner's in-place editor loses the keyboard and so closes itself.
    host_->SetFocus();
    UpdateScrollBars();
}

bool CGridCtrl::GetEditorExclusion(RECT& area) const {
    if (!editorActive_) {
        return false;
    }
    const RECT& r = lastNotifiedRect_;
    area = {r.left, r.top, r.right + 1, r.bottom + 1};
    return !(r == RECT{});
}

// ---- structure ------------------------------------------------------------

bool CGridCtrl::SetRowCount(std::int32_t rows) {
    if (rows < 0) {
        return false;
    }
    if (rows == rowCount_) {
        return true;
    }
    if (rows < fixedRows_) {
        fixedRows_ = rows;
    }
    if (focus_.row >= rows) {
        SetFocusCell(-1, -1);
    }
    for (std::int32_t r = rows; r < rowCount_; ++r) {
        for (std::int32_t c = 0; c < colCount_; ++c) {
            DeleteCell(r, c);
        }
    }
    const std::int32_t oldCount = rowCount_;
    rows_.resize(static_cast<std::size_t>(rows));
    rowHeights_.resize(static_cast<std::size_t>(rows), defaultRowHeight_);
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
    if (fixedRows > rowCount_ && !SetRowCount(fixedRows)) {
        return false;
    }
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
    if (col >= colCount_ || col < -1) {
        return -1;
    }
    ResetSelectedRange();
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
    for (std::int32_t r = 0; r < rowCount_; ++r) {
        SetCellFormat(r, index, format);
    }
    colWidths_[static_cast<std::size_t>(index)] = MeasureText(heading, true).cx;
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
    if (colCount_ < 1) {
        SetColumnCount(1);
    }
    const std::int32_t index = row < 0 ? rowCount_ : row;
    rowHeights_.insert(rowHeights_.begin() + index, defaultRowHeight_);
    GridRow newRow(static_cast<std::size_t>(colCount_));
    rows_.insert(rows_.begin() + index, std::move(newRow));
    ++rowCount_;
    for (std::int32_t c = 0; c < colCount_; ++c) {
        rows_[static_cast<std::size_t>(index)][static_cast<std::size_t>(c)] = CreateCell(index, c);
    }
    SetCellText(index, 0, heading);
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
    for (std::int32_t r = 0; r < rowCount_; ++r) {
        DeleteCell(r, col);
        GridRow& row = rows_[static_cast<std::size_t>(r)];
        row.erase(row.begin() + col);
    }
    colWidths_.erase(colWidths_.begin() + col);
    --colCount_;
    if (col < fixedCols_) {
        --fixedCols_;
    }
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
    for (std::int32_t r = rowCount_ - 1; r >= fixedRows_; --r) {
        DeleteRow(r);
    }
    return true;
}

bool CGridCtrl::DeleteAllItems() {
    ResetSelectedRange();
    rowHeights_.clear();
    colWidths_.clear();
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
    if (slot) {
        DestroyCell(*slot, row, col);
        slot.reset();
    }
}

std::unique_ptr<GridCell> CGridCtrl::CreateCell(std::int32_t row, std::int32_t col) {
    auto cell = std::make_unique<GridCell>();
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
    SetCellState(row, col, 0);
    cell.text.clear();
}

// ---- cells ----------------------------------------------------------------

GridCell* CGridCtrl::GetCell(std::int32_t row, std::int32_t col) const {
    if (!IsValid(row, col)) {
        return nullptr;
    }
    const GridRow& r = rows_[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(col) >= r.size()) {
        return nullptr;
    }
    return r[static_cast<std::size_t>(col)].get();
}

bool CGridCtrl::IsValid(std::int32_t row, std::int32_t col) const {
    return row >= 0 && row < rowCount_ && col >= 0 && col < colCount_;
}

bool CGridCtrl::IsValid(const CellBlock& b) const {
    return b.minRow >= 0 && b.minCol >= 0 && b.maxRow >= 0 && b.maxCol >= 0 &&
           b.maxRow < rowCount_ && b.maxCol < colCount_ && b.minRow <= b.maxRow &&
           b.minCol <= b.maxCol;
}

bool CGridCtrl::IsCellEditable(std::int32_t row, std::int32_t col) const {
    return editingEnabled_ && IsValid(row, col) && (GetCellState(row, col) & GCS_READONLY) == 0;
}

bool CGridCtrl::SetItem(const GridItem& item) {
    GridCell* cell = GetCell(item.row, item.col);
    if (cell == nullptr) {
        return false;
    }
    if (item.mask & GCI_TEXT) {
        cell->text = item.text;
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
    cell->text = text;
    return true;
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

bool CGridCtrl::SetCellImage(std::int32_t row, std::int32_t col, std::int32_t image) {
    GridCell* cell = GetCell(row, col);
    if (cell == nullptr) {
        return false;
    }
    cell->image = image;
    return true;
}

std::int32_t CGridCtrl::GetCellImage(std::int32_t row, std::int32_t col) const {
    const GridCell* cell = GetCell(row, col);
    return cell != nullptr ? cell->image : -1;
}

bool CGridCtrl::SetCellState(std::int32_t row, std::int32_t col, std::uint32_t state) {
    GridCell* cell = GetCell(row, col);
    if (cell == nullptr) {
        return false;
    }
    const std::uint32_t key = SelectionKey(row, col);
    const bool wasSelected = (cell->state & GCS_SELECTED) != 0;
    const bool isSelected = (state & GCS_SELECTED) != 0;
    if (wasSelected && !isSelected) {
        selection_.erase(key);
    } else if (!wasSelected && isSelected) {
        selection_[key] = CellCoord{row, col};
    }
    cell->state = state;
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

// ---- focus and selection ----------------------------------------------------

void CGridCtrl::RedrawFixedOfColumn(std::int32_t col) {
    for (std::int32_t r = 0; r < fixedRows_; ++r) {
        RedrawCell(r, col);
    }
}

void CGridCtrl::RedrawFixedOfRow(std::int32_t row) {
    for (std::int32_t c = 0; c < fixedCols_; ++c) {
        RedrawCell(row, c);
    }
}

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
    if (!selectionEnabled) {
        return;
    }
    std::unique_ptr<GridPainter> dc;
    if (forceRedraw && host_ != nullptr) {
        dc = host_->GetDC();
    }
    auto redraw = [&](std::int32_t r, std::int32_t c) {
        if (forceRedraw) {
            RedrawCell(r, c, dc.get());
        } else {
            InvalidateCell(CellCoord{r, c});
        }
    };
    const CellBlock block{minRow, minCol, maxRow, maxCol};
    const bool blockValid = IsValid(block);
    auto inBlock = [&](const CellCoord& c) {
        return blockValid && c.row >= minRow && c.row <= maxRow && c.col >= minCol &&
               c.col <= maxCol;
    };
    for (auto it = selection_.begin(); it != selection_.end();) {
        const CellCoord cell = it->second;
        ++it; // SetCellState below removes the current entry
        SetCellState(cell.row, cell.col, GetCellState(cell.row, cell.col) & ~GCS_SELECTED);
        if (!inBlock(cell)) {
            redraw(cell.row, cell.col);
        }
    }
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
                if ((state & GCS_SELECTED) == 0) {
                    SetCellState(r, c, state | GCS_SELECTED);
                    redraw(r, c);
                }
            }
        }
    }
}

CellBlock CGridCtrl::GetSelectedRange() const {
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
    SetSelectedRange(std::min(block.minRow, block.maxRow), std::min(block.minCol, block.maxCol),
                     std::max(block.minRow, block.maxRow), std::max(block.minCol, block.maxCol));
}

void CGridCtrl::SelectColumns(const CellCoord& cell) {
    if (!selectionEnabled || !IsValid(cell) || cell.col < fixedCols_) {
        return;
    }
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

// ---- sorting --------------------------------------------------------------

template <typename Less> void CGridCtrl::SortRows(std::int32_t low, std::int32_t high, Less less) {
    // Quicksort on the middle row's key. Rows trade their cells and heights;
    // equal keys are never swapped.
    std::int32_t lo = low;
    std::int32_t hi = high;
    const std::int32_t pivot = (low + high) / 2;
    const auto pivotKey = less.Key(pivot);
    while (lo <= hi) {
        while (lo < high && less(less.Key(lo), pivotKey)) {
            ++lo;
        }
        while (hi > low && less(pivotKey, less.Key(hi))) {
            --hi;
        }
        if (lo <= hi) {
            if (lo != hi && less.Compare(less.Key(lo), less.Key(hi)) != 0) {
                std::swap(rows_[static_cast<std::size_t>(lo)], rows_[static_cast<std::size_t>(hi)]);
                std::swap(rowHeights_[static_cast<std::size_t>(lo)],
                          rowHeights_[static_cast<std::size_t>(hi)]);
            }
            ++lo;
            --hi;
        }
    }
    if (low < hi) {
        SortRows(low, hi, less);
    }
    if (lo < high) {
        SortRows(lo, high, less);
    }
}

namespace {

struct TextOrder {
    const CGridCtrl* grid;
    std::int32_t col;
    bool ascending;
    std::string Key(std::int32_t row) const { return grid->GetCellText(row, col); }
    int Compare(const std::string& a, const std::string& b) const {
        return std::strcmp(a.c_str(), b.c_str());
    }
    bool operator()(const std::string& a, const std::string& b) const {
        const int c = Compare(a, b);
        return ascending ? c < 0 : c > 0;
    }
};

struct DataOrder {
    const CGridCtrl* grid;
    std::int32_t col;
    bool ascending;
    CGridCtrl::CompareFunc compare;
    std::uint32_t callerValue;
    std::uint32_t Key(std::int32_t row) const { return grid->GetCellData(row, col); }
    int Compare(std::uint32_t a, std::uint32_t b) const { return compare(a, b, callerValue); }
    bool operator()(std::uint32_t a, std::uint32_t b) const {
        const int c = Compare(a, b);
        return ascending ? c < 0 : c > 0;
    }
};

} // namespace

bool CGridCtrl::SortRowsByText(std::int32_t col, bool ascending) {
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    if (col < 0 || col >= colCount_ || rowCount_ - fixedRows_ < 2) {
        return false;
    }
    SortRows(fixedRows_, rowCount_ - 1, TextOrder{this, col, ascending});
    SizesChanged();
    Repaint();
    return true;
}

bool CGridCtrl::SortRowsByData(CompareFunc compare, std::int32_t col, bool ascending,
                               std::uint32_t callerValue) {
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    if (compare == nullptr || col < 0 || col >= colCount_ || rowCount_ - fixedRows_ < 2) {
        return false;
    }
    SortRows(fixedRows_, rowCount_ - 1, DataOrder{this, col, ascending, compare, callerValue});
    SizesChanged();
    Repaint();
    return true;
}

// ---- notifications ------------------------------------------------------------

std::int32_t CGridCtrl::NotifyParent(std::int32_t row, std::int32_t col, std::int32_t code) {
    if (host_ == nullptr || !host_->HasOwner()) {
        return 0;
    }
    GridNotify notify;
    notify.item.row = row;
    notify.item.col = col;
    notify.item.mask = GCI_ALL;
    GetItem(notify.item);
    RECT rect;
    if (!GetCellRect(row, col, rect)) {
        rect = {};
    }
    lastNotifiedRect_ = rect;
    if (!(rect == RECT{})) {
        const POINT topLeft = host_->ClientToScreen({rect.left, rect.top});
        const POINT bottomRight = host_->ClientToScreen({rect.right, rect.bottom});
        rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    notify.rect = rect;
    notify.hdr.from = this;
    notify.hdr.controlId = controlId_;
    notify.hdr.code = code;
    return host_->SendNotify(notify);
}

} // namespace qx418
