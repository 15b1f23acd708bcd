#include "platform/text_file_check.h"

#include <fstream>
#include <string>

namespace qx418 {

namespace {

constexpr std::size_t kLookedAt = 64 * 1024;

bool IsUtf16(const std::string& bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return true;
    // Without a byte-order mark: Latin text has a zero in every other byte.
    if (bytes.size() < 4)
        return false;
    std::size_t evenZeros = 0;
    std::size_t oddZeros = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        (i % 2 == 0 ? evenZeros : oddZeros) += bytes[i] == '\0' ? 1 : 0;
    const std::size_t half = bytes.size() / 2;
    return evenZeros * 4 >= half * 3 || oddZeros * 4 >= half * 3;
}

// Bytes below the blank that no text of ours holds: tab, line breaks, form
// feed and the old end-of-file mark (Ctrl+Z) are text.
bool HoldsControlBytes(const std::string& bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' &&
            byte != 0x1A)
            return true;
    }
    return false;
}

} // namespace

TextFault CheckTextFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status))
        return TextFault::Missing;
    if (!std::filesystem::is_regular_file(status))
        return TextFault::Unreadable;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return TextFault::Unreadable;
    std::string bytes(kLookedAt, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return TextFault::Unreadable;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.empty())
        return TextFault::Empty;
    if (IsUtf16(bytes))
        return TextFault::Utf16;
    return HoldsControlBytes(bytes) ? TextFault::Binary : TextFault::None;
}

} // namespace qx418
