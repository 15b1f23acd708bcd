/*
 * Tests the channel list CSV. Export turns a MemoryImage into a common channel-list layout, import
 * writes a list back into an image, and the reader checks each row against band limits and reports
 * each refused row with its line, location, reason and value. EveryKindOfChannel programs one
 * channel of each tone combination and option, so an export followed by an import into a fresh
 * image must give the same channel bytes. Columns are found by header name. Commas or semicolons,
 * decimal commas, quoted fields, CR LF or lone CR line ends and a byte-order mark are all read.
 * Channels a list does not take keep their bytes.
 */
#include "radio/channel_csv.h"
#include "radio/codecs.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

const BandLimits k400To480{40000000, 48000000};

// An image as a new document of the 400-480 MHz range has it.
MemoryImage FreshImage() {
    MemoryImage image;
    image.SetBandCode({0x00, 0x40, 0x00, 0x48});
    image.ApplyDefaults();
    return image;
}

// Copies raw bytes 0x10 to 0x10F, 256 bytes, which the round-trip test compares as the channel
// area.
std::string Channels(const MemoryImage& image) {
    const auto& raw = image.Raw();
    return std::string(raw.begin() + 0x10, raw.begin() + 0x110);
}

// An empty frequency text leaves that side empty, and tone index 0 means no tone.
void Program(MemoryImage& image, int n, const char* rx, const char* tx, int rxTone, int txTone) {
    TextToFrequency(rx, image, n, Side::Rx);
    TextToFrequency(tx, image, n, Side::Tx);
    IndexToTone(image, n, Side::Rx, rxTone);
    IndexToTone(image, n, Side::Tx, txTone);
}

// Tone indexes: 1 + position for CTCSS, 53 + position for DCS normal,
// 157 + position for DCS inverted.
constexpr int k67_0 = 1, k71_9 = 2, k88_5 = 8, k100_0 = 12, k69_3 = 39, k254_1 = 47;
// kD036N lies among the codes added after the rising run of the DCS table, at position 85.
constexpr int kD023N = 53, kD025N = 54, kD036N = 53 + 85, kD125N = 53 + 17;
constexpr int kD023I = 157, kD754I = 157 + 82;

// Every tone combination of the layout, both bandwidths and powers, scan on
// and off, the radio's options, a split and a receive-only channel.
MemoryImage EveryKindOfChannel() {
    MemoryImage image = FreshImage();
    Program(image, 1, "446.00625", "446.00625", 0, 0);
    image.SetBandwidth(1, 0);
    Program(image, 2, "446.0125", "446.0125", 0, k88_5);
    image.SetTxPower(2, 0);
    Program(image, 3, "446.01875", "446.01875", k100_0, k100_0);
    Program(image, 4, "446.025", "446.025", kD023I, kD023N);
    Program(image, 5, "446.03125", "446.03125", k71_9, k67_0);
    Program(image, 6, "446.0375", "446.0375", kD754I, k67_0);
    Program(image, 7, "446.04375", "446.04375", k254_1, kD025N);
    Program(image, 8, "446.05", "446.05", k69_3, 0);
    Program(image, 9, "446.05625", "446.05625", kD036N, 0);
    // Adding 104 to a DCS normal index gives the same code in the inverted list, so this is D125I.
    Program(image, 10, "446.0625", "446.0625", 0, kD125N + 104);
    Program(image, 11, "446.06875", "446.06875", kD025N, kD023N);
    // A transmit frequency of 409.5 below a receive of 446.075 makes a split channel, exported as
    // duplex - with offset 36.575.
    Program(image, 12, "446.075", "409.5", 0, 0);
    // The empty transmit text makes channel 13 receive-only, exported with duplex off.
    Program(image, 13, "462.5625", "", k88_5, 0);
    image.SetScanAdd(13, 0);
    // A transmit frequency 5 MHz above receive is exported as duplex + with offset 5.
    Program(image, 14, "440", "445", 0, 0);
    image.SetBusyLock(14, 1);
    image.SetChannelOptionA(14, 0);
    Program(image, 15, "450.005", "450.005", 0, 0);
    image.SetBusyLock(15, 2);
    image.SetChannelOptionB(15, 0);
    return image;
}

TEST(ChannelCsvTest, AnExportedListImportsIntoAFreshDocumentByteForByte) {
    const MemoryImage source = EveryKindOfChannel();
    const std::string csv = ExportChannelsCsv(source);
    MemoryImage fresh = FreshImage();
    // Fifteen channels programmed and fifteen read back; a single differing byte in the channel
    // area fails the test.
    const CsvChannelList list = ImportChannelsCsv(csv, fresh, k400To480);
    ASSERT_TRUE(list.recognised);
    EXPECT_TRUE(list.refused.empty());
    EXPECT_EQ(list.channels.size(), 15u);
    EXPECT_EQ(Channels(fresh), Channels(source));
}

TEST(ChannelCsvTest, TheExportWritesTheCommonLayout) {
    const std::string csv =
        ExportChannelsCsv(EveryKindOfChannel(), {1, 2, 3, 4, 5, 12, 13, 14, 16});
    const std::string expected =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n"
        "1,,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,6.25,,High,"
        "BusyLock=Off OptionA=No OptionB=No,,,,\n"
        "2,,446.012500,,0.000000,Tone,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,Low,"
        "BusyLock=Off OptionA=No OptionB=No,,,,\n"
        "3,,446.018750,,0.000000,TSQL,88.5,100.0,023,NN,023,Tone->Tone,FM,6.25,,High,"
        "BusyLock=Off OptionA=No OptionB=No,,,,\n"
        "4,,446.025000,,0.000000,DTCS,88.5,88.5,023,NR,023,Tone->Tone,FM,5.00,,High,"
        "BusyLock=Off OptionA=No OptionB=No,,,,\n"
        "5,,446.031250,,0.000000,Cross,67.0,71.9,023,NN,023,Tone->Tone,FM,6.25,,High,"
        "BusyLock=Off OptionA=No OptionB=No,,,,\n"
        "12,,446.075000,-,36.575000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,"
        "BusyLock=Off OptionA=No OptionB=No,,,,\n"
        "13,,462.562500,off,0.000000,Cross,88.5,88.5,023,NN,023,->Tone,FM,6.25,S,High,"
        "BusyLock=Off OptionA=No OptionB=No,,,,\n"
        "14,,440.000000,+,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,"
        "BusyLock=Carrier OptionA=Yes OptionB=No,,,,\n";
    EXPECT_EQ(csv, expected);
}

struct CrossCase {
    int rxTone, txTone;
    const char* tone;
    const char* crossMode;
    const char* polarity;
};

class ToneColumnsTest : public ::testing::TestWithParam<CrossCase> {};

// Same tone on both sides gives TSQL, and the same DCS code gives DTCS whatever the polarity. A
// tone on transmit only gives Tone; every other case is Cross. CrossMode and DtcsPolarity name
// transmit first and receive second.
TEST_P(ToneColumnsTest, EachToneCombinationHasItsMode) {
    const CrossCase& c = GetParam();
    ChannelValues values;
    values.rx = 44600625;
    values.tx = 44600625;
    values.rxTone = c.rxTone;
    values.txTone = c.txTone;
    // Fields follow the header order: 5 is Tone, 9 DtcsPolarity and 11 CrossMode.
    const auto fields = ChannelCsvFields(values, 1);
    EXPECT_EQ(fields[5], c.tone);
    EXPECT_EQ(fields[11], c.crossMode);
    EXPECT_EQ(fields[9], c.polarity);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToneColumnsTest,
                         ::testing::Values(CrossCase{0, 0, "", "Tone->Tone", "NN"},
                                           CrossCase{0, k88_5, "Tone", "Tone->Tone", "NN"},
                                           CrossCase{k100_0, k100_0, "TSQL", "Tone->Tone", "NN"},
                                           CrossCase{kD023I, kD023N, "DTCS", "Tone->Tone", "NR"},
                                           CrossCase{k71_9, k67_0, "Cross", "Tone->Tone", "NN"},
                                           CrossCase{kD754I, k67_0, "Cross", "Tone->DTCS", "NR"},
                                           CrossCase{k254_1, kD023I, "Cross", "DTCS->Tone", "RN"},
                                           CrossCase{k69_3, 0, "Cross", "->Tone", "NN"},
                                           CrossCase{kD036N, 0, "Cross", "->DTCS", "NN"},
                                           CrossCase{0, kD023I, "Cross", "DTCS->", "RN"},
                                           CrossCase{kD025N, kD023N, "Cross", "DTCS->DTCS", "NN"}));

TEST(ChannelCsvTest, AHandWrittenListIsReadByHeaderName) {
    // Columns reordered, one the layout does not know, quoted fields with a
    // comma and a line break, CR LF endings and a byte-order mark.
    const std::string csv =
        "\xEF\xBB\xBF"
        "Frequency,Location,Tone,rToneFreq,Remarks,Duplex,Offset,Power,Mode,Comment\r\n"
        "146.520000,1,,,calling,,,High,FM,\r\n"
        "446.006250,2,Tone,\"88.5\",\"club, "
        "north\",,,1W,NFM,\"BusyLock=Carrier\r\nOptionB=Yes\"\r\n"
        "\"447.000000\",3,TSQL-R,88.5,,,,,FM,\r\n"
        "445.5,20,,,,,,,,\r\n"
        "\r\n"
        "446.1,4,,,,split,409.5,5.0W,FM,\r\n"
        "446.2,5,Tone,69.4,,,,,FM,\r\n"
        "446.3,4,,,,,,,FM,\r\n"
        "446.4,6,,,,+,40,,FM,\r\n"
        "446.5,7,,,,off,,,AM,\r\n";
    MemoryImage image = FreshImage();
    Program(image, 3, "450", "450", 0, 0);
    const MemoryImage before = image;
    // The unknown Remarks column is ignored, and channel 3 keeps the 450 programmed before,
    // because its row is refused.
    const CsvChannelList list = ImportChannelsCsv(csv, image, k400To480);
    ASSERT_TRUE(list.recognised);

    ASSERT_EQ(list.channels.size(), 2u);
    // Tone with rToneFreq sets only the transmit tone, 1W gives the low power and NFM bandwidth 0;
    // the options come from the Comment field, where OptionB=Yes stores 0.
    const ChannelValues two = ReadChannelValues(image, 2);
    EXPECT_EQ(two.rx, 44600625u);
    EXPECT_EQ(two.tx, 44600625u);
    EXPECT_EQ(two.txTone, k88_5);
    EXPECT_EQ(two.rxTone, 0);
    EXPECT_EQ(two.bandwidth, 0);
    EXPECT_EQ(two.txPower, 0);
    EXPECT_EQ(two.busyLock, 1);
    EXPECT_EQ(two.optionA, 1);
    EXPECT_EQ(two.optionB, 0);
    const ChannelValues four = ReadChannelValues(image, 4);
    EXPECT_EQ(four.rx, 44610000u);
    EXPECT_EQ(four.tx, 40950000u);
    EXPECT_EQ(four.txPower, 1);
    // Channels the list does not take keep every byte.
    for (int n : {1, 3, 5, 6, 7, 8, 16})
        EXPECT_EQ(ReadChannelValues(image, n), ReadChannelValues(before, n)) << "channel " << n;

    struct Expected {
        int line;
        const char* location;
        CsvRefusalReason reason;
        const char* value;
    };
    const Expected expected[] = {
        {2, "1", CsvRefusalReason::OutOfBand, "146.520000"},
        {5, "3", CsvRefusalReason::ToneMode, "TSQL-R"},
        {6, "20", CsvRefusalReason::Location, "20"},
        {9, "5", CsvRefusalReason::Tone, "69.4"},
        {10, "4", CsvRefusalReason::DuplicateLocation, "4"},
        {11, "6", CsvRefusalReason::OutOfBand, "486.400000"},
        {12, "7", CsvRefusalReason::Mode, "AM"},
    };
    ASSERT_EQ(list.refused.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(list.refused[i].line, expected[i].line) << i;
        EXPECT_EQ(list.refused[i].location, expected[i].location) << i;
        EXPECT_EQ(list.refused[i].reason, expected[i].reason) << i;
        EXPECT_EQ(list.refused[i].value, expected[i].value) << i;
    }
}

struct RowCase {
    const char* row; // Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,
                     // DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Power
    CsvRefusalReason reason;
};

class RefusedRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(RefusedRowTest, IsRefusedWithItsReason) {
    const std::string csv = "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                            "DtcsPolarity,RxDtcsCode,CrossMode,Power\n" +
                            std::string(GetParam().row) + "\n";
    // The options pass the band limits to check against and true to take the Location column; the
    // last test of the file passes neither.
    const CsvChannelList list = ReadChannelsCsv(csv, {&k400To480, true});
    ASSERT_EQ(list.refused.size(), 1u);
    EXPECT_EQ(list.refused[0].reason, GetParam().reason);
    EXPECT_TRUE(list.channels.empty());
}

// An offset of 500 below 446 would give a negative frequency and is refused as Offset, while +50
// gives 496, a valid number outside the band, refused as OutOfBand.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRowTest,
    ::testing::Values(RowCase{"0,446,,,,,,,,,,", CsvRefusalReason::Location},
                      RowCase{"x,446,,,,,,,,,,", CsvRefusalReason::Location},
                      RowCase{",446,,,,,,,,,,", CsvRefusalReason::Location},
                      RowCase{"1,,,,,,,,,,,", CsvRefusalReason::Frequency},
                      RowCase{"1,4a6,,,,,,,,,,", CsvRefusalReason::Frequency},
                      RowCase{"1,446,x,,,,,,,,,", CsvRefusalReason::Duplex},
                      RowCase{"1,446,-,500,,,,,,,,", CsvRefusalReason::Offset},
                      RowCase{"1,446,split,,,,,,,,,", CsvRefusalReason::Offset},
                      RowCase{"1,446,+,50,,,,,,,,", CsvRefusalReason::OutOfBand},
                      RowCase{"1,446,,,DTCS-R,,,023,NN,023,,", CsvRefusalReason::ToneMode},
                      RowCase{"1,446,,,Cross,,,,NN,,Tone->Foo,", CsvRefusalReason::ToneMode},
                      RowCase{"1,446,,,DTCS,,,017,NN,023,,", CsvRefusalReason::Tone},
                      RowCase{"1,446,,,DTCS,,,023,NX,023,,", CsvRefusalReason::Tone},
                      RowCase{"1,446,,,TSQL,,1000,,,,,", CsvRefusalReason::Tone},
                      RowCase{"1,446,,,TSQL,,,,,,,", CsvRefusalReason::MissingTone},
                      RowCase{"1,446,,,DTCS,,,,NN,,,", CsvRefusalReason::MissingTone},
                      RowCase{"1,446,,,Cross,,,,NN,999,->DTCS,", CsvRefusalReason::Tone},
                      RowCase{"1,446,,,,,,,,,,Medium", CsvRefusalReason::Power}));

// A list as a spreadsheet of a locale with a decimal comma saves it:
// semicolons between the fields, commas in the numbers, and lines ended by
// a lone CR. The comment keeps its comma.
TEST(ChannelCsvTest, SemicolonsWithDecimalCommasAndLoneCarriageReturnsAreRead) {
    const std::string csv = "Location;Name;Frequency;Duplex;Offset;Tone;rToneFreq;cToneFreq;"
                            "DtcsCode;DtcsPolarity;Mode;Power;Comment\r"
                            "1;Club;446,00625;+;0,5;Tone;88,5;88,5;023;NN;NFM;0,5W;\"a, b\"\r"
                            "2;;447,1;;;TSQL;67,0;71,9;;;FM;5W;\r"
                            "3;;146,52;;;;;;;;FM;;\r";
    EXPECT_TRUE(LooksLikeChannelsCsv(csv));
    MemoryImage image = FreshImage();
    const CsvChannelList list = ImportChannelsCsv(csv, image, k400To480);
    ASSERT_TRUE(list.recognised);
    ASSERT_EQ(list.channels.size(), 2u);
    const ChannelValues one = ReadChannelValues(image, 1);
    EXPECT_EQ(one.rx, 44600625u);
    EXPECT_EQ(one.tx, 44650625u);
    EXPECT_EQ(one.txTone, k88_5);
    EXPECT_EQ(one.bandwidth, 0);
    EXPECT_EQ(one.txPower, 0);
    // TSQL takes both tones from cToneFreq, so rToneFreq 67,0 is unused and both sides get 71.9;
    // 0,5W gives the low power and 5W the high one.
    const ChannelValues two = ReadChannelValues(image, 2);
    EXPECT_EQ(two.rx, 44710000u);
    EXPECT_EQ(two.txTone, k71_9);
    EXPECT_EQ(two.rxTone, k71_9);
    EXPECT_EQ(two.txPower, 1);
    ASSERT_EQ(list.refused.size(), 1u);
    EXPECT_EQ(list.refused[0].line, 4);
    EXPECT_EQ(list.refused[0].reason, CsvRefusalReason::OutOfBand);
    EXPECT_EQ(list.refused[0].value, "146.520000");
}

// A comma list whose header happens to hold semicolons stays a comma list.
TEST(ChannelCsvTest, CommasWinWhenTheHeaderReadsWithThem) {
    // The Comment a;b is not split, so the row keeps its frequency.
    const std::string csv = "Location,Frequency,Comment\n1,446.1,a;b\n";
    const CsvChannelList list = ReadChannelsCsv(csv, {&k400To480, true});
    ASSERT_TRUE(list.recognised);
    ASSERT_EQ(list.channels.size(), 1u);
    EXPECT_EQ(list.channels[0].values.rx, 44610000u);
}

// TSQL takes its tone from cToneFreq: a list without that column names it.
TEST(ChannelCsvTest, AToneModeWithoutItsToneColumnNamesTheColumn) {
    const std::string csv = "Location,Frequency,Tone,rToneFreq\n1,446.1,TSQL,88.5\n";
    const CsvChannelList list = ReadChannelsCsv(csv, {&k400To480, true});
    ASSERT_EQ(list.refused.size(), 1u);
    EXPECT_EQ(list.refused[0].reason, CsvRefusalReason::MissingTone);
    EXPECT_EQ(list.refused[0].value, "cToneFreq");
}

// Watts below 2 give level 0 and 2 or more give level 1, with a space before the W allowed; the
// words match in any case, and an empty field gives the high level.
TEST(ChannelCsvTest, PowerInWattsTakesTheHigherLevelFromTwoWatts) {
    const char* const rows[][2] = {{"0.5W", "0"}, {"1.99", "0"}, {"2W", "1"}, {"5.0 W", "1"},
                                   {"low", "0"},  {"HIGH", "1"}, {"", "1"}};
    for (const auto& [power, level] : rows) {
        const std::string csv = "Location,Frequency,Power\n1,446," + std::string(power) + "\n";
        const CsvChannelList list = ReadChannelsCsv(csv, {&k400To480, true});
        ASSERT_EQ(list.channels.size(), 1u) << power;
        EXPECT_EQ(list.channels[0].values.txPower, std::stoi(level)) << power;
    }
}

// Missing required columns are listed in layout order, and an empty text is not recognised either;
// a tab-separated line of numbers does not look like a list.
TEST(ChannelCsvTest, AListWithoutTheRequiredColumnsIsNoList) {
    const CsvChannelList list = ReadChannelsCsv("Name,Freq\nA,446\n", {&k400To480, true});
    EXPECT_FALSE(list.recognised);
    EXPECT_EQ(list.missingColumns, (std::vector<std::string>{"Location", "Frequency"}));
    EXPECT_FALSE(ReadChannelsCsv("", {&k400To480, true}).recognised);
    EXPECT_TRUE(LooksLikeChannelsCsv("Location,Name,Frequency\n1,,446\n"));
    EXPECT_FALSE(LooksLikeChannelsCsv("446.00625\t88.5\n"));
}

// With no band, 146.52 passes unchecked, and the row with an empty frequency gives a channel whose
// rx holds no value rather than a refusal.
TEST(ChannelCsvTest, WithoutLocationsRowsAreTakenInOrderAndOutOfBandIsLeftToTheCaller) {
    const CsvChannelList list =
        ReadChannelsCsv("Location,Frequency\n9,146.52\n3,\n", {nullptr, false});
    ASSERT_EQ(list.channels.size(), 2u);
    EXPECT_EQ(list.channels[0].values.rx, 14652000u);
    EXPECT_FALSE(list.channels[1].values.rx); // an empty channel
}

} // namespace
} // namespace qx418
