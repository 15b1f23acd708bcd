#include "editor/in_place_combo.h"

#include "editor/combo_items.h"
#include "editor/in_place_editor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>

namespace qx418 {

namespace {

// The application's style, except that a combo box drops its list below
// itself as a scrolling list instead of laying a menu over itself. One
// instance serves every in-place list; a style sheet on each box would do the
// same at a cost paid for every box while the program starts.
class ListBelowStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* ListBelow() {
    static QPointer<ListBelowStyle> style;
    if (style.isNull()) {
        style = new ListBelowStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

} // namespace

InPlaceCombo::InPlaceCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // The list drops below the cell and shows twelve items with a scroll bar,
    // not a column over the whole screen as some styles would show 261 tones.
    setStyle(ListBelow());
    setMaxVisibleItems(12);
    hide();
    setEnabled(false);
    // Every choice of the user counts, also the item already selected picked
    // again from the list; selections made by the program are not choices.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            emit SelectionChanged(index);
    });
    choose_.setSingleShot(true);
    connect(&choose_, &QTimer::timeout, this, &InPlaceCombo::ChooseSearchResult);
}

void InPlaceCombo::TypeAhead(const QString& text) {
    const int pause = QApplication::keyboardInputInterval();
    if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > pause)
        search_.clear();
    sinceTyped_.start();
    search_ += text;
    int index = findText(search_, Qt::MatchStartsWith);
    if (index < 0 && search_.size() > text.size()) {
        // The characters before did not belong to this search: a new one.
        search_ = text;
        index = findText(search_, Qt::MatchStartsWith);
    }
    if (index < 0) {
        search_.clear();
        return;
    }
    setCurrentIndex(index);
    choose_.start(pause);
}

void InPlaceCombo::ChooseSearchResult() {
    // A search that found an item waits to be chosen while its text is kept.
    if (search_.isEmpty())
        return;
    choose_.stop();
    search_.clear();
    if (currentIndex() >= 0)
        emit SelectionChanged(currentIndex());
}

void InPlaceCombo::SelectStartingWith(const QString& text) {
    const int index = findText(text, Qt::MatchStartsWith);
    if (index < 0)
        return;
    setCurrentIndex(index);
}

void InPlaceCombo::Open(const QRect& rect, const QString& text) {
    setEnabled(true);
    show();
    SelectStartingWith(text);
    savedText_ = text;
    open_ = true;
    setGeometry(rect);
    raise();
    setFocus(Qt::OtherFocusReason);
}

void InPlaceCombo::Close() {
    open_ = false;
    choose_.stop();
    search_.clear();
    hidePopup();
    CloseEditorWidget(this, owner_);
}

void InPlaceCombo::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (key == Qt::Key_Escape) {
            choose_.stop();
            search_.clear();
            RestoreSavedText();
        } else {
            ChooseSearchResult();
        }
        HandFocusBack(this, owner_);
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && !typed.at(0).isSpace() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        TypeAhead(typed);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void InPlaceCombo::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (IsOpen() && FocusLossEndsEdit(this, event->reason())) {
        ChooseSearchResult();
        if (IsOpen())
            emit FocusLost();
    }
}

void ToneCombo::FillToneCombo(const std::vector<std::string>& texts) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(texts.size()));
    for (const auto& text : texts)
        items.push_back(QString::fromStdString(text).toUpper());
    SetComboItems(this, items);
}

void OptionCombo::SetItems(const std::vector<std::string>& texts) {
    QStringList items;
    for (const auto& text : texts)
        items.push_back(QString::fromStdString(text));
    SetComboItems(this, items);
}

} // namespace qx418
