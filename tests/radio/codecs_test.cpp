/*
 * Tests the conversions between the radio image and text. Frequencies are stored as four packed
 * BCD bytes in ten-hertz units, low byte first; they are parsed from typed text and snapped to a 5
 * kHz or 6.25 kHz raster. Tone indexes are stored as a code byte and a type byte. The tone tables
 * and the hex-to-bytes helper are tested too. The cases pin down edge behaviour: the empty marker,
 * overlong input, foreign nibbles, indexes out of range and malformed hex.
 */
#include "radio/codecs.h"
#include "radio/tone_tables.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace qx418 {
namespace {

TEST(FrequencyCodecTest, StoredBytesShowAsText) {
    struct Case {
        FrequencyBytes stored;
        const char* text;
    };
    // Bytes are read from the last, two digits each, so 43 52 50 00 gives 43525000, shown as
    // 435.25000. The top byte prints without a leading zero: 0x00 0x50 gives 05.00000 and 0x04
    // 0x50 gives 45.00000. A top byte above 0x99 means empty, whatever the other bytes hold.
    const Case cases[] = {
        {{0x00, 0x50, 0x52, 0x43}, "435.25000"}, {{0x00, 0x00, 0x50, 0x00}, "05.00000"},
        {{0x00, 0x00, 0x50, 0x04}, "45.00000"},  {{0x25, 0x06, 0x60, 0x44}, "446.00625"},
        {{0xAB, 0x00, 0x50, 0x43}, "435.000ab"}, // foreign nibbles print in lower case
        {{0x00, 0x00, 0x00, 0x99}, "990.00000"}, // 0x99 is the last non-empty top byte
        {{0x12, 0x34, 0x56, 0x9A}, ""},          {{0xFF, 0xFF, 0xFF, 0xFF}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrequencyToText(c.stored), c.text) << c.text;
        EXPECT_EQ(IsFrequencyEmpty(c.stored), std::string(c.text).empty()) << c.text;
    }
}

TEST(FrequencyCodecTest, TypedTextParsesToTenHertzUnits) {
    struct Case {
        const char* text;
        std::uint64_t value;
    };
    // Digits after the fifth decimal are cut, not rounded, so 435.123456 gives 43512345; a
    // trailing point or a missing integer part is accepted.
    const Case cases[] = {
        {"435", 43500000}, {"435.25", 43525000}, {"435.123456", 43512345},
        {".5", 50000},     {"435.", 43500000},   {"4.3.5", 43}, // second point ends it
        {"abc", 0},        {"43x.5", 43},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseFrequencyText(c.text), c.value) << c.text;
    }
}

// 200 nines or a 61-digit number still parse to a value above kMaxFrequency instead of wrapping,
// and any value above the top is stored as 999.99999.
TEST(FrequencyCodecTest, TextOfAnyLengthParsesWithoutOverflow) {
    const std::string digits(200, '9');
    EXPECT_GT(ParseFrequencyText(digits), kMaxFrequency);
    EXPECT_GT(ParseFrequencyText("1" + std::string(60, '0') + ".5"), kMaxFrequency);
    // Stored, such a value cannot wrap round into a small frequency.
    EXPECT_EQ(FrequencyToText(TextToFrequencyBytes(digits)), "999.99999");
    EXPECT_EQ(FrequencyToText(TextToFrequencyBytes("1000")), "999.99999");
}

// Typed text -> text of the stored value: the 6.25 kHz / 5 kHz raster.
TEST(FrequencyCodecTest, TypedFrequenciesSnapToTheChannelRaster) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Each value goes to the nearest point of either grid: 435.00312 is 3.12 kHz past 435, 1.88
    // kHz from 435.005 and 3.13 kHz from 435.00625, so it becomes 435.005.
    const Case cases[] = {
        {"435.00312", "435.00500"},  {"144.0038", "144.00500"}, {"440.0025", "440.00000"},
        {"440.0031", "440.00500"},   {"462.5625", "462.56250"}, {"446.00625", "446.00625"},
        {"145.5", "145.50000"},      {"435.0062", "435.00625"}, {"435.012", "435.01250"},
        {"435.123456", "435.12500"}, {"435", "435.00000"},      {".5", "00.50000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrequencyToText(TextToFrequencyBytes(c.typed)), c.stored) << c.typed;
    }
}

TEST(FrequencyCodecTest, SnappedValuesAreRasterPoints) {
    EXPECT_EQ(SnapFrequency(44000250), 44000000u); // exactly 2.5 kHz rounds down
    EXPECT_EQ(SnapFrequency(44000251), 44000500u);
    // The loop steps by 7 to reach unaligned values; the widest gap between grid points is one 5
    // kHz step, so no value lands more than 250 units away.
    for (std::uint32_t v = 43500000; v < 43510000; v += 7) {
        const std::uint32_t s = SnapFrequency(v);
        EXPECT_TRUE(s % 500 == 0 || s % 625 == 0) << v;
        EXPECT_LE(s > v ? s - v : v - s, 250u) << v;
    }
}

TEST(FrequencyCodecTest, TextToFrequencyWritesPackedBcd) {
    MemoryImage image;
    // TextToFrequency snaps before it stores, so 435.0062 is written as 435.00625, and an empty
    // text writes the FF empty marker.
    TextToFrequency("435", image, 4, Side::Rx);
    EXPECT_EQ(image.GetFrequencyBytes(4, Side::Rx), (FrequencyBytes{0x00, 0x00, 0x50, 0x43}));
    TextToFrequency("435.0062", image, 4, Side::Tx);
    EXPECT_EQ(image.GetFrequencyBytes(4, Side::Tx), (FrequencyBytes{0x25, 0x06, 0x50, 0x43}));
    TextToFrequency("", image, 4, Side::Rx);
    EXPECT_EQ(image.GetFrequencyBytes(4, Side::Rx), (FrequencyBytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(FrequencyToText(image, 4, Side::Tx), "435.00625");
}

// The round trip holds for every value of up to eight digits; larger values encode as all nines,
// and a top byte of 0x9A decodes to no value.
TEST(FrequencyCodecTest, EncodeAndDecodeAreInverse) {
    for (std::uint32_t v : {0u, 1u, 43525000u, 14550000u, 99999999u}) {
        EXPECT_EQ(DecodeFrequency(EncodeFrequency(v)), v);
    }
    EXPECT_EQ(EncodeFrequency(43525000), (FrequencyBytes{0x00, 0x50, 0x52, 0x43}));
    EXPECT_EQ(EncodeFrequency(4000000000u), (FrequencyBytes{0x99, 0x99, 0x99, 0x99}));
    EXPECT_FALSE(DecodeFrequency({0, 0, 0, 0x9A}).has_value());
}

TEST(FrequencyCodecTest, ChannelStateFollowsTheTopBytes) {
    MemoryImage image;
    image.SetFrequencyBytes(1, Side::Rx, {0x00, 0x00, 0x00, 0x9A});
    image.SetFrequencyBytes(2, Side::Rx, {0x00, 0x00, 0x00, 0x99});
    image.SetFrequencyBytes(3, Side::Rx, {0x00, 0x00, 0x50, 0x43});
    image.SetFrequencyBytes(3, Side::Tx, {0x00, 0x00, 0x50, 0x43});
    image.SetFrequencyBytes(4, Side::Rx, {0x00, 0x00, 0x50, 0x43});
    image.SetFrequencyBytes(4, Side::Tx, {0x00, 0x00, 0x60, 0x43});

    // A fresh MemoryImage holds FF in every frequency field, so the transmit sides of channels 1
    // and 2 and both sides of channel 5 are empty.
    EXPECT_TRUE(IsChannelEmpty(image, 1));
    EXPECT_FALSE(IsChannelEmpty(image, 2));
    EXPECT_TRUE(IsChannelIncomplete(image, 2)) << "receive-only";
    EXPECT_FALSE(IsChannelIncomplete(image, 3));
    EXPECT_TRUE(IsSimplex(image, 3));
    EXPECT_FALSE(IsSimplex(image, 4));
    EXPECT_TRUE(IsSimplex(image, 5)) << "two empty fields in FF form are equal";
    EXPECT_FALSE(IsSimplex(image, 1)) << "9A against FF is not the same bytes";
}

// The result is -1 below the band, 1 above it and 0 inside, limits included; an empty text counts
// as inside, and a 26-digit number as above. FormatBandLimit gives the lower limit for -1 and 0
// and pads to three integer digits, as in 043.50000.
TEST(FrequencyCodecTest, RangeCheckAgainstBandLimits) {
    const BandLimits limits{40000000, 47000000};
    struct Case {
        const char* text;
        int result;
    };
    const Case cases[] = {
        {"399.99999", -1}, {"470.00001", 1}, {"400", 0},
        {"470", 0},        {"", 0},          {"435.5", 0},
        {"39", -1},        {"4700", 1},      {"99999999999999999999999999", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckFrequencyRange(limits, c.text), c.result) << c.text;
    }
    EXPECT_EQ(FormatBandLimit(limits, -1), "400.00000");
    EXPECT_EQ(FormatBandLimit(limits, 0), "400.00000");
    EXPECT_EQ(FormatBandLimit(limits, 1), "470.00000");
    EXPECT_EQ(FormatBandLimit({4350000, 99900000}, -1), "043.50000");
    EXPECT_EQ(FormatBandLimit({4350000, 99900000}, 1), "999.00000");
}

TEST(ToneCodecTest, StoredBytesGiveToneIndexes) {
    struct Case {
        std::uint8_t code, type;
        int index;
    };
    // The type byte picks the list and the code byte is the position in it: 0xF8 is CTCSS from 1,
    // 0xF9 DCS normal from 53 and 0xFB DCS inverted from 157, so 0x67 with 0xF9 gives 53 + 103 =
    // 156. Any other type byte gives 0.
    const Case cases[] = {
        {0x00, 0xF8, 1},   {0x33, 0xF8, 52},  {0x00, 0xF9, 53}, {0x67, 0xF9, 156},
        {0x00, 0xFB, 157}, {0x67, 0xFB, 260}, {0x05, 0xFA, 0},  {0x05, 0xFF, 0},
        {0x05, 0x00, 0},   {0xFF, 0xFF, 0},   {60, 0xF8, 61}, // a code byte beyond the CTCSS list
                                                              // is not range-checked
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToneToIndex(c.code, c.type), c.index) << int{c.code} << "/" << int{c.type};
    }
}

// Each index is written to the transmit side and read back; indexes outside 0 to 260 write FF FF,
// the same as index 0.
TEST(ToneCodecTest, EveryIndexRoundTripsThroughTheImage) {
    MemoryImage image;
    for (int index = 0; index < kToneListSize; ++index) {
        IndexToTone(image, 9, Side::Tx, index);
        ASSERT_EQ(ToneToIndex(image, 9, Side::Tx), index);
        ASSERT_EQ(ToneToIndex(image, 9, Side::Rx), 0) << "receive field untouched";
    }
    EXPECT_EQ(IndexToToneBytes(0), (ToneBytes{0xFF, 0xFF}));
    EXPECT_EQ(IndexToToneBytes(157), (ToneBytes{0x00, 0xFB}));
    EXPECT_EQ(IndexToToneBytes(52), (ToneBytes{0x33, 0xF8}));
    EXPECT_EQ(IndexToToneBytes(156), (ToneBytes{0x67, 0xF9}));
    EXPECT_EQ(IndexToToneBytes(261), (ToneBytes{0xFF, 0xFF}));
    EXPECT_EQ(IndexToToneBytes(-3), (ToneBytes{0xFF, 0xFF}));
}

// The list holds the Off label, then 52 CTCSS tones, 104 DCS normal codes and 104 inverted ones: 1
// + 52 + 104 + 104 = 261 entries. The Off text is whatever the caller passes, and ToneText gives
// an empty string past the end of the list.
TEST(ToneTablesTest, ToneListHoldsTheRadioOrder) {
    const std::vector<std::string> list = BuildToneList("Off");
    ASSERT_EQ(list.size(), 261u);
    const std::pair<int, const char*> spots[] = {
        {0, "Off"},     {1, "67.0"},    {12, "100.0"},  {38, "250.3"},  {39, "69.3"},
        {51, "60.7"},   {52, "64.7"},   {53, "D023N"},  {135, "D754N"}, {136, "D053N"},
        {156, "D526N"}, {157, "D023I"}, {239, "D754I"}, {240, "D053I"}, {260, "D526I"},
    };
    for (const auto& [index, text] : spots) {
        EXPECT_EQ(list[static_cast<std::size_t>(index)], text) << index;
        EXPECT_EQ(ToneText(index, "Off"), text) << index;
    }
    EXPECT_EQ(ToneText(261, "Off"), "");
    EXPECT_EQ(ToneText(412, "Off"), "") << "0xFF code with the inverted type";
    EXPECT_EQ(BuildToneList("关")[0], "关");
}

// Each table is a rising run followed by further entries; a swap inside a run
// would silently give every radio the neighbouring tone.
TEST(ToneTablesTest, TablesRiseUpToWhereTheAddedEntriesBegin) {
    // The first 38 CTCSS tones and the first 83 DCS codes must rise; the entries after each run
    // are checked one by one against their fixed order.
    for (std::size_t i = 1; i < 38; ++i) {
        EXPECT_LT(std::stod(std::string(kCtcssTones[i - 1])),
                  std::stod(std::string(kCtcssTones[i])))
            << i;
    }
    const char* added[] = {"69.3",  "159.8", "183.5", "189.9", "196.6", "199.5", "206.5",
                           "229.1", "254.1", "165.5", "171.3", "177.3", "60.7",  "64.7"};
    for (std::size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(kCtcssTones[38 + i], added[i]);
    }
    for (std::size_t i = 1; i < 83; ++i) {
        EXPECT_LT(kDcsNormalTones[i - 1], kDcsNormalTones[i]) << i;
    }
    const char* addedCodes[] = {"053", "122", "036", "145", "212", "225", "246",
                                "252", "255", "266", "274", "325", "332", "356",
                                "446", "452", "454", "455", "462", "523", "526"};
    for (std::size_t i = 0; i < 21; ++i) {
        EXPECT_EQ(kDcsNormalTones[83 + i].substr(1, 3), addedCodes[i]);
    }
}

TEST(ToneTablesTest, TablesAreWellFormedAndDistinct) {
    // 52 CTCSS texts and 104 codes on each DCS list make 260 texts, so a set of 260 shows that no
    // entry repeats.
    const std::regex ctcss(R"(\d{2,3}\.\d)");
    const std::regex dcs(R"(D[0-7]{3}[NI])");
    std::set<std::string> seen;
    for (auto t : kCtcssTones) {
        EXPECT_TRUE(std::regex_match(std::string(t), ctcss)) << t;
        seen.emplace(t);
    }
    for (std::size_t i = 0; i < kDcsNormalTones.size(); ++i) {
        const std::string normal(kDcsNormalTones[i]);
        const std::string inverted(kDcsInvertedTones[i]);
        EXPECT_TRUE(std::regex_match(normal, dcs) && normal.back() == 'N') << normal;
        EXPECT_EQ(inverted.substr(0, 4), normal.substr(0, 4)) << "same code in both lists";
        EXPECT_EQ(inverted.back(), 'I');
        seen.insert(normal);
        seen.insert(inverted);
    }
    EXPECT_EQ(seen.size(), 260u);
    // The radio's tables keep each text in an 8-byte slot with its NUL.
    for (const std::string& t : BuildToneList("")) {
        EXPECT_LE(t.size(), 7u) << t;
    }
}

// Each pair of characters makes one byte, with upper and lower case read alike.
TEST(HexToBytesTest, PairsOfDigitsBecomeBytes) {
    EXPECT_EQ(HexToBytes("00400047"), (std::vector<std::uint8_t>{0x00, 0x40, 0x00, 0x47}));
    EXPECT_EQ(HexToBytes("60134017"), (std::vector<std::uint8_t>{0x60, 0x13, 0x40, 0x17}));
    EXPECT_EQ(HexToBytes("0a"), HexToBytes("0A"));
    EXPECT_EQ(HexToBytes("0a"), std::vector<std::uint8_t>{0x0A});
    EXPECT_EQ(HexToBytes("fF"), std::vector<std::uint8_t>{0xFF});
    // Nothing is rejected: 'G' is 'A' + 6, so 16, whose low nibble is 0.
    EXPECT_EQ(HexToBytes("G1"), std::vector<std::uint8_t>{0x01});
    EXPECT_EQ(HexToBytes("4"), std::vector<std::uint8_t>{0x40}) << "missing digit reads as NUL";
    EXPECT_TRUE(HexToBytes("").empty());
}

} // namespace
} // namespace qx418
