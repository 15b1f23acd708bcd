#pragma once

#include "factory/auto_calibration.h"
#include "factory/calibration_services.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QScrollBar;

namespace qx418 {

// Adjusts one calibration value at a time while the radio listens: pick a
// value in the list, move the scroll bar, and every settled position is sent
// at once in an adjust frame. Opened after a successful calibration read that
// left the port open; the port is closed when the dialog ends.
class AutoCalibrationDialog : public QDialog {
    Q_OBJECT
public:
    AutoCalibrationDialog(const CalibrationServices& services, QWidget* parent = nullptr);
    ~AutoCalibrationDialog() override;

    const AutoCalibration& Calibration() const { return calibration_; }

    // OK tells the radio to keep the adjustment, Cancel (or closing the
    // window) to drop it; both close the port.
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnScrollAction(int action);
    void OnRowSelected(int row);
    void ShowPosition();
    // Sends where the scroll bar settled and records what it stored.
    void EndScroll();
    void Finish();

    const CalibrationServices& services_;
    CalibrationExchange exchange_;
    AutoCalibration calibration_;
    QListWidget* list_;
    QScrollBar* scroll_;
    QLineEdit* value_;
    bool finished_ = false;
};

} // namespace qx418
