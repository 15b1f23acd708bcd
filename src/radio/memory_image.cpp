#include "radio/memory_image.h"

#include "radio/codecs.h"

#include <algorithm>
#include <stdexcept>

namespace qx418 {

namespace {

// Image map. Offsets are known only to this file.
constexpr std::size_t kModelIdent = 0x000;
constexpr std::size_t kModelIdentSize = 5;
constexpr std::size_t kBandCode = 0x008;
constexpr std::size_t kChannelSize = 16;

// Channel record fields, relative to the record.
constexpr std::size_t kRxFrequency = 0;
constexpr std::size_t kTxFrequency = 4;
constexpr std::size_t kRxTone = 8;
constexpr std::size_t kTxTone = 10;
constexpr std::size_t kChannelFlags = 12;
constexpr std::size_t kChannelFlags2 = 13;

// ChannelFlags bits.
constexpr std::uint8_t kBusyLockMask = 0x03;
constexpr int kOptionABit = 2;
constexpr int kBandwidthBit = 3;
constexpr int kTxPowerBit = 4;
constexpr int kScanAddBit = 6;
// ChannelFlags2 bits.
constexpr int kOptionBBit = 5;

// Settings block.
constexpr std::size_t kSettingFlags = 0x3C0;
constexpr std::size_t kVoicePrompt = 0x3C1;
constexpr std::size_t kSquelchLevel = 0x3C2;
constexpr std::size_t kVoxLevel = 0x3C3;
constexpr std::size_t kVoxDelay = 0x3C4;
constexpr std::size_t kTransmitTimeLimit = 0x3C5;
constexpr std::size_t kPriorityChannel = 0x3C6;

// SettingFlags bits.
constexpr std::uint8_t kUnnamedSettingBits = 0x03;
constexpr int kChannel16ScanBit = 2;
constexpr int kScanModeBit = 3;
constexpr int kBatterySaveBit = 4;
constexpr int kBluetoothBit = 5;
constexpr int kWiredCloneBit = 6;
constexpr int kManualAdjustBit = 7;

// VOX delay in tenths of a second.
constexpr int kVoxDelayMin = 3;
constexpr int kVoxDelayMax = 30;

constexpr std::size_t kCalibration = 0x3E0;
constexpr int kFirstSquelchItem = 9;
constexpr int kLastSquelchItem = 11;
constexpr int kSquelchThresholdMax = 127;

// Reads a setting byte that the radio treats as 0 (off) when out of range.
int InRangeOrZero(std::uint8_t stored, int limit) {
    return stored < limit ? stored : 0;
}

} // namespace

void MemoryImage::CopyIn(std::span<const std::uint8_t, kSize> bytes) {
    std::copy(bytes.begin(), bytes.end(), bytes_.begin());
}

void MemoryImage::CopyOut(std::span<std::uint8_t, kSize> bytes) const {
    std::copy(bytes_.begin(), bytes_.end(), bytes.begin());
}

MemoryImage::Block MemoryImage::GetBlock(int k) const {
    if (k < 0 || k >= kBlockCount) {
        throw std::out_of_range("image block index");
    }
    Block block;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(k * kBlockSize), kBlockSize,
                block.begin());
    return block;
}

void MemoryImage::SetBlock(int k, const Block& block) {
    if (k < 0 || k >= kBlockCount) {
        throw std::out_of_range("image block index");
    }
    std::copy(block.begin(), block.end(),
              bytes_.begin() + static_cast<std::ptrdiff_t>(k * kBlockSize));
}

std::string MemoryImage::ModelIdent() const {
    return std::string(bytes_.begin() + kModelIdent,
                       bytes_.begin() + kModelIdent + kModelIdentSize);
}

BandCode MemoryImage::GetBandCode() const {
    BandCode code;
    std::copy_n(bytes_.begin() + kBandCode, code.size(), code.begin());
    return code;
}

void MemoryImage::SetBandCode(const BandCode& code) {
    std::copy(code.begin(), code.end(), bytes_.begin() + kBandCode);
}

std::size_t MemoryImage::ChannelOffset(int n) {
    if (n < 1 || n > kChannelCount) {
        throw std::out_of_range("channel number");
    }
    return kChannelSize * static_cast<std::size_t>(n);
}

std::size_t MemoryImage::FrequencyOffset(int n, Side side) const {
    return ChannelOffset(n) + (side == Side::Rx ? kRxFrequency : kTxFrequency);
}

std::size_t MemoryImage::ToneOffset(int n, Side side) const {
    return ChannelOffset(n) + (side == Side::Rx ? kRxTone : kTxTone);
}

FrequencyBytes MemoryImage::GetFrequencyBytes(int n, Side side) const {
    FrequencyBytes f;
    std::copy_n(bytes_.begin() + FrequencyOffset(n, side), f.size(), f.begin());
    return f;
}

void MemoryImage::SetFrequencyBytes(int n, Side side, const FrequencyBytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + FrequencyOffset(n, side));
}

std::uint8_t MemoryImage::ToneCode(int n, Side side) const {
    return bytes_[ToneOffset(n, side)];
}

std::uint8_t MemoryImage::ToneType(int n, Side side) const {
    return bytes_[ToneOffset(n, side) + 1];
}

void MemoryImage::SetToneBytes(int n, Side side, std::uint8_t code, std::uint8_t type) {
    const std::size_t at = ToneOffset(n, side);
    bytes_[at] = code;
    bytes_[at + 1] = type;
}

// Flags are written read-mask-or-store so the bits the firmware owns survive.
void MemoryImage::SetBits(std::size_t offset, std::uint8_t mask, std::uint8_t value) {
    bytes_[offset] = static_cast<std::uint8_t>((bytes_[offset] & ~mask) | (value & mask));
}

int MemoryImage::ChannelBit(int n, std::size_t field, int bit) const {
    return (bytes_[ChannelOffset(n) + field] >> bit) & 1;
}

void MemoryImage::SetChannelBit(int n, std::size_t field, int bit, int value) {
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    SetBits(ChannelOffset(n) + field, mask, value != 0 ? mask : 0);
}

int MemoryImage::BusyLock(int n) const {
    const int v = bytes_[ChannelOffset(n) + kChannelFlags] & kBusyLockMask;
    return v == 3 ? 0 : v;
}

void MemoryImage::SetBusyLock(int n, int value) {
    SetBits(ChannelOffset(n) + kChannelFlags, kBusyLockMask, static_cast<std::uint8_t>(value));
}

int MemoryImage::ChannelOptionA(int n) const {
    return ChannelBit(n, kChannelFlags, kOptionABit);
}
void MemoryImage::SetChannelOptionA(int n, int value) {
    SetChannelBit(n, kChannelFlags, kOptionABit, value);
}
int MemoryImage::ChannelOptionB(int n) const {
    return ChannelBit(n, kChannelFlags2, kOptionBBit);
}
void MemoryImage::SetChannelOptionB(int n, int value) {
    SetChannelBit(n, kChannelFlags2, kOptionBBit, value);
}
int MemoryImage::Bandwidth(int n) const {
    return ChannelBit(n, kChannelFlags, kBandwidthBit);
}
void MemoryImage::SetBandwidth(int n, int value) {
    SetChannelBit(n, kChannelFlags, kBandwidthBit, value);
}
int MemoryImage::TxPower(int n) const {
    return ChannelBit(n, kChannelFlags, kTxPowerBit);
}
void MemoryImage::SetTxPower(int n, int value) {
    SetChannelBit(n, kChannelFlags, kTxPowerBit, value);
}
int MemoryImage::ScanAdd(int n) const {
    return ChannelBit(n, kChannelFlags, kScanAddBit);
}
void MemoryImage::SetScanAdd(int n, int value) {
    SetChannelBit(n, kChannelFlags, kScanAddBit, value);
}

int MemoryImage::SettingBit(int bit) const {
    return (bytes_[kSettingFlags] >> bit) & 1;
}

void MemoryImage::SetSettingBit(int bit, int value) {
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    SetBits(kSettingFlags, mask, value != 0 ? mask : 0);
}

int MemoryImage::Channel16Scan() const {
    return SettingBit(kChannel16ScanBit);
}
void MemoryImage::SetChannel16Scan(int value) {
    SetSettingBit(kChannel16ScanBit, value);
}
int MemoryImage::ScanMode() const {
    return SettingBit(kScanModeBit);
}
void MemoryImage::SetScanMode(int value) {
    SetSettingBit(kScanModeBit, value);
}
int MemoryImage::BatterySave() const {
    return SettingBit(kBatterySaveBit);
}
void MemoryImage::SetBatterySave(int value) {
    SetSettingBit(kBatterySaveBit, value);
}
int MemoryImage::Bluetooth() const {
    return SettingBit(kBluetoothBit);
}
void MemoryImage::SetBluetooth(int value) {
    SetSettingBit(kBluetoothBit, value);
}
int MemoryImage::WiredClone() const {
    return SettingBit(kWiredCloneBit);
}
void MemoryImage::SetWiredClone(int value) {
    SetSettingBit(kWiredCloneBit, value);
}
int MemoryImage::ManualAdjustMode() const {
    return SettingBit(kManualAdjustBit);
}
void MemoryImage::SetManualAdjustMode(int value) {
    SetSettingBit(kManualAdjustBit, value);
}

int MemoryImage::VoicePrompt() const {
    return InRangeOrZero(bytes_[kVoicePrompt], 3);
}
void MemoryImage::SetVoicePrompt(int value) {
    bytes_[kVoicePrompt] = static_cast<std::uint8_t>(value);
}
int MemoryImage::SquelchLevel() const {
    return InRangeOrZero(bytes_[kSquelchLevel], 10);
}
void MemoryImage::SetSquelchLevel(int value) {
    bytes_[kSquelchLevel] = static_cast<std::uint8_t>(value);
}
int MemoryImage::VoxLevel() const {
    return InRangeOrZero(bytes_[kVoxLevel], 10);
}
void MemoryImage::SetVoxLevel(int value) {
    bytes_[kVoxLevel] = static_cast<std::uint8_t>(value);
}
int MemoryImage::TransmitTimeLimit() const {
    return InRangeOrZero(bytes_[kTransmitTimeLimit], 7);
}
void MemoryImage::SetTransmitTimeLimit(int value) {
    bytes_[kTransmitTimeLimit] = static_cast<std::uint8_t>(value);
}
int MemoryImage::PriorityChannel() const {
    return InRangeOrZero(bytes_[kPriorityChannel], kChannelCount + 1);
}
void MemoryImage::SetPriorityChannel(int value) {
    bytes_[kPriorityChannel] = static_cast<std::uint8_t>(value);
}

int MemoryImage::VoxDelay() const {
    const int stored = bytes_[kVoxDelay];
    if (stored < kVoxDelayMin || stored > kVoxDelayMax) {
        return kVoxDelayMax - kVoxDelayMin;
    }
    return stored - kVoxDelayMin;
}

void MemoryImage::SetVoxDelay(int listIndex) {
    bytes_[kVoxDelay] = static_cast<std::uint8_t>(listIndex + kVoxDelayMin);
}

int MemoryImage::CalibrationItem(int item) const {
    if (item < 0 || item >= kCalibrationItemCount) {
        throw std::out_of_range("calibration item");
    }
    const int stored = bytes_[kCalibration + static_cast<std::size_t>(item)];
    if (item >= kFirstSquelchItem && item <= kLastSquelchItem && (stored & 0x80) != 0) {
        return kSquelchThresholdMax;
    }
    return stored;
}

void MemoryImage::SetCalibrationItem(int item, int value) {
    if (item < 0 || item >= kCalibrationItemCount) {
        throw std::out_of_range("calibration item");
    }
    bytes_[kCalibration + static_cast<std::size_t>(item)] = static_cast<std::uint8_t>(value);
}

bool MemoryImage::CalibrationErased() const {
    const Block block = GetBlock(kCalibrationBlockIndex);
    return std::all_of(block.begin(), block.end(), [](std::uint8_t b) { return b == 0xFF; });
}

void MemoryImage::ApplyDefaults() {
    static constexpr char kIdent[] = "QX418";
    std::copy_n(kIdent, kModelIdentSize, bytes_.begin() + kModelIdent);
    bytes_[kModelIdent + kModelIdentSize] = 0xFF;

    for (int n = 1; n <= kChannelCount; ++n) {
        SetBusyLock(n, 0);
        SetChannelOptionA(n, 1);
        SetBandwidth(n, 1);
        SetTxPower(n, 1);
        SetChannelOptionB(n, 1);
        SetScanAdd(n, 1);
    }

    SetBits(kSettingFlags, kUnnamedSettingBits, 0);
    SetChannel16Scan(0);
    SetScanMode(0);
    SetBatterySave(1);
    SetBluetooth(0);
    SetWiredClone(0);
    SetManualAdjustMode(0);

    SetVoicePrompt(0);
    SetSquelchLevel(3);
    SetVoxLevel(0);
    SetVoxDelay(20 - kVoxDelayMin); // 2.0 s
    SetTransmitTimeLimit(2);        // 60 s
    SetPriorityChannel(0);
}

bool MemoryImage::IsScanned(int channel) const {
    return !IsFrequencyEmpty(GetFrequencyBytes(channel, Side::Rx)) && ScanAdd(channel) == 1;
}

bool MemoryImage::HasScanGroup() const {
    int scanned = 0;
    for (int n = 1; n <= kChannelCount; ++n) {
        if (IsScanned(n)) {
            ++scanned;
        }
    }
    return scanned >= 2;
}

void MemoryImage::ClearChannel16ScanWithoutScanGroup() {
    if (!HasScanGroup()) {
        SetChannel16Scan(0);
    }
}

namespace {

constexpr std::uint8_t Bit(int bit) {
    return static_cast<std::uint8_t>(1u << bit);
}

} // namespace

FieldBits MemoryImage::ModelIdentBits() {
    return {kModelIdent, kModelIdentSize, 0xFF};
}

FieldBits MemoryImage::BandCodeBits() {
    return {kBandCode, BandCode{}.size(), 0xFF};
}

FieldBits MemoryImage::ChannelFieldBits(int n, ChannelField field) {
    const std::size_t record = ChannelOffset(n);
    switch (field) {
    case ChannelField::RxFrequency:
        return {record + kRxFrequency, FrequencyBytes{}.size(), 0xFF};
    case ChannelField::TxFrequency:
        return {record + kTxFrequency, FrequencyBytes{}.size(), 0xFF};
    case ChannelField::RxTone:
        return {record + kRxTone, 2, 0xFF};
    case ChannelField::TxTone:
        return {record + kTxTone, 2, 0xFF};
    case ChannelField::BusyLock:
        return {record + kChannelFlags, 1, kBusyLockMask};
    case ChannelField::OptionA:
        return {record + kChannelFlags, 1, Bit(kOptionABit)};
    case ChannelField::Bandwidth:
        return {record + kChannelFlags, 1, Bit(kBandwidthBit)};
    case ChannelField::TxPower:
        return {record + kChannelFlags, 1, Bit(kTxPowerBit)};
    case ChannelField::ScanAdd:
        return {record + kChannelFlags, 1, Bit(kScanAddBit)};
    case ChannelField::OptionB:
        return {record + kChannelFlags2, 1, Bit(kOptionBBit)};
    }
    throw std::out_of_range("channel field");
}

FieldBits MemoryImage::SettingFieldBits(SettingField field) {
    switch (field) {
    case SettingField::Channel16Scan:
        return {kSettingFlags, 1, Bit(kChannel16ScanBit)};
    case SettingField::ScanMode:
        return {kSettingFlags, 1, Bit(kScanModeBit)};
    case SettingField::BatterySave:
        return {kSettingFlags, 1, Bit(kBatterySaveBit)};
    case SettingField::Bluetooth:
        return {kSettingFlags, 1, Bit(kBluetoothBit)};
    case SettingField::WiredClone:
        return {kSettingFlags, 1, Bit(kWiredCloneBit)};
    case SettingField::ManualAdjustMode:
        return {kSettingFlags, 1, Bit(kManualAdjustBit)};
    case SettingField::VoicePrompt:
        return {kVoicePrompt, 1, 0xFF};
    case SettingField::SquelchLevel:
        return {kSquelchLevel, 1, 0xFF};
    case SettingField::VoxLevel:
        return {kVoxLevel, 1, 0xFF};
    case SettingField::VoxDelay:
        return {kVoxDelay, 1, 0xFF};
    case SettingField::TransmitTimeLimit:
        return {kTransmitTimeLimit, 1, 0xFF};
    case SettingField::PriorityChannel:
        return {kPriorityChannel, 1, 0xFF};
    }
    throw std::out_of_range("setting field");
}

FieldBits MemoryImage::CalibrationItemBits(int item) {
    if (item < 0 || item >= kCalibrationItemCount) {
        throw std::out_of_range("calibration item");
    }
    return {kCalibration + static_cast<std::size_t>(item), 1, 0xFF};
}

} // namespace qx418
