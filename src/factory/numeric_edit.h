#pragma once

#include "factory/numeric_range.h"

#include <QObject>

class QLineEdit;

namespace qx418 {

// Turns a dialog's plain edit into a calibration value field: only digits
// and backspace can be typed, Enter or Esc hands the focus back to the dialog,
// and leaving the field clamps its text into range and reports the value as
// committed. Step() is what the field's spin arrows call; the Up and Down
// arrow keys step the field the same way and report the value as committed.
class NumericEdit : public QObject {
    Q_OBJECT
public:
    // Attaches to `edit` for its whole life (the edit becomes the parent).
    explicit NumericEdit(QLineEdit* edit);

    QLineEdit* Edit() const { return edit_; }
    const NumericRange& Range() const { return range_; }

    void SetRange(int min, int max, int step);
    // Shows v as a decimal number.
    void SetValue(int v);
    // Steps the shown value up (delta > 0), down (delta < 0) or, for 0,
    // clamps it into range; shows the result and returns it.
    int Step(int delta);
    // What leaving the field does: clamps the typed text into range, shows
    // it and reports it as committed.
    void Commit();

signals:
    // The field lost the focus, or an arrow key stepped it, and now shows
    // `value`, clamped into range.
    void Committed(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    NumericRange range_;
};

} // namespace qx418
