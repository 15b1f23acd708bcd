#include "platform/text_encoding.h"

#include "platform/gb18030.h"

namespace qx418 {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t SequenceLength(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c < 0x80)
        return 1;
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0)
            lo = 0xA0; // no overlong forms
        if (c == 0xED)
            hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0)
            lo = 0x90;
        if (c == 0xF4)
            hi = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < len || b(1) < lo || b(1) > hi)
        return 0;
    for (std::size_t i = 2; i < len; ++i) {
        if (!IsContinuation(b(i)))
            return 0;
    }
    return len;
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t len = SequenceLength(text);
        if (len == 0)
            return false;
        text.remove_prefix(len);
    }
    return true;
}

std::string ToUtf8(std::string_view text) {
    if (IsValidUtf8(text))
        return std::string(text);

    return Gb18030ToUtf8(text);
}

std::string LinesToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // No byte of a GB18030 character is a line feed, so the lines of either
    // encoding end at the same bytes.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        out += ToUtf8(text.substr(0, length));
        text.remove_prefix(length);
    }
    return out;
}

std::size_t Utf8PrefixOfChars(std::string_view text, std::size_t maxChars) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < maxChars && pos < text.size(); ++n) {
        const std::size_t len = SequenceLength(text.substr(pos));
        pos += len == 0 ? 1 : len;
    }
    return pos;
}

std::size_t Utf8SafeCut(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text.size();
    if (!IsValidUtf8(text))
        return maxBytes;
    std::size_t cut = maxBytes;
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(text[cut])))
        --cut;
    return cut;
}

} // namespace qx418
