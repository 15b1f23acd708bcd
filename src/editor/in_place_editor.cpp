#include "editor/in_place_editor.h"

#include <QWidget>

namespace qx418 {

bool FocusLossEndsEdit(Qt::FocusReason reason) {
    return reason != Qt::PopupFocusReason;
}

void HandFocusBack(QWidget* editor, QWidget* owner) {
    QWidget* target = owner ? owner : editor->parentWidget();
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void CloseEditorWidget(QWidget* editor, QWidget* owner) {
    if (editor->hasFocus())
        HandFocusBack(editor, owner);
    editor->setEnabled(false);
    editor->hide();
}

} // namespace qx418
