/*
 * Checks the static resource tables directly, without building widgets. These are the dialog
 * templates with their controls, the main menu, the accelerator table and the toolbar. The dialog
 * tests look up templates by id and controls by id through the FindIn helper. They check captions,
 * uniqueness, layout inside the dialog, styles, and the order rules the Qt builder depends on. The
 * menu, accelerator and toolbar tests pin each table entry by entry.
 */
#include "res/accelerator_table.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/dialog_template.h"
#include "res/menu_template.h"
#include "res/template_ids.h"
#include "res/toolbar_template.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qx418 {
namespace {

// Linear search returning the first control with the id, or null; with repeated IDC_STATIC entries
// only the first is found.
const ControlTemplate* FindIn(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& c : dialog.controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

TEST(DialogTemplates, EveryDialogExistsOnceWithItsCaption) {
    const std::map<int, std::string> captions{
        {IDD_ABOUTBOX, "关于 Wavet"},
        {IDD_WAVET_FORM, ""},
        {IDD_PORT, "Communication Port"},
        {IDD_LANGUAGE, "语言转换"},
        {IDD_PROGRESS, ""},
        {IDD_MANUAL_CALIBRATION, "调测模式"},
        {IDD_TEST_MODE, "测试模式"},
        {IDD_AUTO_CALIBRATION, "自动调测模式"},
        {IDD_COMPARE, "比较"},
    };
    // Equal counts plus a successful lookup of each of the nine distinct ids mean every dialog is
    // present exactly once.
    ASSERT_EQ(AllDialogTemplates().size(), captions.size());
    for (const auto& [id, caption] : captions) {
        const DialogTemplate* dialog = FindDialogTemplate(id);
        ASSERT_NE(dialog, nullptr) << id;
        EXPECT_EQ(dialog->id, id);
        // Captions are compared as exact UTF-8 bytes; the main form and the progress dialog have
        // empty captions.
        EXPECT_EQ(std::string(dialog->caption), caption) << id;
    }
    // An id that is not a template yields null.
    EXPECT_EQ(FindDialogTemplate(129), nullptr);
}

// The ids the language files translate, per dialog: each must be a control
// of that dialog, or a key would translate nothing.
TEST(DialogTemplates, TranslatableIdsAreControlsOfTheirDialog) {
    std::map<int, std::vector<int>> translatable{
        {IDD_ABOUTBOX, {1015, 65535}},
        {IDD_WAVET_FORM,
         {1020, 1021, 1023, 1024, 1026, 1027, 1028, 1029, 1031, 1033, 1035, 1037, 1039, 1041, 1042,
          1043}},
        {IDD_PORT, {1, 2, 1011, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1012}},
        {IDD_LANGUAGE, {1, 2, 1013}},
        {IDD_PROGRESS, {1, 2, 1010}},
        {IDD_MANUAL_CALIBRATION, {2, 1157, 1158}},
        {IDD_TEST_MODE, {2, 1153, 1154, 1155, 1156}},
        {IDD_AUTO_CALIBRATION, {1, 2}},
    };
    // Adds 1162, 1165, … 1204 in steps of 3, which is (1204 − 1162) / 3 + 1 = 15 label ids, to the
    // calibration dialog's list.
    for (int label = 1162; label <= 1204; label += 3)
        translatable[IDD_MANUAL_CALIBRATION].push_back(label);
    for (const auto& [dialogId, ids] : translatable) {
        const DialogTemplate* dialog = FindDialogTemplate(dialogId);
        ASSERT_NE(dialog, nullptr);
        // The control id is printed with the dialog id, so a failure names the missing id.
        // IDD_COMPARE has no entry and is not checked.
        for (int id : ids)
            EXPECT_NE(FindIn(*dialog, id), nullptr) << "dialog " << dialogId << " control " << id;
    }
}

TEST(DialogTemplates, ControlIdsAreUniqueApartFromUnnamedStatics) {
    for (const DialogTemplate* dialog : AllDialogTemplates()) {
        std::set<int> seen;
        for (const ControlTemplate& c : dialog->controls) {
            // Unnamed statics may repeat, so they are left out of both checks.
            if (c.id == IDC_STATIC)
                continue;
            // insert reports false for an id already seen in the same dialog, which flags the
            // duplicate.
            EXPECT_TRUE(seen.insert(c.id).second) << "dialog " << dialog->id << " id " << c.id;
            // Dialog ids key captions in the same [Resource] section.
            EXPECT_EQ(FindDialogTemplate(c.id), nullptr) << c.id;
        }
    }
}

TEST(DialogTemplates, VisibleControlsLieInsideTheirDialog) {
    for (const DialogTemplate* dialog : AllDialogTemplates()) {
        for (const ControlTemplate& c : dialog->controls) {
            // Hidden controls are not checked and may lie anywhere.
            if (!(c.style & style::Visible))
                continue;
            // A drop-down list's rectangle includes its open list.
            const int bottom =
                c.kind == ControlKind::DropDownList ? c.rect.y + 14 : c.rect.y + c.rect.cy;
            // For visible controls the left and top edges must not be negative.
            EXPECT_GE(c.rect.x, 0);
            EXPECT_GE(c.rect.y, 0);
            // For example, the grid at x 7 with width 516 ends at 523, within the form's 533, and
            // its bottom at 111 + 246 = 357 lies within 360.
            EXPECT_LE(c.rect.x + c.rect.cx, dialog->rect.cx) << dialog->id << "/" << c.id;
            EXPECT_LE(bottom, dialog->rect.cy) << dialog->id << "/" << c.id;
        }
    }
}

TEST(DialogTemplates, MainFormLayoutMatchesTheRadioForm) {
    const DialogTemplate* form = FindDialogTemplate(IDD_WAVET_FORM);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->rect.cx, 533);
    EXPECT_EQ(form->rect.cy, 360);
    // The main form is a child-style template, unlike the dialogs; the Qt test checks the same
    // form for growable size.
    EXPECT_TRUE(form->style & style::Child);
    struct Expected {
        int id;
        DlgRect rect;
    };
    // Each group box and the grid must have exactly these unit rectangles, which the Qt geometry
    // test also converts.
    for (const Expected& e :
         {Expected{IDC_GROUP_MODEL, {9, 7, 148, 35}}, Expected{IDC_GROUP_VOX, {10, 49, 146, 56}},
          Expected{IDC_GROUP_SCAN, {161, 7, 155, 97}},
          Expected{IDC_GROUP_OPTIONS, {324, 7, 203, 97}}, Expected{IDC_GRID, {7, 111, 516, 246}}}) {
        const ControlTemplate* c = FindIn(*form, e.id);
        ASSERT_NE(c, nullptr) << e.id;
        EXPECT_EQ(c->rect.x, e.rect.x);
        EXPECT_EQ(c->rect.y, e.rect.y);
        EXPECT_EQ(c->rect.cx, e.rect.cx);
        EXPECT_EQ(c->rect.cy, e.rect.cy);
    }
    // The grid's Custom kind is the control the Qt factory test replaces.
    EXPECT_EQ(FindIn(*form, IDC_GRID)->kind, ControlKind::Custom);
    // The hidden check boxes and the in-place editors exist but are not shown.
    for (int id :
         {IDC_BLUETOOTH, IDC_WIRED_CLONE, IDC_FREQ_EDIT, IDC_OPTION_COMBO, IDC_TONE_COMBO}) {
        ASSERT_NE(FindIn(*form, id), nullptr) << id;
        EXPECT_FALSE(FindIn(*form, id)->style & style::Visible) << id;
    }
    // Of the hidden controls, only the three in-place editors are also disabled.
    for (int id : {IDC_FREQ_EDIT, IDC_OPTION_COMBO, IDC_TONE_COMBO})
        EXPECT_TRUE(FindIn(*form, id)->style & style::Disabled) << id;
}

TEST(DialogTemplates, PortSearchSwitchIsNeverShownAndTestModeStartsLocked) {
    const DialogTemplate* port = FindDialogTemplate(IDD_PORT);
    ASSERT_NE(port, nullptr);
    EXPECT_FALSE(FindIn(*port, IDC_SEARCH_PORT)->style & style::Visible);
    for (int n = 1; n <= 8; ++n) {
        const ControlTemplate* button = FindIn(*port, PortButtonId(n));
        ASSERT_NE(button, nullptr);
        // PortButtonId maps n to the button's id; button n must read "COM" followed by n, for
        // example "COM3" for n = 3.
        EXPECT_EQ(std::string(button->text), "COM" + std::to_string(n));
        EXPECT_EQ(button->kind, ControlKind::RadioButton);
    }
    const DialogTemplate* test = FindDialogTemplate(IDD_TEST_MODE);
    ASSERT_NE(test, nullptr);
    // These three controls start disabled, and the password field is marked to mask its input.
    for (int id : {IDC_MANUAL_ADJUST, IDC_TEST1, IDC_TEST2})
        EXPECT_TRUE(FindIn(*test, id)->style & style::Disabled) << id;
    EXPECT_TRUE(FindIn(*test, IDC_PASSWORD)->style & style::Password);
}

TEST(DialogTemplates, CalibrationFieldsAreEditSpinPairsInTheirDialog) {
    const DialogTemplate* manual = FindDialogTemplate(IDD_MANUAL_CALIBRATION);
    ASSERT_NE(manual, nullptr);
    for (std::size_t i = 0; i < kCalibrationFields.size(); ++i) {
        const CalibrationField& f = kCalibrationFields[i];
        // Each entry's item must equal its index, so the table can be indexed by item number.
        EXPECT_EQ(f.item, static_cast<int>(i));
        ASSERT_NE(FindIn(*manual, f.label), nullptr) << f.label;
        ASSERT_NE(FindIn(*manual, f.edit), nullptr) << f.edit;
        ASSERT_NE(FindIn(*manual, f.spin), nullptr) << f.spin;
        EXPECT_EQ(FindIn(*manual, f.edit)->kind, ControlKind::Edit);
        EXPECT_EQ(FindIn(*manual, f.spin)->kind, ControlKind::UpDown);
        // The up-down attaches to the control created just before it.
        const auto controls = manual->controls;
        const auto spin = std::find_if(controls.begin(), controls.end(),
                                       [&](const ControlTemplate& c) { return c.id == f.spin; });
        // The entry just before the spin in template order must be its edit; this is the same
        // pairing the Qt test checks through Buddy.
        EXPECT_EQ(std::prev(spin)->id, f.edit);
    }
    // Two range bounds are pinned: index 9's maximum and index 12's minimum.
    EXPECT_EQ(kCalibrationFields[9].max, 127);
    EXPECT_EQ(kCalibrationFields[12].min, 1);
}

TEST(MainMenu, FiveMenusInOrderWithTheirItems) {
    const auto menu = MainMenu();
    ASSERT_EQ(menu.size(), 5u);
    const std::vector<std::string> keys{"Menu_File", "Menu_Edit", "Menu_Program", "Menu_Setting",
                                        "Menu_Help"};
    // A 0 in these lists stands for an entry with no command, placed between groups.
    const std::vector<std::vector<int>> commands{
        {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_OPEN_BACKUP,
         ID_FILE_COMPARE, 0, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, 0,
         ID_FILE_MRU_FILE1, 0, ID_FILE_IMPORT_CHANNELS, ID_FILE_EXPORT_CHANNELS, 0, ID_APP_EXIT},
        {ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, 0,
         ID_EDIT_SELECT_ALL},
        {ID_READ_DATA, ID_WRITE_DATA, ID_COMPARE_RADIO, ID_VERIFY_AFTER_WRITE, 0, ID_TEST_MODE},
        {ID_SETTING_PORT, ID_SETTING_LANGUAGE},
        {ID_HELP_HELP, ID_APP_ABOUT},
    };
    // Menus are compared in order by key and by the full sequence of item commands, separators
    // included.
    for (std::size_t m = 0; m < menu.size(); ++m) {
        EXPECT_EQ(std::string(menu[m].key), keys[m]);
        std::vector<int> ids;
        for (const MenuItemTemplate& item : menu[m].items)
            ids.push_back(item.command);
        EXPECT_EQ(ids, commands[m]) << keys[m];
    }
    EXPECT_EQ(std::string(menu[2].text), "编程(&P)");
    EXPECT_EQ(std::string(menu[2].items[0].text), "从对讲机读取数据(&R)");
    EXPECT_EQ(std::string(menu[3].items[0].text), "通信端口(&C)");
    // Index 11 of the first menu is the ID_FILE_MRU_FILE1 entry, marked as the recent-files list.
    EXPECT_EQ(menu[0].items[11].kind, MenuItemKind::RecentFiles);
    // Index 3 of the third menu is ID_VERIFY_AFTER_WRITE, a checkable item.
    EXPECT_EQ(menu[2].items[3].kind, MenuItemKind::Check);
}

TEST(MainMenu, EveryTranslatedCommandHasItsKey) {
    const std::map<int, std::string> keys{
        {57600, "Menu_File_New"},         {57601, "Menu_File_Open"},
        {57603, "Menu_File_Save"},        {57604, "Menu_File_Save_As"},
        {57607, "Menu_File_Print"},       {57609, "Menu_File_Print_Preview"},
        {57606, "Menu_File_Print_Setup"}, {57665, "Menu_App_Exit"},
        {32771, "Menu_Program_ReadData"}, {32772, "Menu_Program_WriteData"},
        {32779, "Menu_Program_TestMode"}, {32773, "Menu_Setting_Port"},
        {32774, "Menu_Setting_Language"}, {32775, "Menu_Help_Help"},
        {57664, "Menu_App_About"},
    };
    for (const auto& [command, key] : keys) {
        ASSERT_NE(MenuKeyForCommand(command), nullptr) << command;
        EXPECT_EQ(std::string(MenuKeyForCommand(command)), key);
    }
    // The recent-files entry and the empty command 0 have no translation key.
    EXPECT_EQ(MenuKeyForCommand(ID_FILE_MRU_FILE1), nullptr);
    EXPECT_EQ(MenuKeyForCommand(0), nullptr);
}

TEST(MainAccelerators, TheFullTable) {
    std::multimap<int, std::string> byCommand;
    std::set<std::string> keys;
    for (const AcceleratorTemplate& a : MainAccelerators()) {
        byCommand.emplace(a.command, a.keys);
        // Every key combination may appear only once in the whole table, even across different
        // commands.
        EXPECT_TRUE(keys.insert(a.keys).second) << a.keys;
    }
    // Since every insert must succeed, 22 distinct strings means 22 entries. The commands listed
    // below account for 17 of them.
    EXPECT_EQ(keys.size(), 22u);
    const auto only = [&](int command) {
        std::vector<std::string> found;
        for (auto [it, end] = byCommand.equal_range(command); it != end; ++it)
            found.push_back(it->second);
        // Sorting makes the comparison independent of table order; "Alt+Backspace" sorts before
        // "Ctrl+Z".
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(only(ID_SETTING_PORT), std::vector<std::string>{"Ctrl+C"});
    EXPECT_EQ(only(ID_READ_DATA), std::vector<std::string>{"Ctrl+R"});
    EXPECT_EQ(only(ID_WRITE_DATA), std::vector<std::string>{"Ctrl+W"});
    EXPECT_EQ(only(ID_TEST_MODE), std::vector<std::string>{"Ctrl+T"});
    EXPECT_EQ(only(ID_SETTING_LANGUAGE), std::vector<std::string>{"Ctrl+L"});
    EXPECT_EQ(only(ID_EDIT_PASTE), (std::vector<std::string>{"Ctrl+V", "Shift+Ins"}));
    EXPECT_EQ(only(ID_EDIT_UNDO), (std::vector<std::string>{"Alt+Backspace", "Ctrl+Z"}));
    EXPECT_EQ(only(ID_EDIT_REDO), (std::vector<std::string>{"Ctrl+Shift+Z", "Ctrl+Y"}));
    EXPECT_EQ(only(ID_EDIT_COPY), std::vector<std::string>{"Ctrl+Ins"});
    EXPECT_EQ(only(ID_EDIT_CUT), (std::vector<std::string>{"Ctrl+X", "Shift+Del"}));
    EXPECT_EQ(only(ID_EDIT_SELECT_ALL), std::vector<std::string>{"Ctrl+A"});
    // ID_EDIT_CLEAR must have no accelerator at all.
    EXPECT_EQ(only(ID_EDIT_CLEAR), std::vector<std::string>{});
    EXPECT_EQ(only(ID_EDIT_DELETE), std::vector<std::string>{"Del"});
    EXPECT_EQ(only(ID_PREV_PANE), std::vector<std::string>{"Shift+F6"});
}

TEST(MainToolbar, ButtonsLeftToRightWithSeparators) {
    std::vector<int> commands;
    for (const ToolbarButtonTemplate& b : MainToolbar())
        commands.push_back(b.command);
    // Buttons in left-to-right order, with 0 marking each separator between the three groups and
    // before help.
    EXPECT_EQ(commands, (std::vector<int>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_READ_DATA,
                                          ID_WRITE_DATA, 0, ID_FILE_PRINT, 0, ID_HELP_HELP}));
}

} // namespace
} // namespace qx418
