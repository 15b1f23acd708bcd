#include "editor/settings_panel.h"

#include "editor/settings_lists.h"
#include "radio/codecs.h"
#include "radio/frequency_ranges.h"
#include "radio/wavet_doc.h"
#include "text/language_table.h"

namespace qx418 {

SettingsPanel::SettingsPanel(CWavetDoc& doc, const LanguageTable& language,
                             std::filesystem::path settingsPath)
    : doc_(doc), language_(language), settingsPath_(std::move(settingsPath)) {}

namespace {

SettingsPanel::List ListOf(std::vector<std::string> items, int selected) {
    const int count = static_cast<int>(items.size());
    return {std::move(items), selected >= 0 && selected < count ? selected : -1};
}

} // namespace

int SettingsPanel::CurrentRange() const {
    return doc_.FindBandIndex();
}

SettingsPanel::Contents SettingsPanel::FillSettingsPanel() {
    const MemoryImage& image = doc_.Image();
    const std::string off = language_.LookupString("IDS_OFF");
    Contents contents;
    contents.range = ListOf(ReadRangeNames(settingsPath_), CurrentRange());
    contents.scanMode = ListOf(language_.ReadList("ScanType"), image.ScanMode());
    contents.voice = ListOf(language_.ReadList("VoiceAnnunciation"), image.VoicePrompt());
    contents.squelch = ListOf(SquelchItems(), image.SquelchLevel());
    contents.voxLevel = ListOf(VoxLevelItems(off), image.VoxLevel());
    contents.voxDelay = ListOf(VoxDelayItems(), image.VoxDelay());
    contents.timeLimit = ListOf(TimeLimitItems(off), image.TransmitTimeLimit());
    checks_.channel16Scan = image.Channel16Scan() != 0;
    checks_.batterySave = image.BatterySave() != 0;
    checks_.bluetooth = image.Bluetooth() != 0;
    checks_.wiredClone = image.WiredClone() != 0;
    contents.priority = FillPriorityList();
    contents.rules = ApplyScanRules();
    return contents;
}

SettingsPanel::List SettingsPanel::FillPriorityList() {
    MemoryImage& image = doc_.Image();
    const int priority = image.PriorityChannel();
    std::vector<int> scanned;
    for (int n = 1; n <= MemoryImage::kChannelCount; ++n) {
        if (!IsChannelEmpty(image, n) && image.ScanAdd(n) != 0)
            scanned.push_back(n);
    }
    List list{PriorityItems(language_.LookupString("IDS_OFF"), scanned), 0};
    for (std::size_t i = 0; i < scanned.size(); ++i) {
        if (priority != 0 && scanned[i] == priority) {
            list.selected = static_cast<int>(i) + 1;
            return list;
        }
    }
    // The radio only watches a priority channel it scans.
    if (priority != 0)
        image.SetPriorityChannel(0);
    return list;
}

SettingsPanel::ScanRules SettingsPanel::ApplyScanRules() {
    MemoryImage& image = doc_.Image();
    ScanRules rules;
    bool scanning = false;
    image.ClearChannel16ScanWithoutScanGroup();
    if (image.HasScanGroup()) {
        rules.channel16Enabled = true;
        scanning = image.Channel16Scan() != 0;
    } else {
        checks_.channel16Scan = false;
    }
    rules.scanListsEnabled = scanning;
    return rules;
}

void SettingsPanel::OnBatterySaveClicked() {
    doc_.Image().SetBatterySave(checks_.batterySave);
    doc_.SetModifiedFlag(true);
}

void SettingsPanel::OnBluetoothClicked() {
    doc_.Image().SetBluetooth(checks_.bluetooth);
    doc_.SetModifiedFlag(true);
}

void SettingsPanel::OnWiredCloneClicked() {
    doc_.Image().SetWiredClone(checks_.wiredClone);
    doc_.SetModifiedFlag(true);
}

SettingsPanel::ScanRules SettingsPanel::OnChannel16ScanClicked() {
    doc_.Image().SetChannel16Scan(checks_.channel16Scan);
    const ScanRules rules = ApplyScanRules();
    doc_.SetModifiedFlag(true);
    return rules;
}

void SettingsPanel::OnPrioritySelected(const std::string& itemText) {
    doc_.Image().SetPriorityChannel(PriorityFromItemText(itemText));
    doc_.SetModifiedFlag(true);
}

void SettingsPanel::OnScanModeSelected(int index) {
    doc_.Image().SetScanMode(index != 0 ? 1 : 0);
    doc_.SetModifiedFlag(true);
}

void SettingsPanel::OnSquelchSelected(int index) {
    doc_.Image().SetSquelchLevel(index);
    doc_.SetModifiedFlag(true);
}

void SettingsPanel::OnTimeLimitSelected(int index) {
    doc_.Image().SetTransmitTimeLimit(index);
    doc_.SetModifiedFlag(true);
}

void SettingsPanel::OnVoiceSelected(int index) {
    doc_.Image().SetVoicePrompt(index);
    doc_.SetModifiedFlag(true);
}

void SettingsPanel::OnVoxDelaySelected(int index) {
    doc_.Image().SetVoxDelay(index);
    doc_.SetModifiedFlag(true);
}

void SettingsPanel::OnVoxLevelSelected(int index) {
    doc_.Image().SetVoxLevel(index);
    doc_.SetModifiedFlag(true);
}

bool SettingsPanel::OnRangeSelected(int index) {
    return index >= 0 && doc_.ChangeBand(index);
}

} // namespace qx418
