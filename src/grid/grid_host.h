#pragma once

#include "grid/grid_painter.h"
#include "grid/grid_types.h"
#include "platform/win_types.h"

#include <cstdint>
#include <memory>

namespace qx418 {

// The window a grid lives in: what the grid needs of the windowing system.
// The desktop widget implements it over Qt; tests use a recorder.
class GridHost {
public:
    virtual ~GridHost() = default;

    // Client area in pixels, (0, 0, width, height) with exclusive edges.
    virtual RECT GetClientRect() const = 0;
    // Marks an area for repainting; nullptr marks the whole client area.
    virtual void InvalidateRect(const RECT* rect, bool erase) = 0;
    // Moves the pixels inside `area` by (dx, dy); the caller repaints the
    // strip that is uncovered.
    virtual void ScrollWindow(std::int32_t dx, std::int32_t dy, const RECT& area) = 0;
    virtual POINT ClientToScreen(POINT point) const = 0;

    // Scroll bars (SB_HORZ, SB_VERT): a range min..max, a page and a position
    // that the bar keeps within min .. max - page + 1.
    virtual void SetScrollPage(int bar, std::int32_t page, bool redraw) = 0;
    virtual void SetScrollRange(int bar, std::int32_t min, std::int32_t max, bool redraw) = 0;
    virtual std::int32_t GetScrollPos(int bar) const = 0;
    virtual std::int32_t GetScrollTrackPos(int bar) const = 0;
    virtual void SetScrollPos(int bar, std::int32_t pos, bool redraw) = 0;

    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;
    virtual void SetCapture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual bool HasCapture() const = 0;
    virtual void SetCursor(CursorShape shape) = 0;
    // Keeps the pointer inside a screen rectangle; nullptr frees it.
    virtual void ClipCursor(const RECT* screenRect) = 0;
    // Inverts the pixels of an area at once (the sizing line of a drag).
    virtual void InvertRect(const RECT& rect) = 0;
    // Whether a key (VK_SHIFT, VK_CONTROL) is held during the current input.
    virtual bool IsKeyDown(int virtualKey) const = 0;

    // Whether anyone receives notifications.
    virtual bool HasOwner() const = 0;
    // Delivers a notification to the owner at once and returns its answer.
    virtual std::int32_t SendNotify(const GridNotify& notify) = 0;
    // Queues the click command for the owner; it arrives after the current
    // input has been handled.
    virtual void PostCommand(std::int32_t controlId) = 0;
    // Queues a scroll request (SB_VERT or SB_HORZ, SB_ code) for the grid itself.
    virtual void PostScroll(int bar, int code) = 0;
    // Shows the program's command menu at a screen point.
    virtual void TrackPopupMenu(POINT screenPoint) = 0;

    // A cell's text or its selected state changed (a screen reader is told
    // of it); nothing by default.
    virtual void CellTextChanged(std::int32_t /*row*/, std::int32_t /*col*/) {}
    virtual void CellSelectionChanged(std::int32_t /*row*/, std::int32_t /*col*/) {}

    // A painter for measuring text outside a painting pass; may be null.
    virtual std::unique_ptr<GridPainter> GetDC() = 0;
    virtual COLORREF GetSysColor(int index) const = 0;
    virtual LOGFONT GetMessageFont() const = 0;
    // Mouse-wheel lines per notch; 0xFFFFFFFF scrolls by pages.
    virtual std::uint32_t GetWheelScrollLines() const = 0;
};

} // namespace qx418
