/*
 * Implements the document questions with Qt's modal dialogs, each parented to the widget given to
 * the constructor or to SetParent so it opens over that window. AskSaveChanges maps the clicked
 * button back to Save, Discard or Cancel. Every file dialog returns the empty text when cancelled
 * or when nothing was chosen, and the open and save dialogs use the program data filter the base
 * class holds.
 */
#include "shell/document_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace qx418 {

DocumentPrompts::SaveChanges QtDocumentPrompts::AskSaveChanges(const SaveQuestion& question) {
    QMessageBox box(QMessageBox::Warning, question.caption, question.text, QMessageBox::NoButton,
                    parent_);
    // Each answer gets a role so the desktop can order the buttons its own way; the pointer of the
    // clicked button decides the answer afterwards.
    QPushButton* save = box.addButton(question.save, QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(question.discard, QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(question.cancel, QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveChanges::Save;
    if (box.clickedButton() == discard)
        return SaveChanges::Discard;
    // Any outcome that is neither Save nor Discard counts as Cancel, including Escape, which
    // clicks the escape button.
    return SaveChanges::Cancel;
}

QString QtDocumentPrompts::Caption() const {
    // Without a parent there is no window title to reuse, so the application name serves as the
    // caption.
    return parent_ != nullptr ? parent_->window()->windowTitle() : QApplication::applicationName();
}

QString QtDocumentPrompts::AskOpenFileName(const QString& folder) {
    return QFileDialog::getOpenFileName(parent_, QString(), folder, ProgramFileFilter());
}

QString QtDocumentPrompts::AskSaveFileName(const QString& suggestedPath) {
    QFileDialog dialog(parent_, QString(), suggestedPath, ProgramFileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets the program suffix appended.
    dialog.setDefaultSuffix(QString::fromLatin1(kProgramFileSuffix));
    // Selecting the suggested path fills in the name field as well as opening the dialog in its
    // folder.
    if (!suggestedPath.isEmpty())
        dialog.selectFile(suggestedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString QtDocumentPrompts::AskChannelListFileName(ListDialog kind, const QString& title,
                                                  const QString& filter, const QString& suggested) {
    QFileDialog dialog(parent_, title, suggested, filter);
    if (kind == ListDialog::Export) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        if (!suggested.isEmpty())
            dialog.selectFile(suggested);
    } else {
        // Import accepts only a file that already exists, and the dialog stays in open mode.
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void QtDocumentPrompts::ShowFileError(const QString& text) {
    QMessageBox::critical(parent_, Caption(), text);
}

} // namespace qx418
