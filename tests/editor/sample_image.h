#pragma once

#include "radio/codecs.h"
#include "radio/wavet_doc.h"
#include "support/scripted_message_box.h"
#include "text/language_table.h"

#include <filesystem>
#include <string>

namespace qx418::test {

// A realistically programmed 400-480 MHz radio: eight used channels with a
// mix of tones and options, one receive-only channel, two channels out of
// the scan list, channel-16 scan and a priority channel. Used by the
// screenshots and the benchmark.
inline void LoadSampleChannels(CWavetDoc& doc) {
    MemoryImage& image = doc.Image();
    struct Channel {
        int n;
        const char* rx;
        const char* tx;
        int rxTone;
        int txTone;
        int busy, optionA, wide, high, optionB, scan;
    };
    const Channel channels[] = {
        {1, "446.00625", "446.00625", 0, 0, 0, 1, 1, 1, 1, 1},
        {2, "446.01875", "446.01875", 1, 1, 1, 1, 0, 0, 1, 1},
        {3, "446.03125", "446.03125", 13, 13, 2, 0, 1, 1, 0, 1},
        {4, "438.50000", "431.10000", 0, 19, 0, 1, 1, 1, 1, 0},
        {5, "462.56250", "467.56250", 53, 53, 1, 1, 0, 1, 1, 1},
        {6, "462.58750", "", 0, 0, 0, 1, 0, 0, 1, 1},
        {9, "410.12500", "410.12500", 157, 160, 0, 0, 1, 1, 0, 0},
        {12, "470.00000", "470.00000", 52, 52, 2, 1, 1, 0, 1, 1},
    };
    for (const Channel& c : channels) {
        TextToFrequency(c.rx, image, c.n, Side::Rx);
        TextToFrequency(c.tx, image, c.n, Side::Tx);
        IndexToTone(image, c.n, Side::Rx, c.rxTone);
        IndexToTone(image, c.n, Side::Tx, c.txTone);
        image.SetBusyLock(c.n, c.busy);
        image.SetChannelOptionA(c.n, c.optionA);
        image.SetBandwidth(c.n, c.wide);
        image.SetTxPower(c.n, c.high);
        image.SetChannelOptionB(c.n, c.optionB);
        image.SetScanAdd(c.n, c.scan);
    }
    image.SetChannel16Scan(1);
    image.SetPriorityChannel(3);
    image.SetVoxLevel(4);
    image.SetSquelchLevel(5);
    image.SetVoicePrompt(2);
    image.SetVoxDelay(12); // 1.5 s
    image.SetTransmitTimeLimit(4);
}

// A new document of the installed program in `dir` (its setting.ini and
// <language>.lang), holding the sample channels.
struct SampleDocument {
    SampleDocument(const std::filesystem::path& dir, const std::string& languageName)
        : settings(dir / "setting.ini"), language(dir / (languageName + ".lang")) {
        doc.OnNewDocument();
        LoadSampleChannels(doc);
    }

    std::filesystem::path settings;
    LanguageTable language;
    ScriptedMessageBox messages;
    CWavetDoc doc{language, messages, settings};
};

} // namespace qx418::test
