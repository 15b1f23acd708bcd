#pragma once

#include <QString>
#include <memory>

class QTranslator;

namespace qx418 {

class LanguageTable;

// Qt's own texts (the standard buttons of message boxes, the file and print
// dialogs) in the language of the active language file: the translations
// Qt ships for the file's locale ([Face] locale) are installed into the
// application, and replaced when the language changes. Without a locale, or
// where Qt has no translation for it, Qt speaks English.
class ToolkitTranslations {
public:
    ToolkitTranslations();
    ~ToolkitTranslations();
    ToolkitTranslations(const ToolkitTranslations&) = delete;
    ToolkitTranslations& operator=(const ToolkitTranslations&) = delete;

    // Installs the translations for the language file's locale; returns the
    // locale now in use, or the empty text for Qt's English.
    QString Follow(const LanguageTable& language);

private:
    std::unique_ptr<QTranslator> translator_;
    QString locale_;
};

} // namespace qx418
