#include "factory/auto_calibration.h"

#include "factory/calibration_item.h"
#include "radio/memory_image.h"

#include <algorithm>

namespace qx418 {

namespace {

// Rows 0..11 are the values kept in the image; the rows after them (battery,
// VOX and whatever else a language file lists) are adjusted on the radio only.
constexpr int kStoredRows = kBatteryItem;
constexpr int kPointsPerValue = 3;

} // namespace

AutoCalibration::AutoCalibration(MemoryImage& image, int bandClass, FrameSink send)
    : image_(image), bandClass_(bandClass), send_(std::move(send)) {}

void AutoCalibration::SetRangeMax(int max) {
    rangeMax_ = max;
    position_ = std::clamp(position_, RangeMin(), rangeMax_);
}

void AutoCalibration::Start(int rowCount) {
    row_ = rowCount > 0 ? 0 : -1;
    SetRangeMax(255);
    position_ = std::clamp<int>(image_.CalibrationItem(0), RangeMin(), rangeMax_);
    record_.SetMode(AdjustRecord::kAdjusting);
    record_.SetBandClass(bandClass_);
    record_.SetPoint(0);
    // The radio is told about item 0 even when the list is empty.
    record_.SetItem(0);
    record_.SetValue(position_);
    Send();
}

void AutoCalibration::SelectRow(int row) {
    row_ = row;
    record_.SetMode(AdjustRecord::kAdjusting);
    record_.SetBandClass(bandClass_);
    SetRangeMax(row < kFirstSquelchItem ? 255 : 127);
    if (row >= 0 && row < kStoredRows) {
        // The squelch rows read through the image's 127 clamp.
        record_.SetPoint(row % kPointsPerValue);
        position_ = std::clamp<int>(image_.CalibrationItem(row), RangeMin(), rangeMax_);
    }
    record_.SetItem(row);
    record_.SetValue(position_);
    Send();
}

void AutoCalibration::LineLeft() {
    position_ = position_ - 1 < RangeMin() ? rangeMax_ : position_ - 1;
}

void AutoCalibration::LineRight() {
    position_ = position_ + 1 > rangeMax_ ? RangeMin() : position_ + 1;
}

void AutoCalibration::Track(int position) {
    position_ = std::clamp(position, RangeMin(), rangeMax_);
}

void AutoCalibration::EndScroll() {
    record_.SetItem(row_);
    record_.SetValue(position_);
    if (row_ >= 0 && row_ < kStoredRows)
        image_.SetCalibrationItem(row_, static_cast<std::uint8_t>(position_));
    Send();
}

void AutoCalibration::Accept() {
    record_.SetMode(AdjustRecord::kAccept);
    Send();
}

void AutoCalibration::Abandon() {
    record_.SetMode(AdjustRecord::kAbandon);
    Send();
}

} // namespace qx418
