// General features of the grid that the channel table does not use: cell
// images, auto-size, expand-to-fit and sorting rows.
#include "grid/grid_ctrl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace qx418 {

// ---- cell images ------------------------------------------------------------

bool CGridCtrl::SetCellImage(std::int32_t row, std::int32_t col, std::int32_t image) {
    // Fails only when there is no stored cell at that position.
    GridCell* cell = GetCell(row, col);
    if (cell == nullptr) {
        return false;
    }
    cell->image = image;
    return true;
}

std::int32_t CGridCtrl::GetCellImage(std::int32_t row, std::int32_t col) const {
    const GridCell* cell = GetCell(row, col);
    // -1 means no image, for a missing cell as well.
    return cell != nullptr ? cell->image : -1;
}

// ---- auto-size --------------------------------------------------------------

SIZE CGridCtrl::MeasureCell(std::int32_t row, std::int32_t col, GridPainter& dc) const {
    // Fixed cells are measured in semibold, so headings get room for their heavier text.
    const GridCell* cell = GetCell(row, col);
    LOGFONT font = cell != nullptr ? cell->font : font_;
    if (IsCellFixed(row, col)) {
        font.lfWeight = FW_SEMIBOLD;
    }
    dc.SaveDC();
    dc.SelectFont(font);
    const SIZE extent = dc.GetTextExtent(GetCellText(row, col));
    dc.RestoreDC();
    // Width gets four margins and height two; text 50 by 14 with margin_ 2 gives 58 by 18. An
    // image adds its width and raises the height if it is taller.
    SIZE size{extent.cx + 4 * margin_, extent.cy + 2 * margin_};
    SIZE image;
    if (imageList_ && imageList_->GetImageInfo(GetCellImage(row, col), image)) {
        size.cx += image.cx;
        size.cy = std::max(size.cy, image.cy);
    }
    return size;
}

// Takes the widest cell in the column, headings included, and sets that width. Returns false for a
// column out of range, no host or no painter.
bool CGridCtrl::AutoSizeColumn(std::int32_t col) {
    if (col < 0 || col >= colCount_ || host_ == nullptr) {
        return false;
    }
    std::unique_ptr<GridPainter> dc = host_->GetDC();
    if (!dc) {
        return false;
    }
    std::int32_t width = 0;
    // The width starts at 0, so the result is just the largest measured width.
    for (std::int32_t r = 0; r < rowCount_; ++r) {
        width = std::max(width, MeasureCell(r, col, *dc).cx);
    }
    SetColumnWidth(col, width);
    UpdateScrollBars();
    return true;
}

bool CGridCtrl::AutoSizeRow(std::int32_t row) {
    if (row < 0 || row >= rowCount_ || host_ == nullptr) {
        return false;
    }
    std::unique_ptr<GridPainter> dc = host_->GetDC();
    if (!dc) {
        return false;
    }
    std::int32_t height = 0;
    for (std::int32_t c = 0; c < colCount_; ++c) {
        height = std::max(height, MeasureCell(row, c, *dc).cy);
    }
    SetRowHeight(row, height);
    UpdateScrollBars();
    return true;
}

// Each AutoSizeColumn call gets its own painter and updates the scroll bars again; AutoSize does
// the whole grid with one painter.
void CGridCtrl::AutoSizeColumns() {
    for (std::int32_t c = 0; c < colCount_; ++c) {
        AutoSizeColumn(c);
    }
}

void CGridCtrl::AutoSizeRows() {
    for (std::int32_t r = 0; r < rowCount_; ++r) {
        AutoSizeRow(r);
    }
}

// Every size is reset to 0, then each cell's measure raises its row height and column width, so
// sizes can also shrink.
void CGridCtrl::AutoSize() {
    if (host_ == nullptr) {
        return;
    }
    std::unique_ptr<GridPainter> dc = host_->GetDC();
    if (!dc) {
        return;
    }
    std::fill(rowHeights_.begin(), rowHeights_.end(), 0);
    std::fill(colWidths_.begin(), colWidths_.end(), 0);
    for (std::int32_t r = 0; r < rowCount_; ++r) {
        for (std::int32_t c = 0; c < colCount_; ++c) {
            const SIZE size = MeasureCell(r, c, *dc);
            auto& width = colWidths_[static_cast<std::size_t>(c)];
            auto& height = rowHeights_[static_cast<std::size_t>(r)];
            width = std::max(width, size.cx);
            height = std::max(height, size.cy);
        }
    }
    // The sizes were written straight into the vectors rather than through SetColumnWidth or
    // SetRowHeight, so SizesChanged follows here.
    SizesChanged();
    UpdateScrollBars();
    Repaint();
}

namespace {

// Spreads `difference` pixels over the sizes: every entry gets the same
// share, the first |difference| mod n entries one pixel more (or less).
void Spread(std::vector<std::int32_t>& sizes, std::int32_t difference) {
    // An empty vector is left as it is, which also avoids dividing by zero.
    const auto n = static_cast<std::int32_t>(sizes.size());
    if (n == 0) {
        return;
    }
    // Division truncates toward zero: 7 over 3 entries gives share 2 and rest 1, so +3, +2, +2; -7
    // gives -3, -2, -2.
    const std::int32_t share = difference / n;
    const std::int32_t rest = std::abs(difference) % n;
    for (std::int32_t i = 0; i < n; ++i) {
        auto& size = sizes[static_cast<std::size_t>(i)];
        size += share;
        if (i < rest) {
            size += difference > 0 ? 1 : -1;
        }
        // Sizes never go below 0, so a large shrink can take off less than was asked.
        size = std::max(size, 0);
    }
}

} // namespace

void CGridCtrl::ExpandColumnsToFit() {
    if (host_ == nullptr || colCount_ == 0) {
        return;
    }
    // Positive when the client area is wider than the columns, which spreads the gap over them;
    // negative narrows every column.
    Spread(colWidths_, host_->GetClientRect().Width() - GetVirtualWidth());
    SizesChanged();
    Repaint();
}

void CGridCtrl::ExpandRowsToFit() {
    if (host_ == nullptr || rowCount_ == 0) {
        return;
    }
    Spread(rowHeights_, host_->GetClientRect().Height() - GetVirtualHeight());
    SizesChanged();
    Repaint();
}

void CGridCtrl::ExpandToFit() {
    ExpandColumnsToFit();
    ExpandRowsToFit();
    // The second pass absorbs a change of the vertical scroll bar's room.
    ExpandColumnsToFit();
}

// ---- sorting --------------------------------------------------------------

template <typename Less> void CGridCtrl::SortRows(std::int32_t low, std::int32_t high, Less less) {
    // Quicksort on the middle row's key. Rows trade their cells and heights;
    // equal keys are never swapped.
    std::int32_t lo = low;
    std::int32_t hi = high;
    // The pivot's key is copied before partitioning, so rows swapped later do not change it.
    const std::int32_t pivot = (low + high) / 2;
    const auto pivotKey = less.Key(pivot);
    while (lo <= hi) {
        // Both scans are held inside [low, high] even if the order never stops them.
        while (lo < high && less(less.Key(lo), pivotKey)) {
            ++lo;
        }
        while (hi > low && less(pivotKey, less.Key(hi))) {
            --hi;
        }
        if (lo <= hi) {
            // Rows with equal keys are not swapped, but lo and hi still move past them. Each swap
            // moves the row's height with its cells, so every row keeps its own height.
            if (lo != hi && less.Compare(less.Key(lo), less.Key(hi)) != 0) {
                std::swap(rows_[static_cast<std::size_t>(lo)], rows_[static_cast<std::size_t>(hi)]);
                std::swap(rowHeights_[static_cast<std::size_t>(lo)],
                          rowHeights_[static_cast<std::size_t>(hi)]);
            }
            ++lo;
            --hi;
        }
    }
    // Recursion only on parts that still hold two or more rows.
    if (low < hi) {
        SortRows(low, hi, less);
    }
    if (lo < high) {
        SortRows(lo, high, less);
    }
}

namespace {

// Orders rows by the text in one column, compared byte by byte with strcmp; ascending false
// reverses the sign.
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

// Orders rows by each cell's data value through the caller's function, which gets callerValue as
// it was passed and returns a strcmp-style sign.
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
    // Selection and focus are cleared even when the sort is then refused.
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    // Fixed rows are never moved: sorting covers fixedRows_ through the last row and needs at
    // least two of them.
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
    // A null compare function is refused, like a bad column or too few rows.
    if (compare == nullptr || col < 0 || col >= colCount_ || rowCount_ - fixedRows_ < 2) {
        return false;
    }
    SortRows(fixedRows_, rowCount_ - 1, DataOrder{this, col, ascending, compare, callerValue});
    SizesChanged();
    Repaint();
    return true;
}

} // namespace qx418
