#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace qx418 {

// The most-recently-used list of program data files shown in the File menu:
// at most four entries, newest first, kept in the user's settings under
// "Recent File List" (File1 .. File4) so it survives the program.
class RecentFileList {
public:
    static constexpr int kSize = 4;

    explicit RecentFileList(QSettings& settings);

    const QStringList& Entries() const { return entries_; }

    // Moves the file to the top (adding it when new, dropping the oldest
    // beyond four) and stores the list.
    void Add(const QString& path);
    // Drops an entry that could not be opened any more, and stores the list.
    void Remove(const QString& path);

private:
    void Store();

    QSettings& settings_;
    QStringList entries_;
};

} // namespace qx418
