/*
 * Implements the grid's drawing interface on a QPainter, turning RECT, COLORREF, LOGFONT and DT_
 * format flags into Qt calls. Pen, font and text colour sit in state_, which SaveDC pushes onto a
 * stack and RestoreDC pops. Horizontal and vertical lines, outlines and 3D edges are drawn as
 * filled pixel runs so they land on exact pixels. Every drawing call does nothing when no QPainter
 * was given, which leaves a default-constructed painter good only for measuring text.
 */
#include "grid/qt_grid_painter.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace qx418 {

QtGridPainter::QtGridPainter(QPainter& painter, bool printing, const RECT& clipBox)
    : painter_(&painter), printing_(printing), clip_(clipBox),
      edgeLight_(DefaultSysColor(COLOR_3DLIGHT)),
      edgeHighlight_(DefaultSysColor(COLOR_BTNHIGHLIGHT)),
      edgeShadow_(DefaultSysColor(COLOR_BTNSHADOW)),
      edgeDarkShadow_(DefaultSysColor(COLOR_3DDKSHADOW)) {
    state_.font = painter.font();
    // Antialiasing stays off so that diagonal lines from LineTo are not blurred across
    // neighbouring pixels.
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

QtGridPainter::QtGridPainter()
    : edgeLight_(DefaultSysColor(COLOR_3DLIGHT)),
      edgeHighlight_(DefaultSysColor(COLOR_BTNHIGHLIGHT)),
      edgeShadow_(DefaultSysColor(COLOR_BTNSHADOW)),
      edgeDarkShadow_(DefaultSysColor(COLOR_3DDKSHADOW)) {
    // No QPainter here, so the drawing calls do nothing, and metrics come from the application
    // font.
    state_.font = QApplication::font();
}

QtGridPainter::~QtGridPainter() = default;

QFont QtGridPainter::ToQFont(const LOGFONT& font) {
    QFont result = QApplication::font();
    // An empty face name keeps the application's font family.
    if (!font.lfFaceName.empty()) {
        result.setFamily(QString::fromStdString(font.lfFaceName));
    }
    // A zero height keeps the application's size. For example, -12 gives 12 px, 15 gives 12 px and
    // 1 gives 1 px.
    if (font.lfHeight < 0) {
        result.setPixelSize(-font.lfHeight);
    } else if (font.lfHeight > 0) {
        // A positive height includes the internal leading; the character
        // itself is about four fifths of it.
        result.setPixelSize(std::max(1, font.lfHeight * 4 / 5));
    }
    if (font.lfWeight > 0) {
        // A weight of 0 keeps the default weight. Otherwise the weight is clamped to 1 to 1000 and
        // passed through as a QFont weight.
        result.setWeight(static_cast<QFont::Weight>(std::clamp(font.lfWeight, 1, 1000)));
    }
    result.setItalic(font.lfItalic);
    result.setUnderline(font.lfUnderline);
    result.setStrikeOut(font.lfStrikeOut);
    return result;
}

LOGFONT QtGridPainter::ToLogFont(const QFont& font) {
    LOGFONT result;
    result.lfFaceName = font.family().toStdString();
    // The pixel size the font really gets on this screen, so the grid's
    // text matches the rest of the window.
    result.lfHeight = -std::max(1, QFontInfo(font).pixelSize());
    result.lfWeight = static_cast<std::int32_t>(font.weight());
    result.lfItalic = font.italic();
    result.lfUnderline = font.underline();
    result.lfStrikeOut = font.strikeOut();
    return result;
}

QColor QtGridPainter::ToQColor(COLORREF color) {
    // The colour is fully opaque, because COLORREF carries no alpha.
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF QtGridPainter::ToColorRef(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

QRect QtGridPainter::ToQRect(const RECT& rect) {
    // Right and bottom are exclusive. For example, {10,20,30,40} gives width 20 and height 20.
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

bool QtGridPainter::GetClipBox(RECT& box) const {
    // An explicit clip box wins. Otherwise the whole device is used, and without a painter or
    // device there is no box.
    if (!clip_.IsEmpty()) {
        box = clip_;
        return true;
    }
    if (painter_ == nullptr || painter_->device() == nullptr) {
        return false;
    }
    box = {0, 0, painter_->device()->width(), painter_->device()->height()};
    return !box.IsEmpty();
}

void QtGridPainter::SaveDC() {
    // Saves state_ only; the QPainter's own state is saved separately in the calls that change it.
    saved_.push_back(state_);
}

void QtGridPainter::RestoreDC() {
    // With nothing saved, RestoreDC does nothing.
    if (!saved_.empty()) {
        state_ = saved_.back();
        saved_.pop_back();
    }
}

void QtGridPainter::FillPixels(int x, int y, int w, int h, COLORREF color) {
    // Non-positive sizes are skipped, so inverted or empty rectangles draw nothing.
    if (painter_ != nullptr && w > 0 && h > 0) {
        painter_->fillRect(QRect(x, y, w, h), ToQColor(color));
    }
}

void QtGridPainter::FillRect(const RECT& rect, COLORREF color) {
    FillPixels(rect.left, rect.top, rect.Width(), rect.Height(), color);
}

void QtGridPainter::DrawEdgeRaised(const RECT& r) {
    const int w = r.Width();
    const int h = r.Height();
    if (w <= 0 || h <= 0) {
        return;
    }
    // Outer ring: light top-left, dark shadow bottom-right.
    FillPixels(r.left, r.top, w - 1, 1, edgeLight_);
    FillPixels(r.left, r.top, 1, h - 1, edgeLight_);
    FillPixels(r.left, r.bottom - 1, w, 1, edgeDarkShadow_);
    FillPixels(r.right - 1, r.top, 1, h, edgeDarkShadow_);
    // Inner ring: highlight top-left, shadow bottom-right.
    if (w > 2 && h > 2) {
        FillPixels(r.left + 1, r.top + 1, w - 3, 1, edgeHighlight_);
        FillPixels(r.left + 1, r.top + 1, 1, h - 3, edgeHighlight_);
        FillPixels(r.left + 1, r.bottom - 2, w - 2, 1, edgeShadow_);
        FillPixels(r.right - 2, r.top + 1, 1, h - 2, edgeShadow_);
    }
}

void QtGridPainter::SetEdgeColors(COLORREF light, COLORREF highlight, COLORREF shadow,
                                  COLORREF darkShadow) {
    edgeLight_ = light;
    edgeHighlight_ = highlight;
    edgeShadow_ = shadow;
    edgeDarkShadow_ = darkShadow;
}

GridPen QtGridPainter::SelectPen(const GridPen& pen) {
    const GridPen old = state_.pen;
    state_.pen = pen;
    return old;
}

void QtGridPainter::MoveTo(std::int32_t x, std::int32_t y) {
    current_ = QPoint(x, y);
}

void QtGridPainter::LineTo(std::int32_t x, std::int32_t y) {
    const QPoint from = current_;
    current_ = QPoint(x, y);
    if (painter_ == nullptr || state_.pen.null) {
        return;
    }
    const int width = std::max(1, state_.pen.width);
    // The end point itself is not drawn.
    if (from.y() == y) {
        const int length = std::abs(x - from.x());
        FillPixels(x < from.x() ? x + 1 : from.x(), y, length, width, state_.pen.color);
    } else if (from.x() == x) {
        const int length = std::abs(y - from.y());
        FillPixels(x, y < from.y() ? y + 1 : from.y(), width, length, state_.pen.color);
    } else {
        // Diagonals go through QPainter's own line drawing, with its pen saved and restored around
        // it.
        painter_->save();
        painter_->setPen(QPen(ToQColor(state_.pen.color), state_.pen.width));
        painter_->drawLine(from, current_);
        painter_->restore();
    }
}

void QtGridPainter::Rectangle(const RECT& r) {
    // Only an outline is drawn, one pixel wide whatever the pen's width, and the inside is never
    // filled.
    if (state_.pen.null || r.Width() <= 0 || r.Height() <= 0) {
        return;
    }
    const COLORREF c = state_.pen.color;
    FillPixels(r.left, r.top, r.Width(), 1, c);
    FillPixels(r.left, r.bottom - 1, r.Width(), 1, c);
    FillPixels(r.left, r.top, 1, r.Height(), c);
    FillPixels(r.right - 1, r.top, 1, r.Height(), c);
}

void QtGridPainter::SelectFont(const LOGFONT& font) {
    state_.font = ToQFont(font);
}

void QtGridPainter::DrawText(const std::string& text, const RECT& rect, std::uint32_t format) {
    if (painter_ == nullptr || text.empty() || rect.IsEmpty()) {
        return;
    }
    int flags = 0;
    // DT_CENTER takes precedence over DT_RIGHT, and left alignment is the default.
    if (format & DT_CENTER) {
        flags |= Qt::AlignHCenter;
    } else if (format & DT_RIGHT) {
        flags |= Qt::AlignRight;
    } else {
        flags |= Qt::AlignLeft;
    }
    QString content = QString::fromStdString(text);
    if (format & DT_SINGLELINE) {
        // Vertical placement only applies to a single line, as with DrawText.
        if (format & DT_VCENTER) {
            flags |= Qt::AlignVCenter;
        } else if (format & DT_BOTTOM) {
            flags |= Qt::AlignBottom;
        } else {
            flags |= Qt::AlignTop;
        }
        flags |= Qt::TextSingleLine;
        // Newlines become spaces so a single line shows all the text.
        content.replace(QLatin1Char('\n'), QLatin1Char(' '));
    } else {
        flags |= Qt::AlignTop;
        if (format & DT_WORDBREAK) {
            flags |= Qt::TextWordWrap;
        }
    }
    if (format & DT_EXPANDTABS) {
        flags |= Qt::TextExpandTabs;
    }
    // Font, pen and clip are set inside save and restore, so none of them leak into later drawing.
    painter_->save();
    painter_->setFont(state_.font);
    painter_->setPen(ToQColor(state_.textColor));
    if ((format & DT_NOCLIP) == 0) {
        painter_->setClipRect(ToQRect(rect), Qt::IntersectClip);
    }
    painter_->drawText(ToQRect(rect), flags, content);
    painter_->restore();
}

SIZE QtGridPainter::GetTextExtent(const std::string& text) {
    // Without a painter, the metrics come from the default screen device.
    const QFontMetrics metrics(state_.font, painter_ != nullptr ? painter_->device() : nullptr);
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

TEXTMETRIC QtGridPainter::GetTextMetrics() {
    const QFontMetrics metrics(state_.font, painter_ != nullptr ? painter_->device() : nullptr);
    TEXTMETRIC tm;
    tm.tmHeight = metrics.height();
    tm.tmAscent = metrics.ascent();
    tm.tmDescent = metrics.descent();
    // Qt can report negative leading, which is clamped to 0.
    tm.tmExternalLeading = std::max(0, metrics.leading());
    tm.tmAveCharWidth = metrics.averageCharWidth();
    return tm;
}

void QtGridPainter::DrawImage(const GridImageList& list, std::int32_t index, std::int32_t x,
                              std::int32_t y) {
    SIZE size;
    // GetImageInfo rejects the index or gives its size before the pixels are read.
    if (painter_ == nullptr || !list.GetImageInfo(index, size)) {
        return;
    }
    const auto& pixels = list.images[static_cast<std::size_t>(index)];
    // The QImage wraps the list's pixels without copying, 4 bytes per pixel and cx*4 bytes per
    // row, so the pixels must stay alive until drawImage returns.
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), size.cx, size.cy, size.cx * 4,
                       QImage::Format_ARGB32);
    painter_->drawImage(QPoint(x, y), image);
}

} // namespace qx418
