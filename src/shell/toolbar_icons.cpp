/*
 * Makes toolbar and application icons from drawing functions instead of image files. Each drawing
 * is wrapped in a DrawnIconEngine. The engine renders it on demand into a square pixmap, scaled
 * from a 16-unit grid, and caches one pixmap per side and mode. ToolBarIcon picks the drawing by
 * command id. For the new, open, save, print and help commands it offers the drawing as the
 * fallback of a theme lookup; the two radio commands always get the drawing.
 */
#include "shell/toolbar_icons.h"

#include "res/command_ids.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>

namespace qx418 {

namespace {

using Drawing = std::function<void(QPainter&)>;

// Each picture is drawn on a 16 x 16 grid, at a size when that size is first
// asked for: most sizes are never shown, and drawing them all would hold up
// the start of the program.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(Drawing draw) : draw_(std::move(draw)) {}

    // The square pixmap is stretched into rect, so a rect that is not square distorts the picture.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // The picture is a square of the smaller side and at least one pixel: a 24 x 16 request
        // gives 16 x 16, and 0 x 0 gives 1 x 1.
        const int side = std::max(1, std::min(size.width(), size.height()));
        // The icon state is not part of the key, because every drawing looks the same on and off.
        const auto key = std::make_pair(side, static_cast<int>(mode));
        if (const auto found = drawn_.find(key); found != drawn_.end())
            return found->second;
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            // Scaling maps the 16-unit grid onto the pixmap. At side 24 each unit is 1.5 pixels;
            // at side 16 the half-unit coordinates put one-unit pens on pixel centres.
            painter.scale(side / 16.0, side / 16.0);
            draw_(painter);
        }
        // Greyed and selected looks come from the style, as for any icon.
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            // The style derives this mode's look from the normal drawing, and the derived pixmap
            // is what gets cached for the mode.
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        // The cache gains one pixmap for each new pair of side and mode, and nothing ever removes
        // an entry.
        drawn_.emplace(key, pixmap);
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        // Unlike pixmap there is no one-pixel minimum here, so a zero size reports zero.
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        // These are the sizes offered when Qt asks; any other size is still drawn when requested.
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}};
    }

    // The copy shares the drawing but starts with an empty cache.
    QIconEngine* clone() const override { return new DrawnIconEngine(draw_); }

private:
    Drawing draw_;
    std::map<std::pair<int, int>, QPixmap> drawn_;
};

QIcon Render(Drawing draw) {
    // The QIcon takes ownership of the engine.
    return QIcon(new DrawnIconEngine(std::move(draw)));
}

const QColor kOutline(60, 60, 60);

void Page(QPainter& p) {
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(9.5, 1.5);
    page.lineTo(12.5, 4.5);
    page.lineTo(12.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    // The folded corner at the top right of the page.
    p.drawPolyline(QPolygonF({QPointF(9.5, 1.5), QPointF(9.5, 4.5), QPointF(12.5, 4.5)}));
}

void Folder(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(QRectF(1.5, 4.5, 12, 9));
    p.drawRect(QRectF(1.5, 3.0, 5, 1.5));
    p.setBrush(QColor(250, 220, 120));
    // The open front of the folder, drawn over the back and skewed right at its top.
    p.drawPolygon(QPolygonF(
        {QPointF(3.5, 7.5), QPointF(15.0, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
}

void Disk(QPainter& p) {
    p.setPen(QPen(QColor(20, 50, 110), 1));
    p.setBrush(QColor(60, 110, 200));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    p.fillRect(QRectF(9, 2.5, 1.5, 3), QColor(60, 110, 200));
}

// The hand-held radio: antenna, body, display and keypad.
void Radio(QPainter& p, qreal left) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(50, 50, 50));
    p.drawRect(QRectF(left + 1.0, 0.5, 1.0, 4.5));
    p.drawRoundedRect(QRectF(left + 0.5, 4.5, 6, 11), 1, 1);
    p.setBrush(QColor(140, 200, 230));
    p.drawRect(QRectF(left + 1.5, 6.0, 4, 2.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 200));
    // Six keys, in three rows of two.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col)
            p.drawRect(QRectF(left + 1.6 + col * 2.2, 9.6 + row * 1.8, 1.6, 1.2));
    }
}

void Arrow(QPainter& p, bool down, const QColor& colour) {
    QPolygonF arrow =
        down ? QPolygonF({QPointF(10.5, 2), QPointF(13.5, 2), QPointF(13.5, 8), QPointF(15.5, 8),
                          QPointF(12, 13), QPointF(8.5, 8), QPointF(10.5, 8)})
             : QPolygonF({QPointF(10.5, 14), QPointF(13.5, 14), QPointF(13.5, 8), QPointF(15.5, 8),
                          QPointF(12, 3), QPointF(8.5, 8), QPointF(10.5, 8)});
    // The border is a darker shade of the fill and thinner than the other outlines.
    p.setPen(QPen(colour.darker(150), 0.8));
    p.setBrush(colour);
    p.drawPolygon(arrow);
}

void Printer(QPainter& p) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(170, 170, 170));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 180, 60));
    // A green light on the printer's body.
    p.drawEllipse(QPointF(12.5, 8.5), 0.8, 0.8);
}

void Question(QPainter& p) {
    p.setPen(QPen(QColor(20, 60, 140), 1));
    p.setBrush(QColor(50, 110, 210));
    p.drawEllipse(QRectF(1.0, 1.0, 14, 14));
    // A question mark of strokes: a font would be looked up and shaped
    // while the program starts.
    QPainterPath hook;
    hook.moveTo(5.6, 6.2);
    hook.cubicTo(5.6, 3.2, 10.4, 3.2, 10.4, 6.0);
    hook.cubicTo(10.4, 7.8, 8.0, 7.9, 8.0, 9.8);
    p.setPen(QPen(Qt::white, 1.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8.0, 12.1), 1.1, 1.1);
}

} // namespace

QIcon ToolBarIcon(int commandId, const char* themeName) {
    // fromTheme returns the drawing only when the theme has no icon named themeName.
    const auto Themed = [themeName](const Drawing& draw) {
        return QIcon::fromTheme(QString::fromLatin1(themeName), Render(draw));
    };
    switch (commandId) {
    case ID_FILE_NEW:
        return Themed(Page);
    case ID_FILE_OPEN:
        return Themed(Folder);
    case ID_FILE_SAVE:
        return Themed(Disk);
    case ID_READ_DATA:
        // Read and write are never themed: both show the same radio, with a green downward arrow
        // for read and a red upward arrow for write.
        return Render([](QPainter& p) {
            Radio(p, 0);
            Arrow(p, true, QColor(40, 170, 60));
        });
    case ID_WRITE_DATA:
        return Render([](QPainter& p) {
            Radio(p, 0);
            Arrow(p, false, QColor(210, 70, 40));
        });
    case ID_FILE_PRINT:
        return Themed(Printer);
    case ID_HELP_HELP:
        return Themed(Question);
    // Any other command gets a null icon.
    default:
        return QIcon();
    }
}

QIcon ApplicationIcon() {
    // The installed icon of the desktop's menu entry when there is one.
    return QIcon::fromTheme(QStringLiteral("qx418"), Render([](QPainter& p) { Radio(p, 4.5); }));
}

} // namespace qx418
