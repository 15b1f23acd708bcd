/*
 * Converts between the stored channel bytes and the numbers and text the program shows and
 * accepts, all in 10 Hz units. Typed frequency text is parsed, clamped to kMaxFrequency, snapped
 * to the raster and packed into 4 BCD bytes; DecodeFrequency and FrequencyToText read those bytes
 * back. Tones map between a code and type byte pair and one running index. No function here keeps
 * state between calls.
 */
#include "radio/codecs.h"

#include <cstdio>

namespace qx418 {

namespace {

// Far above every band limit and every 8-digit value, far below overflow.
constexpr std::uint64_t kParseCeiling = 999999999999ULL;

constexpr int kFirstCtcss = 1;
constexpr int kFirstDcsNormal = 53;
constexpr int kFirstDcsInverted = 157;
constexpr int kLastTone = 260;

} // namespace

bool IsFrequencyEmpty(const FrequencyBytes& stored) {
    // Byte 3 holds the two leading digits, so it alone decides: a value above 0x99 cannot be BCD
    // and marks the field empty.
    return stored[3] > 0x99;
}

std::string FrequencyToText(const FrequencyBytes& stored) {
    if (IsFrequencyEmpty(stored)) {
        return {};
    }
    char text[16];
    // Each BCD byte prints as its hex digits, which are its decimal digits: 00 50 52 43 prints
    // "43", "5", ".", "2", "50", "00", that is "435.25000"; a zero leading byte prints a single
    // "0", so 5 MHz shows "05.00000".
    std::snprintf(text, sizeof text, "%x%x.%x%02x%02x", stored[3], stored[2] >> 4, stored[2] & 0x0F,
                  stored[1], stored[0]);
    return text;
}

std::string FrequencyToText(const MemoryImage& image, int channel, Side side) {
    return FrequencyToText(image.GetFrequencyBytes(channel, side));
}

std::uint64_t ParseFrequencyText(std::string_view text) {
    // Move the point five places to the right, padding with zeros: the
    // leading digits are then the value in 10 Hz units, and anything typed
    // beyond the fifth decimal stands behind the moved point and is dropped.
    std::string padded(text);
    padded += padded.find('.') == std::string::npos ? ".00000" : "00000";
    const std::size_t point = padded.find('.');
    // Example: "435.123456" pads to "435.12345600000" and s becomes "43512345"; empty text gives
    // "00000", that is 0.
    const std::string s = padded.substr(0, point) + padded.substr(point + 1, 5);

    std::uint64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') {
            // Digits read before the first non-digit are kept.
            break;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Saturating keeps the loop from overflowing on any number of digits, and keeps such text
        // above every band limit.
        if (value > kParseCeiling) {
            return kParseCeiling;
        }
    }
    return value;
}

std::uint32_t SnapFrequency(std::uint32_t value) {
    const std::int64_t v = value;
    // The 6.25 kHz point at or below v + 750 Hz. When it agrees with v to the
    // whole kilohertz, the user typed a 6.25 kHz channel with its
    // sub-kilohertz digits cut off (435.0062 -> 435.00625).
    const std::int64_t a = ((v + 75) / 625) * 625;
    if (a / 100 == v / 100) {
        return static_cast<std::uint32_t>(a);
    }
    // The nearest 5 kHz point; exactly 2.5 kHz rounds down.
    const std::int64_t q = v / 500;
    // Example: 435.003 MHz (43500300) has a = 43500000, which differs at the kilohertz, and b =
    // 43500500; b lies 200 away against 300 for a, so 435.00500 is returned. On a tie the 5 kHz
    // point wins.
    const std::int64_t b = (v % 500 <= 250 ? q : q + 1) * 500;
    const std::int64_t toB = b > v ? b - v : v - b;
    const std::int64_t toA = v > a ? v - a : a - v;
    return static_cast<std::uint32_t>(toB <= toA ? b : a);
}

FrequencyBytes EncodeFrequency(std::uint32_t value) {
    if (value > kMaxFrequency) {
        value = kMaxFrequency;
    }
    FrequencyBytes bytes;
    // Each byte takes the next two decimal digits from the low end: 43525000 gives 0x00, 0x50,
    // 0x52, 0x43.
    for (auto& b : bytes) {
        const unsigned low = value % 10;
        value /= 10;
        const unsigned high = value % 10;
        value /= 10;
        b = static_cast<std::uint8_t>(high << 4 | low);
    }
    return bytes;
}

std::optional<std::uint32_t> DecodeFrequency(const FrequencyBytes& stored) {
    if (IsFrequencyEmpty(stored)) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    // From the most significant pair down, each byte adds two digits.
    for (int i = 3; i >= 0; --i) {
        value = value * 100 + (stored[static_cast<std::size_t>(i)] >> 4) * 10u +
                (stored[static_cast<std::size_t>(i)] & 0x0Fu);
    }
    return value;
}

FrequencyBytes TextToFrequencyBytes(std::string_view text) {
    if (text.empty()) {
        return kNoFrequency;
    }
    const std::uint64_t parsed = ParseFrequencyText(text);
    // The clamp keeps the cast from truncating; snapping can still step past it (99999999 snaps to
    // 100000000), which EncodeFrequency then stores as kMaxFrequency.
    const auto value = static_cast<std::uint32_t>(parsed > kMaxFrequency ? kMaxFrequency : parsed);
    return EncodeFrequency(SnapFrequency(value));
}

void TextToFrequency(std::string_view text, MemoryImage& image, int channel, Side side) {
    image.SetFrequencyBytes(channel, side, TextToFrequencyBytes(text));
}

bool IsChannelEmpty(const MemoryImage& image, int channel) {
    return IsFrequencyEmpty(image.GetFrequencyBytes(channel, Side::Rx));
}

bool IsChannelIncomplete(const MemoryImage& image, int channel) {
    return IsChannelEmpty(image, channel) ||
           IsFrequencyEmpty(image.GetFrequencyBytes(channel, Side::Tx));
}

bool IsSimplex(const MemoryImage& image, int channel) {
    return image.GetFrequencyBytes(channel, Side::Rx) == image.GetFrequencyBytes(channel, Side::Tx);
}

int CheckFrequencyRange(const BandLimits& limits, std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    // The typed value is compared as parsed, before any snapping to the raster.
    const auto value = static_cast<std::int64_t>(ParseFrequencyText(text));
    if (value > limits.upper) {
        return 1;
    }
    if (value < limits.lower) {
        return -1;
    }
    return 0;
}

std::string FormatBandLimit(const BandLimits& limits, int side) {
    const std::int32_t limit = side <= 0 ? limits.lower : limits.upper;
    char text[32];
    // 100000 units are 1 MHz: 43500000 prints as 435.00000, 500000 as 005.00000.
    std::snprintf(text, sizeof text, "%03d.%05d", static_cast<int>(limit / 100000),
                  static_cast<int>(limit % 100000));
    return text;
}

int ToneToIndex(std::uint8_t code, std::uint8_t type) {
    switch (type) {
    case kToneTypeCtcss:
        return code + kFirstCtcss;
    case kToneTypeDcsNormal:
        return code + kFirstDcsNormal;
    case kToneTypeDcsInverted:
        return code + kFirstDcsInverted;
    // An unknown type byte, FF included, reads as no tone whatever the code byte holds.
    default:
        return 0;
    }
}

int ToneToIndex(const MemoryImage& image, int channel, Side side) {
    return ToneToIndex(image.ToneCode(channel, side), image.ToneType(channel, side));
}

ToneBytes IndexToToneBytes(int index) {
    // The inverse of ToneToIndex: index 60 gives code 7 with type 0xF9, index 1 code 0 with 0xF8.
    if (index >= kFirstDcsInverted && index <= kLastTone) {
        return {static_cast<std::uint8_t>(index - kFirstDcsInverted), kToneTypeDcsInverted};
    }
    if (index >= kFirstDcsNormal && index < kFirstDcsInverted) {
        return {static_cast<std::uint8_t>(index - kFirstDcsNormal), kToneTypeDcsNormal};
    }
    if (index >= kFirstCtcss && index < kFirstDcsNormal) {
        return {static_cast<std::uint8_t>(index - kFirstCtcss), kToneTypeCtcss};
    }
    return {0xFF, 0xFF};
}

void IndexToTone(MemoryImage& image, int channel, Side side, int index) {
    const ToneBytes t = IndexToToneBytes(index);
    image.SetToneBytes(channel, side, t.code, t.type);
}

std::vector<std::uint8_t> HexToBytes(std::string_view text) {
    // Signed-character arithmetic as the settings files were written for:
    // anything up to '9' counts from '0', anything else from 'A' - 10.
    auto nibble = [&](std::size_t i) {
        const int c = i < text.size() ? static_cast<signed char>(text[i]) : 0;
        // 'A' (65) gives 10; 'a' (97) gives 42, whose low nibble is also 10; a NUL gives -48, low
        // nibble 0, so "abc" yields AB C0.
        return (c <= '9' ? c - '0' : c - 55) & 0x0F;
    };
    std::vector<std::uint8_t> bytes((text.size() + 1) / 2);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        bytes[k] = static_cast<std::uint8_t>(nibble(2 * k) << 4 | nibble(2 * k + 1));
    }
    return bytes;
}

} // namespace qx418
