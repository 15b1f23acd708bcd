/*
 * Test doubles for the grid control. FakePainter stands in for a drawing surface and keeps each
 * fill, raised edge, line segment, rectangle, text and image as plain data. FakeGridHost stands in
 * for the window and keeps invalidations, window scrolls, notifications, posted commands, cursor
 * changes and scroll-bar state. The grid draws either into a FakePainter a test hands it or into
 * one made by the host's GetDC. Scroll requests the grid posts wait in a queue until PumpScrolls
 * feeds them back to the grid, so a test decides when they run. MakeChannelTable gives a grid a
 * fixed shape whose pixel positions can be checked by hand.
 */
#pragma once

#include "grid/grid_ctrl.h"
#include "grid/grid_host.h"
#include "grid/grid_painter.h"
#include "grid/scroll_bar_model.h"

#include <deque>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qx418::test {

// Text is measured as 6 pixels per character and 14 pixels high, so sizes
// that follow from the font are easy to work out by hand.
inline constexpr std::int32_t kCharWidth = 6;
// GetTextExtent and GetTextMetrics both report this height; GetTextMetrics also reports an
// external leading of 1.
inline constexpr std::int32_t kTextHeight = 14;

// Records everything a grid draws, one line per call.
class FakePainter : public GridPainter {
public:
    // Defaults to a 10000-pixel square clip box; pass a smaller box to test clipping, or printing
    // = true to make IsPrinting report a print surface.
    explicit FakePainter(RECT clip = {0, 0, 10000, 10000}, bool printing = false)
        : clip_(clip), printing_(printing) {}

    bool IsPrinting() const override { return printing_; }
    // Hands back the clip box and returns false when that box is empty.
    bool GetClipBox(RECT& box) const override {
        box = clip_;
        return !clip_.IsEmpty();
    }
    // Only the selected font is saved and restored, so the pen and the text colour are not undone
    // by RestoreDC. A RestoreDC with nothing saved does nothing.
    void SaveDC() override { saved_.push_back(font_); }
    void RestoreDC() override {
        if (!saved_.empty()) {
            font_ = saved_.back();
            saved_.pop_back();
        }
    }
    // Each fill is kept twice: as data in fills and as a text line in log, in the form "fill
    // left,top,right,bottom colour".
    void FillRect(const RECT& r, COLORREF c) override {
        fills.push_back({r, c});
        Log("fill", r, c);
    }
    // A raised edge has no colour of its own, so its log line carries 0.
    void DrawEdgeRaised(const RECT& r) override {
        edges.push_back(r);
        Log("edge", r, 0);
    }
    // Returns the pen that was selected before, so the caller can put it back as it would with a
    // device context.
    GridPen SelectPen(const GridPen& pen) override {
        const GridPen old = pen_;
        pen_ = pen;
        return old;
    }
    void MoveTo(std::int32_t x, std::int32_t y) override { current_ = {x, y}; }
    // The segment runs from the current position, set by MoveTo or by the previous LineTo, so
    // consecutive LineTo calls chain into a polyline.
    void LineTo(std::int32_t x, std::int32_t y) override {
        lines.push_back({current_, POINT{x, y}, pen_});
        current_ = {x, y};
    }
    // Rectangles reuse the Fill record, holding the pen colour of the outline; no brush is
    // recorded.
    void Rectangle(const RECT& r) override {
        rectangles.push_back({r, pen_.color});
        Log("rect", r, pen_.color);
    }
    void SetTextColor(COLORREF c) override { textColor_ = c; }
    void SetBkModeTransparent() override {}
    void SelectFont(const LOGFONT& f) override { font_ = f; }
    void DrawText(const std::string& text, const RECT& r, std::uint32_t format) override {
        // Each text keeps the colour and font that were selected when it was drawn, so a test can
        // check those per cell.
        texts.push_back({text, r, format, textColor_, font_});
    }
    SIZE GetTextExtent(const std::string& text) override {
        // A bold font widens each character by one pixel: "88.5" measures 4 * 6 = 24 pixels
        // normally and 4 * 7 = 28 when lfWeight exceeds FW_NORMAL. The height stays 14 either way.
        const std::int32_t bold = font_.lfWeight > FW_NORMAL ? 1 : 0;
        return {static_cast<std::int32_t>(text.size()) * (kCharWidth + bold), kTextHeight};
    }
    TEXTMETRIC GetTextMetrics() override {
        TEXTMETRIC tm;
        tm.tmHeight = kTextHeight;
        tm.tmExternalLeading = 1;
        tm.tmAveCharWidth = kCharWidth;
        return tm;
    }
    // The image list is ignored; only the index and the position are kept, so tests can check
    // where an image went but not its pixels.
    void DrawImage(const GridImageList&, std::int32_t index, std::int32_t x,
                   std::int32_t y) override {
        images.push_back({index, POINT{x, y}});
    }

    struct Fill {
        RECT rect;
        COLORREF color;
    };
    struct Line {
        POINT from;
        POINT to;
        GridPen pen;
    };
    struct Text {
        std::string text;
        RECT rect;
        std::uint32_t format;
        COLORREF color;
        LOGFONT font;
    };
    struct Image {
        std::int32_t index;
        POINT at;
    };
    std::vector<Fill> fills;
    std::vector<RECT> edges;
    std::vector<Line> lines;
    std::vector<Fill> rectangles;
    std::vector<Text> texts;
    std::vector<Image> images;
    // Text lines for fills, raised edges and rectangles, in call order; lines, texts and images do
    // not appear here.
    std::vector<std::string> log;

    // Returns the first drawn text equal to the argument, or nullptr. The pointer points into
    // texts and goes stale if more texts are pushed.
    const Text* FindText(const std::string& text) const {
        for (const auto& t : texts) {
            if (t.text == text) {
                return &t;
            }
        }
        return nullptr;
    }

private:
    void Log(const char* what, const RECT& r, COLORREF c) {
        std::ostringstream out;
        out << what << ' ' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ' '
            << c;
        log.push_back(out.str());
    }

    RECT clip_;
    bool printing_;
    LOGFONT font_;
    std::vector<LOGFONT> saved_;
    GridPen pen_;
    // Set by MoveTo and by LineTo; it is the start of the next segment.
    POINT current_;
    COLORREF textColor_ = 0;
};

// A window for the grid that records what the grid asks of it.
class FakeGridHost : public GridHost {
public:
    explicit FakeGridHost(RECT client = {0, 0, 400, 200}) : client(client) {}

    RECT GetClientRect() const override { return client; }
    // A null rect counts as invalidating the whole window and is only counted; a given rect is
    // stored. The erase flag is ignored.
    void InvalidateRect(const RECT* rect, bool) override {
        if (rect == nullptr) {
            ++wholeInvalidations;
        } else {
            invalidated.push_back(*rect);
        }
    }
    void ScrollWindow(std::int32_t dx, std::int32_t dy, const RECT& area) override {
        scrolls.push_back({dx, dy, area});
    }
    // Client points are shifted by screenOrigin: with the default (1000, 500), the client point
    // (10, 20) maps to (1010, 520).
    POINT ClientToScreen(POINT p) const override {
        return {p.x + screenOrigin.x, p.y + screenOrigin.y};
    }
    // Scroll-bar calls go to the vert or horz model through Bar; their redraw flags are ignored.
    void SetScrollPage(int bar, std::int32_t page, bool) override { Bar(bar).SetPage(page); }
    void SetScrollRange(int bar, std::int32_t min, std::int32_t max, bool) override {
        Bar(bar).SetRange(min, max);
    }
    std::int32_t GetScrollPos(int bar) const override { return Bar(bar).Pos(); }
    std::int32_t GetScrollTrackPos(int bar) const override { return Bar(bar).TrackPos(); }
    void SetScrollPos(int bar, std::int32_t pos, bool) override { Bar(bar).SetPos(pos); }
    void SetFocus() override { focused = true; }
    bool HasFocus() const override { return focused; }
    void SetCapture() override { captured = true; }
    void ReleaseCapture() override { captured = false; }
    bool HasCapture() const override { return captured; }
    void SetCursor(CursorShape shape) override {
        cursor = shape;
        cursorSets.push_back(shape);
    }
    // A null rect frees the cursor: confined turns false, while confine keeps the last rectangle
    // it was given.
    void ClipCursor(const RECT* rect) override {
        confined = rect != nullptr;
        if (rect != nullptr) {
            confine = *rect;
        }
    }
    void InvertRect(const RECT& rect) override { inverted.push_back(rect); }
    // Only Shift and Control can be reported as down; every other key reads as up.
    bool IsKeyDown(int vk) const override {
        return (vk == VK_SHIFT && shift) || (vk == VK_CONTROL && control);
    }
    bool HasOwner() const override { return hasOwner; }
    // Each notification is stored with its cell, rect and text, and also appended to events. Every
    // notification gets 0 back.
    std::int32_t SendNotify(const GridNotify& n) override {
        notifications.push_back({n.hdr.code, n.item.row, n.item.col, n.rect, n.item.text});
        events.push_back("notify " + std::to_string(n.hdr.code));
        return 0;
    }
    // Commands share the events list with notifications, so a test can check the order in which
    // the two were sent.
    void PostCommand(std::int32_t id) override {
        postedCommands.push_back(id);
        events.push_back("command " + std::to_string(id));
    }
    // Only queued; the grid sees nothing until PumpScrolls runs it.
    void PostScroll(int bar, int code) override { postedScrolls.push_back({bar, code}); }
    void TrackPopupMenu(POINT p) override { menus.push_back(p); }
    // With hasDC false, this returns null so a test can run the grid without a device context.
    // Otherwise each call makes a new FakePainter with the default clip, and whatever is drawn on
    // it is lost once the caller drops it.
    std::unique_ptr<GridPainter> GetDC() override {
        if (!hasDC) {
            return nullptr;
        }
        return std::make_unique<FakePainter>();
    }
    COLORREF GetSysColor(int index) const override {
        const auto it = sysColors.find(index);
        // Colours set in sysColors override DefaultSysColor for their index.
        return it != sysColors.end() ? it->second : DefaultSysColor(index);
    }
    LOGFONT GetMessageFont() const override {
        LOGFONT f;
        f.lfHeight = -12;
        f.lfFaceName = "Test Sans";
        return f;
    }
    std::uint32_t GetWheelScrollLines() const override { return wheelLines; }

    // Runs the queued scroll requests, as the message loop would.
    void PumpScrolls(CGridCtrl& grid) {
        // The loop runs until the queue is empty rather than over a snapshot, so a request posted
        // by a handler during the pump is also run, in first-in, first-out order. Any bar other
        // than SB_VERT is taken as horizontal.
        while (!postedScrolls.empty()) {
            const auto [bar, code] = postedScrolls.front();
            postedScrolls.pop_front();
            if (bar == SB_VERT) {
                grid.OnVScroll(code);
            } else {
                grid.OnHScroll(code);
            }
        }
    }

    // Any bar value other than SB_VERT selects the horizontal model.
    ScrollBarModel& Bar(int bar) { return bar == SB_VERT ? vert : horz; }
    const ScrollBarModel& Bar(int bar) const { return bar == SB_VERT ? vert : horz; }

    // Clears only the records: focus, capture, the current cursor, confinement, the scroll-bar
    // models, the queued scrolls and all settings stay as they are.
    void ClearRecords() {
        invalidated.clear();
        wholeInvalidations = 0;
        scrolls.clear();
        notifications.clear();
        postedCommands.clear();
        events.clear();
        inverted.clear();
        cursorSets.clear();
        menus.clear();
    }

    struct Notification {
        std::int32_t code;
        std::int32_t row;
        std::int32_t col;
        RECT rect;
        std::string text;
    };
    struct ScrollCall {
        std::int32_t dx;
        std::int32_t dy;
        RECT area;
    };

    RECT client;
    // Added by ClientToScreen to every client point.
    POINT screenOrigin{1000, 500};
    ScrollBarModel vert;
    ScrollBarModel horz;
    bool focused = false;
    bool captured = false;
    bool confined = false;
    RECT confine{};
    bool shift = false;
    bool control = false;
    bool hasOwner = true;
    bool hasDC = true;
    std::uint32_t wheelLines = 3;
    std::map<int, COLORREF> sysColors;
    CursorShape cursor = CursorShape::Arrow;
    std::vector<CursorShape> cursorSets;
    std::vector<RECT> invalidated;
    int wholeInvalidations = 0;
    std::vector<ScrollCall> scrolls;
    std::vector<Notification> notifications;
    std::vector<std::int32_t> postedCommands;
    std::vector<std::string> events;
    // Pairs of (bar, code) waiting for PumpScrolls, oldest first.
    std::deque<std::pair<int, int>> postedScrolls;
    std::vector<RECT> inverted;
    std::vector<POINT> menus;
};

// The channel table's shape: 17 rows (heading 28 pixels, channels 21), 11
// columns, one fixed row and column.
inline void MakeChannelTable(CGridCtrl& grid, std::int32_t colWidth = 70) {
    // With the default width of 70, column c spans x 70c to 70c + 70, and row r >= 1 starts at y
    // 28 + 21(r - 1); row 3, for example, spans 70 to 91. UpdateScrollBars comes last, after all
    // sizes are set.
    grid.SetRowCount(17);
    grid.SetColumnCount(11);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetRowHeight(0, 28);
    for (std::int32_t r = 1; r < 17; ++r) {
        grid.SetRowHeight(r, 21);
    }
    for (std::int32_t c = 0; c < 11; ++c) {
        grid.SetColumnWidth(c, colWidth);
    }
    grid.UpdateScrollBars();
}

} // namespace qx418::test
