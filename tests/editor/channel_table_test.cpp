/*
 * Tests ChannelTable over a windowless CGridCtrl. FillChannelTable draws a heading row and 16
 * channel rows from the document's image. OnEditRequest opens an editor for a cell and remembers
 * its row and column. The Commit methods write that edit back into the image, redraw the row and,
 * as the tests show, mark the document modified only when stored bytes change. Each edit is made
 * as the grid makes it, a request first and then a commit. The fixture wires the settings panel so
 * that a scan change refills the priority list, reapplies the scan rules and is counted.
 */
#include "editor/channel_table.h"
#include "editor/settings_panel.h"
#include "editor_fixture.h"
#include "grid/grid_ctrl.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

// Text colour that the table gives to the cells of empty channels; the geometry test checks every
// such cell for it.
constexpr COLORREF kGray = 0x808080;

// The table over a grid without a window, with the settings panel's scan
// refresh wired as the view wires it.
struct ChannelTableTest : ::testing::Test, test::EditorFixture {
    CGridCtrl grid;
    ChannelTable table{doc, language, grid};
    SettingsPanel panel{doc, language, settings};
    // Counts calls of the close-editors callback.
    int editorsClosed = 0;
    // Counts scan-change callbacks, so a test can check that one commit refreshes the scan rules
    // exactly once.
    int scanRefreshes = 0;

    ChannelTableTest() {
        table.SetGrayTextColor(kGray);
        table.SetCloseEditors([this] { ++editorsClosed; });
        table.SetScanChanged([this] {
            ++scanRefreshes;
            panel.FillPriorityList();
            panel.ApplyScanRules();
        });
        Fill();
    }

    void Fill() {
        table.FillToneList();
        // A failed ASSERT here returns only from Fill; in gtest the calling test then continues.
        ASSERT_TRUE(table.FillChannelTable());
    }

    std::string Cell(int row, int col) { return grid.GetCellText(row, col); }
    bool ReadOnly(int row, int col) { return (grid.GetCellState(row, col) & GCS_READONLY) != 0; }

    // Opens the editor of a cell as the grid's edit request does.
    ChannelTable::EditRequest Request(int row, int col) {
        // Built by hand as the grid would send it; OnEditRequest takes the cell from item.row and
        // item.col.
        GridNotify notify;
        notify.hdr.code = GCN_EDITREQUEST;
        notify.item.row = row;
        notify.item.col = col;
        notify.item.text = Cell(row, col);
        notify.rect = {100, 200, 174, 220};
        return table.OnEditRequest(notify);
    }
    // A commit acts only on the edit that Request opened, so the request must come first.
    void TypeFrequency(int row, int col, const std::string& text) {
        Request(row, col);
        table.CommitFrequencyEdit(text);
    }
    // Range 0 is chosen after confirming the prompt. The document is then marked saved and the
    // table refilled so it draws with the new limits.
    void SetBandLimits136To174() {
        messages.Answer(MbResult::Ok);
        ASSERT_TRUE(panel.OnRangeSelected(0));
        doc.MarkSaved();
        Fill();
    }
};

TEST_F(ChannelTableTest, GeometryHeadingsAndAFreshImage) {
    // 17 rows are the heading plus 16 channels; 11 columns are the channel number plus ten fields.
    EXPECT_EQ(grid.GetRowCount(), 17);
    EXPECT_EQ(grid.GetColumnCount(), 11);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    EXPECT_TRUE(grid.IsSelectionEnabled());
    EXPECT_FALSE(grid.IsRowResizeAllowed());
    EXPECT_FALSE(grid.IsColumnResizeAllowed());
    EXPECT_EQ(grid.GetVirtualWidth(), 770);
    EXPECT_EQ(grid.GetRowHeight(0), 28);
    EXPECT_EQ(grid.GetRowHeight(16), 21);
    EXPECT_EQ(Cell(0, 0), "CH");
    EXPECT_EQ(Cell(0, 10), "Scan");
    EXPECT_EQ(grid.GetCellFormat(0, 4), 0x11u);
    EXPECT_EQ(grid.GetCellFormat(0, 5), 0x25u);
    EXPECT_EQ(grid.GetCellFormat(7, 3), 0x25u);
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(Cell(n, 0), std::to_string(n));
        // RX Freq stays editable on an empty channel so a channel can be started there; its other
        // cells are gray and read-only.
        EXPECT_FALSE(ReadOnly(n, 1));
        EXPECT_EQ(grid.GetCellTextColor(n, 1), CLR_DEFAULT);
        for (int c = 2; c <= 10; ++c) {
            EXPECT_TRUE(ReadOnly(n, c));
            EXPECT_EQ(grid.GetCellTextColor(n, c), kGray);
            EXPECT_EQ(Cell(n, c), "");
        }
    }
}

TEST_F(ChannelTableTest, MissingHeadingKeyRepeatsThePreviousHeading) {
    // Both keys are removed from the language text before the table is refilled from the rewritten
    // file.
    std::string text(test::kEditorLanguage);
    for (const char* key : {"IDS_ChText0=CH\n", "IDS_ChText7=Bandwidth\n"})
        text.erase(text.find(key), std::string(key).size());
    dir.Write("english.lang", text);
    Fill();
    // Column 0 has no earlier heading to repeat, so it stays empty.
    EXPECT_EQ(Cell(0, 0), "");
    EXPECT_EQ(Cell(0, 6), "Option A");
    // Column 7 lost its key and repeats column 6's heading.
    EXPECT_EQ(Cell(0, 7), "Option A");
    EXPECT_EQ(Cell(0, 8), "Power");
}

TEST_F(ChannelTableTest, CellTextsOfAProgrammedChannel) {
    // The channel of the worked example of the image layout.
    const std::uint8_t record[16] = {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44,
                                     0x00, 0xF8, 0x00, 0xF9, 0xE9, 0xDF, 0xFF, 0xFF};
    auto raw = Image().Raw();
    // Offset 0x10 is channel 1's record; CopyIn stores the changed copy and Fill draws it again.
    std::copy(std::begin(record), std::end(record), raw.begin() + 0x10);
    Image().CopyIn(raw);
    Fill();
    const std::vector<std::string> expected{"1",     "446.00625", "67.0", "446.00625",
                                            "D023N", "Carrier",   "Yes",  "Wide",
                                            "Low",   "Yes",       "Yes"};
    // A programmed channel has every cell editable.
    for (int c = 0; c <= 10; ++c) {
        EXPECT_EQ(Cell(1, c), expected[static_cast<std::size_t>(c)]) << "column " << c;
        EXPECT_FALSE(ReadOnly(1, c));
    }
    EXPECT_EQ(table.ToneCellText(1, Side::Rx), "67.0");
}

TEST_F(ChannelTableTest, ToneBeyondTheListShowsAnEmptyCell) {
    Program(2, "446.1");
    Image().SetToneBytes(2, Side::Rx, 0xFF, 0xFB); // index 412
    Image().SetToneBytes(2, Side::Tx, 0x05, 0xFA); // no tone
    Fill();
    // A stored index past the end of the tone list shows as an empty cell, not as a tone.
    EXPECT_EQ(Cell(2, 2), "");
    // The TX tone bytes stored here show as "Off".
    EXPECT_EQ(Cell(2, 4), "Off");
}

TEST_F(ChannelTableTest, TypedFrequencyIsClampedToTheBandAndCopiedToTransmit) {
    SetBandLimits136To174();
    // On an empty channel the typed receive frequency is also written as the transmit frequency,
    // after clamping to 136-174.
    TypeFrequency(1, 1, "400");
    EXPECT_EQ(Rx(1), "174.00000");
    EXPECT_EQ(Tx(1), "174.00000");
    EXPECT_EQ(Cell(1, 1), "174.00000");
    EXPECT_EQ(Cell(1, 3), "174.00000");
    EXPECT_TRUE(doc.IsModified());

    TypeFrequency(2, 1, "100");
    EXPECT_EQ(Rx(2), "136.00000");
    EXPECT_EQ(Tx(2), "136.00000");

    // Far too many digits for the radio: still just the upper edge.
    TypeFrequency(3, 1, "999999999");
    EXPECT_EQ(Rx(3), "174.00000");

    // The new channel is complete, so every cell of it is editable.
    for (int c = 1; c <= 10; ++c)
        EXPECT_FALSE(ReadOnly(1, c)) << c;
    // The new channel gets default values: tones Off, busy lock Off, scan Yes.
    EXPECT_EQ(Cell(1, 2), "Off");
    EXPECT_EQ(Cell(1, 5), "Off");
    EXPECT_EQ(Cell(1, 10), "Yes");
}

TEST_F(ChannelTableTest, TypedFrequencySnapsToTheRaster) {
    // Typed values are moved onto a raster point instead of being stored as typed.
    TypeFrequency(1, 1, "435.00312");
    EXPECT_EQ(Rx(1), "435.00500");
    TypeFrequency(1, 3, "435.0062");
    EXPECT_EQ(Tx(1), "435.00625");
}

TEST_F(ChannelTableTest, ReceiveEditKeepsADifferentTransmitFrequency) {
    // Once the transmit frequency differs from the receive frequency, a later receive edit no
    // longer copies across.
    TypeFrequency(4, 1, "446.1");
    TypeFrequency(4, 3, "440");
    TypeFrequency(4, 1, "446.2");
    EXPECT_EQ(Rx(4), "446.20000");
    EXPECT_EQ(Tx(4), "440.00000");
}

TEST_F(ChannelTableTest, ClearingTheReceiveFrequencyEmptiesTheChannel) {
    TypeFrequency(1, 1, "446.00625");
    // Every field is moved away from its default so the clear can be seen to reset each one.
    Image().SetToneBytes(1, Side::Rx, 0x00, 0xF8);
    Image().SetToneBytes(1, Side::Tx, 0x00, 0xF9);
    Image().SetBusyLock(1, 2);
    Image().SetChannelOptionA(1, 0);
    Image().SetBandwidth(1, 0);
    Image().SetTxPower(1, 0);
    Image().SetChannelOptionB(1, 0);
    Image().SetScanAdd(1, 0);
    // Bits the program does not interpret: ChannelFlags bits 5 and 7 set,
    // ChannelFlags2 all but option B cleared.
    auto raw = Image().Raw();
    // 0x1C and 0x1D are channel 1's two flag bytes.
    raw[0x1C] = static_cast<std::uint8_t>(raw[0x1C] | 0xA0);
    raw[0x1D] = 0x00;
    Image().CopyIn(raw);
    Fill();
    // The document is marked saved after filling, so the clear alone must mark it modified.
    doc.MarkSaved();

    TypeFrequency(1, 1, "");
    const auto& b = Image().Raw();
    // Clearing RX Freq sets the frequency and tone bytes 0x10 to 0x1B to 0xFF.
    for (std::size_t i = 0x10; i < 0x1C; ++i)
        EXPECT_EQ(b[i], 0xFF) << std::hex << i;
    EXPECT_EQ(b[0x1C], 0xFC); // busy lock 0, options set, bits 5 and 7 kept
    EXPECT_EQ(b[0x1D], 0x20); // option B set, nothing else touched
    EXPECT_EQ(b[0x1E], 0xFF);
    EXPECT_TRUE(doc.IsModified());
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(Cell(1, c), "") << c;
    for (int c = 2; c <= 10; ++c)
        EXPECT_TRUE(ReadOnly(1, c)) << c;
}

TEST_F(ChannelTableTest, ClearingOnlyTheTransmitFrequency) {
    // The RX tone is set apart from the TX tone so the test can show that only the transmit side
    // is reset.
    TypeFrequency(6, 1, "446.1");
    Image().SetToneBytes(6, Side::Tx, 0x03, 0xF8);
    Image().SetToneBytes(6, Side::Rx, 0x04, 0xF8);
    Fill();
    TypeFrequency(6, 3, "");
    EXPECT_EQ(Rx(6), "446.10000");
    EXPECT_EQ(Tx(6), "");
    // Clearing only the transmit frequency resets only the TX tone bytes to FF FF; the RX tone
    // stays.
    EXPECT_EQ(Image().ToneType(6, Side::Tx), 0xFF);
    EXPECT_EQ(Image().ToneCode(6, Side::Tx), 0xFF);
    EXPECT_EQ(Image().ToneType(6, Side::Rx), 0xF8);
    EXPECT_EQ(Cell(6, 4), "");
    // Without a transmit frequency the TX tone cell is read-only, while TX Freq stays editable so
    // it can be filled again.
    EXPECT_TRUE(ReadOnly(6, 4));
    EXPECT_FALSE(ReadOnly(6, 3));
    EXPECT_FALSE(ReadOnly(6, 5));
}

TEST_F(ChannelTableTest, UnchangedCommitDoesNotMarkModified) {
    TypeFrequency(1, 1, "446.1");
    doc.MarkSaved();
    // Typing back the displayed text changes no byte, so the document stays unmodified.
    TypeFrequency(1, 1, Cell(1, 1));
    EXPECT_FALSE(doc.IsModified());
    // The stored text may carry hex letters from a foreign image; case does
    // not count as a change.
    EXPECT_EQ(Rx(1), "446.10000");
}

TEST_F(ChannelTableTest, StoredFrequencyIsCheckedAgainWhenTheEditorCloses) {
    // Stored off the raster but inside the band: re-encoded on the raster,
    // which the radio would now receive, so the document differs from its
    // file.
    Program(1, "446.1");
    Image().SetFrequencyBytes(1, Side::Rx, {0x12, 0x03, 0x50, 0x43}); // 435.00312
    // Stored outside the band (400-480): clamped to the nearer edge, modified.
    Program(2, "446.1");
    Image().SetFrequencyBytes(2, Side::Rx, {0x00, 0x00, 0x00, 0x50}); // 500.00000
    Fill();
    doc.MarkSaved();

    // Committing the displayed text re-encodes the stored value onto the raster.
    TypeFrequency(1, 1, Cell(1, 1));
    EXPECT_EQ(Rx(1), "435.00500");
    EXPECT_TRUE(doc.IsModified());
    doc.MarkSaved();

    // A stored value outside the band is clamped when its editor closes, even though the text was
    // not changed.
    TypeFrequency(2, 1, Cell(2, 1));
    EXPECT_EQ(Rx(2), "480.00000");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ChannelTableTest, EditRequestsNameTheirEditor) {
    TypeFrequency(1, 1, "446.1");
    // The request returns the kind of editor, the cell's text and, for list cells, the choices in
    // the order of their stored values.
    auto r = Request(1, 3);
    EXPECT_EQ(r.editor, ChannelTable::Editor::Frequency);
    EXPECT_EQ(r.text, "446.10000");
    EXPECT_EQ(table.EditRow(), 1);
    EXPECT_EQ(table.EditColumn(), 3);
    EXPECT_TRUE(grid.IsEditorActive());
    r = Request(1, 4);
    EXPECT_EQ(r.editor, ChannelTable::Editor::Tone);
    using Strings = std::vector<std::string>;
    EXPECT_EQ(Request(1, 5).options, (Strings{"Off", "Carrier", "QT/DQT"}));
    EXPECT_EQ(Request(1, 6).options, (Strings{"Yes", "No"}));
    EXPECT_EQ(Request(1, 7).options, (Strings{"Narrow", "Wide"}));
    EXPECT_EQ(Request(1, 8).options, (Strings{"Low", "High"}));
    EXPECT_EQ(Request(1, 9).options, (Strings{"Yes", "No"}));
    EXPECT_EQ(Request(1, 10).options, (Strings{"No", "Yes"}));
    // The channel-number column has no editor.
    EXPECT_EQ(Request(1, 0).editor, ChannelTable::Editor::None);
}

TEST_F(ChannelTableTest, ToneChoiceStoresAndMarksModifiedWhenTheToneChanges) {
    TypeFrequency(1, 1, "446.1");
    doc.MarkSaved();
    Request(1, 2);
    table.CommitToneChoice(0); // the tone it already had: no byte changes
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(grid.IsEditorActive());
    Request(1, 4);
    // Choice 157 stores tone code 0x00 with type 0xFB on the transmit side.
    table.CommitToneChoice(157);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Image().ToneCode(1, Side::Tx), 0x00);
    EXPECT_EQ(Image().ToneType(1, Side::Tx), 0xFB);
    EXPECT_EQ(Cell(1, 4), "D023I");
    Request(1, 2);
    table.CommitToneChoice(52);
    EXPECT_EQ(Cell(1, 2), "64.7");
}

TEST_F(ChannelTableTest, OptionChoicesStoreTheirBitsOnly) {
    TypeFrequency(1, 1, "446.1");
    // The second flag byte is saved so the test can check that the option B choice changes only
    // bit 0x20.
    const std::uint8_t flags2 = Byte(0x1D);
    Request(1, 5);
    table.CommitOptionChoice(1);
    EXPECT_EQ(Image().BusyLock(1), 1);
    EXPECT_EQ(Cell(1, 5), "Carrier");
    // A list edit stays open across choices until EndListEdit, unlike a tone choice, which closes
    // its editor.
    table.CommitOptionChoice(2); // the list stays open: each selection stores
    EXPECT_EQ(Image().BusyLock(1), 2);
    EXPECT_EQ(Cell(1, 5), "QT/DQT");
    EXPECT_TRUE(grid.IsEditorActive());
    Request(1, 6);
    table.CommitOptionChoice(1);
    EXPECT_EQ(Cell(1, 6), "No");
    Request(1, 7);
    table.CommitOptionChoice(0);
    EXPECT_EQ(Cell(1, 7), "Narrow");
    Request(1, 8);
    table.CommitOptionChoice(0);
    EXPECT_EQ(Cell(1, 8), "Low");
    EXPECT_EQ(Byte(0x1C), 0xE6); // busy lock 2, option A 1, narrow, low, the rest as fresh
    Request(1, 9);
    table.CommitOptionChoice(0);
    EXPECT_EQ(Cell(1, 9), "Yes");
    // Choosing Yes for option B clears bit 0x20 and keeps the other bits.
    EXPECT_EQ(Byte(0x1D), flags2 & ~0x20);
    table.EndListEdit();
    EXPECT_FALSE(grid.IsEditorActive());
}

TEST_F(ChannelTableTest, BusyLockThreeShowsOffAndOffStoresZero) {
    Program(3, "446.1");
    // Busy lock 3 has no name of its own and shows as Off.
    Image().SetBusyLock(3, 3);
    Fill();
    EXPECT_EQ(Cell(3, 5), "Off");
    Request(3, 5);
    table.CommitOptionChoice(0);
    // Channel 3's flags are at 0x30 + 12 = 0x3C; choosing Off stores 0 in its low two bits.
    EXPECT_EQ(Byte(0x3C) & 0x03, 0);
}

TEST_F(ChannelTableTest, ScanColumnRefreshesTheScanRules) {
    TypeFrequency(1, 1, "446.1");
    TypeFrequency(2, 1, "446.2");
    Image().SetChannel16Scan(1);
    panel.FillSettingsPanel();
    ASSERT_EQ(Image().Channel16Scan(), 1);
    const int before = scanRefreshes;
    // Removing channel 2 from the scan leaves channel 1 as the only scanned channel.
    Request(2, 10);
    table.CommitOptionChoice(0);
    EXPECT_EQ(scanRefreshes, before + 1);
    EXPECT_EQ(Image().ScanAdd(2), 0);
    // The scan callback ran once and the scan rules turned channel 16 scan off in both the image
    // and the panel.
    EXPECT_EQ(Image().Channel16Scan(), 0);
    EXPECT_FALSE(panel.Checks().channel16Scan);
}

TEST_F(ChannelTableTest, ClearingThePriorityChannelSwitchesPriorityOff) {
    TypeFrequency(1, 1, "446.1");
    TypeFrequency(2, 1, "446.2");
    Image().SetPriorityChannel(2);
    // Emptying the priority channel sets the priority channel to 0.
    TypeFrequency(2, 1, "");
    EXPECT_EQ(Image().PriorityChannel(), 0);
}

TEST_F(ChannelTableTest, CommitsOutsideAnEditAreIgnored) {
    const auto before = Image().Raw();
    // A heading opens no editor, so the three commits that follow change nothing.
    Request(0, 3); // a heading: no edit
    table.CommitFrequencyEdit("446");
    table.CommitToneChoice(3);
    table.CommitOptionChoice(1);
    EXPECT_EQ(Image().Raw(), before);
    Request(1, 2);
    // Tone indices 261 and -1 are outside the accepted range and leave the image as it was.
    table.CommitToneChoice(261);
    table.CommitToneChoice(-1);
    EXPECT_EQ(Image().Raw(), before);
}

} // namespace
} // namespace qx418
