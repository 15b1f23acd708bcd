/*
 * Builds the test-mode window from its template and wires its password field, manual-adjust check
 * box and two calibration buttons to handlers. The constructor writes the remembered entry into
 * the field with signals blocked, then calls OnPasswordChanged once so the three controls are
 * enabled or disabled correctly before any handler is connected. Every later edit writes the field
 * text back into the caller's string, so the entry outlives this dialog. Both calibration dialogs
 * receive the same CalibrationServices, which holds this dialog's exchange runner.
 */
#include "factory/test_mode_dialog.h"

#include "factory/auto_calibration_dialog.h"
#include "factory/manual_calibration_dialog.h"
#include "factory/test_mode_password.h"
#include "radio/wavet_doc.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "res/template_ids.h"
#include "res/translate_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace qx418 {

// runner_ is declared before services_, so it is built first: it copies showPort before services_
// moves it away, and &runner_ already points at a constructed runner.
TestModeDialog::TestModeDialog(CWavetDoc& doc, std::string& rememberedEntry,
                               const LanguageTable& language, MessageBoxService& messages,
                               LinkPort& port, std::filesystem::path settingsPath,
                               std::function<void(int port)> showPort, QWidget* parent)
    : QDialog(parent), runner_(language, showPort),
      services_{doc,     language, messages, port, std::move(settingsPath), std::move(showPort),
                &runner_},
      rememberedEntry_(rememberedEntry) {
    const DialogControls controls = BuildDialog(this, IDD_TEST_MODE);
    password_ = controls.Get<QLineEdit>(IDC_PASSWORD);
    manualAdjust_ = controls.Get<QCheckBox>(IDC_MANUAL_ADJUST);
    test1_ = controls.Get<QPushButton>(IDC_TEST1);
    test2_ = controls.Get<QPushButton>(IDC_TEST2);
    auto* cancel = controls.Get<QPushButton>(IDCANCEL);
    TranslateDialog(this, IDD_TEST_MODE, language);

    // Any nonzero mode in the image shows as checked.
    manualAdjust_->setChecked(doc.Image().ManualAdjustMode() != 0);
    {
        // The remembered entry goes in quietly; the test below then decides
        // at once whether the dialog opens unlocked.
        const QSignalBlocker quiet(password_);
        password_->setText(QString::fromStdString(rememberedEntry_));
    }
    // Called directly because the blocked signal did not fire; without it the controls would keep
    // their template state until the first keystroke.
    OnPasswordChanged();

    connect(password_, &QLineEdit::textChanged, this, &TestModeDialog::OnPasswordChanged);
    connect(manualAdjust_, &QCheckBox::clicked, this, &TestModeDialog::OnManualAdjustClicked);
    connect(test1_, &QPushButton::clicked, this, &TestModeDialog::OnManualCalibration);
    connect(test2_, &QPushButton::clicked, this, &TestModeDialog::OnAutoCalibration);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TestModeDialog::OnPasswordChanged() {
    // The text is stored whether or not it matches, so a half-typed entry comes back the same on
    // the next opening.
    rememberedEntry_ = password_->text().toStdString();
    const bool unlocked = IsTestModePassword(rememberedEntry_);
    test1_->setEnabled(unlocked);
    test2_->setEnabled(unlocked);
    manualAdjust_->setEnabled(unlocked);
}

void TestModeDialog::OnManualAdjustClicked(bool checked) {
    // The check box state is written into the image as 1 or 0, and the change is then recorded as
    // one step under that key.
    services_.doc.Image().SetManualAdjustMode(checked ? 1 : 0);
    services_.RecordStep("IDS_STEP_MANUAL_ADJUST");
}

void TestModeDialog::OnManualCalibration() {
    ManualCalibrationDialog dialog(services_, this);
    dialog.exec();
}

void TestModeDialog::OnAutoCalibration() {
    // The automatic calibration starts from the radio's own values and keeps
    // the port open from this read until its dialog closes.
    if (!ReadCalibrationFromRadio(services_, CalibrationExchange::PortAfterRead::KeepOpen))
        return;
    // Reached only after a successful read; a failed read returns without opening the dialog.
    AutoCalibrationDialog dialog(services_, this);
    dialog.exec();
}

} // namespace qx418
