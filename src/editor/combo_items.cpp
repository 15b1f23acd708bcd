/*
 * Refills a combo box with a list of texts only when its current items differ, blocking its
 * signals while it is cleared and refilled.
 */
#include "editor/combo_items.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace qx418 {

void SetComboItems(QComboBox* combo, const QStringList& items) {
    QStringList shown;
    shown.reserve(combo->count());
    for (int i = 0; i < combo->count(); ++i)
        shown.push_back(combo->itemText(i));
    if (shown == items)
        return;
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
}

} // namespace qx418
