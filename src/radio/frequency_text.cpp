/*
 * Maps characters to the frequency alphabet and filters typed or pasted text so that at most one
 * decimal point survives. Every entry point goes through FrequencyChar, then Joins.
 */
#include "radio/frequency_text.h"

#include <algorithm>

namespace qx418 {

std::optional<char> FrequencyChar(char32_t c) {
    if (c >= U'0' && c <= U'9')
        return static_cast<char>(c);
    if (c == U'.' || c == U',')
        return '.';
    return std::nullopt;
}

namespace {

// A kept character joins the text unless it is a second point.
bool Joins(std::string_view text, std::optional<char> kept) {
    // Example: text "12.5" with a kept '.' is refused; with a kept '7' it joins.
    return kept && (*kept != '.' || text.find('.') == std::string_view::npos);
}

} // namespace

bool AcceptFrequencyChar(std::string_view currentText, char32_t typed) {
    return typed == U'\b' || Joins(currentText, FrequencyChar(typed));
}

std::string FilterFrequencyText(std::string_view text) {
    std::string kept;
    for (char c : text) {
        // Each byte is tested on its own. The bytes of a multi-byte UTF-8 character are all 0x80
        // or above, so they are dropped. The unsigned char cast keeps them from becoming negative
        // values.
        const auto k = FrequencyChar(static_cast<unsigned char>(c));
        if (Joins(kept, k))
            kept += *k;
    }
    return kept;
}

std::optional<std::string> ExactDecimalText(std::string_view text) {
    std::string kept = FilterFrequencyText(text);
    // Example: "1,5" becomes "1.5", the same size, and is accepted. "1.2.3" filters to "1.23",
    // whose size differs, so the result is nothing. "." holds no digit and also gives nothing.
    if (kept.size() != text.size() ||
        !std::any_of(kept.begin(), kept.end(), [](char c) { return c != '.'; }))
        return std::nullopt;
    return kept;
}

} // namespace qx418
