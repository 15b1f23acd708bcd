#include "multi_progress.h"

#include "terminal_progress.h"
#include "text_table.h"

#include <algorithm>
#include <ostream>

namespace qx418::cli {

namespace {

// Control sequences understood by every terminal in use: clear the whole line,
// clear from the cursor to the end of the screen, and move the cursor to the
// start of the line n lines up.
constexpr const char* kClearLine = "\x1b[2K";
constexpr const char* kClearBelow = "\x1b[J";
std::string LinesUp(std::size_t n) {
    return "\x1b[" + std::to_string(n) + "F";
}

} // namespace

MultiProgress::MultiProgress(std::ostream& err, bool terminal, std::vector<std::string> labels,
                             std::size_t columns)
    : err_(err), terminal_(terminal), labels_(std::move(labels)), columns_(columns),
      rows_(labels_.size()) {
    for (const std::string& label : labels_)
        labelWidth_ = std::max(labelWidth_, DisplayWidth(label));
}

std::string MultiProgress::Line(std::size_t row) const {
    const std::string& label = labels_[row];
    return label + std::string(labelWidth_ - DisplayWidth(label) + 2, ' ') +
           TerminalProgress::Line(rows_[row].text, rows_[row].percent);
}

void MultiProgress::Set(std::size_t row, const std::string& text, int percent) {
    Row& r = rows_[row];
    if (r.text == text && r.percent == percent)
        return;
    r.text = text;
    r.percent = percent;
    changed_ = true;
    if (terminal_)
        return;
    const int tenth = percent < 0 ? -1 : percent / 10;
    if (text != r.lastText || tenth != r.lastTenth) {
        err_ << Line(row) << '\n' << std::flush;
        r.lastText = text;
        r.lastTenth = tenth;
    }
}

void MultiProgress::MoveToBlockStart() {
    if (drawn_)
        err_ << LinesUp(rows_.size());
    drawn_ = false;
}

void MultiProgress::Note(const std::string& line) {
    if (!terminal_) {
        err_ << line << '\n' << std::flush;
        return;
    }
    // A long line may wrap over more of the block than its own row: clear
    // the whole block before it, and draw the block anew below it.
    MoveToBlockStart();
    err_ << kClearBelow << line << '\n';
    changed_ = true;
    Draw();
}

void MultiProgress::Draw() {
    if (!terminal_ || !changed_)
        return;
    MoveToBlockStart();
    for (std::size_t row = 0; row < rows_.size(); ++row)
        err_ << kClearLine << FitToWidth(Line(row), columns_) << '\n';
    err_ << std::flush;
    drawn_ = true;
    changed_ = false;
}

void MultiProgress::Finish() {
    Draw();
    drawn_ = false;
}

} // namespace qx418::cli
