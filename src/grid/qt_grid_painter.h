#pragma once

#include "grid/grid_painter.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <vector>

namespace qx418 {

// The grid's drawing interface over a QPainter: the screen, a printer or an
// image. A painter made without a QPainter measures text only.
class QtGridPainter : public GridPainter {
public:
    // `clipBox` is the area being painted (exclusive edges); an empty one
    // means the whole device.
    QtGridPainter(QPainter& painter, bool printing, const RECT& clipBox = {});
    // Measuring only: text extents and metrics, nothing is drawn.
    QtGridPainter();
    ~QtGridPainter() override;

    static QFont ToQFont(const LOGFONT& font);
    static LOGFONT ToLogFont(const QFont& font);
    static QColor ToQColor(COLORREF color);
    static COLORREF ToColorRef(const QColor& color);
    // An exclusive RECT as a QRect.
    static QRect ToQRect(const RECT& rect);

    bool IsPrinting() const override { return printing_; }
    bool GetClipBox(RECT& box) const override;
    void SaveDC() override;
    void RestoreDC() override;
    void FillRect(const RECT& rect, COLORREF color) override;
    void DrawEdgeRaised(const RECT& rect) override;
    GridPen SelectPen(const GridPen& pen) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void Rectangle(const RECT& rect) override;
    void SetTextColor(COLORREF color) override { state_.textColor = color; }
    void SetBkModeTransparent() override { state_.transparent = true; }
    void SelectFont(const LOGFONT& font) override;
    void DrawText(const std::string& text, const RECT& rect, std::uint32_t format) override;
    SIZE GetTextExtent(const std::string& text) override;
    TEXTMETRIC GetTextMetrics() override;
    void DrawImage(const GridImageList& list, std::int32_t index, std::int32_t x,
                   std::int32_t y) override;

    // Colours of the raised edge, from the desktop palette.
    void SetEdgeColors(COLORREF light, COLORREF highlight, COLORREF shadow, COLORREF darkShadow);

private:
    struct State {
        GridPen pen;
        QFont font;
        COLORREF textColor = 0;
        bool transparent = false;
    };
    void FillPixels(int x, int y, int w, int h, COLORREF color);

    QPainter* painter_ = nullptr;
    bool printing_ = false;
    RECT clip_{};
    State state_;
    std::vector<State> saved_;
    QPoint current_;
    COLORREF edgeLight_;
    COLORREF edgeHighlight_;
    COLORREF edgeShadow_;
    COLORREF edgeDarkShadow_;
};

} // namespace qx418
