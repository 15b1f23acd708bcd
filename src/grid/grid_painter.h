#pragma once

#include "grid/grid_cell.h"
#include "platform/win_types.h"

#include <cstdint>
#include <string>

namespace qx418 {

// A pen: colour and width (0 = one device pixel); `null` draws nothing.
struct GridPen {
    COLORREF color = 0;
    std::int32_t width = 0;
    bool null = false;
    bool operator==(const GridPen&) const = default;
};

// Everything the grid draws with: a screen, a printed page or a recorder in
// tests. Coordinates are device pixels; fill and invalidate rectangles have
// exclusive right and bottom edges.
class GridPainter {
public:
    virtual ~GridPainter() = default;

    // True on a printer: no focus, selection or raised-heading look.
    virtual bool IsPrinting() const = 0;
    // The area that needs painting; false when there is none.
    virtual bool GetClipBox(RECT& box) const = 0;

    // Save and restore pen, font, text colour and background mode.
    virtual void SaveDC() = 0;
    virtual void RestoreDC() = 0;

    virtual void FillRect(const RECT& rect, COLORREF color) = 0;
    // Raised 3-D edge along all four sides, inside the rectangle.
    virtual void DrawEdgeRaised(const RECT& rect) = 0;

    // Selects the pen for MoveTo/LineTo/Rectangle and returns the previous one.
    virtual GridPen SelectPen(const GridPen& pen) = 0;
    virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
    // Line from the current point up to, not including, (x, y).
    virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
    // Outline with the current pen, nothing filled; the outline covers
    // left .. right - 1 and top .. bottom - 1.
    virtual void Rectangle(const RECT& rect) = 0;

    virtual void SetTextColor(COLORREF color) = 0;
    virtual void SetBkModeTransparent() = 0;
    // Selects a font made from the description (released by RestoreDC or the
    // end of the painting pass).
    virtual void SelectFont(const LOGFONT& font) = 0;
    virtual void DrawText(const std::string& text, const RECT& rect, std::uint32_t format) = 0;
    virtual SIZE GetTextExtent(const std::string& text) = 0;
    virtual TEXTMETRIC GetTextMetrics() = 0;
    virtual void DrawImage(const GridImageList& list, std::int32_t index, std::int32_t x,
                           std::int32_t y) = 0;
};

} // namespace qx418
