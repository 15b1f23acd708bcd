#pragma once

#include <iosfwd>
#include <string>

namespace qx418::cli {

// The progress of a radio exchange on the error stream. On a terminal one
// line is redrawn in place: a bar, the percentage and the text (the port
// being tried during a search). Elsewhere (a log, a pipe) a line is printed
// whenever the text changes or the transfer passes another tenth.
class TerminalProgress {
public:
    TerminalProgress(std::ostream& err, bool terminal) : err_(err), terminal_(terminal) {}

    // `percent` is -1 when there is no bar to show (the search).
    void Show(const std::string& text, int percent);
    // Ends the progress line so that messages start on a line of their own.
    void Finish();

    // The drawn line for a text and percentage, e.g.
    // "[#########-----------------------------]  23%  Reading from the radio".
    static std::string Line(const std::string& text, int percent);

private:
    std::ostream& err_;
    bool terminal_;
    bool open_ = false;
    std::string lastText_;
    int lastTenth_ = -1;
    std::size_t lastWidth_ = 0;
};

} // namespace qx418::cli
