#pragma once

#include "platform/message_box.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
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
    // Runs while the next box is up, before it is answered: what a user's
    // slow answer lets happen meanwhile.
    void WhileShown(std::function<void()> meanwhile) { meanwhile_ = std::move(meanwhile); }
    const std::vector<Shown>& shown() const { return shown_; }
    void Clear() {
        shown_.clear();
        answers_.clear();
    }

    MbResult Show(const std::string& text, const std::string& caption, MbButtons buttons,
                  MbIcon icon) override {
        shown_.push_back({text, caption, buttons, icon});
        if (meanwhile_)
            std::exchange(meanwhile_, nullptr)();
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
    std::function<void()> meanwhile_;
};

} // namespace qx418::test
