#pragma once

#include <string>
#include <windows.h>

namespace qx418 {

// The UTF-16 text of the Windows API as UTF-8, the encoding every text and
// file name has inside this program (a file name goes back to a path through
// PathFromUtf8, never as plain bytes, which would be read in the ANSI code
// page).
inline std::string Utf8(const std::wstring& text) {
    if (text.empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                          nullptr, nullptr);
    return out;
}

} // namespace qx418
