#pragma once

#include <QWidget>

class QToolButton;

namespace qx418 {

// Spin arrows standing beside an edit (its buddy), without a number display
// of their own: a click, or holding an arrow down, reports one step up or
// down, and the owner decides what a step does to the buddy's value.
class UpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownControl(QWidget* parent = nullptr);

    QWidget* Buddy() const { return buddy_; }
    void SetBuddy(QWidget* buddy) { buddy_ = buddy; }

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    // +1 for the up arrow, -1 for the down arrow.
    void Stepped(int direction);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    QWidget* buddy_ = nullptr;
};

} // namespace qx418
