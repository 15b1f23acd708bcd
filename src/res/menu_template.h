#pragma once

#include <span>

namespace qx418 {

// The main window's menu (resource IDR_MAINFRAME) as data. The texts are the
// Chinese template texts; the language file replaces them by `key` (the
// top-level titles by position, the items by command id). A tab separates an
// item's text from its accelerator hint, "&" marks the mnemonic.
enum class MenuItemKind {
    Command,
    Check, // a command whose item shows a check mark (a switch)
    Separator,
    RecentFiles, // where the recent-file entries go (ID_FILE_MRU_FILE1 + k)
};

struct MenuItemTemplate {
    MenuItemKind kind;
    int command; // 0 for a separator
    const char* text;
    const char* key; // language key, nullptr when the item is not translated
};

struct MenuTemplate {
    const char* text;
    const char* key;
    std::span<const MenuItemTemplate> items;
};

// File, Edit, Program, Setting, Help in this order.
std::span<const MenuTemplate> MainMenu();

// The language key of a command's menu item, or nullptr.
const char* MenuKeyForCommand(int command);

} // namespace qx418
