#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace qx418 {

// A drop-down list placed over one grid cell while the cell is edited. It
// reports the user's choices (an arrow key, a typed letter or the wheel on
// the closed list, a click or Enter in the dropped one, also on the item
// already selected; not the selections made while opening) and the loss of
// the focus to anything but its own dropped list; Enter and Esc hand the
// focus back to the grid. F4 and Alt+Down drop the list.
//
// Typed characters on the closed list search it as one text while they come
// quickly ("D754N" finds that code, not the first code beginning with "D");
// the item found counts as the user's choice once the typing pauses, or at
// once on Enter or when the focus leaves. Esc drops a search not yet chosen.
class InPlaceCombo : public QComboBox {
    Q_OBJECT
public:
    explicit InPlaceCombo(QWidget* parent = nullptr);

    void SetOwner(QWidget* owner) { owner_ = owner; }

    void Open(const QRect& rect, const QString& text);
    void Close();
    bool IsOpen() const { return open_; }
    const QString& SavedText() const { return savedText_; }

    // Selects the first item whose text begins with `text` (ignoring case)
    // without reporting it as the user's choice; leaves the selection as it
    // is when no item matches.
    void SelectStartingWith(const QString& text);
    // A character typed on the closed list (or on the cell that opened it).
    void TypeAhead(const QString& text);

signals:
    void SelectionChanged(int index);
    void FocusLost();

protected:
    // What Esc puts back before the focus leaves.
    virtual void RestoreSavedText() = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Reports the item a type-ahead search found, if one waits.
    void ChooseSearchResult();

    QString savedText_;
    QString search_;
    QElapsedTimer sinceTyped_;
    QTimer choose_;
    QPointer<QWidget> owner_;
    bool open_ = false;
};

// The tone editor: the 261 tone texts, upper case like the radio shows them.
// Esc leaves the stored tone as it is.
class ToneCombo : public InPlaceCombo {
    Q_OBJECT
public:
    using InPlaceCombo::InPlaceCombo;

    // Refills the list with the given texts (no tone first, then the tone
    // tables in index order).
    void FillToneCombo(const std::vector<std::string>& texts);

protected:
    void RestoreSavedText() override {}
};

// The option editor: two or three option texts set by the view on opening.
// It stays open while the user moves through the items; Esc shows the
// previous text again without storing it.
class OptionCombo : public InPlaceCombo {
    Q_OBJECT
public:
    using InPlaceCombo::InPlaceCombo;

    void SetItems(const std::vector<std::string>& texts);

protected:
    void RestoreSavedText() override { SelectStartingWith(SavedText()); }
};

} // namespace qx418
