/*
 * Turns dialog templates into Qt widgets. DialogFont picks the font, DialogUnits derives pixel
 * bases from it, and BuildDialog scales each control rectangle, asks the optional factory for a
 * widget before falling back to the standard kinds, then places, tags, enables and shows or hides
 * it. Every control carries its template id in a dynamic property, which ControlId and FindControl
 * read back later; the returned DialogControls keeps the same pairs in template order.
 * SetControlText and ControlText map one notion of window text onto each widget kind's own text or
 * title.
 */
#include "res/dialog_builder.h"

#include "res/label_links.h"
#include "res/up_down_control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

namespace qx418 {

namespace {

// Dynamic property holding the template id; a widget without it counts as no control for
// ControlId.
constexpr const char* kIdProperty = "qx418ControlId";
// Marks the icon label so SetControlText leaves its pixmap in place even though it is a QLabel.
constexpr const char* kIconProperty = "qx418Icon";

// The product is taken in 64 bits so a large unit count times the base cannot overflow int.
// Example: MulDiv(5, 6, 4) = (30 + 2) / 4 = 8, and MulDiv(-5, 6, 4) = (-30 - 2) / 4 = -8. Callers
// pass only 4 or 8 as the denominator.
int MulDiv(int value, int numerator, int denominator) {
    // Rounds half away from zero like the desktop's own conversion.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

bool Has(std::uint32_t style, std::uint32_t flag) {
    return (style & flag) != 0;
}

QLabel* MakeLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Texts come from language files: show them as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Falls back to the style's computer icon when the application has no window icon, and scales the
// image to the template rectangle's pixel size.
QLabel* MakeIcon(const QSize& size, QWidget* parent) {
    auto* label = new QLabel(parent);
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = parent->style()->standardIcon(QStyle::SP_ComputerIcon);
    label->setPixmap(icon.pixmap(size));
    label->setProperty(kIconProperty, true);
    return label;
}

// Maps each ControlKind to a Qt widget and applies the style bits that kind understands; only
// Border, ReadOnly, Password, Sort, VScroll and TabStop are read here, the rest in BuildDialog.
QWidget* MakeStandardControl(const ControlTemplate& c, const QRect& pixels, QWidget* parent) {
    // Only group boxes, labels, edits and buttons show this text; the other kinds ignore it.
    const QString text = QString::fromUtf8(c.text);
    switch (c.kind) {
    case ControlKind::GroupBox:
        return new QGroupBox(text, parent);
    case ControlKind::Static:
        return MakeLabel(text, parent);
    case ControlKind::Icon:
        return MakeIcon(pixels.size(), parent);
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(text, parent);
        edit->setFrame(Has(c.style, style::Border));
        edit->setReadOnly(Has(c.style, style::ReadOnly));
        if (Has(c.style, style::Password))
            edit->setEchoMode(QLineEdit::Password);
        return edit;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, parent);
        // Without this a focused plain button can become the one Enter presses, leaving only
        // DefPushButton as default.
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(true);
        return button;
    }
    case ControlKind::RadioButton:
        return new QRadioButton(text, parent);
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::DropDownList:
        // Starts empty; the owner fills the items, and the template text is not used.
        return new QComboBox(parent);
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSortingEnabled(Has(c.style, style::Sort));
        // Without VScroll the list never shows a vertical bar, even when items overflow.
        list->setVerticalScrollBarPolicy(Has(c.style, style::VScroll) ? Qt::ScrollBarAsNeeded
                                                                      : Qt::ScrollBarAlwaysOff);
        return list;
    }
    case ControlKind::HScrollBar: {
        auto* bar = new QScrollBar(Qt::Horizontal, parent);
        // A scroll bar control with the tab-stop style takes the keyboard and
        // steps with the arrow keys; Qt's scroll bars never take it alone.
        if (Has(c.style, style::TabStop))
            bar->setFocusPolicy(Qt::StrongFocus);
        return bar;
    }
    case ControlKind::UpDown:
        return new UpDownControl(parent);
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::Custom: {
        auto* frame = new QFrame(parent);
        // The placeholder used when the factory returns nothing for a Custom control.
        frame->setFrameShape(Has(c.style, style::Border) ? QFrame::StyledPanel : QFrame::NoFrame);
        return frame;
    }
    }
    // Reached only for a kind value outside the enum, so the builder never receives nullptr.
    return new QWidget(parent);
}

// A drop-down list's template height includes its open list; the closed box
// is as high as the style makes it, and the open list shows what fits in the
// template height.
QRect ClosedComboRect(QComboBox* combo, const QRect& pixels) {
    // Example: a template height of 100 units at base Y 16 is 200 pixels; with a box hint of 24
    // and a font height of 16, (200 - 24) / 16 = 11 items show, and any template leaves at least
    // 5.
    const int boxHeight = combo->sizeHint().height();
    const int itemHeight = std::max(1, combo->fontMetrics().height());
    combo->setMaxVisibleItems(std::max(5, (pixels.height() - boxHeight) / itemHeight));
    return {pixels.x(), pixels.y(), pixels.width(), boxHeight};
}

} // namespace

// Font metrics are measured once here; later font changes need a new DialogUnits.
DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Width of the 52 letters divided by 26 is twice the average width; adding 1 before halving
    // rounds it. Example: 312 pixels gives 312 / 26 = 12, then (12 + 1) / 2 = 6. Both bases are
    // clamped to at least 1.
    baseX_ = std::max(1, (letters / 26 + 1) / 2);
    baseY_ = std::max(1, metrics.height());
}

// Example: 40 units at base 6 give MulDiv(40, 6, 4) = 60 pixels.
int DialogUnits::X(int units) const {
    return MulDiv(units, baseX_, 4);
}
// Example: 10 units at base 16 give MulDiv(10, 16, 8) = 20 pixels.
int DialogUnits::Y(int units) const {
    return MulDiv(units, baseY_, 8);
}

// Each field is scaled on its own, so X(x) + X(cx) can differ by a pixel from X(x + cx).
QRect DialogUnits::ToPixels(const DlgRect& rect) const {
    return {X(rect.x), Y(rect.y), X(rect.cx), Y(rect.cy)};
}

// Linear scan in insertion order, so with a shared id the control built first wins.
QWidget* DialogControls::Control(int id) const {
    for (const auto& [controlId, control] : controls_)
        if (controlId == id)
            return control;
    return nullptr;
}

// Keeps template order; an id with no control gives an empty list.
QList<QWidget*> DialogControls::All(int id) const {
    QList<QWidget*> found;
    for (const auto& [controlId, control] : controls_)
        if (controlId == id)
            found.append(control);
    return found;
}

// An unknown template id leaves the window untouched and returns an empty collection.
DialogControls BuildDialog(QWidget* window, int templateId, const ControlFactory& factory) {
    const DialogTemplate* dialog = FindDialogTemplate(templateId);
    return dialog ? BuildDialog(window, *dialog, factory) : DialogControls{};
}

// The desktop family is kept unless its base unit exceeds kLayoutBaseX. Each narrow family is
// accepted only if font matching really resolved to it, as QFontInfo reports, and it is narrow
// enough. When none qualifies, the wide font is returned anyway.
QFont DialogFont(const QFont& desktop, int pointSize) {
    QFont font = desktop;
    font.setPointSize(pointSize);
    if (DialogUnits(font).BaseX() <= kLayoutBaseX)
        return font;
    for (const char* family : {"DejaVu Sans Condensed", "Liberation Sans Narrow", "Arial Narrow"}) {
        QFont narrow = font;
        narrow.setFamily(QString::fromLatin1(family));
        if (QFontInfo(narrow).family() == narrow.family() &&
            DialogUnits(narrow).BaseX() <= kLayoutBaseX)
            return narrow;
    }
    return font;
}

DialogControls BuildDialog(QWidget* window, const DialogTemplate& dialog,
                           const ControlFactory& factory) {
    // The font goes on the window before any child exists so every control inherits it, and the
    // units measure the same font.
    const QFont font = DialogFont(window->font(), dialog.fontPointSize);
    window->setFont(font);
    const DialogUnits units(font);

    window->setWindowTitle(QString::fromUtf8(dialog.caption));
    // Only the template's width and height are used; its x and y are ignored.
    const QSize size = units.ToPixels(dialog.rect.cx, dialog.rect.cy);
    if (Has(dialog.style, style::Child))
        window->resize(size);
    else
        window->setFixedSize(size);

    DialogControls controls;
    QWidget* previous = nullptr;
    // Widgets are created in template order, which becomes their default tab order; previous
    // tracks the control built just before for buddying and label linking.
    for (const ControlTemplate& c : dialog.controls) {
        QRect pixels = units.ToPixels(c.rect);
        // The factory is asked first; nullptr or an empty factory falls back to the standard
        // widget.
        QWidget* control = factory ? factory(c, window) : nullptr;
        if (!control)
            control = MakeStandardControl(c, pixels, window);
        // Reparenting makes every control a direct child of the window, which FindControl's
        // direct-children search relies on.
        control->setParent(window);
        // Shrinking is done after creation because the size hint needs the widget with the window
        // font.
        if (auto* combo = qobject_cast<QComboBox*>(control))
            pixels = ClosedComboRect(combo, pixels);
        // AutoBuddy attaches to the control built just before, so an up-down must follow its edit
        // in the template; for the first control previous is null.
        if (auto* spin = qobject_cast<UpDownControl*>(control);
            spin && Has(c.style, style::AutoBuddy))
            spin->SetBuddy(previous);
        // Called for each consecutive pair in template order, with previous null for the first
        // control.
        LinkLabel(previous, control);
        control->setGeometry(pixels);
        control->setProperty(kIdProperty, c.id);
        control->setObjectName(QStringLiteral("idc_%1").arg(c.id));
        control->setEnabled(!Has(c.style, style::Disabled));
        // A child of a window not yet shown appears with it unless hidden.
        if (!Has(c.style, style::Visible))
            control->hide();
        else if (window->isVisible())
            control->show();
        // Duplicate ids are kept, one entry per control.
        controls.Add(c.id, control);
        previous = control;
    }
    return controls;
}

// Gives -1 for a null widget or one without the property, so a template id of -1 could not be told
// apart.
int ControlId(const QWidget* control) {
    const QVariant id = control ? control->property(kIdProperty) : QVariant();
    return id.isValid() ? id.toInt() : -1;
}

// Searches direct children only, so widgets a factory nests inside its own control are not found;
// the first match in child order wins.
QWidget* FindControl(const QWidget* window, int id) {
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (ControlId(child) == id)
            return child;
    return nullptr;
}

// The icon check comes first because the icon is a QLabel too. The fallback stores the text as the
// window title, which ControlText reads back for kinds without text of their own.
void SetControlText(QWidget* control, const QString& text) {
    if (control->property(kIconProperty).toBool())
        return;
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else
        control->setWindowTitle(text);
}

// Checks the same widget kinds in the same order as SetControlText, so text set there reads back
// unchanged.
QString ControlText(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    return control->windowTitle();
}

} // namespace qx418
