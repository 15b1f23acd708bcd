#include "shell/toolbar_icons.h"

#include "res/command_ids.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace qx418 {

namespace {

using Drawing = std::function<void(QPainter&)>;

// Each picture is drawn on a 16 x 16 grid and rendered at the sizes toolbars
// and window lists ask for.
QIcon Render(const Drawing& draw) {
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 16.0, size / 16.0);
        draw(painter);
        icon.addPixmap(pixmap);
    }
    return icon;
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
    p.drawPolyline(QPolygonF({QPointF(9.5, 1.5), QPointF(9.5, 4.5), QPointF(12.5, 4.5)}));
}

void Folder(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(QRectF(1.5, 4.5, 12, 9));
    p.drawRect(QRectF(1.5, 3.0, 5, 1.5));
    p.setBrush(QColor(250, 220, 120));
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
    p.drawEllipse(QPointF(12.5, 8.5), 0.8, 0.8);
}

void Question(QPainter& p) {
    p.setPen(QPen(QColor(20, 60, 140), 1));
    p.setBrush(QColor(50, 110, 210));
    p.drawEllipse(QRectF(1.0, 1.0, 14, 14));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1.0, 1.0, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace

QIcon ToolBarIcon(int commandId, const char* themeName) {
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
    default:
        return QIcon();
    }
}

QIcon ApplicationIcon() {
    // The installed icon of the desktop's menu entry when there is one.
    return QIcon::fromTheme(QStringLiteral("qx418"), Render([](QPainter& p) { Radio(p, 4.5); }));
}

} // namespace qx418
