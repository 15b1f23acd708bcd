#include "radio/channel_commit.h"

#include "radio/codecs.h"
#include "text/text_format.h"

#include <algorithm>
#include <cstdio>

namespace qx418 {

namespace {

FrequencyCorrection CorrectionOf(std::uint64_t given, int outside, const MemoryImage& image,
                                 int channel, Side side) {
    const auto stored = DecodeFrequency(image.GetFrequencyBytes(channel, side));
    FrequencyCorrection correction;
    if (!stored || *stored == given)
        return correction;
    correction.kind =
        outside != 0 ? FrequencyCorrection::Kind::Clamped : FrequencyCorrection::Kind::Snapped;
    correction.given = given;
    correction.stored = *stored;
    return correction;
}

} // namespace

FrequencyCommit CommitFrequency(MemoryImage& image, const BandLimits& limits, int channel,
                                Side side, std::string text) {
    const bool simplexBefore = IsSimplex(image, channel);
    // Text pasted into the editor may carry a decimal comma; it is the point.
    std::replace(text.begin(), text.end(), ',', '.');
    FrequencyCommit result;
    const std::uint64_t given = text.empty() ? 0 : ParseFrequencyText(text);

    // Out-of-band input goes to the nearer band edge; this also keeps the
    // stored value within the radio's eight digits.
    const int outside = CheckFrequencyRange(limits, text);
    if (outside != 0)
        text = FormatBandLimit(limits, outside);
    result.changed = !EqualIgnoringCase(text, FrequencyToText(image, channel, side));
    TextToFrequency(text, image, channel, side);

    if (text.empty()) {
        IndexToTone(image, channel, Side::Tx, 0);
        if (side == Side::Rx)
            ClearChannel(image, channel);
        return result;
    }
    result.correction = CorrectionOf(given, outside, image, channel, side);
    if (side == Side::Rx && simplexBefore &&
        IsFrequencyEmpty(image.GetFrequencyBytes(channel, Side::Tx))) {
        // A new channel transmits where it receives until told otherwise.
        TextToFrequency(FrequencyToText(image, channel, Side::Rx), image, channel, Side::Tx);
    }
    return result;
}

void CommitScanRules(MemoryImage& image) {
    image.ClearChannel16ScanWithoutScanGroup();
    const int priority = image.PriorityChannel();
    if (priority != 0 && !image.IsScanned(priority))
        image.SetPriorityChannel(0);
}

std::vector<FrequencyCorrection> CommitChannel(MemoryImage& image, const BandLimits& limits,
                                               int channel, const ChannelValues& values) {
    std::vector<FrequencyCorrection> corrections;
    if (!values.rx) {
        ClearChannel(image, channel);
        return corrections;
    }
    const auto commit = [&](Side side, const std::optional<std::uint32_t>& value) {
        const FrequencyCommit done = CommitFrequency(image, limits, channel, side,
                                                     value ? FormatFrequencyValue(*value) : "");
        if (done.correction.kind != FrequencyCorrection::Kind::None)
            corrections.push_back(done.correction);
    };
    commit(Side::Rx, values.rx);
    commit(Side::Tx, values.tx);
    IndexToTone(image, channel, Side::Rx, values.rxTone);
    IndexToTone(image, channel, Side::Tx, values.tx ? values.txTone : 0);
    ChannelValues stored = ReadChannelValues(image, channel);
    stored.busyLock = values.busyLock;
    stored.optionA = values.optionA;
    stored.bandwidth = values.bandwidth;
    stored.txPower = values.txPower;
    stored.optionB = values.optionB;
    stored.scanAdd = values.scanAdd;
    WriteChannelValues(image, channel, stored);
    return corrections;
}

void ClearChannel(MemoryImage& image, int channel) {
    // A channel without a receive frequency is empty: it starts over with
    // the options of a fresh image.
    TextToFrequency("", image, channel, Side::Rx);
    TextToFrequency("", image, channel, Side::Tx);
    IndexToTone(image, channel, Side::Rx, 0);
    IndexToTone(image, channel, Side::Tx, 0);
    image.SetBusyLock(channel, 0);
    image.SetChannelOptionA(channel, 1);
    image.SetBandwidth(channel, 1);
    image.SetTxPower(channel, 1);
    image.SetChannelOptionB(channel, 1);
    image.SetScanAdd(channel, 1);
}

std::string FilterFrequencyText(std::string_view text) {
    std::string kept;
    bool point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            kept += c;
        } else if ((c == '.' || c == ',') && !point) {
            // A decimal comma, as many desktops write it, is the point.
            kept += '.';
            point = true;
        }
    }
    return kept;
}

std::string FormatFrequencyValue(std::uint64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%02llu.%05llu",
                  static_cast<unsigned long long>(value / 100000),
                  static_cast<unsigned long long>(value % 100000));
    return text;
}

} // namespace qx418
