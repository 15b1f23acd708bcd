/*
 * Keeps at most one Qt translator installed, for the language file's locale. It replaces the
 * translator when the locale changes and removes it when the object is destroyed.
 */
#include "shell/toolkit_translations.h"

#include "text/language_table.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qx418 {

ToolkitTranslations::ToolkitTranslations() = default;

ToolkitTranslations::~ToolkitTranslations() {
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
}

QString ToolkitTranslations::Follow(const LanguageTable& language) {
    const QString locale = QString::fromStdString(language.LocaleName()).trimmed();
    // Nothing is redone when the same locale already loaded, or when both locales are empty. A
    // locale that failed to load left locale_ empty, so it is tried again on the next call.
    if (locale == locale_ && (translator_ || locale.isEmpty()))
        return locale_;
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    // The old translator is already gone here, so an empty locale or a failed load below leaves Qt
    // in English and returns the empty text.
    locale_.clear();
    if (locale.isEmpty())
        return locale_;
    auto translator = std::make_unique<QTranslator>();
    // "qt" covers the base module and the print support together.
    if (!translator->load(QLocale(locale), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return locale_;
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    locale_ = locale;
    return locale_;
}

} // namespace qx418
