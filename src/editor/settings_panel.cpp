/*
 * Turns the memory image into the contents of the settings lists and check boxes, and stores user
 * edits back into the image. FillSettingsPanel reads every value, fills the check-box members and
 * then applies the scan rules, which may clear the channel-16 tick. Check-box handlers read the
 * members the view wrote into Checks() beforehand, while list handlers take the chosen index or
 * item text.
 */
#include "editor/settings_panel.h"

#include "editor/settings_lists.h"
#include "radio/frequency_ranges.h"
#include "radio/wavet_doc.h"
#include "text/language_table.h"

#include <utility>

namespace qx418 {

SettingsPanel::SettingsPanel(CWavetDoc& doc, const LanguageTable& language,
                             std::filesystem::path settingsPath)
    : doc_(doc), language_(language), settingsPath_(std::move(settingsPath)) {}

namespace {

// A stored value outside the list selects nothing. For example, scan mode 5 against two items
// gives -1.
SettingsPanel::List ListOf(std::vector<std::string> items, int selected) {
    const int count = static_cast<int>(items.size());
    return {std::move(items), selected >= 0 && selected < count ? selected : -1};
}

} // namespace

int SettingsPanel::CurrentRange() const {
    return doc_.FindBandIndex();
}

SettingsPanel::Contents SettingsPanel::FillSettingsPanel() {
    // std::as_const selects the const overload of Image(), the read-only access.
    const MemoryImage& image = std::as_const(doc_).Image();
    const std::string off = language_.LookupString("IDS_OFF");
    Contents contents;
    contents.range = ListOf(ReadRangeNames(settingsPath_), CurrentRange());
    contents.scanMode = ListOf(language_.ReadList("ScanType"), image.ScanMode());
    contents.voice = ListOf(language_.ReadList("VoiceAnnunciation"), image.VoicePrompt());
    contents.squelch = ListOf(SquelchItems(), image.SquelchLevel());
    contents.voxLevel = ListOf(VoxLevelItems(off), image.VoxLevel());
    contents.voxDelay = ListOf(VoxDelayItems(), image.VoxDelay());
    contents.timeLimit = ListOf(TimeLimitItems(off), image.TransmitTimeLimit());
    // The check boxes go into the shared member rather than into the returned contents.
    checks_.channel16Scan = image.Channel16Scan() != 0;
    checks_.batterySave = image.BatterySave() != 0;
    checks_.bluetooth = image.Bluetooth() != 0;
    checks_.wiredClone = image.WiredClone() != 0;
    contents.priority = FillPriorityList();
    // This must run after the check-box members are set, since it may clear channel16Scan and
    // would otherwise be overwritten.
    contents.rules = ApplyScanRules();
    return contents;
}

SettingsPanel::List SettingsPanel::FillPriorityList() const {
    const MemoryImage& image = std::as_const(doc_).Image();
    const int priority = image.PriorityChannel();
    std::vector<int> scanned;
    for (int n = 1; n <= MemoryImage::kChannelCount; ++n) {
        if (image.IsScanned(n))
            scanned.push_back(n);
    }
    // Selection 0 is the OFF item and stays selected when no scanned channel matches.
    List list{PriorityItems(language_.LookupString("IDS_OFF"), scanned), 0};
    // The radio only watches a priority channel it scans: any other shows
    // as off, as the edit that took it out of the scan list stored it.
    for (std::size_t i = 0; i < scanned.size(); ++i) {
        if (priority != 0 && scanned[i] == priority)
            list.selected = static_cast<int>(i) + 1;
    }
    return list;
}

SettingsPanel::ScanRules SettingsPanel::ApplyScanRules() {
    const MemoryImage& image = std::as_const(doc_).Image();
    ScanRules rules;
    if (image.HasScanGroup()) {
        rules.channel16Enabled = true;
        // The scan mode and priority lists follow the channel-16 tick and stay disabled while it
        // is clear.
        rules.scanListsEnabled = image.Channel16Scan() != 0;
    } else {
        // Channel-16 scan means nothing to the radio without a scan group:
        // it shows off, whatever an image from elsewhere holds.
        checks_.channel16Scan = false;
    }
    return rules;
}

void SettingsPanel::OnBatterySaveClicked() {
    // This stores whatever the view last wrote into the member, not the control's state.
    doc_.Image().SetBatterySave(checks_.batterySave);
}

void SettingsPanel::OnBluetoothClicked() {
    doc_.Image().SetBluetooth(checks_.bluetooth);
}

void SettingsPanel::OnWiredCloneClicked() {
    doc_.Image().SetWiredClone(checks_.wiredClone);
}

SettingsPanel::ScanRules SettingsPanel::OnChannel16ScanClicked() {
    // Storing the tick first lets the rules recomputed from the image reflect it.
    doc_.Image().SetChannel16Scan(checks_.channel16Scan);
    const ScanRules rules = ApplyScanRules();
    return rules;
}

void SettingsPanel::OnPrioritySelected(const std::string& itemText) {
    doc_.Image().SetPriorityChannel(PriorityFromItemText(itemText));
}

void SettingsPanel::OnScanModeSelected(int index) {
    // Any nonzero index is stored as 1.
    doc_.Image().SetScanMode(index != 0 ? 1 : 0);
}

void SettingsPanel::OnSquelchSelected(int index) {
    doc_.Image().SetSquelchLevel(index);
}

void SettingsPanel::OnTimeLimitSelected(int index) {
    doc_.Image().SetTransmitTimeLimit(index);
}

void SettingsPanel::OnVoiceSelected(int index) {
    doc_.Image().SetVoicePrompt(index);
}

void SettingsPanel::OnVoxDelaySelected(int index) {
    doc_.Image().SetVoxDelay(index);
}

void SettingsPanel::OnVoxLevelSelected(int index) {
    doc_.Image().SetVoxLevel(index);
}

bool SettingsPanel::OnRangeSelected(int index) {
    // A negative index, meaning no selection, returns false without calling ChangeBand.
    return index >= 0 && doc_.ChangeBand(index);
}

} // namespace qx418
