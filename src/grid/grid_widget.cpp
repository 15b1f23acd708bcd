/*
 * Adapts a CGridCtrl to a Qt scroll area whose viewport is the grid's client area. Qt's key,
 * mouse, wheel, paint, resize and focus events are turned into calls on the grid's handlers. The
 * grid calls back through the GridHost methods for its client rectangle, repaints, scrolling,
 * cursor, colours and notifications to the owner. Scroll-bar state lives in two ScrollBarModel
 * objects: ApplyScrollBar copies a model onto its Qt bar, and OnScrollAction turns the bar's
 * actions back into scroll codes for the grid. Key and mouse handlers record the keyboard
 * modifiers before calling the grid, because IsKeyDown answers from that record.
 */
#include "grid/grid_widget.h"

#include "grid/qt_grid_painter.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace qx418 {

namespace {

// Maps a Qt key to the virtual-key code OnKeyDown takes. Tab and Backtab both become VK_TAB, and
// the direction comes from the Shift state. An unmapped key yields 0, which keyPressEvent treats
// as not handled.
int VirtualKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Space:
        return VK_SPACE;
    default:
        return 0;
    }
}

} // namespace

GridWidget::GridWidget(std::int32_t controlId, QWidget* parent, std::unique_ptr<CGridCtrl> grid)
    : QAbstractScrollArea(parent), grid_(grid ? std::move(grid) : std::make_unique<CGridCtrl>()) {
    setObjectName(QString::fromLatin1(CGridCtrl::kWindowClassName));
    setFocusPolicy(Qt::StrongFocus);
    // With context menus prevented, a right-button release reaches mouseReleaseEvent and the
    // grid's OnRButtonUp, which can ask for TrackPopupMenu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Tracking delivers mouseMoveEvent with no button held, so the grid can change the cursor
    // while the pointer hovers.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // The grid paints every pixel of the region itself, so Qt does not clear the background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnScrollAction(SB_VERT, action); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnScrollAction(SB_HORZ, action); });
    // Attach comes last, once the viewport and the scroll-bar connections are set up.
    grid_->Attach(*this, controlId);
}

GridWidget::~GridWidget() {
    // Runs before grid_ is destroyed, so the grid is detached while this host still exists.
    grid_->Detach();
}

// Treats right and bottom as inclusive, unlike QtGridPainter::ToQRect. For example, {10,20,30,40}
// gives width 21 here and width 20 there.
QRect GridWidget::ToQRect(const RECT& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

QRect GridWidget::CellScreenRect(std::int32_t row, std::int32_t col) const {
    RECT rect;
    // A cell that is scrolled out of view, or has no rectangle, yields an empty QRect rather than
    // a stale position.
    if (!grid_->IsCellVisible(row, col) || !grid_->GetCellRect(row, col, rect)) {
        return {};
    }
    const QRect local = ToQRect(rect);
    return QRect(viewport()->mapToGlobal(local.topLeft()), local.size());
}

// ---- GridHost -------------------------------------------------------------------

RECT GridWidget::GetClientRect() const {
    // Grid coordinates are viewport-local, with the origin at the viewport's top-left and the
    // scroll bars excluded.
    return {0, 0, viewport()->width(), viewport()->height()};
}

// A null rect repaints the whole viewport. The erase flag has no effect, because paintEvent
// redraws every pixel it is given.
void GridWidget::InvalidateRect(const RECT* rect, bool /*erase*/) {
    if (rect == nullptr) {
        viewport()->update();
    } else {
        viewport()->update(QtGridPainter::ToQRect(*rect));
    }
}

void GridWidget::ScrollWindow(std::int32_t dx, std::int32_t dy, const RECT& area) {
    // Qt keeps moved pixels inside the rectangle it is given, so it gets the
    // area together with where the area moves to.
    const QRect from = QtGridPainter::ToQRect(area);
    // For dy = -20 and an area spanning y 20 to 119, the rectangle spans y 0 to 119, cut to the
    // viewport.
    viewport()->scroll(dx, dy, from.united(from.translated(dx, dy)) & viewport()->rect());
}

POINT GridWidget::ClientToScreen(POINT point) const {
    const QPoint global = viewport()->mapToGlobal(QPoint(point.x, point.y));
    return {global.x(), global.y()};
}

// Range runs from Min to MaxPos. The page step is at least 1, so a zero page still gives a usable
// step. Setting the value makes Qt call scrollContentsBy, which does nothing here.
void GridWidget::ApplyScrollBar(int bar) {
    const ScrollBarModel& m = Model(bar);
    QScrollBar* sb = bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
    sb->setRange(m.Min(), m.MaxPos());
    sb->setPageStep(std::max(1, m.Page()));
    sb->setValue(m.Pos());
}

void GridWidget::SetScrollPage(int bar, std::int32_t page, bool redraw) {
    // Without redraw, only the model changes; the Qt bar catches up on the next SetScrollRange or
    // SetScrollPos.
    Model(bar).SetPage(page);
    if (redraw) {
        ApplyScrollBar(bar);
    }
}

void GridWidget::SetScrollRange(int bar, std::int32_t min, std::int32_t max, bool /*redraw*/) {
    Model(bar).SetRange(min, max);
    // Range changes always reach the Qt bar, whatever redraw says.
    ApplyScrollBar(bar);
}

std::int32_t GridWidget::GetScrollPos(int bar) const {
    return Model(bar).Pos();
}

std::int32_t GridWidget::GetScrollTrackPos(int bar) const {
    return Model(bar).TrackPos();
}

void GridWidget::SetScrollPos(int bar, std::int32_t pos, bool /*redraw*/) {
    Model(bar).SetPos(pos);
    ApplyScrollBar(bar);
}

void GridWidget::OnScrollAction(int bar, int action) {
    // setSliderPosition below can trigger actionTriggered again with SliderMove. This flag drops
    // that nested call so it is not passed to the grid as a thumb drag.
    if (inScrollAction_) {
        return;
    }
    QScrollBar* sb = bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
    int code = SB_ENDSCROLL;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = SB_TOP;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SB_BOTTOM;
        break;
    case QAbstractSlider::SliderMove:
        code = SB_THUMBTRACK;
        break;
    // Actions with no scroll code return before the flag is set.
    default:
        return;
    }
    inScrollAction_ = true;
    if (code == SB_THUMBTRACK) {
        // During a drag the slider position already holds where the thumb was dragged, so the grid
        // reads it through GetScrollTrackPos.
        Model(bar).SetTrackPos(sb->sliderPosition());
    } else {
        // The grid, not the bar, decides how far a line or page goes.
        sb->setSliderPosition(Model(bar).Pos());
    }
    if (bar == SB_VERT) {
        grid_->OnVScroll(code);
    } else {
        grid_->OnHScroll(code);
    }
    // The bar ends up showing the position the grid chose, whatever Qt's own step would have been.
    sb->setSliderPosition(Model(bar).Pos());
    inScrollAction_ = false;
}

void GridWidget::SetFocus() {
    setFocus(Qt::OtherFocusReason);
}

bool GridWidget::HasFocus() const {
    return hasFocus();
}

void GridWidget::SetCursor(CursorShape shape) {
    // Shapes not listed leave the cursor unchanged.
    switch (shape) {
    case CursorShape::SizeWE:
        viewport()->setCursor(Qt::SizeHorCursor);
        break;
    case CursorShape::SizeNS:
        viewport()->setCursor(Qt::SizeVerCursor);
        break;
    case CursorShape::Arrow:
        viewport()->setCursor(Qt::ArrowCursor);
        break;
    }
}

void GridWidget::ClipCursor(const RECT* screenRect) {
    // Qt cannot hold the desktop pointer; the pointer positions the grid sees
    // are held inside the rectangle instead, which keeps a dragged divider
    // from passing its column's left edge.
    confined_ = screenRect != nullptr;
    if (screenRect != nullptr) {
        // On release the old rectangle stays in confine_ but is ignored, because confined_ is
        // false.
        confine_ = *screenRect;
    }
}

void GridWidget::InvertRect(const RECT& rect) {
    const QRect area = QtGridPainter::ToQRect(rect);
    // Inverting the same strip twice restores the pixels.
    const auto it = std::find(inverted_.begin(), inverted_.end(), area);
    if (it != inverted_.end()) {
        inverted_.erase(it);
    } else {
        inverted_.push_back(area);
    }
    // Only the strip is repainted. paintEvent redraws the grid under it and then applies every
    // strip still listed.
    viewport()->update(area);
}

bool GridWidget::IsKeyDown(int virtualKey) const {
    // Answers from the modifiers last recorded by an event handler or TabKey, not from the live
    // keyboard. VK_MENU means Alt, and any other key reports up.
    switch (virtualKey) {
    case VK_SHIFT:
        return modifiers_.testFlag(Qt::ShiftModifier);
    case VK_CONTROL:
        return modifiers_.testFlag(Qt::ControlModifier);
    case VK_MENU:
        return modifiers_.testFlag(Qt::AltModifier);
    default:
        return false;
    }
}

bool GridWidget::HasOwner() const {
    // Counts as owned when the widget has a parent, or when someone listens to gridNotify.
    return parentWidget() != nullptr ||
           isSignalConnected(QMetaMethod::fromSignal(&GridWidget::gridNotify));
}

std::int32_t GridWidget::SendNotify(const GridNotify& notify) {
    // Connected slots run before emit returns when the connection is direct. The result is always
    // 0, whatever the slots did.
    emit gridNotify(notify);
    return 0;
}

void GridWidget::PostCommand(std::int32_t controlId) {
    // Queued, so clicked fires only after the current event, such as the button release, has been
    // fully handled.
    QMetaObject::invokeMethod(
        this, [this, controlId] { emit clicked(controlId); }, Qt::QueuedConnection);
}

void GridWidget::PostScroll(int bar, int code) {
    // Queued, so the scroll happens after the handler that asked for it has returned, not nested
    // inside it.
    QMetaObject::invokeMethod(
        this,
        [this, bar, code] {
            if (bar == SB_VERT) {
                grid_->OnVScroll(code);
            } else {
                grid_->OnHScroll(code);
            }
        },
        Qt::QueuedConnection);
}

void GridWidget::TrackPopupMenu(POINT screenPoint) {
    // QPointer becomes null when the menu is destroyed, so a deleted or unset menu shows nothing.
    if (contextMenu_) {
        contextMenu_->popup(QPoint(screenPoint.x, screenPoint.y));
    }
}

std::unique_ptr<GridPainter> GridWidget::GetDC() {
    // This painter has no QPainter: it can measure text with the application font, but its drawing
    // calls do nothing.
    return std::make_unique<QtGridPainter>();
}

COLORREF GridWidget::GetSysColor(int index) const {
    const QPalette& pal = palette();
    switch (index) {
    case COLOR_WINDOW:
        return QtGridPainter::ToColorRef(pal.color(QPalette::Base));
    case COLOR_WINDOWTEXT:
        return QtGridPainter::ToColorRef(pal.color(QPalette::Text));
    case COLOR_HIGHLIGHT:
        return QtGridPainter::ToColorRef(pal.color(QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT:
        return QtGridPainter::ToColorRef(pal.color(QPalette::HighlightedText));
    case COLOR_BTNFACE:
        return QtGridPainter::ToColorRef(pal.color(QPalette::Button));
    case COLOR_BTNSHADOW:
        return QtGridPainter::ToColorRef(pal.color(QPalette::Mid));
    case COLOR_GRAYTEXT:
        // Gray text is the palette's disabled text colour. Indices with no palette role fall back
        // to DefaultSysColor.
        return QtGridPainter::ToColorRef(pal.color(QPalette::Disabled, QPalette::Text));
    case COLOR_BTNTEXT:
        return QtGridPainter::ToColorRef(pal.color(QPalette::ButtonText));
    case COLOR_BTNHIGHLIGHT:
        return QtGridPainter::ToColorRef(pal.color(QPalette::Light));
    case COLOR_3DDKSHADOW:
        return QtGridPainter::ToColorRef(pal.color(QPalette::Shadow));
    case COLOR_3DLIGHT:
        return QtGridPainter::ToColorRef(pal.color(QPalette::Midlight));
    default:
        return DefaultSysColor(index);
    }
}

LOGFONT GridWidget::GetMessageFont() const {
    return QtGridPainter::ToLogFont(font());
}

std::uint32_t GridWidget::GetWheelScrollLines() const {
    const int lines = QApplication::wheelScrollLines();
    // A negative setting is replaced by kWheelScrollPages.
    return lines < 0 ? CGridCtrl::kWheelScrollPages : static_cast<std::uint32_t>(lines);
}

// ---- Qt events ------------------------------------------------------------------

bool GridWidget::event(QEvent* event) {
    // Tab is caught here because QWidget::event would use Tab for focus navigation before
    // keyPressEvent is reached.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            UpdateModifiers(key->modifiers());
            const bool shift =
                key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
            if (grid_->OnGetDlgCode() & DLGC_WANTTAB) {
                // The grid moves its focus cell with Tab instead of giving
                // the keyboard to the next control, until the last cell.
                TabKey(shift);
            } else {
                // Ctrl+Tab (Ctrl+Shift+Tab) leaves the grid for the next
                // (previous) control at once.
                focusNextPrevChild(!shift);
            }
            // Consuming the event keeps Qt's own focus chain from also moving the focus.
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void GridWidget::TabKey(bool shift) {
    // Modifiers are reset to Shift alone, so the grid's IsKeyDown sees only the direction and no
    // stray Ctrl or Alt.
    UpdateModifiers(shift ? Qt::ShiftModifier : Qt::NoModifier);
    // A true result means the focus cell moved within the grid, so it is revealed and the keyboard
    // stays here.
    if (grid_->OnKeyDown(VK_TAB)) {
        RevealFocusCell();
        return;
    }
    // Beyond the last cell (before the first) the keyboard goes on to the
    // next (previous) control, so the rest of the form is reached.
    focusNextPrevChild(!shift);
}

void GridWidget::MoveFocusCell(int virtualKey, bool shift) {
    if (virtualKey == VK_TAB) {
        TabKey(shift);
        return;
    }
    // Modifiers become Shift or nothing, so Ctrl and Alt from the editor's key are dropped.
    UpdateModifiers(shift ? Qt::ShiftModifier : Qt::NoModifier);
    if (grid_->OnKeyDown(virtualKey))
        RevealFocusCell();
}

void GridWidget::RevealFocusCell() {
    const CellCoord focus = grid_->GetFocusCell();
    RECT rect;
    // With no valid focus cell, or no rectangle for it, no signal is sent.
    if (!grid_->IsValid(focus) || !grid_->GetCellRect(focus.row, focus.col, rect))
        return;
    const QRect local = ToQRect(rect);
    // The rectangle is mapped from viewport to widget coordinates, which shifts it by the frame.
    emit focusCellShown(QRect(viewport()->mapTo(this, local.topLeft()), local.size()));
}

void GridWidget::RequestEditWith(EditStart start) {
    // editStart_ holds the kind only while PreTranslateKeyDown runs, which is when the owner's
    // gridNotify slots can read CurrentEditStart. Afterwards it is reset to Plain.
    editStart_ = std::move(start);
    // Every key that starts an edit asks as Enter does.
    grid_->PreTranslateKeyDown(VK_RETURN);
    editStart_ = {};
}

bool GridWidget::StartsEdit(const QKeyEvent& event) {
    // Without a valid focus cell, no key starts an edit, and the keys go on to navigation.
    if (!grid_->IsValid(grid_->GetFocusCell()))
        return false;
    // The keypad flag is stripped, so Alt+Down on the keypad still compares equal to
    // Qt::AltModifier.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        RequestEditWith({});
        return true;
    case Qt::Key_F4:
        RequestEditWith({EditStart::Kind::DropList, {}});
        return true;
    case Qt::Key_Down:
        if (mods == Qt::AltModifier) {
            RequestEditWith({EditStart::Kind::DropList, {}});
            return true;
        }
        return false;
    default:
        break;
    }
    // A character typed on a cell starts its editor with that character, as
    // in a spreadsheet; shortcuts and blanks do not.
    const QString text = event.text();
    // For example, typing a with no modifiers starts an edit with "a". Ctrl+C returns false, and
    // so does Space, which keyPressEvent then passes to the grid as VK_SPACE.
    if (text.isEmpty() || !text.at(0).isPrint() || text.at(0).isSpace() ||
        (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    RequestEditWith({EditStart::Kind::Typed, text});
    return true;
}

void GridWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QRegion region = event->region();
    RECT editor;
    if (grid_->GetEditorExclusion(editor)) {
        // The owner's in-place editor covers this cell; leave it alone.
        region -= QtGridPainter::ToQRect(editor);
    }
    // When the editor covers the whole damaged region, nothing is drawn.
    if (region.isEmpty()) {
        return;
    }
    painter.setClipRegion(region);
    const QRect box = region.boundingRect();
    // The bounding box is inclusive, while the grid's RECT is exclusive. For example, right 99
    // becomes right 100.
    QtGridPainter dc(painter, false, {box.left(), box.top(), box.right() + 1, box.bottom() + 1});
    // Raised edges take the palette's colours, so they follow the current style.
    dc.SetEdgeColors(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT),
                     GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_3DDKSHADOW));
    grid_->OnPaint(dc);
    if (!inverted_.empty()) {
        // Difference with white turns each colour component c into 255 - c, so the same strip
        // drawn twice restores the pixels.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        for (const QRect& strip : inverted_) {
            painter.fillRect(strip, Qt::white);
        }
    }
}

void GridWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The grid recomputes its layout from GetClientRect, which is the viewport's size, not the
    // whole widget's.
    grid_->OnSize();
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
    UpdateModifiers(event->modifiers());
    // Edit keys come first, so Enter and F2 never reach OnKeyDown as VK_RETURN. Alt+Down opens a
    // list, while a plain Down moves.
    if (StartsEdit(*event)) {
        event->accept();
        return;
    }
    const int key = VirtualKey(*event);
    if (key == VK_TAB) {
        TabKey(event->modifiers().testFlag(Qt::ShiftModifier));
        event->accept();
        return;
    }
    if (key != 0 && grid_->OnKeyDown(key)) {
        RevealFocusCell();
        event->accept();
        return;
    }
    // Keys that have no code, or that the grid does not handle, are ignored so the parent widget
    // can act on them.
    event->ignore();
}

void GridWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The keys need a focus cell to act on from the moment the grid has the
    // keyboard: the last one, else the first editable cell. A click places
    // the focus cell itself (a click beside the cells gets one below).
    if (event->reason() == Qt::MouseFocusReason)
        return;
    // The grid picks and shows a focus cell before any key arrives.
    grid_->OnSetFocus();
    RevealFocusCell();
}

POINT GridWidget::ClientPoint(QMouseEvent* event) const {
    QPoint local = event->position().toPoint();
    if (confined_) {
        QPoint global = viewport()->mapToGlobal(local);
        // Right and bottom are exclusive, hence the -1. The std::max keeps the upper bound at or
        // above the lower one for an empty rectangle. For example, with left 100 and right 300, x
        // 50 becomes 100 and x 400 becomes 299.
        global.setX(
            std::clamp(global.x(), confine_.left, std::max(confine_.left, confine_.right - 1)));
        global.setY(
            std::clamp(global.y(), confine_.top, std::max(confine_.top, confine_.bottom - 1)));
        local = viewport()->mapFromGlobal(global);
    }
    return {local.x(), local.y()};
}

std::uint32_t GridWidget::MouseFlags(QMouseEvent* event) const {
    // Built from the buttons still held, so on release the released button is already absent.
    std::uint32_t flags = 0;
    if (event->buttons() & Qt::LeftButton) {
        flags |= MK_LBUTTON;
    }
    if (event->buttons() & Qt::RightButton) {
        flags |= MK_RBUTTON;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        flags |= MK_SHIFT;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        flags |= MK_CONTROL;
    }
    return flags;
}

void GridWidget::mousePressEvent(QMouseEvent* event) {
    UpdateModifiers(event->modifiers());
    // Only the left button is sent to the grid on press; for the right button the grid gets only
    // the release.
    if (event->button() == Qt::LeftButton) {
        grid_->OnLButtonDown(MouseFlags(event), ClientPoint(event));
        // A click's own focus arrives as MouseFocusReason, which focusInEvent skips. The grid's
        // focus handler therefore runs here, after the click has placed the focus cell.
        grid_->OnSetFocus();
    }
    event->accept();
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is two clicks to the grid.
    mousePressEvent(event);
}

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
    UpdateModifiers(event->modifiers());
    grid_->OnMouseMove(MouseFlags(event), ClientPoint(event));
    // The cursor is updated after the move, so it matches what is under the pointer at its new
    // position.
    grid_->OnSetCursor();
    event->accept();
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
    UpdateModifiers(event->modifiers());
    const POINT point = ClientPoint(event);
    if (event->button() == Qt::LeftButton) {
        grid_->OnLButtonUp(MouseFlags(event), point);
    } else if (event->button() == Qt::RightButton) {
        grid_->OnRButtonUp(MouseFlags(event), point);
    }
    event->accept();
}

void GridWidget::wheelEvent(QWheelEvent* event) {
    // Passes the raw vertical angle delta (usually 120 per wheel notch) and ignores any horizontal
    // wheel movement.
    grid_->OnMouseWheel(event->angleDelta().y());
    event->accept();
}

void GridWidget::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // Palette or style changes may alter the system colours, so the grid re-reads its settings
        // and the viewport is repainted.
        grid_->OnSettingChange();
        viewport()->update();
    } else if (event->type() == QEvent::FontChange) {
        // The grid gets the widget's new font as a LOGFONT with its real pixel height.
        grid_->OnSetFont(QtGridPainter::ToLogFont(font()));
    }
}

// Leaving this empty keeps QAbstractScrollArea from updating the viewport whenever ApplyScrollBar
// sets a value.
void GridWidget::scrollContentsBy(int /*dx*/, int /*dy*/) {
    // The grid moves its own pixels when it scrolls.
}

} // namespace qx418
