#include "link/port_dialog.h"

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
constexpr int kPortCount = 8;
constexpr int kBaud = 9600;
} // namespace

QString PortButtonTip(int n, const std::optional<std::string>& device, PortOpenError error,
                      const std::string& accessGroup) {
    if (!device)
        return QStringLiteral("COM%1: no serial device is connected for this port.").arg(n);
    const QString path = QString::fromStdString(*device);
    switch (error) {
    case PortOpenError::None:
        return path;
    case PortOpenError::Missing:
        return QStringLiteral("%1\nThe device is missing (unplugged?).").arg(path);
    case PortOpenError::Busy:
        return QStringLiteral("%1\nBusy: another program is using this port.").arg(path);
    case PortOpenError::PermissionDenied:
        if (accessGroup.empty())
            return QStringLiteral("%1\nPermission denied: you may not open this device.").arg(path);
        return QStringLiteral("%1\nPermission denied: add your user to the group \"%2\" "
                              "(then log in again) to use this port.")
            .arg(path, QString::fromStdString(accessGroup));
    case PortOpenError::Other:
        return QStringLiteral("%1\nThe device cannot be opened as a serial port.").arg(path);
    }
    return path;
}

PortDialog::PortDialog(PortDialogContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
    const DialogControls controls = BuildDialog(this, IDD_PORT);
    for (int n = 1; n <= kPortCount; ++n)
        buttons_[n - 1] = controls.Get<QRadioButton>(PortButtonId(n));
    search_ = controls.Get<QCheckBox>(IDC_SEARCH_PORT);
    TranslateDialog(this, IDD_PORT, context_.language);

    ProbePorts();
    search_->setChecked(ReadProfileInt("setup", "searchcom", 1, context_.settingsPath) != 0);

    connect(search_, &QCheckBox::clicked, this, &PortDialog::SearchClicked);
    connect(controls.Get<QPushButton>(IDOK), &QPushButton::clicked, this, &PortDialog::accept);
    connect(controls.Get<QPushButton>(IDCANCEL), &QPushButton::clicked, this, &PortDialog::reject);
}

void PortDialog::ProbePorts() {
    const int configured = ReadProfileInt("setup", "com", 1, context_.settingsPath);
    context_.port.Close();
    for (int n = 1; n <= kPortCount; ++n) {
        QRadioButton* button = buttons_[n - 1];
        if (n == configured)
            button->setChecked(true);
        const auto device = SerialPort::DevicePath(n);
        if (context_.port.Open(n, kBaud)) {
            context_.port.Close();
            button->setChecked(n == configured);
            button->setToolTip(PortButtonTip(n, device, PortOpenError::None, {}));
        } else {
            // A configured port that cannot be opened stays checked, greyed.
            button->setEnabled(false);
            const PortOpenError error = context_.port.LastOpenError();
            button->setToolTip(PortButtonTip(n, device, error,
                                             error == PortOpenError::PermissionDenied && device
                                                 ? SerialPort::PortAccessGroup(*device)
                                                 : std::string()));
        }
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
        if (n != ReadProfileInt("setup", "com", 1, context_.settingsPath)) {
            context_.port.Close();
            WriteProfileString("setup", "com", std::to_string(n), context_.settingsPath);
        }
        break;
    }
    if (context_.showPort)
        context_.showPort(ReadProfileInt("setup", "com", 1, context_.settingsPath));
    QDialog::accept();
}

} // namespace qx418
