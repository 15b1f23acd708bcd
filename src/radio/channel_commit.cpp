/*
 * Turns entered frequencies and whole channels into the channel bytes of a MemoryImage.
 * CommitFrequency reads text and hands the result to CommitFrequencyValue, which clamps the value
 * to the band, snaps it to the raster, writes the bytes and reads them back to report any
 * correction. CommitChannel commits the receive side before the transmit side and then writes
 * tones and options, while ClearChannel resets a channel whose receive frequency is gone.
 */
#include "radio/channel_commit.h"

#include "radio/codecs.h"
#include "radio/frequency_text.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace qx418 {

namespace {

// Compares the value entered with what the image holds after the write, so the report reflects the
// snapped bytes. A value kept as given, or bytes that do not decode, give Kind::None. Otherwise
// the result is Clamped when the band limits moved the value, and Snapped when only the raster
// did.
FrequencyCorrection CorrectionOf(std::uint64_t given, bool outside, const MemoryImage& image,
                                 int channel, Side side) {
    const auto stored = DecodeFrequency(image.GetFrequencyBytes(channel, side));
    FrequencyCorrection correction;
    if (!stored || *stored == given)
        return correction;
    correction.kind =
        outside ? FrequencyCorrection::Kind::Clamped : FrequencyCorrection::Kind::Snapped;
    correction.given = given;
    correction.stored = *stored;
    return correction;
}

} // namespace

FrequencyCommit CommitFrequencyValue(MemoryImage& image, const BandLimits& limits, int channel,
                                     Side side, std::optional<std::uint64_t> value) {
    // Read before any write, so the copy to the transmit side below depends on the channel as it
    // stood when the call began.
    const bool simplexBefore = IsSimplex(image, channel);
    const auto storedBefore = DecodeFrequency(image.GetFrequencyBytes(channel, side));
    FrequencyCommit result;
    if (!value) {
        result.changed = storedBefore.has_value();
        // Clearing either side also drops the transmit tone; clearing the receive side empties the
        // whole channel.
        image.SetFrequencyBytes(channel, side, kNoFrequency);
        IndexToTone(image, channel, Side::Tx, 0);
        if (side == Side::Rx)
            ClearChannel(image, channel);
        return result;
    }
    // Out-of-band input goes to the nearer band edge; this also keeps the
    // stored value within the radio's eight digits.
    const auto given = static_cast<std::int64_t>(*value);
    // With the default limits, 52000000 becomes 50000000 and is reported as Clamped; 9000000
    // becomes 10000000.
    const std::int64_t inBand = given > limits.upper   ? limits.upper
                                : given < limits.lower ? limits.lower
                                                       : given;
    // Bounds the value to the radio's range before the narrowing cast, even for limits that lie
    // outside it.
    const auto stored = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(inBand, 0, static_cast<std::int64_t>(kMaxFrequency)));
    // A value kept as it stood is no change, even where storing it again
    // puts it back on the raster.
    result.changed = storedBefore != stored;
    image.SetFrequencyBytes(channel, side, EncodeFrequency(SnapFrequency(stored)));

    // Passes the value as entered, not the clamped one, so the report shows it next to what was
    // stored.
    result.correction = CorrectionOf(*value, inBand != given, image, channel, side);
    if (side == Side::Rx && simplexBefore &&
        IsFrequencyEmpty(image.GetFrequencyBytes(channel, Side::Tx))) {
        // A new channel transmits where it receives until told otherwise.
        image.SetFrequencyBytes(channel, Side::Tx, image.GetFrequencyBytes(channel, Side::Rx));
    }
    return result;
}

FrequencyCommit CommitFrequency(MemoryImage& image, const BandLimits& limits, int channel,
                                Side side, std::string_view text) {
    std::optional<std::uint64_t> value;
    if (!text.empty())
        value = ParseFrequencyText(FilterFrequencyText(text));
    return CommitFrequencyValue(image, limits, channel, side, value);
}

std::vector<FrequencyCorrection> CommitChannel(MemoryImage& image, const BandLimits& limits,
                                               int channel, const ChannelValues& values) {
    std::vector<FrequencyCorrection> corrections;
    if (!values.rx) {
        ClearChannel(image, channel);
        return corrections;
    }
    // Receive goes first. On a channel that was simplex, it may copy itself into an empty transmit
    // side, which the transmit pass then overwrites, or clears when values.tx is empty.
    for (const auto& [side, value] :
         {std::pair{Side::Rx, values.rx}, std::pair{Side::Tx, values.tx}}) {
        const FrequencyCommit done = CommitFrequencyValue(image, limits, channel, side, value);
        if (done.correction.kind != FrequencyCorrection::Kind::None)
            corrections.push_back(done.correction);
    }
    IndexToTone(image, channel, Side::Rx, values.rxTone);
    // A channel that does not transmit keeps no transmit tone, whatever txTone holds.
    IndexToTone(image, channel, Side::Tx, values.tx ? values.txTone : 0);
    WriteChannelOptions(image, channel, values);
    return corrections;
}

void ClearChannel(MemoryImage& image, int channel) {
    // A channel without a receive frequency is empty: it starts over with
    // the options of a fresh image.
    image.SetFrequencyBytes(channel, Side::Rx, kNoFrequency);
    image.SetFrequencyBytes(channel, Side::Tx, kNoFrequency);
    IndexToTone(image, channel, Side::Rx, 0);
    IndexToTone(image, channel, Side::Tx, 0);
    image.ApplyChannelDefaults(channel);
}

std::string FormatFrequencyValue(std::uint64_t value) {
    char text[32];
    // Whole MHz with at least two digits, then five decimals of 10 Hz units: 44800000 gives
    // "448.00000" and 100000 gives "01.00000".
    std::snprintf(text, sizeof text, "%02llu.%05llu",
                  static_cast<unsigned long long>(value / 100000),
                  static_cast<unsigned long long>(value % 100000));
    return text;
}

} // namespace qx418
