#pragma once

#include "text/program_dir.h"

#include <QDialog>
#include <filesystem>
#include <functional>

class QComboBox;

namespace qx418 {

class LanguageTable;

// The language dialog: lists the language files of the program directory and
// of the installed data folder by their display names and, on OK, makes the chosen one the active
// language, stores its name in setting.ini and re-translates the program before the dialog closes.
class CLanguageDialog : public QDialog {
    Q_OBJECT

public:
    CLanguageDialog(const LanguageTable& language, ProgramFolders folders,
                    std::filesystem::path settingsPath, QWidget* parent = nullptr);

    // The chosen language file, to become the active one.
    std::function<void(const std::filesystem::path&)> onLanguageChosen;
    // Re-translates the program (menu, views, caption).
    std::function<void()> onApply;

    QComboBox* List() const { return list_; }

    void accept() override;

private:
    const LanguageTable& language_;
    ProgramFolders folders_;
    std::filesystem::path settingsPath_;
    QComboBox* list_ = nullptr;
};

} // namespace qx418
