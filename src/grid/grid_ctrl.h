#pragma once

#include "grid/grid_cell.h"
#include "grid/grid_host.h"
#include "grid/grid_painter.h"
#include "grid/grid_types.h"
#include "platform/win_types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qx418 {

// The table control: a rectangular array of cells with fixed heading rows at
// the top and fixed heading columns at the left. It stores, lays out, paints
// and scrolls the cells, moves the focus with the mouse and keyboard and asks
// its owner to edit a cell (GCN_EDITREQUEST); it never edits text itself.
//
// Without a host the grid is plain data: counts, cells, sizes, focus and
// selection all work, and every repaint, scroll-bar update or notification is
// skipped. Attach() gives it a window.
class CGridCtrl {
public:
    // Key of a cell in the selection maps: (column << 16) | (row & 0xFFFF).
    using SelectionMap = std::map<std::uint32_t, CellCoord>;
    using CompareFunc = int (*)(std::uint32_t key1, std::uint32_t key2, std::uint32_t callerValue);

    static constexpr const char* kWindowClassName = "MFCGridCtrl";
    static constexpr const char* kRuntimeClassName = "CGridCtrl";
    // Width in pixels of the zone around a heading divider that grabs it.
    static constexpr std::int32_t kResizeHotZone = 3;
    static constexpr std::uint32_t kWheelScrollPages = 0xFFFFFFFFu;

    CGridCtrl(std::int32_t rows = 0, std::int32_t cols = 0, std::int32_t fixedRows = 0,
              std::int32_t fixedCols = 0);
    virtual ~CGridCtrl();
    CGridCtrl(const CGridCtrl&) = delete;
    CGridCtrl& operator=(const CGridCtrl&) = delete;

    // ---- window ---------------------------------------------------------
    // Binds the grid to its window: builds the grid font from the desktop's
    // message font (margin and default sizes follow from it) and updates the
    // scroll bars. The host must outlive the grid or call Detach().
    void Attach(GridHost& host, std::int32_t controlId);
    // Attach, then give every row the default height and every column the
    // default width.
    bool Create(GridHost& host, std::int32_t controlId);
    void Detach();
    bool HasWindow() const { return host_ != nullptr; }
    GridHost* Host() const { return host_; }
    std::int32_t GetDlgCtrlID() const { return controlId_; }

    // ---- structure (grid_ctrl_cells.cpp) --------------------------------
    bool SetRowCount(std::int32_t rows);
    bool SetColumnCount(std::int32_t cols);
    bool SetFixedRowCount(std::int32_t fixedRows);
    bool SetFixedColumnCount(std::int32_t fixedCols);
    std::int32_t GetRowCount() const { return rowCount_; }
    std::int32_t GetColumnCount() const { return colCount_; }
    std::int32_t GetFixedRowCount() const { return fixedRows_; }
    std::int32_t GetFixedColumnCount() const { return fixedCols_; }

    std::int32_t InsertColumn(const std::string& heading,
                              std::uint32_t format = DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                              std::int32_t col = -1);
    std::int32_t InsertRow(const std::string& heading, std::int32_t row = -1);
    bool DeleteColumn(std::int32_t col);
    bool DeleteRow(std::int32_t row);
    bool DeleteNonFixedRows();
    bool DeleteAllItems();

    // ---- cells (grid_ctrl_cells.cpp; images in grid_ctrl_general.cpp) ---
    bool SetItem(const GridItem& item);
    bool GetItem(GridItem& item) const;
    bool SetCellText(std::int32_t row, std::int32_t col, const std::string& text);
    virtual std::string GetCellText(std::int32_t row, std::int32_t col) const;
    bool SetCellData(std::int32_t row, std::int32_t col, std::uint32_t data);
    std::uint32_t GetCellData(std::int32_t row, std::int32_t col) const;
    bool SetCellImage(std::int32_t row, std::int32_t col, std::int32_t image);
    std::int32_t GetCellImage(std::int32_t row, std::int32_t col) const;
    bool SetCellState(std::int32_t row, std::int32_t col, std::uint32_t state);
    std::uint32_t GetCellState(std::int32_t row, std::int32_t col) const;
    bool SetCellFormat(std::int32_t row, std::int32_t col, std::uint32_t format);
    std::uint32_t GetCellFormat(std::int32_t row, std::int32_t col) const;
    bool SetCellBackColor(std::int32_t row, std::int32_t col, COLORREF color);
    COLORREF GetCellBackColor(std::int32_t row, std::int32_t col) const;
    bool SetCellTextColor(std::int32_t row, std::int32_t col, COLORREF color);
    COLORREF GetCellTextColor(std::int32_t row, std::int32_t col) const;
    bool SetCellFont(std::int32_t row, std::int32_t col, const LOGFONT& font);
    // The cell's own font description, or null for a missing cell.
    const LOGFONT* GetCellFont(std::int32_t row, std::int32_t col) const;

    bool IsValid(std::int32_t row, std::int32_t col) const;
    bool IsValid(const CellCoord& cell) const { return IsValid(cell.row, cell.col); }
    bool IsValid(const CellBlock& block) const;
    bool IsCellEditable(std::int32_t row, std::int32_t col) const;
    bool IsCellFixed(std::int32_t row, std::int32_t col) const {
        return row < fixedRows_ || col < fixedCols_;
    }

    // ---- sizes in pixels (grid_ctrl_cells.cpp) -------------------------
    std::int32_t GetRowHeight(std::int32_t row) const;
    std::int32_t GetColumnWidth(std::int32_t col) const;
    bool SetRowHeight(std::int32_t row, std::int32_t height);
    bool SetColumnWidth(std::int32_t col, std::int32_t width);
    std::int32_t GetFixedRowHeight() const;
    std::int32_t GetFixedColumnWidth() const;
    std::int32_t GetVirtualHeight() const;
    std::int32_t GetVirtualWidth() const;
    std::int32_t GetDefaultRowHeight() const { return defaultRowHeight_; }
    std::int32_t GetDefaultColumnWidth() const { return defaultColWidth_; }
    std::int32_t GetMargin() const { return margin_; }

    // ---- focus and selection (grid_ctrl_focus.cpp) ---------------------
    CellCoord SetFocusCell(std::int32_t row, std::int32_t col);
    CellCoord SetFocusCell(const CellCoord& cell) { return SetFocusCell(cell.row, cell.col); }
    CellCoord GetFocusCell() const { return focus_; }
    void SetSelectedRange(std::int32_t minRow, std::int32_t minCol, std::int32_t maxRow,
                          std::int32_t maxCol, bool forceRedraw = false);
    void SetSelectedRange(const CellBlock& block, bool forceRedraw = false) {
        SetSelectedRange(block.minRow, block.minCol, block.maxRow, block.maxCol, forceRedraw);
    }
    CellBlock GetSelectedRange() const;
    void ResetSelectedRange();
    void SelectAllCells();
    void SelectColumns(const CellCoord& cell);
    void SelectRows(const CellCoord& cell);
    void SelectCells(const CellCoord& cell);
    void ExtendSelection(const CellCoord& cell);
    const SelectionMap& GetSelectionMap() const { return selection_; }
    CellCoord GetSelectionAnchor() const { return anchor_; }

    // ---- settings -------------------------------------------------------
    void SetDrawEnabled(bool allow, bool updateScrollBars);
    bool IsDrawEnabled() const { return drawEnabled_; }
    void EnableResize(bool rows, bool cols) {
        rowResizeAllowed_ = rows;
        colResizeAllowed_ = cols;
    }
    bool IsRowResizeAllowed() const { return rowResizeAllowed_; }
    bool IsColumnResizeAllowed() const { return colResizeAllowed_; }
    void EnableSelection(bool enable) { selectionEnabled = enable; }
    bool IsSelectionEnabled() const { return selectionEnabled; }
    void EnableEditing(bool enable) { editingEnabled_ = enable; }
    bool IsEditingEnabled() const { return editingEnabled_; }
    void SetWantsTab(bool wants) { wantsTab_ = wants; }
    bool WantsTab() const { return wantsTab_; }
    // Set by the owner while its in-place editor covers the cell of the last
    // notification; painting then leaves that rectangle alone.
    void SetEditorActive(bool active) { editorActive_ = active; }
    bool IsEditorActive() const { return editorActive_; }
    // Client rectangle (inclusive edges) of the cell of the last notification.
    RECT GetLastNotifiedRect() const { return lastNotifiedRect_; }
    // The area painting must leave alone (exclusive edges); false when none.
    bool GetEditorExclusion(RECT& area) const;

    void SetTextColor(COLORREF c) { textColor_ = c; }
    COLORREF GetTextColor() const { return textColor_; }
    void SetTextBkColor(COLORREF c) { textBkColor_ = c; }
    COLORREF GetTextBkColor() const { return textBkColor_; }
    void SetBkColor(COLORREF c) { bkColor_ = c; }
    COLORREF GetBkColor() const { return bkColor_; }
    void SetFixedTextColor(COLORREF c) { fixedTextColor_ = c; }
    COLORREF GetFixedTextColor() const { return fixedTextColor_; }
    void SetFixedBkColor(COLORREF c) { fixedBkColor_ = c; }
    COLORREF GetFixedBkColor() const { return fixedBkColor_; }
    void SetGridColor(COLORREF c) { gridColor_ = c; }
    COLORREF GetGridColor() const { return gridColor_; }
    void SetGridLines(int mode) { gridLines_ = mode; }
    int GetGridLines() const { return gridLines_; }
    void SetImageList(std::shared_ptr<const GridImageList> list) { imageList_ = std::move(list); }
    const GridImageList* GetImageList() const { return imageList_.get(); }

    // The grid font: new cells copy it; setting it gives every cell the font
    // and recomputes margin and default sizes (existing sizes stay).
    void SetFont(const LOGFONT& font) { OnSetFont(font); }
    const LOGFONT& GetFont() const { return font_; }

    // ---- sorting (grid_ctrl_general.cpp) -------------------------------
    bool SortRowsByText(std::int32_t col, bool ascending);
    bool SortRowsByData(CompareFunc compare, std::int32_t col, bool ascending,
                        std::uint32_t callerValue);

    // ---- notifications --------------------------------------------------
    std::int32_t NotifyParent(std::int32_t row, std::int32_t col, std::int32_t code);

    // ---- geometry (grid_ctrl_layout.cpp) -------------------------------
    CellCoord GetTopLeftScrollingCell() const;
    bool GetCellOrigin(std::int32_t row, std::int32_t col, POINT& origin) const;
    bool GetCellOrigin(const CellCoord& cell, POINT& origin) const {
        return GetCellOrigin(cell.row, cell.col, origin);
    }
    // Inclusive rectangle: right = left + width - 1, bottom = top + height - 1.
    bool GetCellRect(std::int32_t row, std::int32_t col, RECT& rect) const;
    bool GetCellRect(const CellCoord& cell, RECT& rect) const {
        return GetCellRect(cell.row, cell.col, rect);
    }
    CellCoord GetCellFromPoint(POINT point, bool allowFixed = false) const;
    CellBlock GetVisibleScrollingRange(RECT* rect = nullptr) const;
    CellBlock GetWholeVisibleScrollingRange() const;
    bool IsCellVisible(std::int32_t row, std::int32_t col) const;
    bool IsCellVisible(const CellCoord& cell) const { return IsCellVisible(cell.row, cell.col); }
    void EnsureCellVisible(std::int32_t row, std::int32_t col);

    // ---- drawing (grid_ctrl_draw.cpp) ----------------------------------
    bool RedrawCell(std::int32_t row, std::int32_t col, GridPainter* dc = nullptr);
    bool RedrawRow(std::int32_t row);
    bool RedrawColumn(std::int32_t col);
    void InvalidateCell(const CellCoord& cell);
    // The whole paint of the client area, clipped to the painter's clip box.
    void OnPaint(GridPainter& dc) { OnDraw(dc); }
    virtual void OnDraw(GridPainter& dc);
    void PaintBackground(GridPainter& dc);
    // rect has inclusive right and bottom edges.
    virtual bool DrawFixedCell(GridPainter& dc, std::int32_t row, std::int32_t col, RECT rect,
                               bool erase);
    virtual bool DrawCell(GridPainter& dc, std::int32_t row, std::int32_t col, RECT rect,
                          bool erase);
    // Printing: the caller places the origin and selects the line pen.
    void PrintHeaderRows(GridPainter& dc);
    void PrintRow(GridPainter& dc, std::int32_t row);

    // ---- scrolling (grid_ctrl_layout.cpp) ------------------------------
    void UpdateScrollBars();
    std::int32_t GetScrollPosition(int bar, bool track = false) const;
    bool SetScrollPosition(int bar, std::int32_t pos, bool redraw = true);
    std::int32_t GetVertScrollLimit() const { return vertLimit_; }
    std::int32_t GetHorzScrollLimit() const { return horzLimit_; }
    void OnVScroll(int code);
    void OnHScroll(int code);
    void OnMouseWheel(std::int32_t delta);
    std::uint32_t GetWheelScrollLines() const { return wheelLines_; }

    // ---- sizing (MeasureText in grid_ctrl_layout.cpp, the rest in
    //      grid_ctrl_general.cpp) ------------------------------------------
    SIZE MeasureText(const std::string& text, bool bold) const;
    virtual SIZE MeasureCell(std::int32_t row, std::int32_t col, GridPainter& dc) const;
    bool AutoSizeColumn(std::int32_t col);
    bool AutoSizeRow(std::int32_t row);
    void AutoSizeColumns();
    void AutoSizeRows();
    void AutoSize();
    void ExpandColumnsToFit();
    void ExpandRowsToFit();
    void ExpandToFit();

    // ---- window messages (mouse and keys in grid_ctrl_input.cpp) -------
    void OnSize();
    void OnSetFont(const LOGFONT& font);
    void OnSysColorChange();
    void OnSettingChange();
    std::uint32_t OnGetDlgCode() const;
    // Navigation keys; false asks the window for its default processing.
    bool OnKeyDown(int virtualKey);
    // Seen before the key reaches OnKeyDown: Enter asks for editing.
    void PreTranslateKeyDown(int virtualKey);
    // The window was reached with the keyboard: a grid without a focus cell
    // puts it on the first editable cell of the first scrolling row (the
    // first scrolling cell when that row has none), so the keys have a cell
    // to act on.
    void OnSetFocus();
    // Shows the pointer shape of the current mouse mode (client area).
    void OnSetCursor();
    void OnMouseMove(std::uint32_t flags, POINT point);
    void OnLButtonDown(std::uint32_t flags, POINT point);
    void OnLButtonUp(std::uint32_t flags, POINT point);
    void OnRButtonUp(std::uint32_t flags, POINT point);

    // ---- interaction state ----------------------------------------------
    MouseMode GetMouseMode() const { return mouseMode_; }
    void SetMouseMode(MouseMode mode) { mouseMode_ = mode; }
    CellCoord GetButtonDownCell() const { return buttonDownCell_; }
    POINT GetLastMousePoint() const { return lastMousePoint_; }

    // Public like the original flag: the owner may switch selection directly.
    bool selectionEnabled = true;

protected:
    virtual void OnFixedColumnClick(const CellCoord& cell);
    virtual void OnFixedRowClick(const CellCoord& cell);
    // The key argument is not used.
    virtual std::int32_t RequestEdit(std::int32_t row, std::int32_t col, int key = 0);
    virtual std::unique_ptr<GridCell> CreateCell(std::int32_t row, std::int32_t col);
    virtual void DestroyCell(GridCell& cell, std::int32_t row, std::int32_t col);

    GridCell* GetCell(std::int32_t row, std::int32_t col) const;

private:
    friend class GridCtrlTestAccess;

    void Repaint();
    void InvalidateAll();
    // Called after any change of a row height or column width, so the
    // remembered top-left scrolling cell is worked out afresh.
    void SizesChanged() { ++sizesRevision_; }
    void RedrawFixedOfColumn(std::int32_t col);
    void RedrawFixedOfRow(std::int32_t row);
    void DeleteCell(std::int32_t row, std::int32_t col);
    // Changes a cell's text and tells the window when it really changed.
    void StoreCellText(GridCell& cell, std::int32_t row, std::int32_t col, const std::string& text);
    void ApplyFontMetrics();
    void RefreshSysColors();
    void ReadWheelLines();
    void Scroll(int bar, int code);
    void MovePictureWithTopLeft(int bar, const CellCoord& before);
    COLORREF SysColor(int index) const;
    std::int32_t FirstNonFixedRow() const { return fixedRows_; }
    std::int32_t FirstNonFixedCol() const { return fixedCols_; }
    void SelectBlock(CellBlock block);
    void DrawCellText(GridPainter& dc, std::int32_t row, std::int32_t col, RECT rect,
                      const GridItem& item);
    using CellDrawer = bool (CGridCtrl::*)(GridPainter&, std::int32_t, std::int32_t, RECT, bool);
    void DrawClippedBlock(GridPainter& dc, const RECT& clip, CellBlock block, POINT origin,
                          CellDrawer draw);
    void DrawPrintLines(GridPainter& dc, std::int32_t row, std::int32_t col, const RECT& rect,
                        std::int32_t verticalTop);
    template <typename Less> void SortRows(std::int32_t low, std::int32_t high, Less less);

    GridHost* host_ = nullptr;
    std::int32_t controlId_ = 0;

    std::vector<GridRow> rows_;
    std::vector<std::int32_t> rowHeights_;
    std::vector<std::int32_t> colWidths_;
    std::int32_t rowCount_ = 0;
    std::int32_t colCount_ = 0;
    std::int32_t fixedRows_ = 0;
    std::int32_t fixedCols_ = 0;

    COLORREF textColor_;
    COLORREF textBkColor_;
    COLORREF bkColor_;
    COLORREF fixedTextColor_;
    COLORREF fixedBkColor_;
    COLORREF gridColor_;
    // The desktop colours the five colours above were last taken from.
    COLORREF sysWindowText_;
    COLORREF sysWindow_;
    COLORREF sysBtnShadow_;
    COLORREF sysBtnFace_;
    int gridLines_ = GCL_BOTH;

    bool editingEnabled_ = true;
    bool drawEnabled_ = true;
    bool wantsTab_ = true;
    bool rowResizeAllowed_ = true;
    bool colResizeAllowed_ = true;
    bool editorActive_ = false;
    RECT lastNotifiedRect_{};

    std::int32_t margin_ = 0;
    std::int32_t defaultRowHeight_ = 30;
    std::int32_t defaultColWidth_ = 0;
    std::int32_t vertLimit_ = 0;
    std::int32_t horzLimit_ = 0;
    LOGFONT font_;
    std::shared_ptr<const GridImageList> imageList_;

    MouseMode mouseMode_ = MouseMode::Idle;
    CellCoord focus_;
    CellCoord anchor_;
    CellCoord buttonDownCell_;
    POINT buttonDownPoint_{};
    POINT lastMousePoint_{};
    std::uint32_t wheelLines_ = 3;

    SelectionMap selection_;
    SelectionMap kept_;

    // The top-left scrolling cell is found by walking the sizes up to the
    // scroll position; it is remembered so that painting the end of a very
    // long grid does not walk all its rows again and again.
    struct TopLeftCache {
        std::uint64_t revision = ~std::uint64_t{0};
        std::int32_t vpos = 0;
        std::int32_t hpos = 0;
        std::int32_t rows = 0;
        std::int32_t cols = 0;
        std::int32_t fixedRows = 0;
        std::int32_t fixedCols = 0;
        CellCoord cell;
    };
    std::uint64_t sizesRevision_ = 0;
    mutable TopLeftCache topLeftCache_;
};

} // namespace qx418
