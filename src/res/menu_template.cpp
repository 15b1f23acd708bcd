/*
 * Holds the main window's menu bar as constant tables: one item array per menu, and kMenu binding
 * each array to its title and language key. MainMenu hands out a view of kMenu, and
 * MenuKeyForCommand walks the same tables to find an item's key by command id. The arrays have
 * static storage, so the spans that MenuTemplate and MainMenu hold stay valid for the whole run.
 */
#include "res/menu_template.h"

#include "res/command_ids.h"

#include <array>

namespace qx418 {
namespace {

using K = MenuItemKind;

// Shared by every menu; its Separator kind keeps it out of MenuKeyForCommand's matches.
constexpr MenuItemTemplate kSeparator{K::Separator, 0, "", nullptr};

constexpr std::array kFile{
    MenuItemTemplate{K::Command, ID_FILE_NEW, "新建(&N)\tCtrl+N", "Menu_File_New"},
    MenuItemTemplate{K::Command, ID_FILE_OPEN, "打开(&O)...\tCtrl+O", "Menu_File_Open"},
    MenuItemTemplate{K::Command, ID_FILE_SAVE, "保存(&S)\tCtrl+S", "Menu_File_Save"},
    MenuItemTemplate{K::Command, ID_FILE_SAVE_AS, "另存为(&A)...", "Menu_File_Save_As"},
    MenuItemTemplate{K::Command, ID_FILE_OPEN_BACKUP, "打开备份(&B)...", "Menu_File_OpenBackup"},
    MenuItemTemplate{K::Command, ID_FILE_COMPARE, "与文件比较(&M)...", "Menu_File_Compare"},
    kSeparator,
    MenuItemTemplate{K::Command, ID_FILE_PRINT, "打印(&P)...\tCtrl+P", "Menu_File_Print"},
    MenuItemTemplate{K::Command, ID_FILE_PRINT_PREVIEW, "打印预览(&V)", "Menu_File_Print_Preview"},
    MenuItemTemplate{K::Command, ID_FILE_PRINT_SETUP, "打印设置(&R)...", "Menu_File_Print_Setup"},
    kSeparator,
    MenuItemTemplate{K::RecentFiles, ID_FILE_MRU_FILE1, "最近的文件", "Menu_File_Recent"},
    kSeparator,
    MenuItemTemplate{K::Command, ID_FILE_IMPORT_CHANNELS, "导入信道表(&I)...", "Menu_File_Import"},
    MenuItemTemplate{K::Command, ID_FILE_EXPORT_CHANNELS, "导出信道表(&E)...", "Menu_File_Export"},
    kSeparator,
    MenuItemTemplate{K::Command, ID_APP_EXIT, "退出(&X)", "Menu_App_Exit"},
};

constexpr std::array kEdit{
    MenuItemTemplate{K::Command, ID_EDIT_UNDO, "撤销(&U)\tCtrl+Z", "Menu_Edit_Undo"},
    MenuItemTemplate{K::Command, ID_EDIT_REDO, "重做(&R)\tCtrl+Y", "Menu_Edit_Redo"},
    kSeparator,
    MenuItemTemplate{K::Command, ID_EDIT_CUT, "剪切(&T)\tCtrl+X", "Menu_Edit_Cut"},
    MenuItemTemplate{K::Command, ID_EDIT_COPY, "复制(&C)\tCtrl+Ins", "Menu_Edit_Copy"},
    MenuItemTemplate{K::Command, ID_EDIT_PASTE, "粘贴(&P)\tCtrl+V", "Menu_Edit_Paste"},
    MenuItemTemplate{K::Command, ID_EDIT_CLEAR, "清除信道(&L)\tDel", "Menu_Edit_Clear"},
    kSeparator,
    MenuItemTemplate{K::Command, ID_EDIT_SELECT_ALL, "选择全部信道(&A)\tCtrl+A",
                     "Menu_Edit_SelectAll"},
};

// The verify item is the only Check entry in all five menus, so it alone shows a check mark, yet
// MenuKeyForCommand finds it like a plain command.
constexpr std::array kProgram{
    MenuItemTemplate{K::Command, ID_READ_DATA, "从对讲机读取数据(&R)", "Menu_Program_ReadData"},
    MenuItemTemplate{K::Command, ID_WRITE_DATA, "向对讲机写入数据(&W)", "Menu_Program_WriteData"},
    MenuItemTemplate{K::Command, ID_COMPARE_RADIO, "与对讲机比较(&C)...",
                     "Menu_Program_CompareRadio"},
    MenuItemTemplate{K::Check, ID_VERIFY_AFTER_WRITE, "读写时校验(&V)",
                     "Menu_Program_VerifyTransfers"},
    kSeparator,
    MenuItemTemplate{K::Command, ID_TEST_MODE, "测试模式(&T)", "Menu_Program_TestMode"},
};

constexpr std::array kSetting{
    MenuItemTemplate{K::Command, ID_SETTING_PORT, "通信端口(&C)", "Menu_Setting_Port"},
    MenuItemTemplate{K::Command, ID_SETTING_LANGUAGE, "语言(&L)", "Menu_Setting_Language"},
};

constexpr std::array kHelp{
    MenuItemTemplate{K::Command, ID_HELP_HELP, "帮助(&H)", "Menu_Help_Help"},
    MenuItemTemplate{K::Command, ID_APP_ABOUT, "关于(&A)...", "Menu_App_About"},
};

// Top-level titles are translated by position, so reordering these entries hands each title
// another menu's translation.
constexpr std::array kMenu{
    MenuTemplate{"文件(&F)", "Menu_File", kFile},
    MenuTemplate{"编辑(&E)", "Menu_Edit", kEdit},
    MenuTemplate{"编程(&P)", "Menu_Program", kProgram},
    MenuTemplate{"设置(&S)", "Menu_Setting", kSetting},
    MenuTemplate{"帮助(&H)", "Menu_Help", kHelp},
};

} // namespace

std::span<const MenuTemplate> MainMenu() {
    return kMenu;
}

const char* MenuKeyForCommand(int command) {
    // Searches menus in bar order and items in menu order, returning the first Command or Check
    // item with this id; Separator and RecentFiles entries never match. For example ID_EDIT_COPY
    // gives "Menu_Edit_Copy", while ID_FILE_MRU_FILE1 gives nullptr because its item is of the
    // RecentFiles kind.
    for (const MenuTemplate& menu : kMenu)
        for (const MenuItemTemplate& item : menu.items)
            if ((item.kind == K::Command || item.kind == K::Check) && item.command == command)
                return item.key;
    // Also reached for any id that no menu item carries.
    return nullptr;
}

} // namespace qx418
