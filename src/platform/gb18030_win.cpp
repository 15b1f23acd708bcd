#include "platform/gb18030.h"

#include <windows.h>

namespace qx418 {

namespace {

constexpr UINT kGb18030 = 54936; // the system's code page for GB18030
constexpr UINT kGbk = 936;       // its two-byte part, GBK

// GB18030 where the system has it (every Windows since Vista); a system that
// lacks it (Wine) still reads the two-byte characters, which are GBK.
UINT CodePage() {
    static const UINT page = ::IsValidCodePage(kGb18030) ? kGb18030 : kGbk;
    return page;
}
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the GB18030 character the text begins with, judged by its
// byte ranges alone: 1 (ASCII), 2 (lead 81..FE, trail 40..7E or 80..FE), 4
// (81..FE, 30..39, 81..FE, 30..39), or 0 when no character begins there.
std::size_t CharacterLength(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto lead = [](unsigned char c) { return c >= 0x81 && c <= 0xFE; };
    const auto digit = [](unsigned char c) { return c >= 0x30 && c <= 0x39; };
    if (b(0) < 0x80)
        return 1;
    if (!lead(b(0)) || s.size() < 2)
        return 0;
    if ((b(1) >= 0x40 && b(1) <= 0x7E) || (b(1) >= 0x80 && b(1) <= 0xFE))
        return 2;
    if (digit(b(1)) && s.size() >= 4 && lead(b(2)) && digit(b(3)))
        return 4;
    return 0;
}

// One GB18030 character as UTF-8, or nothing when the system
// finds no character there.
bool AppendConverted(std::string_view bytes, std::string& out) {
    wchar_t wide[4];
    const int n = ::MultiByteToWideChar(CodePage(), MB_ERR_INVALID_CHARS, bytes.data(),
                                        static_cast<int>(bytes.size()), wide, 4);
    if (n <= 0)
        return false;
    char utf8[16];
    const int m = ::WideCharToMultiByte(CP_UTF8, 0, wide, n, utf8, sizeof utf8, nullptr, nullptr);
    if (m <= 0)
        return false;
    out.append(utf8, static_cast<std::size_t>(m));
    return true;
}

} // namespace

std::string Gb18030ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3 / 2);
    while (!text.empty()) {
        const std::size_t length = CharacterLength(text);
        if (length == 1) {
            out += text[0];
        } else if (length == 0 || !AppendConverted(text.substr(0, length), out)) {
            // An invalid or cut-off sequence: mark it and go on with the next byte.
            out += kReplacement;
            text.remove_prefix(1);
            continue;
        }
        text.remove_prefix(length);
    }
    return out;
}

} // namespace qx418
