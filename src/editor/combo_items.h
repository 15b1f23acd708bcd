#pragma once

#include <QStringList>

class QComboBox;

namespace qx418 {

// Gives a list these items, without signals. A list that already holds them
// is left alone: refilling it would tell a screen reader of every item again
// although nothing changed (the panel and the editors are refilled on every
// update of the document).
void SetComboItems(QComboBox* combo, const QStringList& items);

} // namespace qx418
