#pragma once

#include "editor/channel_table.h"
#include "editor/settings_panel.h"

#include <QScrollArea>
#include <filesystem>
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
// smaller than the form's size in dialog units.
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
    QWidget* Control(int id) const;
    GridWidget* GridWindow() const { return gridWidget_; }
    CGridCtrl& Grid();
    ChannelTable& Table() { return *table_; }
    SettingsPanel& Panel() { return panel_; }
    FrequencyEdit* FrequencyEditor() const { return frequencyEdit_; }
    ToneCombo* ToneEditor() const { return toneCombo_; }
    OptionCombo* OptionEditor() const { return optionCombo_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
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
    SettingsPanel panel_;
    int listener_ = 0;
    bool updated_ = false;
};

} // namespace qx418
