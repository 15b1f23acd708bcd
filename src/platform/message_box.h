#pragma once

#include <string>

namespace qx418 {

// Every question and warning of the program goes through this service, so the
// logic that asks can run without a window. The desktop program shows real
// message boxes; tests answer from a script and record what was asked.
// YesNoDefaultNo: Yes and No with No as the default button, for questions
// where pressing Enter without reading must not do harm.
enum class MbButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class MbIcon { None, Stop, Exclamation, Information, Question };
enum class MbResult { Ok, Cancel, Yes, No };

// The answer of a user who presses Enter: the default button (OK or Yes,
// No where No is the default).
inline MbResult DefaultAnswer(MbButtons buttons) {
    switch (buttons) {
    case MbButtons::YesNo:
    case MbButtons::YesNoCancel:
        return MbResult::Yes;
    case MbButtons::YesNoDefaultNo:
        return MbResult::No;
    case MbButtons::Ok:
    case MbButtons::OkCancel:
        break;
    }
    return MbResult::Ok;
}

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MbResult Show(const std::string& text, const std::string& caption, MbButtons buttons,
                          MbIcon icon) = 0;
};

} // namespace qx418
