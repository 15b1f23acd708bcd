/*
 * Draws the progress of a radio exchange on the error stream. Line builds the bar text, and Show
 * either redraws it in place or prints a new line only when something changed. On a terminal,
 * open_ and lastWidth_ track the line being redrawn. Elsewhere, lastText_ and lastTenth_ limit the
 * output.
 */
#include "terminal_progress.h"

#include <ostream>

namespace qx418::cli {

namespace {

constexpr int kBarWidth = 40;

} // namespace

std::string TerminalProgress::Line(const std::string& text, int percent) {
    if (percent < 0) {
        return text;
    }
    // For 23%, filled = 23*40/100 = 9 '#' and 31 '-'; "23%" gets one leading blank so that
    // percentages line up in four columns.
    const int filled = percent * kBarWidth / 100;
    std::string pct = std::to_string(percent) + "%";
    return "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] " +
           std::string(4 - std::min<std::size_t>(pct.size(), 4), ' ') + pct + "  " + text;
}

void TerminalProgress::Show(const std::string& text, int percent) {
    const std::string line = Line(text, percent);
    if (terminal_) {
        // Blank out what a longer previous line left behind.
        std::string padding(lastWidth_ > line.size() ? lastWidth_ - line.size() : 0, ' ');
        err_ << '\r' << line << padding << std::flush;
        lastWidth_ = line.size();
        open_ = true;
        return;
    }
    // At 57% the tenth is 5; during a search it stays -1, so only a new port text prints a line.
    const int tenth = percent < 0 ? -1 : percent / 10;
    if (text != lastText_ || tenth != lastTenth_) {
        err_ << line << '\n';
        lastText_ = text;
        lastTenth_ = tenth;
    }
}

void TerminalProgress::Finish() {
    if (open_) {
        err_ << '\n' << std::flush;
        open_ = false;
        lastWidth_ = 0;
    }
}

} // namespace qx418::cli
