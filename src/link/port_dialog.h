#pragma once

#include "link/link_port.h"

#include <QDialog>
#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

class QCheckBox;
class QRadioButton;

namespace qx418 {

class LanguageTable;

// What the port dialog needs of the program around it.
struct PortDialogContext {
    LinkPort& port;
    std::filesystem::path settingsPath;
    const LanguageTable& language;
    // Writes "COM<n>" into the main window's port pane.
    std::function<void(int port)> showPort;
};

// The choice of the configured port among COM1..COM8 ("com" of section
// "setup" in setting.ini). Every port is tried as the dialog opens: one that
// cannot be opened is greyed, and a configured port that cannot be opened is
// shown checked but greyed; each button's tooltip names its device and
// adapter and, when it cannot be opened, why. OK stores the checked port when it differs from
// the stored one and shows the stored port in the port pane. The hidden search
// switch writes "searchcom" as soon as it is clicked.
class PortDialog : public QDialog {
    Q_OBJECT
public:
    explicit PortDialog(PortDialogContext context, QWidget* parent = nullptr);

    QRadioButton* PortButton(int n) const { return buttons_.at(n - 1); }
    QCheckBox* SearchSwitch() const { return search_; }

public slots:
    void accept() override;

private:
    void ProbePorts();
    void SearchClicked(bool checked);

    PortDialogContext context_;
    std::array<QRadioButton*, 8> buttons_{};
    QCheckBox* search_ = nullptr;
};

} // namespace qx418
