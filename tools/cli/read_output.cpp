// Where a read from the radio goes: its file, and always a backup first, so
// that a file that cannot be written (a full disk, a folder nobody may write
// to, a target replaced meanwhile) never costs the read itself.

#include "cli.h"
#include "radio/backup_store.h"
#include "text/file_messages.h"

#include <limits>

namespace qx418::cli {

namespace {

// The backup of a read whose file could not be saved, stored even when the
// user turned backups off; nothing is pruned for it.
BackupStore::Result KeepUnsavedRead(const ProgramFile& program, int port) {
    const BackupStore store(BackupStore::Folder(), std::numeric_limits<int>::max());
    return store.Store(program.Bytes(), port, std::time(nullptr));
}

} // namespace

bool SaveRadioImage(Context& context, const MemoryImage::Bytes& image,
                    const std::filesystem::path& file, int port, std::string* band) {
    const ProgramFile read(image);
    if (!SaveReadFile(context, read, file, port))
        return false;
    if (band != nullptr)
        *band = DescribeBand(context, read.image);
    return true;
}

bool SaveReadFile(Context& context, const ProgramFile& program, const std::filesystem::path& file,
                  int port) {
    using Status = BackupStore::Result::Status;
    BackupStore::Result backup = BackupStore::BackUpRead(program, context.settingsPath, port);
    ReportBackup(context, backup);
    const FileError saved = program.Save(file);
    if (!saved)
        return true;
    if (backup.status == Status::Off) {
        backup = KeepUnsavedRead(program, port);
        if (backup.status == Status::Failed)
            ReportBackup(context, backup);
    }
    std::string text = FileErrorText(context.language, FileAction::Save, file, saved);
    if (backup.status == Status::Stored)
        text += "\nThe radio was read: what it holds is kept in " + backup.file.string() +
                " (open it and save it elsewhere).";
    else
        text += "\nThe radio was read, but neither the file nor a backup could be written: read "
                "it again once there is room.";
    context.Fail(text);
    return false;
}

} // namespace qx418::cli
