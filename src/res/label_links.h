#pragma once

class QWidget;

namespace qx418 {

// Links a dialog's caption to the control it names when the template puts
// the caption (a static text) right before the control, as the form and the
// dialogs do: the caption becomes the control's buddy, so a screen reader
// reads the control as labelled by it ("VOX Level, combo box, OFF"), in
// whatever language the caption is shown. Anything else is left alone.
void LinkLabel(QWidget* caption, QWidget* control);

} // namespace qx418
