/*
 * Turns the program's message-box request into a modal QMessageBox over the parent window. The
 * icon and button choices are mapped onto Qt's, exec runs the box until it closes, and the pressed
 * button is mapped back to the program's result.
 */
#include "shell/qt_message_box.h"

#include <QMessageBox>
#include <QString>

namespace qx418 {

MbResult QtMessageBox::Show(const std::string& text, const std::string& caption, MbButtons buttons,
                            MbIcon icon) {
    QMessageBox box(parent_);
    box.setText(QString::fromStdString(text));
    box.setWindowTitle(QString::fromStdString(caption));
    switch (icon) {
    case MbIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MbIcon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    case MbIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MbIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MbIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case MbButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MbButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MbButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MbButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MbButtons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Only this set makes No the default, so Enter answers No; the other sets leave the
        // default button to Qt.
        box.setDefaultButton(QMessageBox::No);
        break;
    }
    // exec blocks until the box closes. Every result other than Ok, Yes and No becomes
    // MbResult::Cancel, Cancel itself included.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MbResult::Ok;
    case QMessageBox::Yes:
        return MbResult::Yes;
    case QMessageBox::No:
        return MbResult::No;
    default:
        return MbResult::Cancel;
    }
}

} // namespace qx418
