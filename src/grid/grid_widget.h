#pragma once

#include "grid/grid_ctrl.h"
#include "grid/grid_host.h"
#include "grid/scroll_bar_model.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QPointer>
#include <QRect>
#include <memory>
#include <vector>

namespace qx418 {

// The grid's window on the desktop: a scroll area whose viewport is the
// grid's client area. It turns Qt's events into the grid's handlers and
// offers the grid the window, scroll-bar and drawing services it needs.
//
// The owner talks to the grid through Grid() and listens to two signals:
// gridNotify arrives synchronously from inside the grid's handlers (focus
// changes and edit requests, with the cell's rectangle in screen
// coordinates); clicked arrives queued, after the button release that caused
// it has been handled completely.
class GridWidget : public QAbstractScrollArea, public GridHost {
    Q_OBJECT
public:
    // A grid subclass may be passed in; by default a plain CGridCtrl is made.
    explicit GridWidget(std::int32_t controlId, QWidget* parent = nullptr,
                        std::unique_ptr<CGridCtrl> grid = nullptr);
    ~GridWidget() override;

    CGridCtrl& Grid() { return *grid_; }
    const CGridCtrl& Grid() const { return *grid_; }

    // A notification's screen rectangle (inclusive edges) as a QRect.
    static QRect ToQRect(const RECT& inclusive);
    // Screen rectangle of a cell, or an empty QRect when it is not on view.
    QRect CellScreenRect(std::int32_t row, std::int32_t col) const;
    // The menu shown on a right-button release over a selection (none: no menu).
    void SetContextMenu(QMenu* menu) { contextMenu_ = menu; }

    // How the keyboard asked for the edit that is being requested: Enter, F2
    // or a click (Plain), F4 or Alt+Down (DropList: a list editor opens
    // dropped down), or a typed character (Typed: the editor starts with it).
    // Valid while an edit request is being notified; Plain otherwise.
    struct EditStart {
        enum class Kind { Plain, DropList, Typed };
        Kind kind = Kind::Plain;
        QString text;
    };
    const EditStart& CurrentEditStart() const { return editStart_; }

    // Moves the focus cell as the navigation key would (an editor that
    // ended with Tab, Enter or an arrow key passes it on); Tab beyond the
    // last cell, Shift+Tab before the first leave the grid.
    void MoveFocusCell(int virtualKey, bool shift);

    // ---- GridHost ---------------------------------------------------------
    RECT GetClientRect() const override;
    void InvalidateRect(const RECT* rect, bool erase) override;
    void ScrollWindow(std::int32_t dx, std::int32_t dy, const RECT& area) override;
    POINT ClientToScreen(POINT point) const override;
    void SetScrollPage(int bar, std::int32_t page, bool redraw) override;
    void SetScrollRange(int bar, std::int32_t min, std::int32_t max, bool redraw) override;
    std::int32_t GetScrollPos(int bar) const override;
    std::int32_t GetScrollTrackPos(int bar) const override;
    void SetScrollPos(int bar, std::int32_t pos, bool redraw) override;
    void SetFocus() override;
    bool HasFocus() const override;
    void SetCapture() override { captured_ = true; }
    void ReleaseCapture() override { captured_ = false; }
    bool HasCapture() const override { return captured_; }
    void SetCursor(CursorShape shape) override;
    void ClipCursor(const RECT* screenRect) override;
    void InvertRect(const RECT& rect) override;
    bool IsKeyDown(int virtualKey) const override;
    bool HasOwner() const override;
    std::int32_t SendNotify(const GridNotify& notify) override;
    void PostCommand(std::int32_t controlId) override;
    void PostScroll(int bar, int code) override;
    void TrackPopupMenu(POINT screenPoint) override;
    std::unique_ptr<GridPainter> GetDC() override;
    COLORREF GetSysColor(int index) const override;
    LOGFONT GetMessageFont() const override;
    std::uint32_t GetWheelScrollLines() const override;
    void CellTextChanged(std::int32_t row, std::int32_t col) override {
        emit cellTextChanged(row, col);
    }
    void CellSelectionChanged(std::int32_t row, std::int32_t col) override {
        emit cellSelectionChanged(row, col);
    }

signals:
    void gridNotify(const qx418::GridNotify& notify);
    void clicked(int controlId);
    // The focus cell moved or the grid took the keyboard: the cell's
    // rectangle in the grid window's coordinates, for a scrolling form
    // around the grid to bring into view.
    void focusCellShown(const QRect& rect);
    // What the grid's accessible table reports to assistive technology.
    void cellTextChanged(int row, int col);
    void cellSelectionChanged(int row, int col);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    ScrollBarModel& Model(int bar) { return bar == SB_VERT ? vert_ : horz_; }
    const ScrollBarModel& Model(int bar) const { return bar == SB_VERT ? vert_ : horz_; }
    void ApplyScrollBar(int bar);
    void OnScrollAction(int bar, int action);
    POINT ClientPoint(QMouseEvent* event) const;
    std::uint32_t MouseFlags(QMouseEvent* event) const;
    void UpdateModifiers(Qt::KeyboardModifiers modifiers) { modifiers_ = modifiers; }
    // Asks the grid to edit its focus cell, telling the owner how it was asked.
    void RequestEditWith(EditStart start);
    // The keys that start an edit of the focus cell; false for any other.
    bool StartsEdit(const QKeyEvent& event);
    // Tab and Shift+Tab: the next or previous cell, or out of the grid.
    void TabKey(bool shift);
    // The focus cell is shown: the grid scrolls it into its window, and the
    // form around the grid is asked to bring it on screen.
    void RevealFocusCell();

    std::unique_ptr<CGridCtrl> grid_;
    ScrollBarModel vert_;
    ScrollBarModel horz_;
    bool captured_ = false;
    bool confined_ = false;
    RECT confine_{};
    std::vector<QRect> inverted_;
    Qt::KeyboardModifiers modifiers_;
    bool inScrollAction_ = false;
    QPointer<QMenu> contextMenu_;
    EditStart editStart_;
};

} // namespace qx418
