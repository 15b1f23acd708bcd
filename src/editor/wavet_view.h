#pragma once

#include "editor/channel_clipboard.h"
#include "editor/channel_table.h"
#include "editor/settings_panel.h"

#include <QScrollArea>
#include <filesystem>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;

namespace qx418 {

class CGridCtrl;
class CWavetDoc;
class FrequencyEdit;
class GridWidget;
class LanguageTable;
class MessageBoxService;
class OptionCombo;
class ToneCombo;
struct GridNotify;

// The main form: the settings panel across the top and the 16-channel table
// below it, built from form template 101. Every change the user makes goes
// straight into the document's image.
//
// The view registers itself with the document and refreshes itself whenever
// the document updates all views (new, open, band change, radio read,
// language change); OnUpdate is that refresh. It runs for the first time when
// the view is first shown, unless the owner ran it before.
//
// Like a form on the desktop, the view scrolls its form when the window is
// smaller than the form's size in dialog units. On the first fill the grid
// window shrinks to its cells and the form to its controls, so the frame can
// shrink to fit the form.
class CWavetView : public QScrollArea {
    Q_OBJECT
public:
    CWavetView(CWavetDoc& doc, const LanguageTable& language, MessageBoxService& messages,
               std::filesystem::path settingsPath, QWidget* parent = nullptr);
    ~CWavetView() override;

    // Caption of the main window, the panel, the tone list and the table
    // from the image, in that order (the tone cells take their texts from
    // the tone list).
    void OnUpdate();

    // The parts of the form, for the frame, printing and tests.
    QWidget* Form() const { return form_; }
    CWavetDoc& Document() const { return doc_; }
    QWidget* Control(int id) const;
    GridWidget* GridWindow() const { return gridWidget_; }
    CGridCtrl& Grid();
    ChannelTable& Table() { return *table_; }
    SettingsPanel& Panel() { return panel_; }
    FrequencyEdit* FrequencyEditor() const { return frequencyEdit_; }
    ToneCombo* ToneEditor() const { return toneCombo_; }
    OptionCombo* OptionEditor() const { return optionCombo_; }

    // --- Editing: the Edit menu and its keys ----------------------------------
    // The channels the edit commands act on, first and last: the rows of the
    // selection, else the channel of the focus cell; nothing ({0, 0}) when
    // the grid has neither.
    std::pair<int, int> SelectedChannels() const;
    // A recorded step name in the active language, for the Edit menu.
    std::string StepText(std::string_view step) const;
    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();
    void SelectAllChannels();
    void CopyChannels();
    void CutChannels();
    // Whether the clipboard holds text a paste could take.
    bool CanPaste() const;
    // Pastes from the focus cell (channel list: from its channel) downward.
    void PasteChannels();
    void ClearChannels();
    // The Delete key: the channels whose row headings are selected, else
    // the focus cell alone (ClearCell of the table).
    void DeleteKey();

signals:
    // A note for the status bar: what a commit corrected, what a paste
    // could not take. The function writes it in the language active when it
    // is called, so the note can be shown again after a language switch.
    void statusNote(const std::function<QString()>& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void FitFormToContents();
    void ConnectEditors();
    void ConnectPanel();

    void FillSettingsPanel();
    void ShowPriorityList(const SettingsPanel::List& list);
    void ShowScanRules(const SettingsPanel::ScanRules& rules);
    void RefreshScan();
    void ReadCheckBoxes();
    void WriteCheckBoxes();
    void CloseEditors();

    void OnGridNotify(const GridNotify& notify);
    // Scrolls the form so that a grid cell (grid window coordinates) shows.
    void ShowGridCell(const QRect& rect);
    // The step name of a settings-panel control: its caption as shown.
    std::string ControlStepName(int id) const;
    void ShowCorrections(const std::vector<FrequencyCorrection>& corrections,
                         const std::vector<ChannelClipboard::NotTaken>& notTaken = {},
                         int beyondLastChannel = 0);
    // After the clipboard or a clear changed channels: the table, the scan
    // rules and one step.
    void ChannelsChanged(const std::string& stepName);
    void OnRangeSelected(int index);

    QComboBox* List(int id) const;
    QCheckBox* Check(int id) const;

    CWavetDoc& doc_;
    const LanguageTable& language_;
    MessageBoxService& messages_;
    QWidget* form_ = nullptr;
    GridWidget* gridWidget_ = nullptr;
    FrequencyEdit* frequencyEdit_ = nullptr;
    ToneCombo* toneCombo_ = nullptr;
    OptionCombo* optionCombo_ = nullptr;
    std::unique_ptr<ChannelTable> table_;
    std::unique_ptr<ChannelClipboard> clipboard_;
    SettingsPanel panel_;
    int listener_ = 0;
    bool updated_ = false;
};

} // namespace qx418
