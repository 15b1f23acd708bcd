#pragma once

#include <QLabel>
#include <QWidget>

namespace qx418::test {

// The caption linked to a control (the label whose buddy it is) among the
// children of `window`, or nullptr.
inline QLabel* CaptionOf(const QWidget* window, const QWidget* control) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}

} // namespace qx418::test
