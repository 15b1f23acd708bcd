#pragma once

namespace qx418 {

// Numbers of the built-in resources: the shared id of the main window's menu,
// accelerator table, toolbar and icon, and the dialog templates. The language
// files key dialog captions by these numbers (section [Resource]), so they
// never change.
inline constexpr int IDR_MAINFRAME = 128;

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_WAVET_FORM = 101;
inline constexpr int IDD_PORT = 130;
inline constexpr int IDD_LANGUAGE = 131;
inline constexpr int IDD_PROGRESS = 132;
inline constexpr int IDD_MANUAL_CALIBRATION = 133;
inline constexpr int IDD_TEST_MODE = 137;
inline constexpr int IDD_AUTO_CALIBRATION = 138;
inline constexpr int IDD_COMPARE = 139;

} // namespace qx418
