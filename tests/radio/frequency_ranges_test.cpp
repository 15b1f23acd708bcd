/*
 * Tests how a settings file's FreqRange section maps an image's four band code bytes to a range
 * index, frequency limits and a name. Each dataN key holds an eight-character code text and each
 * freqN key a name. FindBandIndex matches the image's code against the texts. ComputeBandLimits
 * decodes limits from the matched text, or from range 0's text when none matches. SelectBand
 * writes a chosen range's code into the image and applies the defaults. Limits are in 10 Hz units,
 * so 40000000 is 400 MHz. Each test writes its own file into a temporary directory.
 */
#include "radio/frequency_ranges.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace qx418 {

// Lets gtest print BandLimits as lower..upper in failure messages. It sits in qx418 so
// argument-dependent lookup finds it.
void PrintTo(const BandLimits& limits, std::ostream* os) {
    *os << limits.lower << ".." << limits.upper;
}

namespace {

class FrequencyRangesTest : public ::testing::Test {
protected:
    // Writes setting.ini with a setup section ahead of the ranges, so the reader must find
    // FreqRange past another section. A later call writes to the same path, replacing the file.
    std::filesystem::path Settings(std::string_view freqRange) {
        return dir_.Write("setting.ini",
                          "[setup]\ncom=1\n\n[FreqRange]\n" + std::string(freqRange));
    }
    // Only the four band code bytes are set; every other byte stays as a default-constructed image
    // leaves it.
    static MemoryImage ImageWithBand(BandCode code) {
        MemoryImage image;
        image.SetBandCode(code);
        return image;
    }

    test::TempDir dir_;
};

TEST_F(FrequencyRangesTest, BandCodeSelectsItsRangeAndLimits) {
    const auto ini = Settings("data0=00400047\ndata1=60134017\nfreq0=400-470\nfreq1=136-174\n");
    // The text "60134017" spells the code bytes 0x60 0x13 0x40 0x17 as hex pairs; its limits are
    // 136 to 174 MHz.
    const MemoryImage image = ImageWithBand({0x60, 0x13, 0x40, 0x17});
    EXPECT_EQ(FindBandIndex(image, ini), 1);
    EXPECT_EQ(ComputeBandLimits(image, ini), (BandLimits{13600000, 17400000}));

    const MemoryImage first = ImageWithBand({0x00, 0x40, 0x00, 0x47});
    EXPECT_EQ(FindBandIndex(first, ini), 0);
    EXPECT_EQ(ComputeBandLimits(first, ini), (BandLimits{40000000, 47000000}));
}

TEST_F(FrequencyRangesTest, UnknownBandShowsAsRangeZero) {
    const auto ini = Settings("data0=60134017\ndata1=00400047\n");
    // An erased image matches no entry, so it shows as range 0 and takes data0's limits, 136 to
    // 174 MHz.
    const MemoryImage erased;
    EXPECT_EQ(FindBandIndex(erased, ini), 0);
    EXPECT_EQ(ComputeBandLimits(erased, ini), (BandLimits{13600000, 17400000}));
}

TEST_F(FrequencyRangesTest, LaterEqualEntryWins) {
    // Both data0 and data2 match the image; the search keeps the last match, 2.
    const auto ini = Settings("data0=00400047\ndata1=60134017\ndata2=00400047\n");
    EXPECT_EQ(FindBandIndex(ImageWithBand({0x00, 0x40, 0x00, 0x47}), ini), 2);
}

TEST_F(FrequencyRangesTest, ListEndsAtTheFirstMissingOrEmptyKey) {
    // Because data1 is empty, the code list stops after data0 and data2 is never reached. The
    // names are a separate list, so all three freq keys are read.
    const auto ini = Settings("data0=00400047\ndata1=\ndata2=60134017\n"
                              "freq0=A\nfreq1=B\nfreq2=C\ndata3=00400048\n");
    EXPECT_EQ(FindBandIndex(ImageWithBand({0x60, 0x13, 0x40, 0x17}), ini), 0)
        << "data2 stands behind an empty data1";
    EXPECT_EQ(ReadRangeNames(ini), (std::vector<std::string>{"A", "B", "C"}));
    // Index 1 is the empty key, 16 lies past the list and -1 is negative, and each yields no text.
    EXPECT_FALSE(ReadBandCodeText(1, 32, ini).has_value());
    EXPECT_FALSE(ReadBandCodeText(16, 32, ini).has_value());
    EXPECT_FALSE(ReadBandCodeText(-1, 32, ini).has_value());
}

TEST_F(FrequencyRangesTest, NoRangeSectionGivesDefaultsAndKeepsTheCode) {
    const auto ini = dir_.Write("setting.ini", "[setup]\ncom=1\n");
    MemoryImage image;
    EXPECT_EQ(FindBandIndex(image, ini), 0);
    EXPECT_EQ(ComputeBandLimits(image, ini), (BandLimits{10000000, 50000000}));
    EXPECT_TRUE(ReadRangeNames(ini).empty());

    // Without the section, SelectBand still applies the defaults but writes no code, leaving the
    // erased 0xFF bytes. It returns the default limits, 100 to 500 MHz.
    const BandLimits limits = SelectBand(image, 2, ini);
    EXPECT_EQ(limits, (BandLimits{10000000, 50000000}));
    EXPECT_EQ(image.GetBandCode(), (BandCode{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(image.ModelIdent(), "QX418") << "defaults applied all the same";

    // A file that does not exist gives zero limits rather than the 100 to 500 MHz defaults.
    EXPECT_EQ(ComputeBandLimits(image, dir_ / "missing.ini"), BandLimits{});
}

TEST_F(FrequencyRangesTest, SelectingARangeWritesItsCodeAndDefaults) {
    const auto ini = Settings("data0=00400047\ndata1=60134017\ndata2=00350052\n");
    MemoryImage image;
    EXPECT_EQ(SelectBand(image, 2, ini), (BandLimits{35000000, 52000000}));
    EXPECT_EQ(image.GetBandCode(), (BandCode{0x00, 0x35, 0x00, 0x52}));
    // 0x1C is channel 1's first flag byte, and its default 0xFC shows the defaults were applied.
    EXPECT_EQ(image.Raw()[0x1C], 0xFC);
    EXPECT_EQ(FindBandIndex(image, ini), 2);
}

TEST_F(FrequencyRangesTest, MissingRangeKeepsTheCodeAndTakesRangeZeroLimits) {
    const auto ini = Settings("data0=00400047\ndata1=60134017\n");
    MemoryImage image;
    // Range 2 does not exist, so the code stays erased and the limits fall back to data0's, 400 to
    // 470 MHz.
    EXPECT_EQ(SelectBand(image, 2, ini), (BandLimits{40000000, 47000000}));
    EXPECT_EQ(image.GetBandCode(), (BandCode{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(FrequencyRangesTest, MalformedCodesDecodeWithoutRejection) {
    // A limit group reads up to its first non-digit: "4A0" is 4 MHz.
    EXPECT_EQ(LimitsFromBandCodeText("004A0047"), (BandLimits{400000, 47000000}));
    // Missing characters read as NUL: no upper group at all.
    EXPECT_EQ(LimitsFromBandCodeText("0040"), (BandLimits{40000000, 0}));
    EXPECT_EQ(DecodeBandCode("0040"), (BandCode{0x00, 0x40, 0x00, 0x00}));
    // Only the first eight characters count.
    EXPECT_EQ(DecodeBandCode("00400047junk"), (BandCode{0x00, 0x40, 0x00, 0x47}));
    EXPECT_EQ(LimitsFromBandCodeText("00400047999"), (BandLimits{40000000, 47000000}));

    // The trailing comment after the eight code characters is ignored both in the match and in the
    // limits.
    const auto ini = Settings("data0=00400047 ; 400-470\n");
    EXPECT_EQ(FindBandIndex(ImageWithBand({0x00, 0x40, 0x00, 0x47}), ini), 0);
    EXPECT_EQ(ComputeBandLimits(ImageWithBand({0x00, 0x40, 0x00, 0x47}), ini),
              (BandLimits{40000000, 47000000}));
}

TEST_F(FrequencyRangesTest, SettingsFileIsReadAfreshEveryTime) {
    auto ini = Settings("data0=00400047\ndata1=60134017\n");
    const MemoryImage image = ImageWithBand({0x60, 0x13, 0x40, 0x17});
    EXPECT_EQ(FindBandIndex(image, ini), 1);
    // Rewriting the file changes the next answer, so nothing is cached between calls.
    ini = Settings("data0=60134017\n");
    EXPECT_EQ(FindBandIndex(image, ini), 0);
}

// Range names saved by a Chinese editor read as the other texts do, and the
// name's limit counts characters, so a character is never cut in half.
TEST_F(FrequencyRangesTest, RangeNamesAreDecodedAndCutByCharacters) {
    const std::string longName(40, 'x');
    const auto ini = Settings("freq0=\xB8\xDF\xC6\xB5\n" // 高频 in GB18030
                              "freq1=" +
                              std::string(28, 'a') +
                              "\xE4\xB8\xAD\xE6\x96\x87\n" // 28 + 2
                              "freq2=" +
                              longName + "\n");
    // Names come back as UTF-8 and are cut to 29 characters. Forty x's become 29, and 28 a's
    // followed by two characters keep only the first of the two.
    EXPECT_EQ(ReadRangeNames(ini), (std::vector<std::string>{"\xE9\xAB\x98\xE9\xA2\x91",
                                                             std::string(28, 'a') + "\xE4\xB8\xAD",
                                                             std::string(29, 'x')}));
}

} // namespace
} // namespace qx418
