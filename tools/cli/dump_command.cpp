#include "cli.h"
#include "editor/channel_table.h"
#include "editor/settings_panel.h"
#include "grid/grid_ctrl.h"
#include "radio/wavet_doc.h"
#include "res/control_ids.h"
#include "res/control_text.h"
#include "res/template_ids.h"
#include "text_table.h"

#include <ostream>

namespace qx418::cli {

namespace {

// The text a control of the main form shows.
std::string FormText(const LanguageTable& language, int controlId) {
    return ControlText(language, IDD_WAVET_FORM, controlId);
}

std::string Selected(const SettingsPanel::List& list) {
    if (list.selected < 0 || list.selected >= static_cast<int>(list.items.size()))
        return {};
    return list.items[static_cast<std::size_t>(list.selected)];
}

// The radio-wide settings as the settings panel shows them, in the order of
// the printout: each control's caption and the list item or yes/no it shows.
void PrintSettings(const Context& context, CWavetDoc& doc) {
    const LanguageTable& language = context.language;
    SettingsPanel panel(doc, language, context.settingsPath);
    const SettingsPanel::Contents contents = panel.FillSettingsPanel();
    const SettingsPanel::CheckBoxes& checks = panel.Checks();
    const auto yesNo = [&](bool on) { return language.LookupString(on ? "IDS_YES" : "IDS_NO"); };
    const auto row = [&](int label, std::string value) {
        return std::vector<std::string>{FormText(language, label), std::move(value)};
    };

    TextTable table;
    table.AddRow(row(IDC_RANGE_LABEL, DescribeBand(context, doc.Image())));
    table.AddRow(row(IDC_VOX_LEVEL_LABEL, Selected(contents.voxLevel)));
    table.AddRow(row(IDC_VOX_DELAY_LABEL, Selected(contents.voxDelay)));
    table.AddRow(row(IDC_CH16_SCAN, yesNo(checks.channel16Scan)));
    table.AddRow(row(IDC_SCAN_MODE_LABEL, Selected(contents.scanMode)));
    table.AddRow(row(IDC_PRIORITY_LABEL, Selected(contents.priority)));
    table.AddRow(row(IDC_BLUETOOTH, yesNo(checks.bluetooth)));
    table.AddRow(row(IDC_BATTERY_SAVE, yesNo(checks.batterySave)));
    table.AddRow(row(IDC_WIRED_CLONE, yesNo(checks.wiredClone)));
    table.AddRow(row(IDC_SQUELCH_LABEL, Selected(contents.squelch)));
    table.AddRow(row(IDC_TX_LIMIT_LABEL, Selected(contents.timeLimit)));
    table.AddRow(row(IDC_VOICE_LABEL, Selected(contents.voice)));
    table.Print(context.out);
}

// The channel table exactly as the main window shows it: the same table
// logic fills a grid that has no window, and its cells are printed.
int PrintChannels(const Context& context, CWavetDoc& doc) {
    CGridCtrl grid;
    ChannelTable channels(doc, context.language, grid);
    channels.FillToneList();
    if (!channels.FillChannelTable())
        return context.Fail("out of memory");
    TextTable table;
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < grid.GetColumnCount(); ++column)
            cells.push_back(grid.GetCellText(row, column));
        table.AddRow(std::move(cells));
    }
    table.Print(context.out);
    return kExitOk;
}

} // namespace

int RunDump(Context& context, const Arguments& args) {
    const auto file = SingleFileArgument(context, args);
    if (!file)
        return kExitUsage;
    const std::optional<ProgramFile> program = OpenProgramFile(context, *file);
    if (!program)
        return kExitFailure;
    // The views of the desktop program show the image.
    CWavetDoc doc(context.language, context.messages, context.settingsPath);
    doc.AdoptRadioImage(program->image);
    PrintSettings(context, doc);
    context.out << '\n';
    return PrintChannels(context, doc);
}

} // namespace qx418::cli
