#include "shell/document_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace qx418 {

DocumentPrompts::SaveChanges QtDocumentPrompts::AskSaveChanges(const QString& documentName) {
    QMessageBox box(
        QMessageBox::Warning, QApplication::applicationName(),
        QApplication::translate("DocumentPrompts", "Save changes to %1?").arg(documentName),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChanges::Save;
    case QMessageBox::Discard:
        return SaveChanges::Discard;
    default:
        return SaveChanges::Cancel;
    }
}

QString QtDocumentPrompts::AskOpenFileName(const QString& folder) {
    return QFileDialog::getOpenFileName(parent_, QString(), folder,
                                        QString::fromLatin1(kProgramFileFilter));
}

QString QtDocumentPrompts::AskSaveFileName(const QString& suggestedPath) {
    QFileDialog dialog(parent_, QString(), suggestedPath, QString::fromLatin1(kProgramFileFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromLatin1(kProgramFileSuffix));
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
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void QtDocumentPrompts::ShowFileError(const QString& text) {
    QMessageBox::critical(parent_, QApplication::applicationName(), text);
}

} // namespace qx418
