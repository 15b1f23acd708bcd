#pragma once

#include "editor/channel_columns.h"
#include "grid/grid_types.h"
#include "radio/channel_commit.h"
#include "radio/memory_image.h"

#include <functional>
#include <string>
#include <vector>

namespace qx418 {

class CGridCtrl;
class CWavetDoc;
class LanguageTable;

// The 16-channel table: fills the grid from the document's image and stores
// every accepted edit straight back into it. The editors themselves are
// widgets; they hand their text or selection to the Commit operations here.
class ChannelTable {
public:
    // Which in-place editor an edit request asks for.
    enum class Editor { None, Frequency, Tone, Option };
    struct EditRequest {
        Editor editor = Editor::None;
        RECT screenRect;                  // the cell, inclusive right and bottom edges
        std::string text;                 // the cell's text
        std::vector<std::string> options; // the option list's items (option editor)
    };

    ChannelTable(CWavetDoc& doc, const LanguageTable& language, CGridCtrl& grid);

    // Closes every open in-place editor; called before a row is rewritten.
    void SetCloseEditors(std::function<void()> closeEditors) {
        closeEditors_ = std::move(closeEditors);
    }
    // Called after an edit that may change the scan list (a frequency, the
    // scan column): the settings panel rebuilds its priority list and scan
    // rules.
    void SetScanChanged(std::function<void()> scanChanged) {
        scanChanged_ = std::move(scanChanged);
    }
    // Text colour of read-only cells (the desktop's grey text).
    void SetGrayTextColor(COLORREF color) { grayText_ = color; }

    // The texts of the tone list (no tone first, then every tone in index
    // order). The tone cells show these texts, so the list is rebuilt before
    // the table on every update.
    const std::vector<std::string>& FillToneList();
    const std::vector<std::string>& ToneTexts() const { return toneTexts_; }

    // Sets up the grid on its first fill, then writes every heading and cell.
    // False when the grid could not be sized (out of memory); the table is
    // left unfilled.
    bool FillChannelTable();
    void RefreshChannelRow(int channel);
    void RefreshFrequencyCell(int channel, Side side);
    void RefreshToneCell(int channel, Side side);
    void RefreshOptionCell(int channel, int column);

    // The grid asks to edit a cell: remembers it and says which editor to
    // open where, with which text.
    EditRequest OnEditRequest(const GridNotify& notify);
    int EditRow() const { return editRow_; }
    int EditColumn() const { return editColumn_; }

    // The frequency editor lost the focus with this text. Says whether the
    // text changed and what the band and raster rules corrected.
    FrequencyCommit CommitFrequencyEdit(std::string text);
    // The user picked tone index `index` in the tone list.
    void CommitToneChoice(int index);
    // The user picked item `selection` of the option list (it stays open).
    void CommitOptionChoice(int selection);
    // Delete on one cell: empties it as emptying it in its editor would (a
    // receive frequency empties the channel, a transmit frequency the
    // transmit side, a tone becomes no tone); option and read-only cells
    // stay as they are. True when the image changed.
    bool ClearCell(int channel, int column);
    // The recorded name of an edit of the cell being edited (CellStep).
    std::string EditStepName() const;
    // An option or tone list lost the focus: the editor is gone.
    void EndListEdit();

    // Texts the cells show, for the view's editors and for printing.
    std::string ToneCellText(int channel, Side side) const;
    std::string OptionCellText(int channel, int column) const;

private:
    void SetCellTextAndFormat(int row, int column, const std::string& text, std::uint32_t format);
    void ApplyRowStates(int channel);
    bool EditCellValid() const;

    CWavetDoc& doc_;
    const LanguageTable& language_;
    CGridCtrl& grid_;
    std::vector<std::string> toneTexts_;
    std::function<void()> closeEditors_;
    std::function<void()> scanChanged_;
    COLORREF grayText_ = 0x808080;
    int editRow_ = 0;
    int editColumn_ = 0;
};

} // namespace qx418
