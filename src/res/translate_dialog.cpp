/*
 * Looks up the dialog caption by template id, then each direct child by its control id, and sets
 * only the texts the table returns.
 */
#include "res/translate_dialog.h"

#include "res/dialog_builder.h"
#include "text/language_table.h"

#include <QWidget>

namespace qx418 {

void TranslateDialog(QWidget* window, int templateId, const LanguageTable& table) {
    if (auto caption = table.LookupResource(templateId))
        window->setWindowTitle(QString::fromStdString(*caption));
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const int id = ControlId(child);
        // Children whose ControlId is negative are skipped.
        if (id < 0)
            continue;
        if (auto text = table.LookupResource(id))
            SetControlText(child, QString::fromStdString(*text));
    }
}

} // namespace qx418
