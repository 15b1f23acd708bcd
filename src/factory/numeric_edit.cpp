#include "factory/numeric_edit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace qx418 {

NumericEdit::NumericEdit(QLineEdit* edit) : QObject(edit), edit_(edit) {
    edit_->installEventFilter(this);
}

void NumericEdit::SetRange(int min, int max, int step) {
    range_ = NumericRange(min, max, step);
}

void NumericEdit::SetValue(int v) {
    edit_->setText(QString::number(v));
}

int NumericEdit::Step(int delta) {
    const int v = range_.Step(edit_->text().toStdString(), delta);
    SetValue(v);
    return v;
}

void NumericEdit::Commit() {
    emit Committed(Step(0));
}

namespace {

// A key that types a character the field refuses. Control characters are not
// typed text: Tab moves on, Ctrl+C copies, Ctrl+V pastes (and a pasted letter
// is harmless, since only the leading digits of the text count).
bool TypesRefusedCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    for (char32_t ch : text.toUcs4()) {
        if (ch < 0x20 || ch == 0x7F)
            return false;
        if (!NumericRange::IsTypable(ch))
            return true;
    }
    return false;
}

} // namespace

bool NumericEdit::eventFilter(QObject* watched, QEvent* event) {
    // An edit being destroyed is no QLineEdit any more; it still gets the
    // focus-out of its teardown, which must not be taken for a commit.
    if (watched != edit_ || !qobject_cast<QLineEdit*>(watched))
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // Committing is leaving the field; the dialog then handles the
            // key as it always does.
            if (QWidget* owner = edit_->parentWidget())
                owner->setFocus(Qt::OtherFocusReason);
            return false;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The arrow keys step the field as its spin arrows do (from the
            // text as typed) and store the result at once.
            emit Committed(Step(key->key() == Qt::Key_Up ? 1 : -1));
            return true;
        default:
            return TypesRefusedCharacter(*key);
        }
    }
    // A context menu taking the focus for a moment is not leaving the field.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        Commit();
    return false;
}

} // namespace qx418
