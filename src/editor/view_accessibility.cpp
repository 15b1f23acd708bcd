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

} // namespace

void NameFormParts(QWidget* form, QWidget* grid, const LanguageTable& language) {
    form->setAccessibleName(Text(language, "IDS_A11Y_FORM"));
    grid->setAccessibleName(Text(language, "IDS_A11Y_GRID"));
}

void NameCellEditor(QWidget* editor, const CGridCtrl& grid, int row, int col,
                    const LanguageTable& language) {
    const QString name = QString::fromStdString(
        FillPlaceholders(language.LookupString("IDS_A11Y_CELL_EDITOR"),
                         {grid.GetCellText(row, 0), grid.GetCellText(0, col)}));
    editor->setAccessibleName(name);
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
