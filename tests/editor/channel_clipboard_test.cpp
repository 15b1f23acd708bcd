/*
 * Tests ChannelClipboard, which copies a range of channels as tab-separated grid cells plus a CSV
 * channel list and pastes either form back into the document's image at a channel and column. The
 * fixture programs channel 1 (446.00625, an RX tone, low power) and channel 2 (410 receive, 415
 * transmit, left out of the scan), then marks the document saved so each test starts unmodified.
 * Paste returns a report of whether anything changed, cells whose text was not taken, frequency
 * corrections, and how many lines fell past channel 16. The tone list is filled before any channel
 * is set up.
 */
#include "editor/channel_clipboard.h"
#include "editor/channel_table.h"
#include "editor_fixture.h"
#include "grid/grid_ctrl.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

// Members initialise in declaration order, so the grid exists before the table that refers to it,
// and the table before the clipboard.
struct ChannelClipboardTest : ::testing::Test, test::EditorFixture {
    CGridCtrl grid;
    ChannelTable table{doc, language, grid};
    ChannelClipboard clipboard{doc, language, table};

    ChannelClipboardTest() {
        table.FillToneList();
        Program(1, "446.00625");
        IndexToTone(Image(), 1, Side::Rx, 8); // 88.5
        Image().SetTxPower(1, 0);
        Program(2, "410");
        TextToFrequency("415", Image(), 2, Side::Tx);
        Image().SetScanAdd(2, 0);
        doc.MarkSaved();
    }
};

TEST_F(ChannelClipboardTest, ACopyHoldsTheCellsAndTheChannelList) {
    // The range is inclusive and covers the empty channel 3, whose row is nine tabs, that is ten
    // empty cells.
    const ChannelClipboard::Copy copy = clipboard.CopyChannels(1, 3);
    EXPECT_EQ(copy.tabSeparated, "446.00625\t88.5\t446.00625\tOff\tOff\tNo\tWide\tLow\tNo\tYes\n"
                                 "410.00000\tOff\t415.00000\tOff\tOff\tNo\tWide\tHigh\tNo\tNo\n"
                                 "\t\t\t\t\t\t\t\t\t\n");
    // The CSV form has a heading line and one line per channel, led by its location; an empty
    // channel still gets a line.
    EXPECT_TRUE(copy.csv.starts_with("Location,Name,Frequency,"));
    EXPECT_NE(copy.csv.find("\n1,,446.006250,"), std::string::npos);
    EXPECT_NE(copy.csv.find("\n3,,,"), std::string::npos);
}

TEST_F(ChannelClipboardTest, TwoCopiedChannelsPasteAtChannelTen) {
    const ChannelClipboard::Copy copy = clipboard.CopyChannels(1, 2);
    // When a channel list is given, whole 16-byte records are copied: channels 1 and 2 land on 10
    // and 11 byte for byte, whatever the column.
    const auto report = clipboard.Paste(copy.csv, copy.tabSeparated, 10, 4);
    EXPECT_TRUE(report.changed);
    EXPECT_TRUE(report.notTaken.empty());
    EXPECT_TRUE(doc.IsModified());
    for (int offset : {0, 1}) {
        // Channel n's record starts at 16 * n in the raw image, so channel 1 is at 0x10 and
        // channel 10 at 0xA0.
        const auto source = Image().Raw().begin() + 16 * (1 + offset);
        const auto target = Image().Raw().begin() + 16 * (10 + offset);
        EXPECT_TRUE(std::equal(source, source + 16, target)) << "channel " << 10 + offset;
    }
    // Channel 12 stays empty, which shows that exactly two records were written.
    EXPECT_EQ(Rx(12), "");
}

TEST_F(ChannelClipboardTest, AColumnOfFrequenciesFromASpreadsheetPastesIntoRxFreq) {
    // With no CSV the tab text is pasted as cells from channel 5, column 1 (RX Freq), one CRLF
    // line per channel.
    const auto report = clipboard.Paste("", "446.1\r\n446.2\r\n500\r\n", 5, 1);
    EXPECT_EQ(Rx(5), "446.10000");
    EXPECT_EQ(Tx(5), "446.10000"); // an empty channel transmits where it receives
    EXPECT_EQ(Rx(6), "446.20000");
    // 500 is above the 480 upper edge and is clamped; the correction keeps the typed value in
    // units of 10 Hz, so 500 MHz is 50000000.
    EXPECT_EQ(Rx(7), "480.00000");
    ASSERT_EQ(report.corrections.size(), 1u);
    EXPECT_EQ(report.corrections[0].kind, FrequencyCorrection::Kind::Clamped);
    EXPECT_EQ(report.corrections[0].given, 50000000u);
}

TEST_F(ChannelClipboardTest, CellsThatCannotTakeTheirTextAreReportedAndLeftAlone) {
    // "abc" (RX Freq) and "x" (TX Freq) on channel 1 and "foo" (RX Tone) on channel 2 fail, giving
    // the three entries; "D023N" sets tone index 53 and "440" programs channel 2.
    const auto report = clipboard.Paste("", "abc\tD023N\tx\n440\tfoo\n", 1, 1);
    EXPECT_EQ(Rx(1), "446.00625");
    EXPECT_EQ(ToneToIndex(Image(), 1, Side::Rx), 53);
    EXPECT_EQ(Tx(1), "446.00625");
    EXPECT_EQ(Rx(2), "440.00000");
    ASSERT_EQ(report.notTaken.size(), 3u);
    EXPECT_EQ(ChannelClipboard::NotTakenText(language, report.notTaken[0]),
              "channel 1, RX Freq: \"abc\"");
}

TEST_F(ChannelClipboardTest, PastedOptionTextsAndLinesBeyondChannelSixteen) {
    // Column 7 is Bandwidth and column 8 TX Power, so bandwidth 0 is stored for Narrow and power 1
    // for High.
    clipboard.Paste("", "Narrow\tHigh\n", 1, 7);
    EXPECT_EQ(Image().Bandwidth(1), 0);
    EXPECT_EQ(Image().TxPower(1), 1);
    // Only the first of three lines fits at channel 16; the other two are counted.
    const auto cells = clipboard.Paste("", "440\n441\n442\n", 16, 1);
    EXPECT_EQ(Rx(16), "440.00000");
    EXPECT_EQ(cells.beyondLastChannel, 2);
    // Three channels of a channel list at channel 15: two fit, one is counted.
    const ChannelClipboard::Copy copy = clipboard.CopyChannels(1, 3);
    const auto channels = clipboard.Paste(copy.csv, copy.tabSeparated, 15, 1);
    EXPECT_EQ(Rx(15), Rx(1));
    EXPECT_EQ(Rx(16), Rx(2));
    EXPECT_EQ(channels.beyondLastChannel, 1);
    // The count belongs to each paste and does not build up across calls.
    EXPECT_EQ(clipboard.Paste("", "441\n", 16, 1).beyondLastChannel, 0);
}

TEST_F(ChannelClipboardTest, ClearingEmptiesTheChannels) {
    // ClearChannels reports whether bytes changed, so clearing channels that are already empty
    // returns false and leaves the document unmodified.
    EXPECT_TRUE(clipboard.ClearChannels(1, 2));
    EXPECT_EQ(Rx(1), "");
    EXPECT_EQ(Rx(2), "");
    EXPECT_TRUE(doc.IsModified());
    doc.MarkSaved();
    EXPECT_FALSE(clipboard.ClearChannels(1, 2));
    EXPECT_FALSE(doc.IsModified());
}

// A cut, clear or paste that leaves fewer than two scanned channels, or
// takes the priority channel out of the scan list, stores the settings that
// follow from it with the channels. The rules judge the finished edit: a
// paste that empties one scanned channel and fills another keeps them.
TEST_F(ChannelClipboardTest, EditsOfSeveralChannelsCommitTheScanRulesOnce) {
    // Channels 1 and 5 are scanned here and channel 2 is not; channel 1 is the priority channel.
    Program(5, "446.5");
    Image().SetChannel16Scan(1);
    Image().SetPriorityChannel(1);

    // Channel 5 is emptied and channel 6 filled, so channels 1 and 6 are still scanned and both
    // settings stay.
    EXPECT_TRUE(clipboard.Paste("", "\t\n446.6\n", 5, 1).changed);
    EXPECT_EQ(Rx(5), "");
    EXPECT_EQ(Rx(6), "446.60000");
    EXPECT_EQ(Image().Channel16Scan(), 1);
    EXPECT_EQ(Image().PriorityChannel(), 1);

    // Clearing channel 1 leaves channel 6 as the only scanned channel and removes the priority
    // channel, so both settings go to 0.
    EXPECT_TRUE(clipboard.ClearChannels(1, 1));
    EXPECT_EQ(Image().Channel16Scan(), 0);
    EXPECT_EQ(Image().PriorityChannel(), 0);
}

} // namespace
} // namespace qx418
