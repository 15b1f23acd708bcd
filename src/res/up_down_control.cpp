/*
 * Builds two arrow buttons on the control, turns their clicks into Stepped(+1) and Stepped(-1),
 * and stacks them on each resize.
 */
#include "res/up_down_control.h"

#include <QToolButton>

namespace qx418 {

namespace {
QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Holding an arrow repeats clicked, and so Stepped.
    button->setAutoRepeat(true);
    // Clicking an arrow leaves keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), up_(MakeArrow(this, Qt::UpArrow)), down_(MakeArrow(this, Qt::DownArrow)) {
    connect(up_, &QToolButton::clicked, this, [this] { emit Stepped(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { emit Stepped(-1); });
}

void UpDownControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A height of 21 gives the up arrow 10 pixels and the down arrow 11.
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

} // namespace qx418
