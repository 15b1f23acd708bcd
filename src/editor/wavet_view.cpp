/*
 * Builds the main form inside a scroll area and keeps it in step with the document. BuildForm
 * creates the form from its template, with the grid and the three in-place cell editors made by a
 * factory. The constructor then builds the ChannelTable over that grid and the ChannelClipboard
 * over the table, and wires the editors and panel controls. Only after all of that does it
 * register the document listener that calls OnUpdate. Each user change goes through the table, the
 * clipboard or the SettingsPanel and is then named as one step with RecordStep. Open editors are
 * closed before undo, redo, clear or paste change the image under them.
 */
#include "editor/wavet_view.h"

#include "editor/combo_items.h"
#include "editor/edit_texts.h"
#include "editor/frequency_edit.h"
#include "editor/in_place_combo.h"
#include "editor/view_accessibility.h"
#include "grid/grid_widget.h"
#include "platform/message_box.h"
#include "radio/wavet_doc.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "res/template_ids.h"
#include "res/translate_dialog.h"
#include "text/language_table.h"
#include "text/text_format.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QPalette>
#include <QSignalBlocker>

namespace qx418 {

namespace {

// Only the red, green and blue channels are carried over; alpha is dropped.
COLORREF ToColorRef(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

// Refills a combo from panel contents; a combo absent from the form is skipped.
void ShowList(QComboBox* combo, const SettingsPanel::List& list) {
    if (!combo)
        return;
    QStringList items;
    items.reserve(static_cast<qsizetype>(list.items.size()));
    for (const auto& item : list.items)
        items.push_back(QString::fromStdString(item));
    SetComboItems(combo, items);
    // Blocks the currentIndexChanged connection made in ConnectPanel, so a refill calls no panel
    // handler and records no step.
    const QSignalBlocker block(combo);
    if (combo->currentIndex() != list.selected)
        combo->setCurrentIndex(list.selected);
}

} // namespace

CWavetView::CWavetView(CWavetDoc& doc, const LanguageTable& language, MessageBoxService& messages,
                       std::filesystem::path settingsPath, QWidget* parent)
    : QScrollArea(parent), doc_(doc), language_(language), messages_(messages),
      panel_(doc, language, std::move(settingsPath)) {
    // Must run first: the table below is given the grid that the form's factory creates.
    BuildForm();
    table_ = std::make_unique<ChannelTable>(doc_, language_, gridWidget_->Grid());
    // The palette's disabled text colour is handed to the table for its grey cell text.
    table_->SetGrayTextColor(ToColorRef(palette().color(QPalette::Disabled, QPalette::Text)));
    table_->SetCloseEditors([this] { CloseEditors(); });
    table_->SetScanChanged([this] { RefreshScan(); });
    // Built after the table because it works through *table_.
    clipboard_ = std::make_unique<ChannelClipboard>(doc_, language_, *table_);
    ConnectEditors();
    ConnectPanel();
    // Registered last, so a document update cannot reach a half-built view; the id is kept for
    // removal in the destructor.
    listener_ = doc_.AddViewListener([this] { OnUpdate(); });
}

CWavetView::~CWavetView() {
    // Removed first, so no document update reaches a view that is being torn down.
    doc_.RemoveViewListener(listener_);
    // Closing the window takes the focus from an open editor; by then the
    // table is gone, so nothing may be committed any more.
    for (QObject* sender :
         {static_cast<QObject*>(gridWidget_), static_cast<QObject*>(frequencyEdit_),
          static_cast<QObject*>(toneCombo_), static_cast<QObject*>(optionCombo_)})
        sender->disconnect(this);
}

void CWavetView::BuildForm() {
    // Creates the four controls the view needs typed access to and stores them in members; it
    // returns nullptr for every other id.
    const ControlFactory factory = [this](const ControlTemplate& control,
                                          QWidget* parent) -> QWidget* {
        switch (control.id) {
        case IDC_GRID:
            return gridWidget_ = new GridWidget(IDC_GRID, parent);
        case IDC_FREQ_EDIT:
            return frequencyEdit_ = new FrequencyEdit(parent);
        case IDC_TONE_COMBO:
            return toneCombo_ = new ToneCombo(parent);
        case IDC_OPTION_COMBO:
            return optionCombo_ = new OptionCombo(parent);
        default:
            return nullptr;
        }
    };
    // Created without a parent; setWidget makes the scroll area its owner.
    form_ = new QWidget;
    BuildDialog(form_, IDD_WAVET_FORM, factory);
    setWidget(form_);
    setFrameShape(QFrame::NoFrame);
    // The scrolling around the form is no stop of its own for Tab; the
    // controls on it are.
    setFocusPolicy(Qt::NoFocus);
    // The editors sit over the grid's cells and hand the focus back to it.
    for (QWidget* editor :
         {static_cast<QWidget*>(frequencyEdit_), static_cast<QWidget*>(toneCombo_),
          static_cast<QWidget*>(optionCombo_)}) {
        // Hidden and disabled until an edit request opens one over a cell.
        editor->hide();
        editor->setEnabled(false);
    }
    frequencyEdit_->SetOwner(gridWidget_);
    toneCombo_->SetOwner(gridWidget_);
    optionCombo_->SetOwner(gridWidget_);
}

CGridCtrl& CWavetView::Grid() {
    return gridWidget_->Grid();
}

QWidget* CWavetView::Control(int id) const {
    return FindControl(form_, id);
}
QComboBox* CWavetView::List(int id) const {
    return FindControl<QComboBox>(form_, id);
}
QCheckBox* CWavetView::Check(int id) const {
    return FindControl<QCheckBox>(form_, id);
}

void CWavetView::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    // The first show fills the form, unless the document or the owner already ran OnUpdate.
    if (!updated_)
        OnUpdate();
}

void CWavetView::OnUpdate() {
    // Tone list before table: the tone cells take their texts from it.
    updated_ = true;
    FillSettingsPanel();
    toneCombo_->FillToneCombo(table_->FillToneList());
    // Read before the fill, which creates the rows; zero rows means this is the first fill.
    const bool firstFill = Grid().GetRowCount() == 0;
    // On failure the message is shown, but the check boxes are still written and the form is still
    // fitted.
    if (!table_->FillChannelTable()) {
        messages_.Show(language_.LookupString("IDS_OUT_OF_MEMORY"),
                       language_.LookupString("IDS_ERROR"), MbButtons::Ok, MbIcon::Stop);
    }
    WriteCheckBoxes();
    if (firstFill)
        FitFormToContents();
}

void CWavetView::FitFormToContents() {
    // The grid window of the template is larger than its 17 rows and 11
    // columns: it shrinks to them, so no grey band or strip shows beside the
    // cells. It never grows; a grid that does not fit scrolls.
    const int frame = 2 * gridWidget_->frameWidth();
    // Example: with frameWidth 1, frame is 2; cells of 380 by 320 need 382 by 322. A 400 by 300
    // window becomes 382 by 300, and its rows scroll.
    const QSize cells(Grid().GetVirtualWidth() + frame, Grid().GetVirtualHeight() + frame);
    gridWidget_->resize(gridWidget_->size().boundedTo(cells));
    // The form ends the grid's left margin beyond its last control.
    QRect used;
    // Only visible direct children count, so the hidden cell editors do not widen the form.
    for (QWidget* child : form_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden())
            used |= child->geometry();
    }
    const int margin = gridWidget_->x();
    // QRect::right() is left + width - 1, hence the +1. Example: used.right() 499 and grid x 7
    // give a width of 507.
    form_->resize(used.right() + 1 + margin, used.bottom() + 1 + margin);
}

// ---- Channel table and its editors -------------------------------------------

void CWavetView::ConnectEditors() {
    connect(gridWidget_, &GridWidget::gridNotify, this, &CWavetView::OnGridNotify);
    connect(gridWidget_, &GridWidget::focusCellShown, this, &CWavetView::ShowGridCell);
    connect(frequencyEdit_, &FrequencyEdit::EndedWithKey, this, [this](int key, bool shift) {
        // Enter goes down the column, as in a spreadsheet.
        const int move = key == Qt::Key_Tab ? VK_TAB : key == Qt::Key_Up ? VK_UP : VK_DOWN;
        gridWidget_->MoveFocusCell(move, shift);
    });
    connect(frequencyEdit_, &FrequencyEdit::FocusLost, this, [this] {
        // The typed text is committed when the editor loses focus; the step is recorded and any
        // correction goes to the status bar.
        const FrequencyCommit commit =
            table_->CommitFrequencyEdit(frequencyEdit_->text().toStdString());
        doc_.RecordStep(table_->EditStepName());
        ShowCorrections({commit.correction});
    });
    connect(toneCombo_, &InPlaceCombo::SelectionChanged, this, [this](int index) {
        table_->CommitToneChoice(index);
        doc_.RecordStep(table_->EditStepName());
    });
    connect(optionCombo_, &InPlaceCombo::SelectionChanged, this, [this](int index) {
        table_->CommitOptionChoice(index);
        doc_.RecordStep(table_->EditStepName());
    });
    for (InPlaceCombo* combo :
         {static_cast<InPlaceCombo*>(toneCombo_), static_cast<InPlaceCombo*>(optionCombo_)}) {
        // The lists commit on SelectionChanged; losing focus only closes the list and ends the
        // list edit, without committing.
        connect(combo, &InPlaceCombo::FocusLost, this, [this, combo] {
            combo->Close();
            table_->EndListEdit();
        });
    }
}

namespace {

// Whether a character typed on a cell starts its editor: digits and the
// decimal point (or comma) on a frequency, letters and digits on a list.
bool TypedCharStartsEdit(int column, const QString& typed) {
    // Only the first typed character decides.
    const QChar c = typed.at(0);
    if (IsFrequencyColumn(column))
        return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',');
    return c.isLetterOrNumber();
}

} // namespace

void CWavetView::OnGridNotify(const GridNotify& notify) {
    // Every other grid notification is ignored here.
    if (notify.hdr.code != GCN_EDITREQUEST)
        return;
    const GridWidget::EditStart& start = gridWidget_->CurrentEditStart();
    using Start = GridWidget::EditStart::Kind;
    // A keystroke that cannot start this column's editor opens nothing.
    if (start.kind == Start::Typed && !TypedCharStartsEdit(notify.item.col, start.text))
        return;
    const ChannelTable::EditRequest request = table_->OnEditRequest(notify);
    const RECT& r = request.screenRect;
    // The table gives the cell in screen coordinates; the editors are children of the form and
    // need form coordinates. Width is right - left, so left 100 and right 180 give 80.
    const QPoint topLeft = form_->mapFromGlobal(QPoint(r.left, r.top));
    const QRect rect(topLeft, QSize(r.right - r.left, r.bottom - r.top));
    const QString text = QString::fromStdString(request.text);
    InPlaceCombo* list = nullptr;
    // All three editors are named for the cell, not just the one that opens.
    for (QWidget* editor : {static_cast<QWidget*>(frequencyEdit_),
                            static_cast<QWidget*>(toneCombo_), static_cast<QWidget*>(optionCombo_)})
        NameCellEditor(editor, Grid(), notify.item.row, notify.item.col, language_);
    switch (request.editor) {
    case ChannelTable::Editor::Frequency:
        frequencyEdit_->Open(rect, text);
        if (start.kind == Start::Typed)
            frequencyEdit_->StartWith(start.text);
        break;
    case ChannelTable::Editor::Tone:
        toneCombo_->Open(rect, text);
        list = toneCombo_;
        break;
    case ChannelTable::Editor::Option:
        // The option list's items vary by request, so they are set before opening.
        optionCombo_->SetItems(request.options);
        optionCombo_->Open(rect, text);
        list = optionCombo_;
        break;
    case ChannelTable::Editor::None:
        break;
    }
    // A drop-list start opens the popup at once; a typed start passes the character on to
    // type-ahead.
    if (list != nullptr && start.kind == Start::DropList)
        list->showPopup();
    else if (list != nullptr && start.kind == Start::Typed)
        list->TypeAhead(start.text);
}

void CWavetView::ShowGridCell(const QRect& rect) {
    // The form scrolls when the window is smaller than it (a small window,
    // a large scale factor): the focus cell is brought on screen.
    const QRect onForm(gridWidget_->mapTo(form_, rect.topLeft()), rect.size());
    // The margins keep the whole cell plus 4 pixels in view. A cell of 80 by 20 gives margins of
    // 44 and 14 around its centre.
    ensureVisible(onForm.center().x(), onForm.center().y(), rect.width() / 2 + 4,
                  rect.height() / 2 + 4);
}

void CWavetView::CloseEditors() {
    frequencyEdit_->Close();
    toneCombo_->Close();
    optionCombo_->Close();
    // All three editors are closed, since only the grid knows which one was open.
    Grid().SetEditorActive(false);
}

// ---- Settings panel ------------------------------------------------------------

void CWavetView::FillSettingsPanel() {
    // Captions are retranslated on every update, so a language change shows up here;
    // ControlStepName reads these same captions.
    TranslateDialog(form_, IDD_WAVET_FORM, language_);
    NameFormParts(this, gridWidget_, language_);
    const SettingsPanel::Contents contents = panel_.FillSettingsPanel();
    ShowList(List(IDC_RANGE_LIST), contents.range);
    ShowList(List(IDC_SCAN_MODE_LIST), contents.scanMode);
    ShowList(List(IDC_VOICE_LIST), contents.voice);
    ShowList(List(IDC_SQUELCH_LIST), contents.squelch);
    ShowList(List(IDC_VOX_LEVEL_LIST), contents.voxLevel);
    ShowList(List(IDC_VOX_DELAY_LIST), contents.voxDelay);
    ShowList(List(IDC_TX_LIMIT_LIST), contents.timeLimit);
    // Shared with RefreshScan, which refreshes only these two after channel changes.
    ShowPriorityList(contents.priority);
    ShowScanRules(contents.rules);
}

void CWavetView::ShowPriorityList(const SettingsPanel::List& list) {
    ShowList(List(IDC_PRIORITY_LIST), list);
}

void CWavetView::ShowScanRules(const SettingsPanel::ScanRules& rules) {
    if (QCheckBox* channel16 = Check(IDC_CH16_SCAN)) {
        channel16->setEnabled(rules.channel16Enabled);
        // The box is unchecked with its signals blocked. The panel's member changes only when
        // ReadCheckBoxes next reads the boxes.
        if (!rules.channel16Enabled) {
            const QSignalBlocker block(channel16);
            channel16->setChecked(false);
        }
    }
    // The scan mode and priority lists are enabled or disabled together.
    for (int id : {IDC_SCAN_MODE_LIST, IDC_PRIORITY_LIST}) {
        if (QComboBox* list = List(id))
            list->setEnabled(rules.scanListsEnabled);
    }
}

void CWavetView::RefreshScan() {
    // The priority list is refilled before the rules are applied, so the enable state lands on the
    // new contents.
    ShowPriorityList(panel_.FillPriorityList());
    ShowScanRules(panel_.ApplyScanRules());
}

void CWavetView::ReadCheckBoxes() {
    SettingsPanel::CheckBoxes& checks = panel_.Checks();
    // A box absent from the form leaves its member as it was.
    const auto read = [this](int id, bool& member) {
        if (QCheckBox* box = Check(id))
            member = box->isChecked();
    };
    read(IDC_CH16_SCAN, checks.channel16Scan);
    read(IDC_BATTERY_SAVE, checks.batterySave);
    read(IDC_BLUETOOTH, checks.bluetooth);
    read(IDC_WIRED_CLONE, checks.wiredClone);
}

void CWavetView::WriteCheckBoxes() {
    const SettingsPanel::CheckBoxes& checks = panel_.Checks();
    const auto write = [this](int id, bool member) {
        if (QCheckBox* box = Check(id)) {
            const QSignalBlocker block(box);
            box->setChecked(member);
        }
    };
    write(IDC_CH16_SCAN, checks.channel16Scan);
    write(IDC_BATTERY_SAVE, checks.batterySave);
    write(IDC_BLUETOOTH, checks.bluetooth);
    write(IDC_WIRED_CLONE, checks.wiredClone);
}

void CWavetView::ConnectPanel() {
    const auto onClick = [this](int id, auto handler) {
        if (QCheckBox* box = Check(id)) {
            // clicked fires only for user clicks, not for setChecked. All four boxes are read
            // before the handler, so the panel sees the new state; then one step is recorded,
            // named after the control.
            connect(box, &QCheckBox::clicked, this, [this, id, handler] {
                ReadCheckBoxes();
                handler();
                doc_.RecordStep(ControlStep(id));
            });
        }
    };
    onClick(IDC_BATTERY_SAVE, [this] { panel_.OnBatterySaveClicked(); });
    onClick(IDC_BLUETOOTH, [this] { panel_.OnBluetoothClicked(); });
    onClick(IDC_WIRED_CLONE, [this] { panel_.OnWiredCloneClicked(); });
    onClick(IDC_CH16_SCAN, [this] { ShowScanRules(panel_.OnChannel16ScanClicked()); });

    const auto onSelect = [this](int id, auto handler) {
        if (QComboBox* list = List(id)) {
            // currentIndexChanged also fires on programmatic changes, hence the blockers
            // elsewhere. Index -1, a cleared list, is skipped.
            connect(list, &QComboBox::currentIndexChanged, this, [this, id, handler](int index) {
                if (index < 0)
                    return;
                handler(index);
                doc_.RecordStep(ControlStep(id));
            });
        }
    };
    onSelect(IDC_PRIORITY_LIST, [this](int index) {
        // The priority handler receives the item's text rather than its index.
        panel_.OnPrioritySelected(List(IDC_PRIORITY_LIST)->itemText(index).toStdString());
    });
    onSelect(IDC_SCAN_MODE_LIST, [this](int index) { panel_.OnScanModeSelected(index); });
    onSelect(IDC_SQUELCH_LIST, [this](int index) { panel_.OnSquelchSelected(index); });
    onSelect(IDC_TX_LIMIT_LIST, [this](int index) { panel_.OnTimeLimitSelected(index); });
    onSelect(IDC_VOICE_LIST, [this](int index) { panel_.OnVoiceSelected(index); });
    onSelect(IDC_VOX_DELAY_LIST, [this](int index) { panel_.OnVoxDelaySelected(index); });
    onSelect(IDC_VOX_LEVEL_LIST, [this](int index) { panel_.OnVoxLevelSelected(index); });
    onSelect(IDC_RANGE_LIST, [this](int index) { OnRangeSelected(index); });
}

void CWavetView::OnRangeSelected(int index) {
    // On OK the document updates every view, which refills this list.
    if (panel_.OnRangeSelected(index))
        return;
    // When the panel refuses the range, the previous range is restored without signals, so no step
    // is recorded.
    if (QComboBox* list = List(IDC_RANGE_LIST)) {
        const QSignalBlocker block(list);
        list->setCurrentIndex(panel_.CurrentRange());
    }
}

// ---- Editing -------------------------------------------------------------------

std::string CWavetView::StepText(std::string_view step) const {
    return qx418::StepText(language_, step, [this](int id) { return ControlStepName(id); });
}

std::string CWavetView::ControlStepName(int id) const {
    // A list's caption is the static text in front of it, one id lower.
    const bool isList = List(id) != nullptr;
    QString text = ControlText(Control(isList ? id - 1 : id));
    // Example: "&Squelch: " becomes "Squelch"; mnemonics, trailing ASCII or full-width colons, and
    // spaces are removed.
    text.remove(QLatin1Char('&'));
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)) ||
           text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text.toStdString();
}

void CWavetView::ShowCorrections(const std::vector<FrequencyCorrection>& corrections,
                                 const std::vector<ChannelClipboard::NotTaken>& notTaken,
                                 int beyondLastChannel) {
    // Nothing is emitted when no commit corrected anything and the paste left nothing behind.
    const bool corrected =
        std::any_of(corrections.begin(), corrections.end(), [](const FrequencyCorrection& c) {
            return c.kind != FrequencyCorrection::Kind::None;
        });
    if (!corrected && notTaken.empty() && beyondLastChannel == 0)
        return;
    // The table is captured by reference but the data by value, so the note is rebuilt in whatever
    // language is active when it is called.
    const LanguageTable& language = language_;
    const BandLimits limits = doc_.GetBandLimits();
    emit statusNote([&language, limits, corrections, notTaken, beyondLastChannel] {
        QStringList parts;
        for (const FrequencyCorrection& correction : corrections) {
            const std::string text = CorrectionText(language, limits, correction);
            if (!text.empty())
                parts << QString::fromStdString(text);
        }
        if (!notTaken.empty()) {
            std::string list;
            for (const ChannelClipboard::NotTaken& item : notTaken)
                list += (list.empty() ? "" : "; ") + ChannelClipboard::NotTakenText(language, item);
            parts << QString::fromStdString(
                FillPlaceholders(language.LookupString("IDS_EDIT_NOT_PASTED"), {list}));
        }
        if (beyondLastChannel > 0)
            parts << QString::fromStdString(
                FillPlaceholders(language.LookupString("IDS_EDIT_PASTE_BEYOND_LAST"),
                                 {std::to_string(beyondLastChannel)}));
        return parts.join(QStringLiteral("  "));
    });
}

std::pair<int, int> CWavetView::SelectedChannels() const {
    const CGridCtrl& grid = gridWidget_->Grid();
    const CellBlock selected = grid.GetSelectedRange();
    if (grid.IsValid(selected)) {
        // Row 0 is the heading row, so rows are clamped to 1..kChannelCount. Rows 0 to 3 give 1 to
        // 3; a selection of row 0 alone clamps to nothing and falls through to the focus cell.
        const int first = std::max(selected.minRow, 1);
        const int last = std::min(selected.maxRow, MemoryImage::kChannelCount);
        if (first <= last)
            return {first, last};
    }
    const CellCoord focus = grid.GetFocusCell();
    if (focus.row >= 1 && focus.row <= MemoryImage::kChannelCount)
        return {focus.row, focus.row};
    return {0, 0};
}

bool CWavetView::CanUndo() const {
    return doc_.History().CanUndo();
}

bool CWavetView::CanRedo() const {
    return doc_.History().CanRedo();
}

void CWavetView::Undo() {
    CloseEditors();
    doc_.Undo();
}

void CWavetView::Redo() {
    CloseEditors();
    doc_.Redo();
}

void CWavetView::SelectAllChannels() {
    // The selection starts at the receive-frequency column and runs to the table's last column,
    // over every channel row.
    Grid().SetSelectedRange(1, kColRxFrequency, MemoryImage::kChannelCount,
                            kChannelTableColumns - 1, true);
}

void CWavetView::CopyChannels() {
    const auto [first, last] = SelectedChannels();
    if (first == 0)
        return;
    const ChannelClipboard::Copy copy = clipboard_->CopyChannels(first, last);
    // Both a tab-separated text and a CSV form are offered; the clipboard takes ownership of the
    // MIME data.
    auto* mime = new QMimeData;
    mime->setText(QString::fromStdString(copy.tabSeparated));
    mime->setData(QStringLiteral("text/csv"), QByteArray::fromStdString(copy.csv));
    QGuiApplication::clipboard()->setMimeData(mime);
}

void CWavetView::CutChannels() {
    const auto [first, last] = SelectedChannels();
    if (first == 0)
        return;
    // Copied before the clear, so the clipboard holds the old values; cut and clear are one step.
    CopyChannels();
    CloseEditors();
    clipboard_->ClearChannels(first, last);
    ChannelsChanged(KeyStep("IDS_STEP_CUT"));
}

void CWavetView::ClearChannels() {
    const auto [first, last] = SelectedChannels();
    if (first == 0)
        return;
    CloseEditors();
    clipboard_->ClearChannels(first, last);
    ChannelsChanged(KeyStep("IDS_STEP_CLEAR"));
}

void CWavetView::DeleteKey() {
    // Delete in a list of the settings panel means nothing to the table.
    if (!gridWidget_->hasFocus())
        return;
    const CGridCtrl& grid = Grid();
    const CellBlock selected = grid.GetSelectedRange();
    // Whole channels only when the selection spans from the receive-frequency column to the last
    // column.
    const bool wholeChannels = grid.IsValid(selected) && selected.minCol <= kColRxFrequency &&
                               selected.maxCol >= kChannelTableColumns - 1;
    if (wholeChannels) {
        ClearChannels();
        return;
    }
    const CellCoord focus = grid.GetFocusCell();
    CloseEditors();
    // A step is recorded only when the table reports that the cell changed.
    if (table_->ClearCell(focus.row, focus.col))
        doc_.RecordStep(CellStep(focus.row, focus.col));
}

bool CWavetView::CanPaste() const {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // Either format counts; the clipboard object decides later what it can take.
    return mime != nullptr && (mime->hasText() || mime->hasFormat(QStringLiteral("text/csv")));
}

void CWavetView::PasteChannels() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (mime == nullptr)
        return;
    const CellCoord focus = Grid().GetFocusCell();
    int row = focus.row;
    int column = focus.col;
    // A focus outside the channel rows, such as the heading row, pastes into the receive-frequency
    // column. It starts at the first selected channel, or channel 1 when SelectedChannels returns
    // 0.
    if (row < 1 || row > MemoryImage::kChannelCount) {
        row = std::max(SelectedChannels().first, 1);
        column = kColRxFrequency;
    }
    // Both formats are passed on; the clipboard chooses between them.
    const std::string csv = mime->data(QStringLiteral("text/csv")).toStdString();
    const std::string text = mime->text().toStdString();
    CloseEditors();
    const ChannelClipboard::PasteReport report = clipboard_->Paste(csv, text, row, column);
    ChannelsChanged(KeyStep("IDS_STEP_PASTE"));
    // The report's corrections, untaken items and overflow count go to the status bar after the
    // step is recorded.
    ShowCorrections(report.corrections, report.notTaken, report.beyondLastChannel);
}

void CWavetView::ChannelsChanged(const std::string& stepName) {
    // The clipboard changed the image, not the grid, so the table is refilled from it; the scan
    // controls are refreshed before the one step is recorded.
    table_->FillChannelTable();
    RefreshScan();
    doc_.RecordStep(stepName);
}

} // namespace qx418
