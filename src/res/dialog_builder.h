#pragma once

#include "res/dialog_template.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace qx418 {

// Converts dialog units to pixels for one font, as the desktop of the
// templates did: a horizontal unit is a quarter of the font's average
// character width (the width of the 52 Latin letters / 52, rounded), a
// vertical unit an eighth of the character height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }
    int X(int units) const;
    int Y(int units) const;
    QRect ToPixels(const DlgRect& rect) const;
    QSize ToPixels(int cx, int cy) const { return {X(cx), Y(cy)}; }

private:
    int baseX_;
    int baseY_;
};

// The templates were laid out for the classic 8-point dialog font, whose
// horizontal base unit is 6 pixels at 96 dpi: the main form then takes
// 800 x 585 of the 900 x 650 main window. A wider desktop family (DejaVu Sans
// gives 7) would push the form past the window, so a narrow family of the same
// size stands in for it when one is installed.
inline constexpr int kLayoutBaseX = 6;
QFont DialogFont(const QFont& desktop, int pointSize);

// Makes the widget for one control when a dialog wants a class of its own
// (the channel grid, a numeric edit); returns nullptr to get the standard one.
// The builder places, names and styles whatever it returns.
using ControlFactory = std::function<QWidget*(const ControlTemplate&, QWidget* parent)>;

// The controls made from a template, found by id. Several controls may share
// an id (the unnamed static texts, 65535); Control gives the first.
class DialogControls {
public:
    void Add(int id, QWidget* control) { controls_.emplace_back(id, control); }

    QWidget* Control(int id) const;
    template <class T> T* Get(int id) const { return qobject_cast<T*>(Control(id)); }
    QList<QWidget*> All(int id) const;
    std::size_t size() const { return controls_.size(); }

private:
    std::vector<std::pair<int, QWidget*>> controls_;
};

// Fills `window` with the controls of template `templateId` (res/template_ids.h):
// sets the dialog font, the caption and the size (fixed for a dialog, the
// initial size of a form), and creates every control as a direct child in
// template order (which is the tab order), at its rectangle, with its
// template text and its style. Each control carries its id (ControlId) and the
// object name "idc_<id>". A list with the Sort style is to be sorted by its
// owner after filling (model()->sort(0)). Unknown ids build nothing.
DialogControls BuildDialog(QWidget* window, int templateId, const ControlFactory& factory = {});
DialogControls BuildDialog(QWidget* window, const DialogTemplate& dialog,
                           const ControlFactory& factory = {});

// The id a control was built with, or -1 for a widget that is no control.
int ControlId(const QWidget* control);

// The first direct child of `window` with the given control id, or nullptr.
QWidget* FindControl(const QWidget* window, int id);
template <class T> T* FindControl(const QWidget* window, int id) {
    return qobject_cast<T*>(FindControl(window, id));
}

// A control's window text, whatever its kind: a label's or button's text, a
// group box's title, an edit's contents. The icon keeps its image.
void SetControlText(QWidget* control, const QString& text);
QString ControlText(const QWidget* control);

} // namespace qx418
