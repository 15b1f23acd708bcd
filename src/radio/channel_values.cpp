/*
 * Converts one channel of the memory image to and from a ChannelValues record, through the
 * frequency and tone codecs and the option rows of the field table. Reading and writing handle the
 * same pieces in the same order, so values written and read back compare equal. Option pairs each
 * option row of the table with its member, so an option row without a case there makes both loops
 * throw std::out_of_range.
 */
#include "radio/channel_values.h"

#include "radio/codecs.h"

#include <stdexcept>

namespace qx418 {

namespace {

// An absent frequency, from an empty or receive-only channel, is stored as FF FF FF FF, which
// decodes back to nothing.
FrequencyBytes FrequencyField(const std::optional<std::uint32_t>& value) {
    return value ? EncodeFrequency(*value) : kNoFrequency;
}

} // namespace

int& ChannelValues::Option(ChannelField field) {
    switch (field) {
    case ChannelField::BusyLock:
        return busyLock;
    case ChannelField::OptionA:
        return optionA;
    case ChannelField::Bandwidth:
        return bandwidth;
    case ChannelField::TxPower:
        return txPower;
    case ChannelField::OptionB:
        return optionB;
    case ChannelField::ScanAdd:
        return scanAdd;
    // Frequencies and tones have no case here; they live in rx, tx, rxTone and txTone.
    default:
        throw std::out_of_range("channel option");
    }
}

int ChannelValues::Option(ChannelField field) const {
    // Reuses the non-const lookup; the value is returned by copy, so nothing is written through
    // the cast.
    return const_cast<ChannelValues&>(*this).Option(field);
}

ChannelValues ReadChannelValues(const MemoryImage& image, int channel) {
    ChannelValues values;
    values.rx = DecodeFrequency(image.GetFrequencyBytes(channel, Side::Rx));
    values.tx = DecodeFrequency(image.GetFrequencyBytes(channel, Side::Tx));
    values.rxTone = ToneToIndex(image, channel, Side::Rx);
    values.txTone = ToneToIndex(image, channel, Side::Tx);
    for (const ChannelFieldSpec& spec : kChannelFieldTable) {
        if (spec.kind == FieldKind::Option)
            values.Option(spec.field) = image.ChannelOption(channel, spec.field);
    }
    return values;
}

void WriteChannelValues(MemoryImage& image, int channel, const ChannelValues& values) {
    image.SetFrequencyBytes(channel, Side::Rx, FrequencyField(values.rx));
    image.SetFrequencyBytes(channel, Side::Tx, FrequencyField(values.tx));
    IndexToTone(image, channel, Side::Rx, values.rxTone);
    IndexToTone(image, channel, Side::Tx, values.txTone);
    WriteChannelOptions(image, channel, values);
}

void WriteChannelOptions(MemoryImage& image, int channel, const ChannelValues& values) {
    for (const ChannelFieldSpec& spec : kChannelFieldTable) {
        if (spec.kind == FieldKind::Option)
            image.SetChannelOption(channel, spec.field, values.Option(spec.field));
    }
}

} // namespace qx418
