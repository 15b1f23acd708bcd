/*
 * MemoryImage holds the radio's byte image and gives typed access to it: whole blocks for
 * transfer, header fields, 16-byte channel records, settings and calibration bytes. Channel
 * options and settings go through the spec tables via SpecOf. A value is read by mask and shift
 * and checked against its spec, and it is written with SetBits so other bits in the same byte are
 * kept. ApplyDefaults writes the model ident, each channel's option defaults and each setting's
 * fresh value. The *Bits functions describe the same locations for image comparison.
 */
#include "radio/memory_image.h"

#include "radio/codecs.h"

#include <algorithm>
#include <stdexcept>

namespace qx418 {

namespace {

// The header and the calibration block; channel fields and settings lie
// where the field table says.
constexpr std::size_t kModelIdent = 0x000;
// The five ident bytes at 0x000; ApplyDefaults also sets byte 0x005 to 0xFF.
constexpr std::size_t kModelIdentSize = 5;
constexpr std::size_t kBandCode = 0x008;
// Channel n starts at 16·n, so channel 1 is at 0x010 and channel 16 at 0x100; the 16 bytes before
// channel 1 hold the header.
constexpr std::size_t kChannelSize = 16;

// The two bits of the switch byte below the named switches: no control
// shows them, and a fresh image has them clear.
constexpr std::size_t kSettingFlags = 0x3C0;
constexpr std::uint8_t kUnnamedSettingBits = 0x03;

constexpr std::size_t kCalibration = 0x3E0;
// Items 9..11 are squelch thresholds. A stored byte with its top bit set reads as 127; for example
// 0x85 reads 127 and 0x40 reads 64.
constexpr int kFirstSquelchItem = 9;
constexpr int kLastSquelchItem = 11;
constexpr int kSquelchThresholdMax = 127;

// The field's offset inside a channel record, taken from the channel field table.
std::size_t FrequencyField(Side side) {
    return SpecOf(side == Side::Rx ? ChannelField::RxFrequency : ChannelField::TxFrequency).offset;
}

std::size_t ToneField(Side side) {
    return SpecOf(side == Side::Rx ? ChannelField::RxTone : ChannelField::TxTone).offset;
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
        // Block k covers bytes 16·k..16·k+15, so block 3 is 0x030..0x03F. An index outside
        // 0..kBlockCount-1 throws.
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
    // The five bytes are taken as they are, without stopping at a NUL, so the string always has
    // five characters.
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
    // Example: n=3 gives 0x30. Channel 0 and channel 17 throw, so every per-channel accessor
    // checks n through this.
    return kChannelSize * static_cast<std::size_t>(n);
}

FrequencyBytes MemoryImage::GetFrequencyBytes(int n, Side side) const {
    FrequencyBytes f;
    std::copy_n(bytes_.begin() + ChannelOffset(n) + FrequencyField(side), f.size(), f.begin());
    return f;
}

void MemoryImage::SetFrequencyBytes(int n, Side side, const FrequencyBytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + ChannelOffset(n) + FrequencyField(side));
}

std::uint8_t MemoryImage::ToneCode(int n, Side side) const {
    return bytes_[ChannelOffset(n) + ToneField(side)];
}

std::uint8_t MemoryImage::ToneType(int n, Side side) const {
    // The type byte sits right after the code byte.
    return bytes_[ChannelOffset(n) + ToneField(side) + 1];
}

void MemoryImage::SetToneBytes(int n, Side side, std::uint8_t code, std::uint8_t type) {
    const std::size_t at = ChannelOffset(n) + ToneField(side);
    bytes_[at] = code;
    bytes_[at + 1] = type;
}

// Flags are written read-mask-or-store so the bits the firmware owns survive.
void MemoryImage::SetBits(std::size_t offset, std::uint8_t mask, std::uint8_t value) {
    // Example: byte 0xA5, mask 0x0C, value 0x08 gives (0xA5 & 0xF3) | 0x08 = 0xA9; the bits
    // outside the mask stay as they were.
    bytes_[offset] = static_cast<std::uint8_t>((bytes_[offset] & ~mask) | (value & mask));
}

// A one-bit field is a switch: any non-zero value sets it. A wider field
// takes the value into its bits.
void MemoryImage::SetField(std::size_t offset, std::uint8_t mask, int value) {
    if (IsSingleBit(mask)) {
        SetBits(offset, mask, value != 0 ? mask : 0);
        return;
    }
    // Bits of the shifted value outside the mask are dropped by SetBits, so a value too large is
    // cut rather than refused.
    SetBits(offset, mask, static_cast<std::uint8_t>(value << ShiftOf(mask)));
}

const ChannelFieldSpec& MemoryImage::OptionSpec(ChannelField field) {
    const ChannelFieldSpec& spec = SpecOf(field);
    // Only Option fields are stored as a small masked number; a frequency or tone field throws
    // here.
    if (spec.kind != FieldKind::Option) {
        throw std::out_of_range("channel option");
    }
    return spec;
}

int MemoryImage::ChannelOption(int n, ChannelField field) const {
    const ChannelFieldSpec& spec = OptionSpec(field);
    const int value = (bytes_[ChannelOffset(n) + spec.offset] & spec.mask) >> ShiftOf(spec.mask);
    // A stored value beyond the option list reads as 0. Example: a field holding 3 with three
    // option keys reads 0.
    return value < static_cast<int>(spec.optionKeys.size()) ? value : 0;
}

void MemoryImage::SetChannelOption(int n, ChannelField field, int value) {
    const ChannelFieldSpec& spec = OptionSpec(field);
    SetField(ChannelOffset(n) + spec.offset, spec.mask, value);
}

int MemoryImage::BusyLock(int n) const {
    return ChannelOption(n, ChannelField::BusyLock);
}
void MemoryImage::SetBusyLock(int n, int value) {
    SetChannelOption(n, ChannelField::BusyLock, value);
}
int MemoryImage::ChannelOptionA(int n) const {
    return ChannelOption(n, ChannelField::OptionA);
}
void MemoryImage::SetChannelOptionA(int n, int value) {
    SetChannelOption(n, ChannelField::OptionA, value);
}
int MemoryImage::ChannelOptionB(int n) const {
    return ChannelOption(n, ChannelField::OptionB);
}
void MemoryImage::SetChannelOptionB(int n, int value) {
    SetChannelOption(n, ChannelField::OptionB, value);
}
int MemoryImage::Bandwidth(int n) const {
    return ChannelOption(n, ChannelField::Bandwidth);
}
void MemoryImage::SetBandwidth(int n, int value) {
    SetChannelOption(n, ChannelField::Bandwidth, value);
}
int MemoryImage::TxPower(int n) const {
    return ChannelOption(n, ChannelField::TxPower);
}
void MemoryImage::SetTxPower(int n, int value) {
    SetChannelOption(n, ChannelField::TxPower, value);
}
int MemoryImage::ScanAdd(int n) const {
    return ChannelOption(n, ChannelField::ScanAdd);
}
void MemoryImage::SetScanAdd(int n, int value) {
    SetChannelOption(n, ChannelField::ScanAdd, value);
}

int MemoryImage::Setting(SettingField field) const {
    const SettingFieldSpec& spec = SpecOf(field);
    const int stored = (bytes_[spec.offset] & spec.mask) >> ShiftOf(spec.mask);
    const int value = stored - spec.bias;
    // Example: with bias 1 and count 5, stored 3 reads 2, while stored 0 gives -1 and returns the
    // fallback.
    return value >= 0 && value < spec.count ? value : spec.fallback;
}

void MemoryImage::SetSetting(SettingField field, int value) {
    const SettingFieldSpec& spec = SpecOf(field);
    // A one-bit setting takes its value as on or off without the bias. A wider setting adds the
    // bias, so Setting reads the same value back.
    SetField(spec.offset, spec.mask, IsSingleBit(spec.mask) ? value : value + spec.bias);
}

int MemoryImage::Channel16Scan() const {
    return Setting(SettingField::Channel16Scan);
}
void MemoryImage::SetChannel16Scan(int value) {
    SetSetting(SettingField::Channel16Scan, value);
}
int MemoryImage::ScanMode() const {
    return Setting(SettingField::ScanMode);
}
void MemoryImage::SetScanMode(int value) {
    SetSetting(SettingField::ScanMode, value);
}
int MemoryImage::BatterySave() const {
    return Setting(SettingField::BatterySave);
}
void MemoryImage::SetBatterySave(int value) {
    SetSetting(SettingField::BatterySave, value);
}
int MemoryImage::Bluetooth() const {
    return Setting(SettingField::Bluetooth);
}
void MemoryImage::SetBluetooth(int value) {
    SetSetting(SettingField::Bluetooth, value);
}
int MemoryImage::WiredClone() const {
    return Setting(SettingField::WiredClone);
}
void MemoryImage::SetWiredClone(int value) {
    SetSetting(SettingField::WiredClone, value);
}
int MemoryImage::ManualAdjustMode() const {
    return Setting(SettingField::ManualAdjustMode);
}
void MemoryImage::SetManualAdjustMode(int value) {
    SetSetting(SettingField::ManualAdjustMode, value);
}
int MemoryImage::VoicePrompt() const {
    return Setting(SettingField::VoicePrompt);
}
void MemoryImage::SetVoicePrompt(int value) {
    SetSetting(SettingField::VoicePrompt, value);
}
int MemoryImage::SquelchLevel() const {
    return Setting(SettingField::SquelchLevel);
}
void MemoryImage::SetSquelchLevel(int value) {
    SetSetting(SettingField::SquelchLevel, value);
}
int MemoryImage::VoxLevel() const {
    return Setting(SettingField::VoxLevel);
}
void MemoryImage::SetVoxLevel(int value) {
    SetSetting(SettingField::VoxLevel, value);
}
int MemoryImage::TransmitTimeLimit() const {
    return Setting(SettingField::TransmitTimeLimit);
}
void MemoryImage::SetTransmitTimeLimit(int value) {
    SetSetting(SettingField::TransmitTimeLimit, value);
}
int MemoryImage::PriorityChannel() const {
    return Setting(SettingField::PriorityChannel);
}
void MemoryImage::SetPriorityChannel(int value) {
    SetSetting(SettingField::PriorityChannel, value);
}
int MemoryImage::VoxDelay() const {
    return Setting(SettingField::VoxDelay);
}
void MemoryImage::SetVoxDelay(int listIndex) {
    SetSetting(SettingField::VoxDelay, listIndex);
}

int MemoryImage::CalibrationItem(int item) const {
    if (item < 0 || item >= kCalibrationItemCount) {
        throw std::out_of_range("calibration item");
    }
    const int stored = bytes_[kCalibration + static_cast<std::size_t>(item)];
    // The top-bit rule applies only to the squelch items; every other item returns the raw byte,
    // 0..255.
    if (item >= kFirstSquelchItem && item <= kLastSquelchItem && (stored & 0x80) != 0) {
        return kSquelchThresholdMax;
    }
    return stored;
}

void MemoryImage::SetCalibrationItem(int item, int value) {
    if (item < 0 || item >= kCalibrationItemCount) {
        throw std::out_of_range("calibration item");
    }
    // Only the low 8 bits of the value are stored, and its range is not checked.
    bytes_[kCalibration + static_cast<std::size_t>(item)] = static_cast<std::uint8_t>(value);
}

bool MemoryImage::CalibrationErased() const {
    const Block block = GetBlock(kCalibrationBlockIndex);
    // A calibration block of all 0xFF counts as erased.
    return std::all_of(block.begin(), block.end(), [](std::uint8_t b) { return b == 0xFF; });
}

void MemoryImage::ApplyDefaults() {
    static constexpr char kIdent[] = "QX418";
    // Five characters are copied without the terminator, and the byte after them is then set to
    // 0xFF.
    std::copy_n(kIdent, kModelIdentSize, bytes_.begin() + kModelIdent);
    bytes_[kModelIdent + kModelIdentSize] = 0xFF;

    for (int n = 1; n <= kChannelCount; ++n) {
        ApplyChannelDefaults(n);
    }
    // The two unnamed bits of the switch byte are cleared before the settings are written.
    SetBits(kSettingFlags, kUnnamedSettingBits, 0);
    for (const SettingFieldSpec& spec : kSettingFieldTable) {
        SetSetting(spec.field, spec.fresh);
    }
}

void MemoryImage::ApplyChannelDefaults(int n) {
    // Only Option fields are reset, so the frequencies and tones of each channel stay untouched.
    for (const ChannelFieldSpec& spec : kChannelFieldTable) {
        if (spec.kind == FieldKind::Option) {
            SetChannelOption(n, spec.field, spec.fresh);
        }
    }
}

bool MemoryImage::IsScanned(int channel) const {
    // A channel counts as scanned only when it has a receive frequency and its scan option is 1.
    return !IsFrequencyEmpty(GetFrequencyBytes(channel, Side::Rx)) && ScanAdd(channel) == 1;
}

bool MemoryImage::HasScanGroup() const {
    int scanned = 0;
    for (int n = 1; n <= kChannelCount; ++n) {
        if (IsScanned(n)) {
            ++scanned;
        }
    }
    // A scan group needs at least two scanned channels.
    return scanned >= 2;
}

void MemoryImage::ClearChannel16ScanWithoutScanGroup() {
    if (!HasScanGroup()) {
        // Channel16Scan is cleared only when no scan group exists; otherwise it is left as it is.
        SetChannel16Scan(0);
    }
}

FieldBits MemoryImage::ModelIdentBits() {
    return {kModelIdent, kModelIdentSize, 0xFF};
}

FieldBits MemoryImage::BandCodeBits() {
    return {kBandCode, BandCode{}.size(), 0xFF};
}

FieldBits MemoryImage::ChannelFieldBits(int n, ChannelField field) {
    const ChannelFieldSpec& spec = SpecOf(field);
    return {ChannelOffset(n) + spec.offset, spec.size, spec.mask};
}

FieldBits MemoryImage::SettingFieldBits(SettingField field) {
    const SettingFieldSpec& spec = SpecOf(field);
    // Every setting lies within a single byte.
    return {spec.offset, 1, spec.mask};
}

FieldBits MemoryImage::CalibrationItemBits(int item) {
    if (item < 0 || item >= kCalibrationItemCount) {
        throw std::out_of_range("calibration item");
    }
    // Each calibration item is one whole byte at 0x3E0 + item.
    return {kCalibration + static_cast<std::size_t>(item), 1, 0xFF};
}

} // namespace qx418
