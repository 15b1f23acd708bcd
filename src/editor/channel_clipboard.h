#pragma once

#include "radio/channel_commit.h"
#include "radio/channel_csv.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx418 {

class ChannelTable;
class CWavetDoc;
class LanguageTable;

// Channels on the clipboard, without the clipboard itself: what a copy puts
// there, and what a paste or a clear does to the document's image. Pasted
// values pass the same rules as typed ones (character filter, band edges,
// channel raster, receive frequency copied to transmit on an empty
// channel). The caller refreshes the table and records the step afterwards.
class ChannelClipboard {
public:
    // A copy in two forms: the cells as the table shows them, tab-separated
    // (for spreadsheets), and the channels as a channel list (CSV).
    struct Copy {
        std::string tabSeparated;
        std::string csv;
    };

    // What could not be pasted, and why: a refused line of a channel list,
    // or a cell text its column cannot take. Kept as facts, so the words
    // follow the language active when they are shown (NotTakenText).
    struct NotTaken {
        std::optional<CsvRefusal> refusal;
        int channel = 0;
        int column = 0;
        std::string cell;
    };

    struct PasteReport {
        bool changed = false;                         // the image changed
        std::vector<FrequencyCorrection> corrections; // band and raster corrections
        std::vector<NotTaken> notTaken;
        int beyondLastChannel = 0; // channels (rows) left out below channel 16
    };

    static std::string NotTakenText(const LanguageTable& language, const NotTaken& item);

    ChannelClipboard(CWavetDoc& doc, const LanguageTable& language, const ChannelTable& table);

    // Channels first..last (1..16).
    Copy CopyChannels(int first, int last) const;

    // Pastes from channel `row` (and, for cells, column `column`) downward.
    // `csv` is the clipboard's channel list if it offers one, `text` its
    // plain text: a channel list (by its header) is pasted channel by
    // channel, anything else cell by cell, tab-separated, from the given
    // cell rightward and downward. Nothing goes beyond channel 16 or the
    // last column.
    PasteReport Paste(std::string_view csv, std::string_view text, int row, int column);

    // Empties channels first..last as clearing the receive frequency does.
    // True when the image changed.
    bool ClearChannels(int first, int last);

private:
    std::string CellText(int channel, int column) const;
    PasteReport PasteChannelList(std::string_view csv, int row);
    PasteReport PasteCells(std::string_view text, int row, int column);
    bool PasteCell(int channel, int column, std::string_view text, PasteReport& report);

    CWavetDoc& doc_;
    const LanguageTable& language_;
    const ChannelTable& table_;
};

} // namespace qx418
