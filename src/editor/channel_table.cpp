/*
 * Keeps the grid's channel table in step with the document's image. FillChannelTable sets the grid
 * up once and writes the headings and every row, each through RefreshChannelRow, which sets
 * read-only states before texts. Edits come in two steps: OnEditRequest remembers the cell and
 * names the editor, then a Commit method writes the image, refreshes what changed and calls the
 * closeEditors_ and scanChanged_ callbacks. FillToneList must run before a fill, since tone cells
 * take their texts from its list.
 */
#include "editor/channel_table.h"

#include "editor/edit_texts.h"
#include "grid/grid_ctrl.h"
#include "radio/codecs.h"
#include "radio/scan_rules.h"
#include "radio/tone_tables.h"
#include "radio/wavet_doc.h"
#include "text/language_table.h"

#include <new>

namespace qx418 {

namespace {

int FrequencyColumn(Side side) {
    return side == Side::Rx ? kColRxFrequency : kColTxFrequency;
}
int ToneColumn(Side side) {
    return side == Side::Rx ? kColRxTone : kColTxTone;
}

} // namespace

ChannelTable::ChannelTable(CWavetDoc& doc, const LanguageTable& language, CGridCtrl& grid)
    : doc_(doc), language_(language), grid_(grid) {}

const std::vector<std::string>& ChannelTable::FillToneList() {
    // The no-tone entry is worded from IDS_OFF in the current language.
    toneTexts_ = BuildToneList(language_.LookupString("IDS_OFF"));
    return toneTexts_;
}

void ChannelTable::SetCellTextAndFormat(int row, int column, const std::string& text,
                                        std::uint32_t format) {
    GridItem item;
    item.row = row;
    item.col = column;
    item.mask = GCI_TEXT | GCI_FORMAT;
    item.text = text;
    item.format = format;
    grid_.SetItem(item);
}

bool ChannelTable::FillChannelTable() {
    // Setup runs only while the row count differs from the table's, so later fills keep the
    // widths, heights and settings.
    if (grid_.GetRowCount() != kChannelTableRows) {
        try {
            grid_.SetRowCount(kChannelTableRows);
            grid_.SetColumnCount(kChannelTableColumns);
            grid_.SetFixedRowCount(1);
            grid_.SetFixedColumnCount(1);
        } catch (const std::bad_alloc&) {
            // An allocation failure while sizing returns false with no cell written.
            return false;
        }
        grid_.EnableResize(false, false);
        // Whole channels are selected by their row headings for the edit
        // commands (copy, cut, paste, clear).
        grid_.EnableSelection(true);
        grid_.ResetSelectedRange();
        for (int c = 0; c < kChannelTableColumns; ++c)
            grid_.SetColumnWidth(c, kChannelColumnWidths[c]);
        grid_.SetRowHeight(0, kHeadingRowHeight);
        for (int n = 1; n < kChannelTableRows; ++n)
            grid_.SetRowHeight(n, kChannelRowHeight);
    }
    // A refilled table no longer matches whatever an open editor shows.
    if (closeEditors_)
        closeEditors_();

    // Drawing stays off while every cell is written and comes back on once the table is complete.
    grid_.SetDrawEnabled(false, false);
    const auto headings = HeadingTexts(language_);
    for (int c = 0; c < kChannelTableColumns; ++c)
        SetCellTextAndFormat(0, c, headings[c],
                             c <= kColTxTone ? kHeadingWrapFormat : kSingleLineFormat);
    for (int n = 1; n <= MemoryImage::kChannelCount; ++n) {
        SetCellTextAndFormat(n, kColNumber, std::to_string(n), kSingleLineFormat);
        RefreshChannelRow(n);
    }
    grid_.SetDrawEnabled(true, true);
    return true;
}

void ChannelTable::ApplyRowStates(int channel) {
    const MemoryImage& image = doc_.Image();
    const bool empty = IsChannelEmpty(image, channel);
    const bool txEmpty = IsFrequencyEmpty(image.GetFrequencyBytes(channel, Side::Tx));
    for (int c = kColRxFrequency; c < kChannelTableColumns; ++c) {
        // Only the read-only bit changes; the other state bits of the cell are kept.
        std::uint32_t state = grid_.GetCellState(channel, c);
        if (IsCellReadOnly(c, empty, txEmpty)) {
            grid_.SetCellState(channel, c, state | GCS_READONLY);
            grid_.SetCellTextColor(channel, c, grayText_);
        } else {
            grid_.SetCellState(channel, c, state & ~GCS_READONLY);
            grid_.SetCellTextColor(channel, c, CLR_DEFAULT);
        }
    }
}

void ChannelTable::RefreshChannelRow(int channel) {
    ApplyRowStates(channel);
    // An empty channel gets blank field cells; the states set above already mark all but the
    // receive frequency read-only and grey.
    if (IsChannelEmpty(doc_.Image(), channel)) {
        for (int c = kColRxFrequency; c < kChannelTableColumns; ++c)
            SetCellTextAndFormat(channel, c, "", kSingleLineFormat);
        grid_.RedrawRow(channel);
        return;
    }
    // Open editors are closed before the cells they may cover are rewritten.
    if (closeEditors_)
        closeEditors_();
    RefreshFrequencyCell(channel, Side::Rx);
    RefreshToneCell(channel, Side::Rx);
    RefreshFrequencyCell(channel, Side::Tx);
    RefreshToneCell(channel, Side::Tx);
    for (int c = kColBusyLock; c < kChannelTableColumns; ++c)
        RefreshOptionCell(channel, c);
    grid_.RedrawRow(channel);
}

void ChannelTable::RefreshFrequencyCell(int channel, Side side) {
    SetCellTextAndFormat(channel, FrequencyColumn(side),
                         FrequencyToText(doc_.Image(), channel, side), kSingleLineFormat);
}

std::string ChannelTable::ToneCellText(int channel, Side side) const {
    const MemoryImage& image = doc_.Image();
    // A transmit tone is blank whenever the transmit frequency is empty.
    if (side == Side::Tx && IsFrequencyEmpty(image.GetFrequencyBytes(channel, Side::Tx)))
        return "";
    const int index = ToneToIndex(image, channel, side);
    // Index 0 is worded through IDS_OFF even before FillToneList; every other index needs the
    // list, so with an empty list those tones show blank.
    if (index == 0)
        return language_.LookupString("IDS_OFF");
    // A foreign image can name a tone beyond the list: no text for it.
    if (index < 0 || index >= static_cast<int>(toneTexts_.size()))
        return "";
    return toneTexts_[static_cast<std::size_t>(index)];
}

void ChannelTable::RefreshToneCell(int channel, Side side) {
    SetCellTextAndFormat(channel, ToneColumn(side), ToneCellText(channel, side), kSingleLineFormat);
}

std::string ChannelTable::OptionCellText(int channel, int column) const {
    return OptionText(language_, doc_.Image(), channel, column);
}

void ChannelTable::RefreshOptionCell(int channel, int column) {
    SetCellTextAndFormat(channel, column, OptionCellText(channel, column), kSingleLineFormat);
    if (column != kColBusyLock)
        grid_.RedrawRow(channel);
}

ChannelTable::EditRequest ChannelTable::OnEditRequest(const GridNotify& notify) {
    EditRequest request;
    request.screenRect = notify.rect;
    request.text = notify.item.text;
    // The cell is remembered even when it cannot be edited; the request then keeps Editor::None
    // and later Commit calls find EditCellValid false and do nothing.
    editRow_ = notify.item.row;
    editColumn_ = notify.item.col;
    if (!EditCellValid())
        return request;
    // CommitFrequencyEdit, CommitToneChoice and EndListEdit clear this flag again;
    // CommitOptionChoice leaves it set because its list stays open.
    grid_.SetEditorActive(true);
    if (IsFrequencyColumn(editColumn_)) {
        request.editor = Editor::Frequency;
    } else if (IsToneColumn(editColumn_)) {
        request.editor = Editor::Tone;
    } else {
        request.editor = Editor::Option;
        for (auto key : OptionKeys(editColumn_))
            request.options.push_back(language_.LookupString(std::string(key)));
    }
    return request;
}

bool ChannelTable::EditCellValid() const {
    // Row 0 is the heading row and columns before the receive frequency hold the channel number,
    // so neither is editable.
    return editRow_ >= 1 && editRow_ <= MemoryImage::kChannelCount &&
           editColumn_ >= kColRxFrequency && editColumn_ < kChannelTableColumns;
}

FrequencyCommit ChannelTable::CommitFrequencyEdit(std::string text) {
    // An invalid cell or a non-frequency column returns a default FrequencyCommit and leaves the
    // image alone.
    if (!EditCellValid() || !IsFrequencyColumn(editColumn_))
        return {};
    const int n = editRow_;
    grid_.SetEditorActive(false);
    const FrequencyCommit result = CommitFrequency(doc_.Image(), doc_.GetBandLimits(), n,
                                                   ColumnSide(editColumn_), std::move(text));
    // The rules run before the refresh so the row and the scanChanged_ listener both see the image
    // as the rules leave it.
    EnforceScanRules(doc_.Image());
    if (closeEditors_)
        closeEditors_();
    RefreshChannelRow(n);
    if (scanChanged_)
        scanChanged_();
    return result;
}

void ChannelTable::CommitToneChoice(int index) {
    if (!EditCellValid() || !IsToneColumn(editColumn_) || index < 0 || index >= kToneListSize)
        return;
    grid_.SetEditorActive(false);
    const Side side = ColumnSide(editColumn_);
    IndexToTone(doc_.Image(), editRow_, side, index);
    RefreshToneCell(editRow_, side);
    grid_.RedrawRow(editRow_);
    if (closeEditors_)
        closeEditors_();
}

void ChannelTable::CommitOptionChoice(int selection) {
    if (!EditCellValid() || !IsOptionColumn(editColumn_) || selection < 0 ||
        selection >= static_cast<int>(OptionKeys(editColumn_).size()))
        return;
    SetChannelOption(doc_.Image(), editRow_, editColumn_, selection);
    RefreshOptionCell(editRow_, editColumn_);
    // Only the scan column reruns the scan rules and notifies the settings panel; other option
    // edits change just their cell.
    if (editColumn_ == kColScanAdd) {
        EnforceScanRules(doc_.Image());
        if (scanChanged_)
            scanChanged_();
    }
}

bool ChannelTable::ClearCell(int channel, int column) {
    // Read-only is read from the grid's cell state, so it is only current once ApplyRowStates has
    // run for the row.
    if (channel < 1 || channel > MemoryImage::kChannelCount ||
        (!IsFrequencyColumn(column) && !IsToneColumn(column)) ||
        (grid_.GetCellState(channel, column) & GCS_READONLY) != 0)
        return false;
    const MemoryImage before = doc_.Image();
    if (IsFrequencyColumn(column)) {
        CommitFrequency(doc_.Image(), doc_.GetBandLimits(), channel, ColumnSide(column), "");
        EnforceScanRules(doc_.Image());
    } else
        IndexToTone(doc_.Image(), channel, ColumnSide(column), 0);
    const bool changed = doc_.Image() != before;
    // An unchanged image, such as clearing a tone already at no tone, returns false without
    // refreshing or notifying.
    if (!changed)
        return false;
    if (closeEditors_)
        closeEditors_();
    RefreshChannelRow(channel);
    if (scanChanged_)
        scanChanged_();
    return true;
}

std::string ChannelTable::EditStepName() const {
    // Names the step from the last cell given to OnEditRequest, whether or not it was editable.
    return CellStep(editRow_, editColumn_);
}

void ChannelTable::EndListEdit() {
    grid_.SetEditorActive(false);
}

} // namespace qx418
