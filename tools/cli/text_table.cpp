/*
 * Lines up table columns by terminal columns rather than bytes. CharacterAt decodes one UTF-8
 * character at a time into its byte length and width. DisplayWidth and FitToWidth walk a text with
 * it. Print makes two passes over the rows: first it finds each column's widest cell, then it pads
 * every cell to that width.
 */
#include "text_table.h"

#include <algorithm>
#include <ostream>

namespace qx418::cli {

namespace {

// East Asian wide and full-width characters, which terminals draw two
// columns wide.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// The UTF-8 character that starts at text[i]: its length in bytes (never
// past the end of the text) and its width in terminal columns.
struct Character {
    std::size_t length;
    std::size_t width;
};

Character CharacterAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length (0xE4 gives 3), clamped to the bytes left, so a character cut
    // off at the end is never read past the text.
    const std::size_t length = std::min<std::size_t>(lead < 0x80    ? 1
                                                     : lead >= 0xF0 ? 4
                                                     : lead >= 0xE0 ? 3
                                                                    : 2,
                                                     text.size() - i);
    // The mask keeps the payload bits of the lead byte (length 3: 0x3F>>2 = 0x0F), and each
    // following byte adds its low six bits.
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return {length, IsWide(c) ? 2u : 1u};
}

} // namespace

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Character c = CharacterAt(text, i);
        width += c.width;
        i += c.length;
    }
    return width;
}

std::string FitToWidth(std::string_view text, std::size_t columns) {
    if (columns == 0)
        return std::string(text);
    std::size_t width = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const Character c = CharacterAt(text, i);
        // With columns 5 and "ab中文", the widths run 1, 2, 4; 文 would make 6, so "ab中" is returned.
        if (width + c.width > columns)
            break;
        width += c.width;
        i += c.length;
    }
    return std::string(text.substr(0, i));
}

void TextTable::Print(std::ostream& out) const {
    std::vector<std::size_t> widths;
    for (const auto& row : rows_) {
        // Rows may differ in length; widths grows to the longest row, and a shorter row simply
        // ends early.
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    }
    for (const auto& row : rows_) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                line += "  ";
            line += row[c];
            // Padding is counted in columns, so a cell of two Chinese characters (6 bytes, 4
            // columns) in a 5-column field gets one blank.
            line.append(widths[c] - DisplayWidth(row[c]), ' ');
        }
        // Drops the padding after the last cell; a line of nothing but blanks becomes empty,
        // because npos + 1 is 0.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
}

} // namespace qx418::cli
