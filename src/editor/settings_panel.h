#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qx418 {

class CWavetDoc;
class LanguageTable;

// The radio-wide settings above the channel table, without the widgets: what
// each list holds and shows, what each control stores, and how the two scan
// rules show (the priority channel must be a scanned channel; channel-16
// scan, the scan mode and the priority channel need at least two scanned
// channels). Filling the panel only reads the image: the edits that change
// the scan list store what the rules ask (EnforceScanRules).
class SettingsPanel {
public:
    struct List {
        std::vector<std::string> items;
        int selected = -1; // -1: nothing selected
    };
    struct ScanRules {
        bool channel16Enabled = false;
        bool scanListsEnabled = false; // scan mode and priority lists
    };
    // The values of the four check boxes, exchanged with the controls by the
    // view.
    struct CheckBoxes {
        bool channel16Scan = false;
        bool batterySave = false;
        bool bluetooth = false;
        bool wiredClone = false;
    };
    struct Contents {
        List range, scanMode, voice, squelch, voxLevel, voxDelay, timeLimit, priority;
        ScanRules rules;
    };

    SettingsPanel(CWavetDoc& doc, const LanguageTable& language,
                  std::filesystem::path settingsPath);

    // Every list and check box from the image (the view's update).
    Contents FillSettingsPanel();
    // The scanned channels as priority candidates, the stored priority
    // selected; a priority channel that is not scanned shows as off.
    List FillPriorityList() const;
    // Which scan controls are available; without a scan group the
    // channel-16 check box shows unticked.
    ScanRules ApplyScanRules();

    CheckBoxes& Checks() { return checks_; }
    const CheckBoxes& Checks() const { return checks_; }

    // Handlers; each stores its value and marks the document modified. The
    // check-box handlers take the members as read from the controls.
    void OnBatterySaveClicked();
    void OnBluetoothClicked();
    void OnWiredCloneClicked();
    ScanRules OnChannel16ScanClicked();
    void OnPrioritySelected(const std::string& itemText);
    void OnScanModeSelected(int index);
    void OnSquelchSelected(int index);
    void OnTimeLimitSelected(int index);
    void OnVoiceSelected(int index);
    void OnVoxDelaySelected(int index);
    void OnVoxLevelSelected(int index);

    // The user picked range `index`. Another range than the image's asks
    // first; on OK the image starts over empty in that range and every view
    // is updated (true). Otherwise nothing changes and the list must show
    // CurrentRange() again (false).
    bool OnRangeSelected(int index);
    int CurrentRange() const;

private:
    CWavetDoc& doc_;
    const LanguageTable& language_;
    std::filesystem::path settingsPath_;
    CheckBoxes checks_;
};

} // namespace qx418
