#pragma once

#include <QLineEdit>
#include <QPointer>

namespace qx418 {

// The in-place editor of the frequency cells. It opens over a cell with the
// cell's text, takes at most "ddd.ddddd", lets only digits and one point be
// typed, and ends when it loses the focus: Enter hands the focus back to the
// grid (so the typed text is committed), Esc first puts the cell's previous
// text back (so the previous value is committed).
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

signals:
    // The editor lost the keyboard focus to another control of the program.
    void FocusLost();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool AcceptsTypedText(const QString& typed) const;

    QString savedText_;
    QPointer<QWidget> owner_;
    bool open_ = false;
};

} // namespace qx418
