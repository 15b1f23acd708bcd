#include "factory/numeric_range.h"

#include <algorithm>
#include <climits>

namespace qx418 {

int NumericRange::LeadingValue(std::string_view text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

int NumericRange::Step(std::string_view text, int delta) const {
    // 64-bit arithmetic: a saturated text plus a step must not overflow.
    long long v = LeadingValue(text);
    if (delta > 0) {
        v += step_;
        if (v > max_)
            v = min_;
    } else if (delta < 0) {
        v -= step_;
        if (v < min_)
            v = max_;
    }
    // A typed value beyond an end steps towards the range but never stays
    // outside it: the field must show what the image byte will hold.
    v = std::max<long long>(min_, std::min<long long>(v, max_));
    return static_cast<int>(v);
}

bool NumericRange::IsTypable(char32_t ch) {
    return ch == U'\b' || (ch >= U'0' && ch <= U'9');
}

} // namespace qx418
