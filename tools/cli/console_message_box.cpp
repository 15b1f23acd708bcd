#include "console_message_box.h"

#include <ostream>

namespace qx418::cli {

MbResult ConsoleMessageBox::Show(const std::string& text, const std::string& caption,
                                 MbButtons buttons, MbIcon) {
    // The document names the program in the caption of its own warnings;
    // the line already starts with the program's name.
    err_ << kProgramName << ": ";
    if (!caption.empty() && caption != kProgramName)
        err_ << caption << ": ";
    err_ << text << '\n';
    return DefaultAnswer(buttons);
}

} // namespace qx418::cli
