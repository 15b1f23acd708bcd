#include "editor/channel_columns.h"

#include "radio/memory_image.h"
#include "text/language_table.h"

namespace qx418 {

const std::vector<std::string_view>& OptionKeys(int column) {
    static const std::vector<std::string_view> none;
    static const std::vector<std::string_view> busyLock{"IDS_OFF", "IDS_CARRIER", "IDS_QT/DQT"};
    // Options A and B are stored inverted: bit 0 means yes.
    static const std::vector<std::string_view> invertedYesNo{"IDS_YES", "IDS_NO"};
    static const std::vector<std::string_view> bandwidth{"IDS_NARROW", "IDS_WIDE"};
    static const std::vector<std::string_view> power{"IDS_LOW", "IDS_HIGH"};
    static const std::vector<std::string_view> noYes{"IDS_NO", "IDS_YES"};
    switch (column) {
    case kColBusyLock:
        return busyLock;
    case kColOptionA:
    case kColOptionB:
        return invertedYesNo;
    case kColBandwidth:
        return bandwidth;
    case kColTxPower:
        return power;
    case kColScanAdd:
        return noYes;
    default:
        return none;
    }
}

int ChannelOption(const MemoryImage& image, int channel, int column) {
    switch (column) {
    case kColBusyLock:
        return image.BusyLock(channel);
    case kColOptionA:
        return image.ChannelOptionA(channel);
    case kColBandwidth:
        return image.Bandwidth(channel);
    case kColTxPower:
        return image.TxPower(channel);
    case kColOptionB:
        return image.ChannelOptionB(channel);
    case kColScanAdd:
        return image.ScanAdd(channel);
    default:
        return 0;
    }
}

std::string OptionText(const LanguageTable& language, const MemoryImage& image, int n, int column) {
    const auto& keys = OptionKeys(column);
    const int value = ChannelOption(image, n, column);
    if (value < 0 || value >= static_cast<int>(keys.size()))
        return "";
    return language.LookupString(std::string(keys[static_cast<std::size_t>(value)]));
}

void SetChannelOption(MemoryImage& image, int channel, int column, int value) {
    switch (column) {
    case kColBusyLock:
        image.SetBusyLock(channel, value);
        break;
    case kColOptionA:
        image.SetChannelOptionA(channel, value);
        break;
    case kColBandwidth:
        image.SetBandwidth(channel, value);
        break;
    case kColTxPower:
        image.SetTxPower(channel, value);
        break;
    case kColOptionB:
        image.SetChannelOptionB(channel, value);
        break;
    case kColScanAdd:
        image.SetScanAdd(channel, value);
        break;
    default:
        break;
    }
}

bool IsCellReadOnly(int column, bool channelEmpty, bool transmitEmpty) {
    if (column == kColRxFrequency)
        return false;
    if (channelEmpty)
        return true;
    return transmitEmpty && column == kColTxTone;
}

std::array<std::string, kChannelTableColumns> HeadingTexts(const LanguageTable& language) {
    std::array<std::string, kChannelTableColumns> texts;
    std::string previous;
    for (int c = 0; c < kChannelTableColumns; ++c) {
        if (auto text = language.ChText(c))
            previous = *text;
        texts[c] = previous;
    }
    return texts;
}

} // namespace qx418
