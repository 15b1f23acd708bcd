#pragma once

#include <string>

namespace qx418 {

// Every question and warning of the program goes through this service, so the
// logic that asks can run without a window. The desktop program shows real
// message boxes; tests answer from a script and record what was asked.
enum class MbButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MbIcon { None, Stop, Exclamation, Information, Question };
enum class MbResult { Ok, Cancel, Yes, No };

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MbResult Show(const std::string& text, const std::string& caption, MbButtons buttons,
                          MbIcon icon) = 0;
};

} // namespace qx418
