/*
 * Holds the recent-file list in memory and in a QSettings group. The constructor loads it once;
 * Add and Remove change it and then write every slot back, so the stored keys follow the entries.
 */
#include "shell/recent_file_list.h"

#include <QFileInfo>
#include <QSettings>

namespace qx418 {

namespace {
const char* const kGroup = "Recent File List";

QString KeyOf(int index) {
    // Slot 0 becomes key File1 and slot 3 becomes File4.
    return QStringLiteral("File%1").arg(index + 1);
}

// Entries are compared as absolute paths so that "a.pgm" and "./a.pgm" are one.
QString Normalised(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}
} // namespace

RecentFileList::RecentFileList(QSettings& settings) : settings_(settings) {
    settings_.beginGroup(kGroup);
    for (int i = 0; i < kSize; ++i) {
        const QString path = settings_.value(KeyOf(i)).toString();
        // Empty and repeated stored values are skipped. Loaded paths are not normalised, so a
        // stored relative path stays as it was written.
        if (!path.isEmpty() && !entries_.contains(path))
            entries_.append(path);
    }
    settings_.endGroup();
}

void RecentFileList::Add(const QString& path) {
    const QString entry = Normalised(path);
    entries_.removeAll(entry);
    entries_.prepend(entry);
    while (entries_.size() > kSize)
        entries_.removeLast();
    Store();
}

void RecentFileList::Remove(const QString& path) {
    if (entries_.removeAll(Normalised(path)) > 0)
        Store();
}

void RecentFileList::Store() {
    settings_.beginGroup(kGroup);
    for (int i = 0; i < kSize; ++i) {
        if (i < entries_.size())
            settings_.setValue(KeyOf(i), entries_[i]);
        else
            settings_.remove(KeyOf(i));
    }
    settings_.endGroup();
    settings_.sync();
}

} // namespace qx418
