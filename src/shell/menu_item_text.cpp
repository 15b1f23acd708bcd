/*
 * Splits a menu text at its tab into the action's name and shortcut, and joins the two again for
 * display; the shortcut is scoped to its widget, so it acts only while that widget has focus.
 */
#include "shell/menu_item_text.h"

#include <QAction>
#include <QKeySequence>

namespace qx418 {

void SetMenuItemText(QAction* action, const QString& text) {
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    const QKeySequence keys =
        tab < 0 ? QKeySequence()
                : QKeySequence::fromString(text.mid(tab + 1), QKeySequence::PortableText);
    // When the text after the tab parses to nothing or to an unknown key, the whole text, tab
    // included, stays the name and any earlier shortcut is cleared.
    if (tab >= 0 && (keys.isEmpty() || keys[0].key() == Qt::Key_unknown)) {
        action->setShortcut(QKeySequence());
        action->setText(text);
        return;
    }
    action->setText(tab < 0 ? text : text.left(tab));
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcut(keys);
}

QString MenuItemText(const QAction* action) {
    const QKeySequence keys = action->shortcut();
    if (keys.isEmpty())
        return action->text();
    return action->text() + QLatin1Char('\t') + keys.toString(QKeySequence::PortableText);
}

} // namespace qx418
