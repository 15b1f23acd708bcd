/*
 * Builds the About box from its template, applies the language's texts, and lets its OK button
 * close it as accepted.
 */
#include "shell/about_dialog.h"

#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "res/template_ids.h"
#include "res/translate_dialog.h"

#include <QAbstractButton>

namespace qx418 {

CAboutDialog::CAboutDialog(const LanguageTable& language, QWidget* parent) : QDialog(parent) {
    BuildDialog(this, IDD_ABOUTBOX);
    TranslateDialog(this, IDD_ABOUTBOX, language);
    // Without an IDOK control, no button is wired.
    if (auto* ok = FindControl<QAbstractButton>(this, IDOK))
        connect(ok, &QAbstractButton::clicked, this, &CAboutDialog::accept);
}

} // namespace qx418
