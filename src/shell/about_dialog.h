#pragma once

#include <QDialog>

namespace qx418 {

class LanguageTable;

// The About box: the program's icon, its model and version line and a notice,
// in the texts of the active language.
class CAboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDialog(const LanguageTable& language, QWidget* parent = nullptr);
};

} // namespace qx418
