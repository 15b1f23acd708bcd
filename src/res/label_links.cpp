/*
 * Makes a caption the buddy of the control after it, but only for a text label followed by a combo
 * box, line edit, scroll area or progress bar.
 */
#include "res/label_links.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace qx418 {

void LinkLabel(QWidget* caption, QWidget* control) {
    auto* label = qobject_cast<QLabel*>(caption);
    // A picture label or a missing widget ends the call unchanged.
    if (label == nullptr || control == nullptr || !label->pixmap().isNull())
        return;
    if (qobject_cast<QComboBox*>(control) || qobject_cast<QLineEdit*>(control) ||
        qobject_cast<QAbstractScrollArea*>(control) || qobject_cast<QProgressBar*>(control))
        label->setBuddy(control);
}

} // namespace qx418
