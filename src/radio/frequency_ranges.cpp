#include "radio/frequency_ranges.h"

#include "platform/profile.h"
#include "platform/text_encoding.h"
#include "radio/codecs.h"

#include <algorithm>

namespace qx418 {

namespace {

constexpr const char* kSection = "FreqRange";
// Buffer sizes the ranges are read with: the code for recognition and
// selection, the code for the limits, the name.
constexpr std::size_t kCodeBuffer = 32;
constexpr std::size_t kLimitsBuffer = 60;
// A name is read whole, decoded, and cut to the characters a 30-character
// buffer holds besides its terminator, so a Chinese name is not cut in the
// middle of a character.
constexpr std::size_t kNameChars = 29;
constexpr std::size_t kWholeValue = 4096;
constexpr std::size_t kCodeDigits = 8;

std::string Key(const char* family, int n) {
    return family + std::to_string(n);
}

// The decimal number formed by three characters of the code, read up to the
// first non-digit, in 10 Hz units.
std::int32_t EdgeFrom(char a, char b, char c) {
    std::int32_t mhz = 0;
    for (char d : {a, b, c}) {
        if (d < '0' || d > '9') {
            break;
        }
        mhz = mhz * 10 + (d - '0');
    }
    return mhz * 100000;
}

} // namespace

std::optional<std::string> ReadBandCodeText(int n, std::size_t bufferSize,
                                            const std::filesystem::path& settings) {
    if (n < 0 || n >= kMaxRanges) {
        return std::nullopt;
    }
    std::string text = ReadProfileString(kSection, Key("data", n), "", bufferSize, settings);
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

BandCode DecodeBandCode(std::string_view text) {
    std::string digits(text.substr(0, kCodeDigits));
    digits.resize(kCodeDigits, '\0');
    const std::vector<std::uint8_t> bytes = HexToBytes(digits);
    BandCode code;
    std::copy_n(bytes.begin(), code.size(), code.begin());
    return code;
}

BandLimits LimitsFromBandCodeText(std::string_view text) {
    std::string c(text.substr(0, kCodeDigits));
    c.resize(kCodeDigits, '\0');
    return {EdgeFrom(c[2], c[3], c[0]), EdgeFrom(c[6], c[7], c[4])};
}

std::optional<int> MatchingBandIndex(const MemoryImage& image,
                                     const std::filesystem::path& settings) {
    const BandCode current = image.GetBandCode();
    std::optional<int> result;
    for (int n = 0; n < kMaxRanges; ++n) {
        const auto text = ReadBandCodeText(n, kCodeBuffer, settings);
        if (!text) {
            break;
        }
        if (DecodeBandCode(*text) == current) {
            result = n;
        }
    }
    return result;
}

int FindBandIndex(const MemoryImage& image, const std::filesystem::path& settings) {
    return MatchingBandIndex(image, settings).value_or(0);
}

BandLimits ComputeBandLimits(const MemoryImage& image, const std::filesystem::path& settings) {
    const auto text = ReadBandCodeText(FindBandIndex(image, settings), kLimitsBuffer, settings);
    return text ? LimitsFromBandCodeText(*text) : BandLimits{};
}

BandLimits SelectBand(MemoryImage& image, int n, const std::filesystem::path& settings) {
    if (const auto text = ReadBandCodeText(n, kCodeBuffer, settings)) {
        image.SetBandCode(DecodeBandCode(*text));
    }
    const BandLimits limits = ComputeBandLimits(image, settings);
    image.ApplyDefaults();
    return limits;
}

std::vector<std::string> ReadRangeNames(const std::filesystem::path& settings) {
    std::vector<std::string> names;
    for (int n = 0; n < kMaxRanges; ++n) {
        // setting.ini may have been saved by a Chinese editor in GB18030.
        std::string name =
            ToUtf8(ReadProfileString(kSection, Key("freq", n), "", kWholeValue, settings));
        name.resize(Utf8PrefixOfChars(name, kNameChars));
        if (name.empty()) {
            break;
        }
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace qx418
