/*
 * Builds the port dialog from its template, probes each of COM1..COM8 as it opens, and on OK
 * stores the checked port in the settings file. The shared LinkPort is closed before the probes
 * and before the stored port changes. ProbePorts checks the configured port and greys each one
 * that cannot be opened. Every setting is read and written with the profile functions on
 * context_.settingsPath.
 */
#include "link/port_dialog.h"

#include "link/clone_protocol.h"
#include "link/port_access.h"
#include "platform/profile.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "res/template_ids.h"
#include "res/translate_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace qx418 {

namespace {
// The same count as the eight entries of buttons_.
constexpr int kPortCount = 8;
} // namespace

PortDialog::PortDialog(PortDialogContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
    const DialogControls controls = BuildDialog(this, IDD_PORT);
    for (int n = 1; n <= kPortCount; ++n)
        buttons_[n - 1] = controls.Get<QRadioButton>(PortButtonId(n));
    search_ = controls.Get<QCheckBox>(IDC_SEARCH_PORT);
    TranslateDialog(this, IDD_PORT, context_.language);

    ProbePorts();
    // Defaults to 1, so the search is on when the key is missing.
    search_->setChecked(ReadProfileInt("setup", "searchcom", 1, context_.settingsPath) != 0);

    connect(search_, &QCheckBox::clicked, this, &PortDialog::SearchClicked);
    connect(controls.Get<QPushButton>(IDOK), &QPushButton::clicked, this, &PortDialog::accept);
    connect(controls.Get<QPushButton>(IDCANCEL), &QPushButton::clicked, this, &PortDialog::reject);
}

void PortDialog::ProbePorts() {
    const int configured = clone::ConfiguredPort(context_.settingsPath);
    // Closed first, so every probe starts from a closed port.
    context_.port.Close();
    for (int n = 1; n <= kPortCount; ++n) {
        QRadioButton* button = buttons_[n - 1];
        if (n == configured)
            button->setChecked(true);
        const PortAccess access = ProbePort(context_.port, n);
        if (access.error == PortOpenError::None) {
            // An openable port is checked only when it is the configured one.
            button->setChecked(n == configured);
        } else {
            // A configured port that cannot be opened stays checked, greyed.
            button->setEnabled(false);
        }
        button->setToolTip(QString::fromStdString(PortTipText(access, context_.language)));
    }
}

void PortDialog::SearchClicked(bool checked) {
    // Takes effect at once; Cancel does not undo it.
    WriteProfileString("setup", "searchcom", checked ? "1" : "0", context_.settingsPath);
}

void PortDialog::accept() {
    for (int n = 1; n <= kPortCount; ++n) {
        if (!buttons_[n - 1]->isChecked())
            continue;
        // The same port as the stored one changes nothing and leaves the port open.
        if (n != clone::ConfiguredPort(context_.settingsPath)) {
            // Closed because the open line belongs to the old port number.
            context_.port.Close();
            WriteProfileString("setup", "com", std::to_string(n), context_.settingsPath);
        }
        // Only the first checked button counts.
        break;
    }
    if (context_.showPort)
        context_.showPort(clone::ConfiguredPort(context_.settingsPath));
    QDialog::accept();
}

} // namespace qx418
