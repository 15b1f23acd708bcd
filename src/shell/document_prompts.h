#pragma once

#include <QString>

class QWidget;

namespace qx418 {

// The desktop's own questions around the document: whether to save changes
// before the document is replaced or the program closes, the open and save
// file dialogs, and file-system errors in the desktop's words. Tests answer
// them from a script.
// The program data files' filter (for a language file without one) and
// extension in the file dialogs.
inline constexpr const char* kProgramFileFilter = "Radio Program Data Files(*.pgm)";
inline constexpr const char* kProgramFileSuffix = "pgm";

class DocumentPrompts {
public:
    enum class SaveChanges { Save, Discard, Cancel };
    // The question whether to save a modified document, in the active
    // language.
    struct SaveQuestion {
        QString documentName; // the file's name, or the language's "Untitled"
        QString caption;      // the window name
        QString text;         // the question, naming the document
        QString save;         // the three answers
        QString discard;
        QString cancel;
    };

    virtual ~DocumentPrompts() = default;
    virtual SaveChanges AskSaveChanges(const SaveQuestion& question) = 0;
    // The chosen file, or the empty text when the user cancelled. The dialog
    // starts in `folder` when one is given.
    virtual QString AskOpenFileName(const QString& folder = {}) = 0;
    virtual QString AskSaveFileName(const QString& suggestedPath) = 0;
    virtual void ShowFileError(const QString& text) = 0;
    // A file dialog for channel lists (CSV): an existing file to import, or
    // a name to export to. The empty text when the user cancelled.
    enum class ListDialog { Import, Export };
    virtual QString AskChannelListFileName(ListDialog kind, const QString& title,
                                           const QString& filter, const QString& suggested) = 0;

    // The program data files' filter of the file dialogs, in the user's
    // language ("Radio Program Data Files(*.pgm)").
    void SetProgramFileFilter(const QString& filter) { programFileFilter_ = filter; }
    const QString& ProgramFileFilter() const { return programFileFilter_; }

private:
    QString programFileFilter_ = QString::fromLatin1(kProgramFileFilter);
};

class QtDocumentPrompts : public DocumentPrompts {
public:
    explicit QtDocumentPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    SaveChanges AskSaveChanges(const SaveQuestion& question) override;
    QString AskOpenFileName(const QString& folder = {}) override;
    QString AskSaveFileName(const QString& suggestedPath) override;
    void ShowFileError(const QString& text) override;
    QString AskChannelListFileName(ListDialog kind, const QString& title, const QString& filter,
                                   const QString& suggested) override;

private:
    // The window name, which the main window shows as its title.
    QString Caption() const;

    QWidget* parent_;
};

} // namespace qx418
