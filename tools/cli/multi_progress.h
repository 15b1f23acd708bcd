#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace qx418::cli {

// One progress line per port on the error stream. On a terminal the lines
// stand as a block that is redrawn in place (each cut to the terminal's
// width, so none wraps and the block keeps its height); lines that stay, such
// as a radio's result, are printed above the block. Elsewhere (a log, a
// pipe) a port's line is printed whenever its text changes or its transfer
// passes another tenth.
class MultiProgress {
public:
    // `labels` names the rows ("COM1", ...); `columns` is the terminal's
    // width, 0 when unknown.
    MultiProgress(std::ostream& err, bool terminal, std::vector<std::string> labels,
                  std::size_t columns);

    // Sets a row's text and percentage (-1: no bar). On a terminal it shows
    // at the next Draw.
    void Set(std::size_t row, const std::string& text, int percent);
    // Prints a line that stays, above the block on a terminal.
    void Note(const std::string& line);
    // Redraws the block on a terminal when a row changed since the last time.
    void Draw();
    // Leaves the block as it stands; what follows starts below it.
    void Finish();

private:
    struct Row {
        std::string text;
        int percent = -1;
        int lastTenth = -1; // what the plain output last printed
        std::string lastText;
    };

    std::string Line(std::size_t row) const;
    void MoveToBlockStart();

    std::ostream& err_;
    bool terminal_;
    std::vector<std::string> labels_;
    std::size_t labelWidth_ = 0;
    std::size_t columns_;
    std::vector<Row> rows_;
    bool changed_ = true;
    bool drawn_ = false; // the block stands on the terminal below the cursor's line
};

} // namespace qx418::cli
