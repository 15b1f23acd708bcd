/*
 * Focus helpers for the in-place editors. The focus check walks up from the focused widget, and
 * closing hands the focus back before the editor is hidden.
 */
#include "editor/in_place_editor.h"

#include <QApplication>
#include <QWidget>

namespace qx418 {

bool FocusLossEndsEdit(const QWidget* editor, Qt::FocusReason reason) {
    if (reason == Qt::PopupFocusReason)
        return false;
    // Any widget inside the editor, such as its dropped list, keeps the edit going.
    for (const QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        if (w == editor)
            return false;
    }
    return true;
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
