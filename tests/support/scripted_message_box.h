#pragma once

#include "platform/message_box.h"

#include <deque>
#include <string>
#include <vector>

namespace qx418::test {

// A message-box service for tests: records every box that was shown and
// answers with the next scripted result (when the script is empty: the
// default button, OK or Yes, but No where No is the default).
class ScriptedMessageBox : public MessageBoxService {
public:
    struct Shown {
        std::string text;
        std::string caption;
        MbButtons buttons;
        MbIcon icon;
    };

    void Answer(MbResult result) { answers_.push_back(result); }
    const std::vector<Shown>& shown() const { return shown_; }
    void Clear() {
        shown_.clear();
        answers_.clear();
    }

    MbResult Show(const std::string& text, const std::string& caption, MbButtons buttons,
                  MbIcon icon) override {
        shown_.push_back({text, caption, buttons, icon});
        if (!answers_.empty()) {
            MbResult r = answers_.front();
            answers_.pop_front();
            return r;
        }
        return DefaultAnswer(buttons);
    }

private:
    std::vector<Shown> shown_;
    std::deque<MbResult> answers_;
};

} // namespace qx418::test
