/*
 * Compares two memory images field by field. A Comparison records each known field whose masked
 * bits differ and marks in a coverage table every bit any field owns. Finish then reports the
 * uncovered differing bits as runs of firmware bytes. Every Field call must therefore come before
 * Finish; a field left out would show up among the firmware bytes. FieldsOf pulls the field lists
 * out of the spec tables at compile time.
 */
#include "radio/image_diff.h"

#include <array>

namespace qx418 {

namespace {

// The fields of a table's rows, in its order.
template <typename Field, std::size_t N, typename Spec>
constexpr std::array<Field, N> FieldsOf(const std::array<Spec, N>& table) {
    std::array<Field, N> fields{};
    for (std::size_t i = 0; i < N; ++i)
        fields[i] = table[i].field;
    return fields;
}

constexpr auto kChannelFields = FieldsOf<ChannelField>(kChannelFieldTable);
constexpr auto kSettingFields = FieldsOf<SettingField>(kSettingFieldTable);

// Which bits of each byte belong to a known field; the rest is firmware.
using Coverage = std::array<std::uint8_t, MemoryImage::kSize>;

class Comparison {
public:
    Comparison(const MemoryImage& before, const MemoryImage& after)
        : before_(before.Raw()), after_(after.Raw()) {}

    // Records `difference` when the bits of its field differ, and marks those
    // bits as known either way.
    void Field(ImageDifference difference) {
        const FieldBits& bits = difference.bits;
        bool differs = false;
        // A field may span several bytes, and the same mask applies to each of them. Coverage is
        // ORed, so fields sharing a byte add up their bits.
        for (std::size_t i = bits.offset; i < bits.offset + bits.size; ++i) {
            covered_[i] |= bits.mask;
            // There is no early exit once a difference is found, because covered_ must still be
            // marked for the field's remaining bytes.
            differs = differs || ((before_[i] ^ after_[i]) & bits.mask) != 0;
        }
        if (differs)
            differences_.push_back(difference);
    }

    // The firmware's bytes that differ, as runs of neighbouring offsets
    // within one block.
    std::vector<ImageDifference> Finish() {
        // kSize serves as "no open run" because no valid start offset equals it.
        constexpr std::size_t kNoRun = MemoryImage::kSize;
        std::size_t start = kNoRun;
        auto close = [&](std::size_t end) {
            if (start != kNoRun) {
                ImageDifference run;
                run.bits = {start, end - start, 0xFF};
                differences_.push_back(run);
                start = kNoRun;
            }
        };
        for (std::size_t i = 0; i < MemoryImage::kSize; ++i) {
            // Closing at each block boundary splits a run. With 16-byte blocks, differing bytes
            // 14..17 give two runs, 14..16 and 16..18.
            if (i % MemoryImage::kBlockSize == 0)
                close(i);
            // Only bits no field claims count here. Example: covered 0xFC and bytes that differ by
            // 0x01 give 0x01 & 0x03, which is non-zero, so the byte is a firmware difference.
            const bool differs = ((before_[i] ^ after_[i]) & ~covered_[i] & 0xFF) != 0;
            if (differs && start == kNoRun)
                start = i;
            else if (!differs)
                close(i);
        }
        // This closes a run that reaches the end of the image.
        close(MemoryImage::kSize);
        // The list is moved out, so Finish is meant to be called once.
        return std::move(differences_);
    }

private:
    const MemoryImage::Bytes& before_;
    const MemoryImage::Bytes& after_;
    Coverage covered_{};
    std::vector<ImageDifference> differences_;
};

} // namespace

std::span<const ChannelField> AllChannelFields() {
    return kChannelFields;
}

std::span<const SettingField> AllSettingFields() {
    return kSettingFields;
}

std::vector<ImageDifference> CompareImages(const MemoryImage& before, const MemoryImage& after) {
    using Kind = ImageDifference::Kind;
    Comparison comparison(before, after);
    // The order of these calls is the order of the result; Finish appends the firmware runs last.
    comparison.Field({.kind = Kind::ModelIdent, .bits = MemoryImage::ModelIdentBits()});
    comparison.Field({.kind = Kind::BandCode, .bits = MemoryImage::BandCodeBits()});
    for (int n = 1; n <= MemoryImage::kChannelCount; ++n) {
        for (ChannelField field : kChannelFields) {
            comparison.Field({.kind = Kind::Channel,
                              .channel = n,
                              .channelField = field,
                              .bits = MemoryImage::ChannelFieldBits(n, field)});
        }
    }
    for (SettingField field : kSettingFields) {
        comparison.Field({.kind = Kind::Setting,
                          .settingField = field,
                          .bits = MemoryImage::SettingFieldBits(field)});
    }
    for (int item = 0; item < MemoryImage::kCalibrationItemCount; ++item) {
        comparison.Field({.kind = Kind::Calibration,
                          .item = item,
                          .bits = MemoryImage::CalibrationItemBits(item)});
    }
    return comparison.Finish();
}

std::optional<int> FirstDifferentBlock(const MemoryImage& a, const MemoryImage& b) {
    for (int k = 0; k < MemoryImage::kBlockCount; ++k) {
        // Whole blocks are compared, and the lowest differing index is returned.
        if (a.GetBlock(k) != b.GetBlock(k))
            return k;
    }
    return std::nullopt;
}

} // namespace qx418
