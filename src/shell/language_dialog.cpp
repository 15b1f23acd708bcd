/*
 * Builds the language dialog from its resource template and fills its combo box with the display
 * names of the installed language files. It preselects the entry whose file is the active
 * language's file. On OK, accept looks the chosen name up again among the installed files, writes
 * that file's stem to the settings file and hands the file to onLanguageChosen. It then runs
 * onApply before the dialog closes; both hooks are optional.
 */
#include "shell/language_dialog.h"

#include "platform/profile.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "res/template_ids.h"
#include "res/translate_dialog.h"
#include "text/language_choice.h"
#include "text/language_table.h"

#include <QAbstractButton>
#include <QComboBox>
#include <algorithm>
#include <cctype>

namespace qx418 {

namespace {

// Compared as the desktop compares file names of the program directory.
bool SamePath(const std::filesystem::path& a, const std::filesystem::path& b) {
    // equivalent succeeds only when both files exist. The error code keeps it from throwing and
    // leaves the decision to the text comparison.
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error))
        return true;
    // As a fallback, the normalised paths are compared ignoring case, byte by byte through
    // tolower.
    std::string left = a.lexically_normal().string();
    std::string right = b.lexically_normal().string();
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    };
    lower(left);
    lower(right);
    return left == right;
}

} // namespace

CLanguageDialog::CLanguageDialog(const LanguageTable& language, ProgramFolders folders,
                                 std::filesystem::path settingsPath, QWidget* parent)
    : QDialog(parent), language_(language), folders_(std::move(folders)),
      settingsPath_(std::move(settingsPath)) {
    // Translation and the control lookups that follow need the controls the template builds.
    BuildDialog(this, IDD_LANGUAGE);
    TranslateDialog(this, IDD_LANGUAGE, language_);
    list_ = FindControl<QComboBox>(this, IDC_LANGUAGE_LIST);
    if (auto* ok = FindControl<QAbstractButton>(this, IDOK))
        connect(ok, &QAbstractButton::clicked, this, &CLanguageDialog::accept);
    if (auto* cancel = FindControl<QAbstractButton>(this, IDCANCEL))
        connect(cancel, &QAbstractButton::clicked, this, &CLanguageDialog::reject);

    QString activeName;
    QStringList names;
    for (const InstalledLanguage& installed :
         FindInstalledLanguages(folders_.programDir, folders_.dataDir)) {
        names.push_back(QString::fromStdString(installed.displayName));
        if (SamePath(installed.file, language_.Path()))
            activeName = names.back();
    }
    // A sorted list box orders without regard to case: "deutsch" comes
    // before "English".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // Names that differ only in case are ordered by their code units, so "ABC" comes before
        // "abc" and the result does not depend on the input order.
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    list_->addItems(names);
    // When no installed file matches the active language, nothing is selected.
    list_->setCurrentIndex(activeName.isNull() ? -1
                                               : list_->findText(activeName, Qt::MatchStartsWith));
}

void CLanguageDialog::accept() {
    // No selection yields the empty name. That skips the settings write and onLanguageChosen, but
    // onApply still runs.
    const std::string chosen =
        list_->currentIndex() < 0 ? std::string() : list_->currentText().toStdString();
    if (!chosen.empty()) {
        // The first file of that name wins, as the list cannot tell two
        // files of one name apart.
        for (const InstalledLanguage& installed :
             FindInstalledLanguages(folders_.programDir, folders_.dataDir)) {
            if (installed.displayName != chosen)
                continue;
            // Only the file's stem is stored, without its folder or extension.
            WriteProfileString("setup", "language", installed.file.stem().string(), settingsPath_);
            if (onLanguageChosen)
                onLanguageChosen(installed.file);
            break;
        }
    }
    if (onApply)
        onApply();
    QDialog::accept();
}

} // namespace qx418
