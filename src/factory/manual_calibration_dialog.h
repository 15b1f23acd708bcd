#pragma once

#include "factory/calibration_services.h"

#include <QDialog>
#include <array>

namespace qx418 {

class NumericEdit;

// The fifteen factory calibration values as numbers to type or step with
// spin arrows. Every committed value goes straight into the document's image;
// Read and Write exchange the calibration block alone with the radio. Cancel
// undoes nothing: the image is the only store.
class ManualCalibrationDialog : public QDialog {
    Q_OBJECT
public:
    ManualCalibrationDialog(const CalibrationServices& services, QWidget* parent = nullptr);
    ~ManualCalibrationDialog() override;

    // The field of calibration item `item` (0..14).
    NumericEdit* Field(int item) const { return fields_.at(item); }

private:
    void LoadFields();
    void Store(int item, int value);
    void CommitFieldBeingTyped();
    void OnRead();
    void OnWrite();

    const CalibrationServices& services_;
    std::array<NumericEdit*, 15> fields_{};
};

} // namespace qx418
