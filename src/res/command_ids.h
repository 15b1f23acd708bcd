#pragma once

namespace qx418 {

// Command ids sent by the menu, the toolbar and the accelerators. The standard
// commands keep the numbers that the language files' tooltip keys
// (IDS_TIP_<id>) are written with.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
// First of the recent-file entries; entry k (0-based) sends ID_FILE_MRU_FILE1 + k.
inline constexpr int ID_FILE_MRU_FILE1 = 57616;
inline constexpr int ID_FILE_MRU_COUNT = 4;
inline constexpr int ID_EDIT_CLEAR = 57632;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_SELECT_ALL = 57642;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_EDIT_REDO = 57644;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;
// The Delete key in the channel table: the focus cell, or the selected
// channels (keys only; the menu's Clear Channels always clears channels).
inline constexpr int ID_EDIT_DELETE = 32820;

inline constexpr int ID_READ_DATA = 32771;
inline constexpr int ID_WRITE_DATA = 32772;
inline constexpr int ID_SETTING_PORT = 32773;
inline constexpr int ID_SETTING_LANGUAGE = 32774;
inline constexpr int ID_HELP_HELP = 32775;
inline constexpr int ID_TEST_MODE = 32779;
// Channel lists exchanged with other programs (CSV).
inline constexpr int ID_FILE_IMPORT_CHANNELS = 32801;
inline constexpr int ID_FILE_EXPORT_CHANNELS = 32802;

// The safety net around the radio: backups, comparison, verify after writing.
inline constexpr int ID_FILE_OPEN_BACKUP = 32790;
inline constexpr int ID_FILE_COMPARE = 32791;
inline constexpr int ID_COMPARE_RADIO = 32792;
inline constexpr int ID_VERIFY_AFTER_WRITE = 32793;

// Status bar panes: the port pane (sized by the text "COMX") and Num Lock.
inline constexpr int ID_INDICATOR_COM = 129;
inline constexpr int ID_INDICATOR_NUM = 0xE702;

// Child ids of the frame's bars.
inline constexpr int ID_TOOLBAR = 0xE800;
inline constexpr int ID_STATUSBAR = 0xE801;

} // namespace qx418
