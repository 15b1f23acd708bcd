#pragma once

#include <string_view>

namespace qx418 {

// The rules of a calibration value field: the bounds it accepts and the amount
// one spin click moves it. Stepping past an end wraps to the other end, so a
// technician can reach the far end of a long range with one click; a typed
// value out of range is pulled back to the nearest end when it is committed.
class NumericRange {
public:
    NumericRange() = default;
    NumericRange(int min, int max, int step) : min_(min), max_(max), step_(step) {}

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Step() const { return step_; }

    // The value that the field's text turns into after one step in the
    // direction of `delta` (only its sign matters): up or down by the step
    // with wrap-around, or, for 0, the text's value clamped into range. The
    // result is always within the range, even when the text was not.
    int Step(std::string_view text, int delta) const;

    // The integer of the text's leading decimal digits; 0 when it starts with
    // no digit. Very long digit runs saturate instead of overflowing.
    static int LeadingValue(std::string_view text);

    // Whether a typed character may reach the field: digits and backspace
    // only, so no sign, point or letter ever gets in.
    static bool IsTypable(char32_t ch);

private:
    int min_ = 0;
    int max_ = 0;
    int step_ = 1;
};

} // namespace qx418
