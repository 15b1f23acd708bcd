#pragma once

#include <string>
#include <windows.h>

namespace qx418 {

// The UTF-16 text of the Windows API as UTF-8, the encoding every text and
// file name has inside this program (the C++ library on Windows reads a
// file name given as bytes as UTF-8 too).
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
