#pragma once

#include "factory/adjust_record.h"

#include <functional>

namespace qx418 {

class MemoryImage;

// What the automatic calibration does with the radio while a technician moves
// the value of one calibration item: every settled position goes to the radio
// at once in an adjust frame, and is kept in the image for the later
// calibration write. The dialog feeds in the list selection and the scroll
// bar's actions and shows Position(); the frames leave through `send`.
class AutoCalibration {
public:
    using FrameSink = std::function<void(const AdjustRecord&)>;

    AutoCalibration(MemoryImage& image, int bandClass, FrameSink send);

    // The dialog has filled its list with `rowCount` rows and selected the
    // first (if any): load item 0 and send the first frame.
    void Start(int rowCount);

    // The user picked list row `row`.
    void SelectRow(int row);

    // Scroll bar actions. The arrows wrap at the ends; tracking only moves the
    // position (nothing is sent while the thumb is dragged); the end of every
    // scroll stores and sends the settled position.
    void LineLeft();
    void LineRight();
    void Track(int position);
    void EndScroll();

    // OK and Cancel: the last frame, telling the radio to keep (mode 2) or
    // drop (mode 0) the adjustment.
    void Accept();
    void Abandon();

    int RangeMin() const { return 0; }
    int RangeMax() const { return rangeMax_; }
    int Position() const { return position_; }
    // The selected list row, -1 for none (an empty list).
    int SelectedRow() const { return row_; }
    int BandClassValue() const { return bandClass_; }
    const AdjustRecord& Record() const { return record_; }

private:
    void SetRangeMax(int max);
    void Send() { send_(record_); }

    MemoryImage& image_;
    int bandClass_;
    FrameSink send_;
    AdjustRecord record_;
    int row_ = -1;
    int rangeMax_ = 255;
    int position_ = 0;
};

} // namespace qx418
