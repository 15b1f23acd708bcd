/*
 * Drives the settings panel over an editor fixture's document, checking what each list and check
 * box shows for the image's bytes and what each handler writes back. FillSettingsPanel reads the
 * image into lists with a selected index, the On…Selected and On…Clicked handlers write one field
 * and mark the document modified, and the scan rules decide which scan controls are enabled. The
 * raw bytes at 0x3C0 to 0x3C5 are checked directly, so these tests also pin the field layout:
 * flags, voice, squelch, vox level, vox delay and time limit.
 */
#include "editor/settings_panel.h"
#include "editor_fixture.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

using Strings = std::vector<std::string>;

// The panel is built over the fixture's document, language and settings, so each test reaches the
// image through the fixture.
struct SettingsPanelTest : ::testing::Test, test::EditorFixture {
    SettingsPanel panel{doc, language, settings};
};

TEST_F(SettingsPanelTest, FreshImageShowsTheDefaults) {
    const auto c = panel.FillSettingsPanel();
    EXPECT_EQ(c.range.items, (Strings{"136-174MHz", "400-470MHz", "400-480MHz"}));
    // Index 2 is 400-480MHz, the range a new document starts in.
    EXPECT_EQ(c.range.selected, 2);
    EXPECT_EQ(c.squelch.selected, 3);
    EXPECT_EQ(c.voxLevel.items.front(), "Off");
    EXPECT_EQ(c.voxLevel.selected, 0);
    EXPECT_EQ(c.voxDelay.items.at(static_cast<std::size_t>(c.voxDelay.selected)), "2.0");
    EXPECT_EQ(c.timeLimit.items.at(static_cast<std::size_t>(c.timeLimit.selected)), "60");
    EXPECT_EQ(c.voice.items, (Strings{"Off", "Chinese", "English"}));
    EXPECT_EQ(c.voice.selected, 0);
    EXPECT_EQ(c.scanMode.items, (Strings{"Time", "Carrier"}));
    EXPECT_EQ(c.scanMode.selected, 0);
    EXPECT_EQ(c.priority.items, (Strings{"Off"}));
    EXPECT_EQ(c.priority.selected, 0);
    EXPECT_TRUE(panel.Checks().batterySave);
    EXPECT_FALSE(panel.Checks().channel16Scan);
    EXPECT_FALSE(panel.Checks().bluetooth);
    EXPECT_FALSE(panel.Checks().wiredClone);
    EXPECT_FALSE(c.rules.channel16Enabled);
    EXPECT_FALSE(c.rules.scanListsEnabled);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(SettingsPanelTest, OutOfRangeBytesShowTheirFallbackAndStayUntilPicked) {
    // Each value is past the end of its list, so the panel falls back to index 0 for it.
    Image().SetSquelchLevel(12);
    Image().SetVoxLevel(10);
    Image().SetTransmitTimeLimit(7);
    Image().SetVoicePrompt(3);
    Image().SetPriorityChannel(17);
    const auto c = panel.FillSettingsPanel();
    EXPECT_EQ(c.squelch.selected, 0);
    EXPECT_EQ(c.voxLevel.selected, 0);
    EXPECT_EQ(c.timeLimit.selected, 0);
    EXPECT_EQ(c.voice.selected, 0);
    EXPECT_EQ(c.priority.selected, 0);
    // Filling the panel only reads: the out-of-range bytes stay in the image until the user picks
    // an item.
    EXPECT_EQ(Byte(0x3C2), 12);
    EXPECT_EQ(Byte(0x3C3), 10);
    EXPECT_EQ(Byte(0x3C5), 7);
    EXPECT_EQ(Byte(0x3C1), 3);
    panel.OnSquelchSelected(5);
    EXPECT_EQ(Byte(0x3C2), 5);
}

TEST_F(SettingsPanelTest, VoxDelayListIsTenthsOfASecondFromThree) {
    Image().SetVoxDelay(-3); // stored byte 0x00
    ASSERT_EQ(Byte(0x3C4), 0x00);
    auto c = panel.FillSettingsPanel();
    // A stored 0 lies before the list's first value of 3, and the panel selects "3.0", the last
    // item.
    EXPECT_EQ(c.voxDelay.items.at(static_cast<std::size_t>(c.voxDelay.selected)), "3.0");
    // Index 0 stores 0 + 3 = 3.
    panel.OnVoxDelaySelected(0);
    EXPECT_EQ(Byte(0x3C4), 0x03);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SettingsPanelTest, HandlersStoreTheirFieldAndMarkModified) {
    // Kept so that the flags byte check below can require its other bits to be unchanged.
    const auto before = Image().Raw();
    panel.OnSquelchSelected(9);
    panel.OnVoxLevelSelected(4);
    panel.OnTimeLimitSelected(6);
    panel.OnVoiceSelected(2);
    panel.Checks().batterySave = false;
    panel.OnBatterySaveClicked();
    panel.Checks().bluetooth = true;
    panel.OnBluetoothClicked();
    panel.Checks().wiredClone = true;
    panel.OnWiredCloneClicked();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Byte(0x3C2), 9);
    EXPECT_EQ(Byte(0x3C3), 4);
    EXPECT_EQ(Byte(0x3C5), 6);
    EXPECT_EQ(Byte(0x3C1), 2);
    // Battery save (bit 4) off, Bluetooth (bit 5) and wired clone (bit 6) on;
    // the other bits of the byte as they were.
    EXPECT_EQ(Byte(0x3C0), (before[0x3C0] & ~0x10) | 0x60);
}

TEST_F(SettingsPanelTest, AThirdScanTypeIsOfferedAndStoresScanModeOne) {
    std::string text(test::kEditorLanguage);
    // 10 is the length of "1=Carrier\n", so the line is replaced by itself plus a third scan type.
    text.replace(text.find("1=Carrier\n"), 10, "1=Carrier\n2=Search\n");
    dir.Write("english.lang", text);
    const auto c = panel.FillSettingsPanel();
    EXPECT_EQ(c.scanMode.items, (Strings{"Time", "Carrier", "Search"}));
    panel.OnScanModeSelected(2);
    // Both the second and the third scan type set bit 3 of byte 0x3C0; only index 0 clears it.
    EXPECT_EQ(Image().ScanMode(), 1);
    EXPECT_EQ(Byte(0x3C0) & 0x08, 0x08);
    panel.OnScanModeSelected(0);
    EXPECT_EQ(Byte(0x3C0) & 0x08, 0x00);
}

TEST_F(SettingsPanelTest, ChannelSixteenScanNeedsTwoScannedChannels) {
    Program(1, "446.00625");
    auto c = panel.FillSettingsPanel();
    // One scanned channel is not a scan group, so channel-16 scan stays disabled.
    EXPECT_FALSE(c.rules.channel16Enabled);

    Program(5, "446.1");
    c = panel.FillSettingsPanel();
    EXPECT_TRUE(c.rules.channel16Enabled);
    EXPECT_FALSE(c.rules.scanListsEnabled);
    // The priority list holds Off, then each programmed channel on the scan list in channel order.
    EXPECT_EQ(c.priority.items, (Strings{"Off", "1", "5"}));

    panel.Checks().channel16Scan = true;
    const auto rules = panel.OnChannel16ScanClicked();
    EXPECT_TRUE(rules.channel16Enabled);
    // Only with channel-16 scan on do the scan lists become enabled.
    EXPECT_TRUE(rules.scanListsEnabled);
    EXPECT_EQ(Image().Channel16Scan(), 1);
    EXPECT_TRUE(doc.IsModified());

    // One of the two leaves the scan list: everything that needs a scan
    // group goes, in the image too.
    Image().SetScanAdd(5, 0);
    EnforceScanRules(Image()); // as the scan column commits it
    // ApplyScanRules brings the check box and the enabled states in line with the image after
    // EnforceScanRules has cleared channel-16 scan.
    const auto after = panel.ApplyScanRules();
    EXPECT_FALSE(after.channel16Enabled);
    EXPECT_FALSE(after.scanListsEnabled);
    EXPECT_FALSE(panel.Checks().channel16Scan);
    EXPECT_EQ(Image().Channel16Scan(), 0);
    EXPECT_EQ(panel.FillPriorityList().items, (Strings{"Off", "1"}));
}

TEST_F(SettingsPanelTest, ImageArrivingWithChannelSixteenScanButNoGroupIsCorrected) {
    Program(1, "446.00625");
    Image().SetChannel16Scan(1);
    // The image is taken as a newly loaded one, and filling the panel must then show what the scan
    // rules allow rather than the stored flag.
    Arrive();
    panel.FillSettingsPanel();
    EXPECT_FALSE(panel.Checks().channel16Scan);
    EXPECT_EQ(Image().Channel16Scan(), 0);
}

TEST_F(SettingsPanelTest, PriorityChannelFollowsTheScanList) {
    Program(2, "446.1");
    Program(7, "446.2");
    Program(9, "446.3");
    Image().SetScanAdd(9, 0);
    Image().SetPriorityChannel(7);
    auto list = panel.FillPriorityList();
    EXPECT_EQ(list.items, (Strings{"Off", "2", "7"}));
    // Index 2 of Off, 2, 7 is channel 7, the stored priority.
    EXPECT_EQ(list.selected, 2);

    // The item's text is parsed with PriorityFromItemText, so "Off" stores 0.
    panel.OnPrioritySelected("2");
    EXPECT_EQ(Image().PriorityChannel(), 2);
    panel.OnPrioritySelected("Off");
    EXPECT_EQ(Image().PriorityChannel(), 0);

    // A priority channel that is not scanned is switched off.
    Image().SetPriorityChannel(9);
    Arrive();
    list = panel.FillPriorityList();
    EXPECT_EQ(list.selected, 0);
    // Channel 9 was taken off the scan list above, so the panel selects Off and writes 0 into the
    // image as well.
    EXPECT_EQ(Image().PriorityChannel(), 0);

    // So is one whose channel was emptied.
    Image().SetPriorityChannel(7);
    TextToFrequency("", Image(), 7, Side::Rx);
    EnforceScanRules(Image()); // as the channel table commits it
    list = panel.FillPriorityList();
    EXPECT_EQ(list.items, (Strings{"Off", "2"}));
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(Image().PriorityChannel(), 0);
}

TEST_F(SettingsPanelTest, RangeChangeAsksAndStartsOverOnlyOnOk) {
    Program(3, "446.1");
    doc.MarkSaved(); // as saved: a question answered Cancel must leave it so
    int updates = 0;
    // Counts the document's view updates: a cancelled range change must cause none, an accepted
    // one exactly one.
    doc.AddViewListener([&] { ++updates; });

    // The range already selected asks nothing.
    EXPECT_FALSE(panel.OnRangeSelected(2));
    EXPECT_TRUE(messages.shown().empty());

    messages.Answer(MbResult::Cancel);
    // Only a range different from the current one asks, and Cancel leaves the channels, the
    // selection and the saved state as they were.
    EXPECT_FALSE(panel.OnRangeSelected(0));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "All channels are lost. Go on?");
    EXPECT_EQ(messages.shown()[0].caption, "Confirm");
    EXPECT_EQ(messages.shown()[0].buttons, MbButtons::OkCancel);
    EXPECT_EQ(messages.shown()[0].icon, MbIcon::Exclamation);
    EXPECT_EQ(Rx(3), "446.10000");
    EXPECT_EQ(panel.CurrentRange(), 2);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(updates, 0);

    messages.Answer(MbResult::Ok);
    // Ok clears the channels and selects the new range.
    EXPECT_TRUE(panel.OnRangeSelected(0));
    EXPECT_EQ(Rx(3), "");
    EXPECT_EQ(panel.CurrentRange(), 0);
    // The limits are in units of 10 Hz: 13600000 is 136 MHz and 17400000 is 174 MHz, the bounds of
    // the range at index 0.
    EXPECT_EQ(doc.GetBandLimits().lower, 13600000);
    EXPECT_EQ(doc.GetBandLimits().upper, 17400000);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(updates, 1);
}

} // namespace
} // namespace qx418
