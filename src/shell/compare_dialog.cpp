/*
 * Fills the compare dialog built from its template and reads its list back. The constructor builds
 * and translates the template before setting the caller's title, summary and rows, so those
 * replace the language file's texts.
 */
#include "shell/compare_dialog.h"

#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "res/template_ids.h"
#include "res/translate_dialog.h"
#include "text/language_table.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>

namespace qx418 {

CompareDialog::CompareDialog(const LanguageTable& language, const QString& title,
                             const QString& summary, const std::vector<DifferenceLine>& lines,
                             QWidget* parent)
    : QDialog(parent) {
    const DialogControls controls = BuildDialog(this, IDD_COMPARE);
    TranslateDialog(this, IDD_COMPARE, language);
    setWindowTitle(title);
    controls.Get<QLabel>(IDC_COMPARE_SUMMARY)->setText(summary);
    auto* list = controls.Get<QListWidget>(IDC_COMPARE_LIST);
    // A list does not take its name from the caption above it.
    list->setAccessibleName(summary);
    for (const DifferenceLine& line : lines)
        list->addItem(QString::fromStdString(line.Text()));
    // An empty difference list shows one placeholder row, so ListedLines then returns that row
    // rather than nothing.
    if (lines.empty())
        list->addItem(QString::fromStdString(language.LookupString("IDS_DIFF_NONE")));
    connect(controls.Get<QAbstractButton>(IDOK), &QAbstractButton::clicked, this,
            &CompareDialog::accept);
}

QStringList CompareDialog::ListedLines() const {
    QStringList lines;
    // Returns an empty list when the dialog has no such control.
    if (const auto* list = FindControl<QListWidget>(this, IDC_COMPARE_LIST)) {
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
    }
    return lines;
}

} // namespace qx418
