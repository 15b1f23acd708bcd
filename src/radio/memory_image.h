#pragma once

#include "radio/field_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace qx418 {

using FrequencyBytes = std::array<std::uint8_t, 4>;
using BandCode = std::array<std::uint8_t, 4>;

// Where a field lies: `size` bytes from image offset `offset`, of which the
// field owns the bits of `mask` in every byte (a flag owns one bit of a
// byte whose other bits belong to other fields or to the firmware).
struct FieldBits {
    std::size_t offset = 0;
    std::size_t size = 0;
    std::uint8_t mask = 0xFF;
    bool operator==(const FieldBits&) const = default;
};

// The radio's whole configuration: 1024 bytes, radio addresses 0x000-0x3FF,
// moved over the cable as 64 blocks of 16 bytes. Every field the program
// understands has a typed accessor here; where the channel fields and the
// settings lie is the field table's (field_table.h), the rest only this
// class knows.
// Bytes the program does not understand belong to the radio's firmware and are
// carried exactly as read or loaded.
//
// Channels are numbered 1..16 (the header takes the place of a channel 0);
// a channel number, calibration item or block index outside its range is a
// programming error and throws std::out_of_range rather than touching another
// field.
class MemoryImage {
public:
    static constexpr std::size_t kSize = 1024;
    static constexpr int kChannelCount = 16;
    static constexpr std::size_t kBlockSize = 16;
    static constexpr int kBlockCount = 64;
    static constexpr int kCalibrationBlockIndex = 62; // image 0x3E0..0x3EF
    static constexpr int kCalibrationItemCount = 15;
    static constexpr int kVoxDelayListSize = 28; // 0.3 s .. 3.0 s

    using Bytes = std::array<std::uint8_t, kSize>;
    using Block = std::array<std::uint8_t, kBlockSize>;

    // A blank image: every byte 0xFF, as the radio's erased memory.
    MemoryImage() { Fill(0xFF); }

    // Whole-image access for the radio link and the program data file.
    const Bytes& Raw() const { return bytes_; }
    void CopyIn(std::span<const std::uint8_t, kSize> bytes);
    void CopyOut(std::span<std::uint8_t, kSize> bytes) const;
    void Fill(std::uint8_t value) { bytes_.fill(value); }

    // Block k covers image offsets 16k..16k+15 (k = 0..63).
    Block GetBlock(int k) const;
    void SetBlock(int k, const Block& block);

    bool operator==(const MemoryImage&) const = default;

    // --- Header ---------------------------------------------------------
    // The 5-character model ident at 0x000 (not terminated in the image).
    std::string ModelIdent() const;
    BandCode GetBandCode() const;
    void SetBandCode(const BandCode& code);

    // --- Channels (n = 1..16) -------------------------------------------
    FrequencyBytes GetFrequencyBytes(int n, Side side) const;
    void SetFrequencyBytes(int n, Side side, const FrequencyBytes& bytes);
    // Tone field: code byte first, type byte second.
    std::uint8_t ToneCode(int n, Side side) const;
    std::uint8_t ToneType(int n, Side side) const;
    void SetToneBytes(int n, Side side, std::uint8_t code, std::uint8_t type);

    // An option of a channel (FieldKind::Option): the getter gives the stored
    // value, 0 for a value its list does not have; the setter stores any
    // non-zero value of a one-bit option as 1, others as given.
    int ChannelOption(int n, ChannelField field) const;
    void SetChannelOption(int n, ChannelField field, int value);
    // Busy-channel lockout: 0 off, 1 carrier, 2 QT/DQT; a stored 3 reads as off.
    int BusyLock(int n) const;
    void SetBusyLock(int n, int value);
    // Option switches stored with inverted sense (0 shown as yes).
    int ChannelOptionA(int n) const;
    void SetChannelOptionA(int n, int value);
    int ChannelOptionB(int n) const;
    void SetChannelOptionB(int n, int value);
    // 1 wide, 0 narrow.
    int Bandwidth(int n) const;
    void SetBandwidth(int n, int value);
    // 1 high, 0 low.
    int TxPower(int n) const;
    void SetTxPower(int n, int value);
    // 1 when the channel is a member of the scan list.
    int ScanAdd(int n) const;
    void SetScanAdd(int n, int value);

    // --- Radio-wide settings --------------------------------------------
    // A setting: the getter gives the value (the stored byte less the
    // field's bias), or its fallback when the radio does not know the
    // stored byte; a switch's setter stores any non-zero value as 1, a
    // value's setter the value plus bias as given.
    int Setting(SettingField field) const;
    void SetSetting(SettingField field, int value);
    // Switches: the getter gives 0/1, the setter stores any non-zero as 1.
    int Channel16Scan() const;
    void SetChannel16Scan(int value);
    int ScanMode() const;
    void SetScanMode(int value);
    int BatterySave() const;
    void SetBatterySave(int value);
    int Bluetooth() const;
    void SetBluetooth(int value);
    int WiredClone() const;
    void SetWiredClone(int value);
    int ManualAdjustMode() const;
    void SetManualAdjustMode(int value);

    // Values: the getter gives the stored byte, or 0 (off) when it is out of
    // range; the setter stores the byte as given.
    int VoicePrompt() const; // 0..2
    void SetVoicePrompt(int value);
    int SquelchLevel() const; // 0..9
    void SetSquelchLevel(int value);
    int VoxLevel() const; // 0 off, 1..9
    void SetVoxLevel(int value);
    int TransmitTimeLimit() const; // 0 off, n = 30n seconds (1..6)
    void SetTransmitTimeLimit(int value);
    int PriorityChannel() const; // 0 off, 1..16
    void SetPriorityChannel(int value);
    // VOX delay as its list index: stored tenths of a second minus 3 (0..27);
    // a stored value outside 3..30 reads as 27 (3.0 s).
    int VoxDelay() const;
    void SetVoxDelay(int listIndex);

    // --- Calibration (items 0..14 at 0x3E0..0x3EE) ------------------------
    // Items 9..11 (squelch thresholds) read as 127 when bit 7 is set.
    int CalibrationItem(int item) const;
    void SetCalibrationItem(int item, int value);
    // True when the whole calibration block (0x3E0..0x3EF) is erased (0xFF):
    // a radio given such a block loses its factory adjustment.
    bool CalibrationErased() const;

    // --- Whole-image operations -------------------------------------------
    // Writes the factory defaults over an erased image: model ident, channel
    // options, radio-wide settings. Frequencies, tones and every byte the
    // program does not understand are left as they are.
    void ApplyDefaults();
    // The options of a fresh image for channel n.
    void ApplyChannelDefaults(int n);
    // Channel n (1..16) is in the scan list: it has a receive frequency and
    // its scan switch is on.
    bool IsScanned(int channel) const;
    // True when at least two non-empty channels are in the scan list.
    bool HasScanGroup() const;
    // With fewer than two scanned channels the channel-16 scan switch makes no
    // sense to the radio: clears it then, and leaves it alone otherwise.
    void ClearChannel16ScanWithoutScanGroup();

    // --- Layout -----------------------------------------------------------
    // Where each field lies, for comparing images field by field; every bit
    // not named here belongs to the firmware.
    static FieldBits ModelIdentBits();
    static FieldBits BandCodeBits();
    static FieldBits ChannelFieldBits(int n, ChannelField field);
    static FieldBits SettingFieldBits(SettingField field);
    static FieldBits CalibrationItemBits(int item);

private:
    static std::size_t ChannelOffset(int n);
    static const ChannelFieldSpec& OptionSpec(ChannelField field);
    void SetField(std::size_t offset, std::uint8_t mask, int value);
    void SetBits(std::size_t offset, std::uint8_t mask, std::uint8_t value);

    Bytes bytes_{};
};

} // namespace qx418
