/*
 * Converts channels of the document's image to clipboard texts and back into channel edits.
 * CopyChannels gathers each channel's cells through CellText, which takes tone and option words
 * from the ChannelTable, so a copy reads as the table does. Paste snapshots the image, routes the
 * text to PasteChannelList or to PasteCells (one PasteCell per cell), then runs the scan rules
 * once and compares the image with the snapshot. Problems are collected in the PasteReport and do
 * not stop the paste.
 */
#include "editor/channel_clipboard.h"

#include "editor/channel_columns.h"
#include "editor/channel_table.h"
#include "editor/edit_texts.h"
#include "radio/channel_csv.h"
#include "radio/codecs.h"
#include "radio/csv_text.h"
#include "radio/frequency_text.h"
#include "radio/scan_rules.h"
#include "radio/wavet_doc.h"
#include "text/language_table.h"
#include "text/text_format.h"

#include <algorithm>

namespace qx418 {

ChannelClipboard::ChannelClipboard(CWavetDoc& doc, const LanguageTable& language,
                                   const ChannelTable& table)
    : doc_(doc), language_(language), table_(table) {}

// An empty channel copies as blank cells; tone texts come from the table's tone list, so that list
// must be filled for tones to copy.
std::string ChannelClipboard::CellText(int channel, int column) const {
    const MemoryImage& image = doc_.Image();
    if (IsChannelEmpty(image, channel))
        return {};
    if (IsFrequencyColumn(column))
        return FrequencyToText(image, channel, ColumnSide(column));
    if (IsToneColumn(column))
        return table_.ToneCellText(channel, ColumnSide(column));
    return table_.OptionCellText(channel, column);
}

// Bounds are clamped, so CopyChannels(0, 20) copies channels 1 through kChannelCount; a first
// above last yields an empty copy.
ChannelClipboard::Copy ChannelClipboard::CopyChannels(int first, int last) const {
    first = std::max(first, 1);
    last = std::min(last, MemoryImage::kChannelCount);
    Copy copy;
    std::vector<int> channels;
    for (int n = first; n <= last; ++n) {
        std::vector<std::string> cells;
        // The number column is left out: the cells start at the receive frequency.
        for (int c = kColRxFrequency; c < kChannelTableColumns; ++c)
            cells.push_back(CellText(n, c));
        copy.tabSeparated += JoinFields(cells, '\t');
        channels.push_back(n);
    }
    copy.csv = ExportChannelsCsv(doc_.Image(), channels, ExportEmpty::Keep);
    return copy;
}

ChannelClipboard::PasteReport ChannelClipboard::Paste(std::string_view csv, std::string_view text,
                                                      int row, int column) {
    if (row < 1 || row > MemoryImage::kChannelCount)
        return {};
    // The snapshot lets changed include whatever EnforceScanRules alters after the paste.
    const MemoryImage before = doc_.Image();
    PasteReport report;
    // The clipboard's channel list is preferred; plain text still goes channel by channel when it
    // carries a channel-list header. For cells the column is clamped, so a paste onto the number
    // column starts at column 1.
    if (LooksLikeChannelsCsv(csv))
        report = PasteChannelList(csv, row);
    else if (LooksLikeChannelsCsv(text))
        report = PasteChannelList(text, row);
    else
        report = PasteCells(text, row, std::clamp(column, 1, kChannelTableColumns - 1));
    EnforceScanRules(doc_.Image());
    report.changed = doc_.Image() != before;
    return report;
}

ChannelClipboard::PasteReport ChannelClipboard::PasteChannelList(std::string_view csv, int row) {
    PasteReport report;
    const CsvChannelList list = ReadChannelsCsv(csv, {nullptr, false});
    // With row 15 and four listed channels, 15 and 16 are written and beyondLastChannel ends at 2.
    int n = row;
    for (const CsvChannel& channel : list.channels) {
        if (n > MemoryImage::kChannelCount) {
            ++report.beyondLastChannel;
            continue;
        }
        const auto corrections =
            CommitChannel(doc_.Image(), doc_.GetBandLimits(), n++, channel.values);
        report.corrections.insert(report.corrections.end(), corrections.begin(), corrections.end());
    }
    for (const CsvRefusal& refusal : list.refused)
        report.notTaken.push_back({refusal, 0, 0, {}});
    return report;
}

ChannelClipboard::PasteReport ChannelClipboard::PasteCells(std::string_view text, int row,
                                                           int column) {
    PasteReport report;
    int n = row;
    for (const TextRecord& record : ParseDelimitedText(text, '\t')) {
        if (n > MemoryImage::kChannelCount) {
            ++report.beyondLastChannel;
            continue;
        }
        int c = column;
        for (const std::string& cell : record.fields) {
            // Fields past the last column are dropped without a report, unlike records past the
            // last channel.
            if (c >= kChannelTableColumns)
                break;
            if (!PasteCell(n, c, TrimBlanks(cell), report))
                report.notTaken.push_back({std::nullopt, n, c, cell});
            ++c;
        }
        ++n;
    }
    return report;
}

// One cell, as if typed or picked in its editor. A cell the table would not
// let the user edit is passed over; false for a text the cell cannot take.
bool ChannelClipboard::PasteCell(int channel, int column, std::string_view text,
                                 PasteReport& report) {
    MemoryImage& image = doc_.Image();
    // Emptiness is read again for each cell, so a pasted receive frequency makes the later cells
    // of a formerly empty channel editable within the same record.
    const bool empty = IsChannelEmpty(image, channel);
    const bool txEmpty = IsFrequencyEmpty(image.GetFrequencyBytes(channel, Side::Tx));
    // A read-only cell counts as taken and never appears in notTaken.
    if (IsCellReadOnly(column, empty, txEmpty))
        return true;
    if (IsFrequencyColumn(column)) {
        const std::string filtered = FilterFrequencyText(text);
        // An empty text reaches CommitFrequency and clears the frequency; only a non-empty text
        // that the filter strips to nothing is refused.
        if (filtered.empty() && !text.empty())
            return false;
        const FrequencyCommit commit =
            CommitFrequency(image, doc_.GetBandLimits(), channel, ColumnSide(column), filtered);
        if (commit.correction.kind != FrequencyCorrection::Kind::None)
            report.corrections.push_back(commit.correction);
        return true;
    }
    if (text.empty())
        return true;
    if (IsToneColumn(column)) {
        const auto& tones = table_.ToneTexts();
        for (std::size_t i = 0; i < tones.size(); ++i) {
            if (EqualIgnoringCase(tones[i], text)) {
                IndexToTone(image, channel, ColumnSide(column), static_cast<int>(i));
                return true;
            }
        }
        return false;
    }
    // Option words are matched against their translations in the active language, ignoring case,
    // so words from another language are refused unless the translations agree.
    const auto& keys = OptionKeys(column);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (EqualIgnoringCase(language_.LookupString(std::string(keys[i])), text)) {
            SetChannelOption(image, channel, column, static_cast<int>(i));
            return true;
        }
    }
    return false;
}

std::string ChannelClipboard::NotTakenText(const LanguageTable& language, const NotTaken& item) {
    if (item.refusal)
        return RefusalText(language, *item.refusal);
    // The placeholders are filled with the channel number, the column's heading and the cell text
    // as pasted, before trimming.
    return FillPlaceholders(language.LookupString("IDS_EDIT_BAD_CELL"),
                            {std::to_string(item.channel),
                             HeadingTexts(language)[static_cast<std::size_t>(item.column)],
                             item.cell});
}

bool ChannelClipboard::ClearChannels(int first, int last) {
    const MemoryImage before = doc_.Image();
    for (int n = std::max(first, 1); n <= std::min(last, MemoryImage::kChannelCount); ++n)
        ClearChannel(doc_.Image(), n);
    EnforceScanRules(doc_.Image());
    const bool changed = doc_.Image() != before;
    return changed;
}

} // namespace qx418
