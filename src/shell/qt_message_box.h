#pragma once

#include "platform/message_box.h"

class QWidget;

namespace qx418 {

// Shows the program's questions and warnings as native Qt message boxes over
// the given parent window.
class QtMessageBox : public MessageBoxService {
public:
    explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    MbResult Show(const std::string& text, const std::string& caption, MbButtons buttons,
                  MbIcon icon) override;

private:
    QWidget* parent_;
};

} // namespace qx418
