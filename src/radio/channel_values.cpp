#include "radio/channel_values.h"

#include "radio/codecs.h"

namespace qx418 {

namespace {

FrequencyBytes FrequencyField(const std::optional<std::uint32_t>& value) {
    return value ? EncodeFrequency(*value) : FrequencyBytes{0xFF, 0xFF, 0xFF, 0xFF};
}

} // namespace

ChannelValues ReadChannelValues(const MemoryImage& image, int channel) {
    ChannelValues values;
    values.rx = DecodeFrequency(image.GetFrequencyBytes(channel, Side::Rx));
    values.tx = DecodeFrequency(image.GetFrequencyBytes(channel, Side::Tx));
    values.rxTone = ToneToIndex(image, channel, Side::Rx);
    values.txTone = ToneToIndex(image, channel, Side::Tx);
    values.busyLock = image.BusyLock(channel);
    values.optionA = image.ChannelOptionA(channel);
    values.bandwidth = image.Bandwidth(channel);
    values.txPower = image.TxPower(channel);
    values.optionB = image.ChannelOptionB(channel);
    values.scanAdd = image.ScanAdd(channel);
    return values;
}

void WriteChannelValues(MemoryImage& image, int channel, const ChannelValues& values) {
    image.SetFrequencyBytes(channel, Side::Rx, FrequencyField(values.rx));
    image.SetFrequencyBytes(channel, Side::Tx, FrequencyField(values.tx));
    IndexToTone(image, channel, Side::Rx, values.rxTone);
    IndexToTone(image, channel, Side::Tx, values.txTone);
    image.SetBusyLock(channel, values.busyLock);
    image.SetChannelOptionA(channel, values.optionA);
    image.SetBandwidth(channel, values.bandwidth);
    image.SetTxPower(channel, values.txPower);
    image.SetChannelOptionB(channel, values.optionB);
    image.SetScanAdd(channel, values.scanAdd);
}

} // namespace qx418
