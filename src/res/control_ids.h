#pragma once

#include <array>

namespace qx418 {

// Control ids of the dialog templates. The language files translate control
// texts by these numbers (section [Resource]): one key serves every control
// that carries the id, so the OK and Cancel buttons of all dialogs share keys 1
// and 2, and every static text without an id of its own shares 65535.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDC_STATIC = 65535;

// Port dialog (130): radio button 1000 + n stands for COM n.
inline constexpr int IDC_COM1 = 1001;
inline constexpr int IDC_COM8 = 1008;
inline constexpr int IDC_PORT_GROUP = 1011;
inline constexpr int IDC_SEARCH_PORT = 1012;
inline constexpr int PortButtonId(int port) {
    return 1000 + port;
}

// Progress dialog (132).
inline constexpr int IDC_PROGRESS_BAR = 1009;
inline constexpr int IDC_PROGRESS_TEXT = 1010;

// Comparison dialog (139): what is compared with what, then the differences.
inline constexpr int IDC_COMPARE_SUMMARY = 1210;
inline constexpr int IDC_COMPARE_LIST = 1211;

// Language dialog (131).
inline constexpr int IDC_LANGUAGE_LABEL = 1013;
inline constexpr int IDC_LANGUAGE_LIST = 1014;

// About box (100): the model and version line.
inline constexpr int IDC_ABOUT_VERSION = 1015;

// Main form (101): the channel grid and its three in-place editors.
inline constexpr int IDC_GRID = 1016;
inline constexpr int IDC_FREQ_EDIT = 1017;
inline constexpr int IDC_OPTION_COMBO = 1018;
inline constexpr int IDC_TONE_COMBO = 1019;

// Main form (101): the settings panel. *_LABEL is the static caption in front
// of the list of the same name.
inline constexpr int IDC_GROUP_MODEL = 1020;
inline constexpr int IDC_RANGE_LABEL = 1021;
inline constexpr int IDC_RANGE_LIST = 1022;
inline constexpr int IDC_CH16_SCAN = 1023;
inline constexpr int IDC_SCAN_MODE_LABEL = 1024;
inline constexpr int IDC_SCAN_MODE_LIST = 1025;
inline constexpr int IDC_BATTERY_SAVE = 1026;
inline constexpr int IDC_BLUETOOTH = 1027;
inline constexpr int IDC_WIRED_CLONE = 1028;
inline constexpr int IDC_VOICE_LABEL = 1029;
inline constexpr int IDC_VOICE_LIST = 1030;
inline constexpr int IDC_SQUELCH_LABEL = 1031;
inline constexpr int IDC_SQUELCH_LIST = 1032;
inline constexpr int IDC_VOX_LEVEL_LABEL = 1033;
inline constexpr int IDC_VOX_LEVEL_LIST = 1034;
inline constexpr int IDC_VOX_DELAY_LABEL = 1035;
inline constexpr int IDC_VOX_DELAY_LIST = 1036;
inline constexpr int IDC_TX_LIMIT_LABEL = 1037;
inline constexpr int IDC_TX_LIMIT_LIST = 1038;
inline constexpr int IDC_PRIORITY_LABEL = 1039;
inline constexpr int IDC_PRIORITY_LIST = 1040;
inline constexpr int IDC_GROUP_VOX = 1041;
inline constexpr int IDC_GROUP_SCAN = 1042;
inline constexpr int IDC_GROUP_OPTIONS = 1043;

// Test-mode entry (137).
inline constexpr int IDC_PASSWORD = 1152;
inline constexpr int IDC_PASSWORD_LABEL = 1153;
inline constexpr int IDC_MANUAL_ADJUST = 1154;
inline constexpr int IDC_TEST2 = 1155;
inline constexpr int IDC_TEST1 = 1156;

// Manual calibration (133): the buttons; the value fields are listed below.
inline constexpr int IDC_CAL_READ = 1157;
inline constexpr int IDC_CAL_WRITE = 1158;

// Automatic calibration (138).
inline constexpr int IDC_AUTO_LIST = 1159;
inline constexpr int IDC_AUTO_SCROLL = 1160;
inline constexpr int IDC_AUTO_VALUE = 1161;

// Manual calibration (133): one caption, edit and up-down control per
// calibration value. The edit's id is the caption's plus one, the up-down's
// plus two.
inline constexpr int IDC_CAL_SQUELCH_LOW_LABEL = 1162;
inline constexpr int IDC_CAL_SQUELCH_LOW = 1163;
inline constexpr int IDC_CAL_SQUELCH_LOW_SPIN = 1164;
inline constexpr int IDC_CAL_SQUELCH_MID_LABEL = 1165;
inline constexpr int IDC_CAL_SQUELCH_MID = 1166;
inline constexpr int IDC_CAL_SQUELCH_MID_SPIN = 1167;
inline constexpr int IDC_CAL_SQUELCH_HIGH_LABEL = 1168;
inline constexpr int IDC_CAL_SQUELCH_HIGH = 1169;
inline constexpr int IDC_CAL_SQUELCH_HIGH_SPIN = 1170;
inline constexpr int IDC_CAL_BATTERY_LABEL = 1171;
inline constexpr int IDC_CAL_BATTERY = 1172;
inline constexpr int IDC_CAL_BATTERY_SPIN = 1173;
inline constexpr int IDC_CAL_VOX1_LABEL = 1174;
inline constexpr int IDC_CAL_VOX1 = 1175;
inline constexpr int IDC_CAL_VOX1_SPIN = 1176;
inline constexpr int IDC_CAL_VOX9_LABEL = 1177;
inline constexpr int IDC_CAL_VOX9 = 1178;
inline constexpr int IDC_CAL_VOX9_SPIN = 1179;
inline constexpr int IDC_CAL_LOW_POWER_LOW_LABEL = 1180;
inline constexpr int IDC_CAL_LOW_POWER_LOW = 1181;
inline constexpr int IDC_CAL_LOW_POWER_LOW_SPIN = 1182;
inline constexpr int IDC_CAL_LOW_POWER_MID_LABEL = 1183;
inline constexpr int IDC_CAL_LOW_POWER_MID = 1184;
inline constexpr int IDC_CAL_LOW_POWER_MID_SPIN = 1185;
inline constexpr int IDC_CAL_LOW_POWER_HIGH_LABEL = 1186;
inline constexpr int IDC_CAL_LOW_POWER_HIGH = 1187;
inline constexpr int IDC_CAL_LOW_POWER_HIGH_SPIN = 1188;
inline constexpr int IDC_CAL_HIGH_POWER_LOW_LABEL = 1189;
inline constexpr int IDC_CAL_HIGH_POWER_LOW = 1190;
inline constexpr int IDC_CAL_HIGH_POWER_LOW_SPIN = 1191;
inline constexpr int IDC_CAL_HIGH_POWER_MID_LABEL = 1192;
inline constexpr int IDC_CAL_HIGH_POWER_MID = 1193;
inline constexpr int IDC_CAL_HIGH_POWER_MID_SPIN = 1194;
inline constexpr int IDC_CAL_HIGH_POWER_HIGH_LABEL = 1195;
inline constexpr int IDC_CAL_HIGH_POWER_HIGH = 1196;
inline constexpr int IDC_CAL_HIGH_POWER_HIGH_SPIN = 1197;
inline constexpr int IDC_CAL_TX_FREQ_LOW_LABEL = 1198;
inline constexpr int IDC_CAL_TX_FREQ_LOW = 1199;
inline constexpr int IDC_CAL_TX_FREQ_LOW_SPIN = 1200;
inline constexpr int IDC_CAL_TX_FREQ_MID_LABEL = 1201;
inline constexpr int IDC_CAL_TX_FREQ_MID = 1202;
inline constexpr int IDC_CAL_TX_FREQ_MID_SPIN = 1203;
inline constexpr int IDC_CAL_TX_FREQ_HIGH_LABEL = 1204;
inline constexpr int IDC_CAL_TX_FREQ_HIGH = 1205;
inline constexpr int IDC_CAL_TX_FREQ_HIGH_SPIN = 1206;

// The manual calibration's value fields by calibration item (0..14, the byte
// at image offset 0x3E0 + item), with the range the field accepts.
struct CalibrationField {
    int item;
    int label;
    int edit;
    int spin;
    int min;
    int max;
};

inline constexpr std::array<CalibrationField, 15> kCalibrationFields{{
    {0, IDC_CAL_TX_FREQ_LOW_LABEL, IDC_CAL_TX_FREQ_LOW, IDC_CAL_TX_FREQ_LOW_SPIN, 0, 255},
    {1, IDC_CAL_TX_FREQ_MID_LABEL, IDC_CAL_TX_FREQ_MID, IDC_CAL_TX_FREQ_MID_SPIN, 0, 255},
    {2, IDC_CAL_TX_FREQ_HIGH_LABEL, IDC_CAL_TX_FREQ_HIGH, IDC_CAL_TX_FREQ_HIGH_SPIN, 0, 255},
    {3, IDC_CAL_HIGH_POWER_LOW_LABEL, IDC_CAL_HIGH_POWER_LOW, IDC_CAL_HIGH_POWER_LOW_SPIN, 0, 255},
    {4, IDC_CAL_HIGH_POWER_MID_LABEL, IDC_CAL_HIGH_POWER_MID, IDC_CAL_HIGH_POWER_MID_SPIN, 0, 255},
    {5, IDC_CAL_HIGH_POWER_HIGH_LABEL, IDC_CAL_HIGH_POWER_HIGH, IDC_CAL_HIGH_POWER_HIGH_SPIN, 0,
     255},
    {6, IDC_CAL_LOW_POWER_LOW_LABEL, IDC_CAL_LOW_POWER_LOW, IDC_CAL_LOW_POWER_LOW_SPIN, 0, 255},
    {7, IDC_CAL_LOW_POWER_MID_LABEL, IDC_CAL_LOW_POWER_MID, IDC_CAL_LOW_POWER_MID_SPIN, 0, 255},
    {8, IDC_CAL_LOW_POWER_HIGH_LABEL, IDC_CAL_LOW_POWER_HIGH, IDC_CAL_LOW_POWER_HIGH_SPIN, 0, 255},
    {9, IDC_CAL_SQUELCH_LOW_LABEL, IDC_CAL_SQUELCH_LOW, IDC_CAL_SQUELCH_LOW_SPIN, 0, 127},
    {10, IDC_CAL_SQUELCH_MID_LABEL, IDC_CAL_SQUELCH_MID, IDC_CAL_SQUELCH_MID_SPIN, 0, 127},
    {11, IDC_CAL_SQUELCH_HIGH_LABEL, IDC_CAL_SQUELCH_HIGH, IDC_CAL_SQUELCH_HIGH_SPIN, 0, 127},
    {12, IDC_CAL_BATTERY_LABEL, IDC_CAL_BATTERY, IDC_CAL_BATTERY_SPIN, 1, 255},
    {13, IDC_CAL_VOX1_LABEL, IDC_CAL_VOX1, IDC_CAL_VOX1_SPIN, 0, 255},
    {14, IDC_CAL_VOX9_LABEL, IDC_CAL_VOX9, IDC_CAL_VOX9_SPIN, 0, 255},
}};

} // namespace qx418
