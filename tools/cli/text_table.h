#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace qx418::cli {

// Columns of text lined up for a terminal: every column as wide as its widest
// cell, two blanks between columns. Chinese characters take two terminal
// columns, so widths are counted in columns, not bytes.
class TextTable {
public:
    void AddRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
    void Print(std::ostream& out) const;

private:
    std::vector<std::vector<std::string>> rows_;
};

// The number of terminal columns a UTF-8 text takes.
std::size_t DisplayWidth(std::string_view text);

// The longest beginning of a UTF-8 text that takes at most `columns` terminal
// columns (the whole text when `columns` is 0), never cutting a character.
std::string FitToWidth(std::string_view text, std::size_t columns);

} // namespace qx418::cli
