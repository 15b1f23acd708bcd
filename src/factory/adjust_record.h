#pragma once

#include <array>
#include <cstdint>

namespace qx418 {

// The 8 bytes that tell the radio which calibration value is being adjusted
// and to what; the automatic calibration sends them whole in every adjust
// frame. Before the first fill every byte is 0xFF, and bytes 5..7 stay 0xFF.
class AdjustRecord {
public:
    using Bytes = std::array<std::uint8_t, 8>;

    enum Mode : std::uint8_t { kAbandon = 0, kAdjusting = 1, kAccept = 2 };

    void SetMode(Mode mode) { bytes_[0] = mode; }
    void SetBandClass(int bandClass) { bytes_[1] = static_cast<std::uint8_t>(bandClass); }
    void SetPoint(int point) { bytes_[2] = static_cast<std::uint8_t>(point); }
    // Only the low byte of the list row goes out: no selection (-1) is 0xFF.
    void SetItem(int row) { bytes_[3] = static_cast<std::uint8_t>(row & 0xFF); }
    void SetValue(int value) { bytes_[4] = static_cast<std::uint8_t>(value); }

    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
};

} // namespace qx418
