#pragma once

#include <string_view>

namespace qx418 {

// The factory's test-mode password. It is compared byte for byte, length
// included: "2708150" or " 270815" do not open the test mode.
inline constexpr std::string_view kTestModePassword = "270815";

inline bool IsTestModePassword(std::string_view entry) {
    return entry == kTestModePassword;
}

} // namespace qx418
