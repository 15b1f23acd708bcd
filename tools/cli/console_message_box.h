#pragma once

#include "platform/message_box.h"

#include <iosfwd>
#include <string_view>

namespace qx418::cli {

inline constexpr std::string_view kProgramName = "qx418-cli";

// Questions and warnings of the document on a console: the text goes to the
// error stream, and every question is answered with its default button (OK
// or Yes, No where No is the default), as a user who presses Enter would.
class ConsoleMessageBox : public MessageBoxService {
public:
    explicit ConsoleMessageBox(std::ostream& err) : err_(err) {}

    MbResult Show(const std::string& text, const std::string& caption, MbButtons buttons,
                  MbIcon icon) override;

private:
    std::ostream& err_;
};

} // namespace qx418::cli
