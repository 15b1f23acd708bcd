#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QComboBox;

namespace qx418 {

class LanguageTable;

// One installed language file and the name it calls itself by.
struct InstalledLanguage {
    std::filesystem::path file;
    std::string displayName; // [Face] disp, "-----" when the file has none
};

// The "*.lang" files of the program directory in the order the directory
// lists them, except those whose display name is present but empty.
std::vector<InstalledLanguage> FindInstalledLanguages(const std::filesystem::path& programDir);

// The language dialog: lists the installed languages by their display names
// and, on OK, makes the chosen one the active language, stores its name in
// setting.ini and re-translates the program before the dialog closes.
class CLanguageDialog : public QDialog {
    Q_OBJECT

public:
    CLanguageDialog(const LanguageTable& language, std::filesystem::path programDir,
                    std::filesystem::path settingsPath, QWidget* parent = nullptr);

    // The chosen language file, to become the active one.
    std::function<void(const std::filesystem::path&)> onLanguageChosen;
    // Re-translates the program (menu, views, caption).
    std::function<void()> onApply;

    QComboBox* List() const { return list_; }

    void accept() override;

private:
    const LanguageTable& language_;
    std::filesystem::path programDir_;
    std::filesystem::path settingsPath_;
    QComboBox* list_ = nullptr;
};

} // namespace qx418
