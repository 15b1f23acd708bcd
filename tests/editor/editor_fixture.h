#pragma once

#include "radio/codecs.h"
#include "radio/scan_rules.h"
#include "radio/wavet_doc.h"
#include "support/scripted_message_box.h"
#include "support/temp_dir.h"
#include "text/language_table.h"

#include <string>

namespace qx418::test {

// Settings file with three ranges; a new document takes range 2 (400-480).
inline constexpr std::string_view kEditorSettings = "[setup]\ncom=1\n"
                                                    "[FreqRange]\n"
                                                    "freq0=136-174MHz\ndata0=60134017\n"
                                                    "freq1=400-470MHz\ndata1=00400047\n"
                                                    "freq2=400-480MHz\ndata2=00400048\n";

inline constexpr std::string_view kEditorLanguage =
    "[String]\n"
    "IDS_WINDOWNAME=QX418 Programmer\n"
    "IDS_OFF=Off\n"
    "IDS_YES=Yes\nIDS_NO=No\n"
    "IDS_CARRIER=Carrier\nIDS_QT/DQT=QT/DQT\n"
    "IDS_WIDE=Wide\nIDS_NARROW=Narrow\n"
    "IDS_HIGH=High\nIDS_LOW=Low\n"
    "IDS_CONFIRM=Confirm\n"
    "IDS_CONFIRM_FREQ=All channels are lost. Go on?\n"
    "IDS_STEP_CELL=%1, channel %2\n"
    "IDS_EDIT_CLAMPED=%1 is outside %2-%3 MHz: stored %4\n"
    "IDS_EDIT_SNAPPED=%1 is not on the channel raster: stored %2\n"
    "IDS_EDIT_BAD_CELL=channel %1, %2: \"%3\"\n"
    "[ChText]\n"
    "IDS_ChText0=CH\nIDS_ChText1=RX Freq\n"
    "IDS_ChText2=RX Tone\nIDS_ChText3=TX Freq\n"
    "IDS_ChText4=TX Tone\nIDS_ChText5=Busy Lock\n"
    "IDS_ChText6=Option A\nIDS_ChText7=Bandwidth\n"
    "IDS_ChText8=Power\nIDS_ChText9=Option B\n"
    "IDS_ChText10=Scan\n"
    "[ScanType]\n0=Time\n1=Carrier\n"
    "[VoiceAnnunciation]\n0=Off\n1=Chinese\n2=English\n"
    "[Resource]\n1020=Model\n1042=Scan\n";

// A document made new from the settings above, with its language file and a
// scripted message box, in a folder of its own. Like the program's, it keeps
// the radio's scan rules on every image that comes in.
struct EditorFixture {
    TempDir dir;
    std::filesystem::path settings = dir.Write("setting.ini", kEditorSettings);
    LanguageTable language{dir.Write("english.lang", kEditorLanguage)};
    ScriptedMessageBox messages;
    CWavetDoc doc{language, messages, settings};

    EditorFixture() {
        doc.SetIntakeRules(EnforceScanRules);
        doc.OnNewDocument();
    }

    MemoryImage& Image() { return doc.Image(); }

    // Programs channel n to receive and transmit on `mhz` (a frequency text).
    void Program(int n, const std::string& text) {
        TextToFrequency(text, Image(), n, Side::Rx);
        TextToFrequency(text, Image(), n, Side::Tx);
    }
    std::string Rx(int n) { return FrequencyToText(Image(), n, Side::Rx); }
    std::string Tx(int n) { return FrequencyToText(Image(), n, Side::Tx); }
    std::uint8_t Byte(std::size_t offset) { return Image().Raw()[offset]; }
    // The image as it stands comes in from outside, as a file or a radio
    // brings it.
    void Arrive() {
        const MemoryImage arriving = Image();
        doc.AdoptRadioImage(arriving);
    }
};

} // namespace qx418::test
