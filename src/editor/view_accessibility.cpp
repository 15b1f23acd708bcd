#include "editor/view_accessibility.h"

#include "grid/grid_ctrl.h"
#include "text/language_table.h"
#include "text/text_format.h"

#include <QLabel>

namespace qx418 {

namespace {

QString Text(const LanguageTable& language, const char* key) {
    return QString::fromStdString(language.LookupString(key));
}

// The toolkit reports every name set, changed or not; the form is named
// again at every update of the document.
void SetName(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

} // namespace

void NameFormParts(QWidget* form, QWidget* grid, const LanguageTable& language) {
    SetName(form, Text(language, "IDS_A11Y_FORM"));
    SetName(grid, Text(language, "IDS_A11Y_GRID"));
}

void NameCellEditor(QWidget* editor, const CGridCtrl& grid, int row, int col,
                    const LanguageTable& language) {
    const QString name = QString::fromStdString(
        FillPlaceholders(language.LookupString("IDS_A11Y_CELL_EDITOR"),
                         {grid.GetCellText(row, 0), grid.GetCellText(0, col)}));
    SetName(editor, name);
    // A drop-down list is read by its current item; its caption comes from
    // the label that names it.
    const QString captionName = editor->objectName() + QStringLiteral("_caption");
    auto* caption =
        editor->parentWidget()->findChild<QLabel*>(captionName, Qt::FindDirectChildrenOnly);
    if (caption == nullptr) {
        caption = new QLabel(editor->parentWidget());
        caption->setObjectName(captionName);
        caption->setTextFormat(Qt::PlainText);
        caption->hide();
        caption->setBuddy(editor);
    }
    caption->setText(name);
}

} // namespace qx418
