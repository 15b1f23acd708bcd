// The grid control, read top to bottom:
//   grid_ctrl.cpp          construction, the window it is attached to, the
//                          font and colours it follows, notifications
//   grid_ctrl_cells.cpp    cell storage and structure: counts, rows and
//                          columns, cell contents, row and column sizes
//   grid_ctrl_focus.cpp    the focus cell and the selection
//   grid_ctrl_layout.cpp   geometry, hit testing and scrolling
//   grid_ctrl_draw.cpp     painting and printing
//   grid_ctrl_input.cpp    mouse and keyboard
//   grid_ctrl_general.cpp  general features the channel table does not use:
//                          sorting, cell images, auto-size and expand-to-fit
#include "grid/grid_ctrl.h"

#include <algorithm>

namespace qx418 {

namespace {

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
