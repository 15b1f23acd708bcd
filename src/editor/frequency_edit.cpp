#include "editor/frequency_edit.h"

#include "editor/in_place_editor.h"
#include "radio/frequency_text.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace qx418 {

FrequencyEdit::FrequencyEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(true);
    hide();
    setEnabled(false);
}

void FrequencyEdit::Open(const QRect& rect, const QString& text) {
    setEnabled(true);
    show();
    setMaxLength(kFrequencyTextLimit);
    setGeometry(rect);
    setText(text);
    selectAll();
    savedText_ = text;
    open_ = true;
    raise();
    setFocus(Qt::OtherFocusReason);
}

void FrequencyEdit::Close() {
    // Marked closed first: the focus change below must not commit again.
    open_ = false;
    CloseEditorWidget(this, owner_);
}

namespace {

// Typed text with each character as a frequency keeps it (a decimal comma
// becomes the point); the characters it refuses stay for the check.
QString WithDecimalPoints(const QString& typed) {
    QString text;
    for (QChar c : typed) {
        const auto kept = FrequencyChar(c.unicode());
        text += kept ? QChar(QLatin1Char(*kept)) : c;
    }
    return text;
}

} // namespace

void FrequencyEdit::StartWith(const QString& typed) {
    clear();
    InsertTyped(typed);
}

bool FrequencyEdit::AcceptsTypedText(const QString& typed) const {
    // Each character is checked against the text as it would stand after
    // the ones before it, so a typed "4.4.5" keeps only its first point.
    QString current = text();
    for (QChar c : typed) {
        if (!AcceptFrequencyChar(current.toStdString(), c.unicode()))
            return false;
        current += c;
    }
    return true;
}

void FrequencyEdit::InsertTyped(const QString& typed) {
    const QString text = WithDecimalPoints(typed);
    if (AcceptsTypedText(text))
        insert(text);
}

void FrequencyEdit::EndWithKey(int key, bool shift) {
    HandFocusBack(this, owner_);
    emit EndedWithKey(key, shift);
}

bool FrequencyEdit::event(QEvent* event) {
    // Tab would give the keyboard to the next control of the form; here it
    // commits and moves to the next cell.
    if (event->type() == QEvent::KeyPress && IsOpen()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool control = key->modifiers().testFlag(Qt::ControlModifier);
        if (!control && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            EndWithKey(Qt::Key_Tab, key->key() == Qt::Key_Backtab ||
                                        key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
    }
    return QLineEdit::event(event);
}

void FrequencyEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        setText(savedText_);
        HandFocusBack(this, owner_);
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down) {
        EndWithKey(key == Qt::Key_Enter ? Qt::Key_Return : key, false);
        event->accept();
        return;
    }
    // Only printable characters are filtered; editing keys, shortcuts (paste
    // included) and backspace reach the control.
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    if (printable && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        InsertTyped(typed);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FrequencyEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Text committed by an input method counts as typed text.
    if (!event->commitString().isEmpty()) {
        QInputMethodEvent cleared;
        QLineEdit::inputMethodEvent(&cleared);
        InsertTyped(event->commitString());
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void FrequencyEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (IsOpen() && FocusLossEndsEdit(this, event->reason()))
        emit FocusLost();
}

} // namespace qx418
