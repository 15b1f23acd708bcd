#pragma once

#include <algorithm>
#include <cstdint>

namespace qx418 {

// The numbers behind one scroll bar, kept the way desktop scroll bars keep
// them: the position never passes max - page + 1, so the last page of the
// range can be shown but never scrolled past.
class ScrollBarModel {
public:
    void SetPage(std::int32_t page) {
        page_ = std::max(page, 0);
        Clamp();
    }
    void SetRange(std::int32_t min, std::int32_t max) {
        min_ = min;
        max_ = std::max(min, max);
        Clamp();
    }
    // Stores the position, held inside the range; returns the previous one.
    std::int32_t SetPos(std::int32_t pos) {
        const std::int32_t old = pos_;
        pos_ = pos;
        Clamp();
        return old;
    }
    void SetTrackPos(std::int32_t pos) { track_ = std::clamp(pos, min_, MaxPos()); }

    std::int32_t Min() const { return min_; }
    std::int32_t Max() const { return max_; }
    std::int32_t Page() const { return page_; }
    std::int32_t Pos() const { return pos_; }
    std::int32_t TrackPos() const { return track_; }
    // The largest position the bar accepts.
    std::int32_t MaxPos() const { return std::max(min_, max_ - std::max(page_ - 1, 0)); }
    // Whether the bar has anything to scroll.
    bool HasRange() const { return max_ > min_ && MaxPos() > min_; }

private:
    void Clamp() {
        pos_ = std::clamp(pos_, min_, MaxPos());
        track_ = std::clamp(track_, min_, MaxPos());
    }

    std::int32_t min_ = 0;
    std::int32_t max_ = 0;
    std::int32_t page_ = 0;
    std::int32_t pos_ = 0;
    std::int32_t track_ = 0;
};

} // namespace qx418
