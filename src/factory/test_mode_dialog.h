#pragma once

#include "factory/calibration_services.h"
#include "link/worker_exchange_runner.h"

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qx418 {

// The factory's door to calibration (Program > Test mode): the password
// field unlocks the manual adjust mode switch and the two calibration
// dialogs. The entry is kept in `rememberedEntry`, which the application holds
// for the whole run, so reopening the dialog needs no retyping. Nothing is
// sent to the radio from here.
class TestModeDialog : public QDialog {
    Q_OBJECT
public:
    TestModeDialog(CWavetDoc& doc, std::string& rememberedEntry, const LanguageTable& language,
                   MessageBoxService& messages, LinkPort& port, std::filesystem::path settingsPath,
                   std::function<void(int port)> showPort, QWidget* parent = nullptr);

    // Runs after every calibration block read from either calibration
    // dialog.
    void SetAfterCalibrationRead(std::function<void()> afterRead) {
        services_.afterRead = std::move(afterRead);
    }
    // Records each change of the image made in test mode as an undo step.
    void SetStepRecorder(std::function<void(const char* stepKey)> recordStep) {
        services_.recordStep = std::move(recordStep);
    }

private:
    void OnPasswordChanged();
    void OnManualAdjustClicked(bool checked);
    void OnManualCalibration();
    void OnAutoCalibration();

    // The calibration dialogs opened from here run their exchanges on it, so
    // a long port search leaves the windows live.
    WorkerExchangeRunner runner_;
    CalibrationServices services_;
    std::string& rememberedEntry_;
    QLineEdit* password_;
    QCheckBox* manualAdjust_;
    QPushButton* test1_;
    QPushButton* test2_;
};

} // namespace qx418
