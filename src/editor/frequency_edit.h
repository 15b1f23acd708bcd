#pragma once

#include <QLineEdit>
#include <QPointer>

namespace qx418 {

// The in-place editor of the frequency cells. It opens over a cell with the
// cell's text, takes at most "ddd.ddddd", lets only digits and one point be
// typed (a decimal comma is taken as the point), and ends when it loses the
// focus: Enter, Tab, Shift+Tab, Up and Down hand the focus back to the grid
// (so the typed text is committed) and then report the key, so the grid
// moves on; Esc first puts the cell's previous text back (so the previous
// value is committed).
class FrequencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FrequencyEdit(QWidget* parent = nullptr);

    // The window that receives the focus on Enter and Esc (the grid); the
    // parent when none is set.
    void SetOwner(QWidget* owner) { owner_ = owner; }

    void Open(const QRect& rect, const QString& text);
    void Close();
    bool IsOpen() const { return open_; }
    const QString& SavedText() const { return savedText_; }
    // Replaces the text with `typed` as if typed into an empty editor: the
    // character that started the edit from the grid.
    void StartWith(const QString& typed);

signals:
    // The editor lost the keyboard focus to another control of the program.
    void FocusLost();
    // The edit was ended by one of the keys that move on (Enter, Tab, Up,
    // Down), after it was committed.
    void EndedWithKey(int key, bool shift);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool AcceptsTypedText(const QString& typed) const;
    // Inserts typed text over the selection when the character filter
    // takes all of it.
    void InsertTyped(const QString& typed);
    void EndWithKey(int key, bool shift);

    QString savedText_;
    QPointer<QWidget> owner_;
    bool open_ = false;
};

} // namespace qx418
