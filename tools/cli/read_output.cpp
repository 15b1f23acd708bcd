// Where a read from the radio goes: its file, and always a backup first, so
// that a file that cannot be written (a full disk, a folder nobody may write
// to, a target replaced meanwhile) never costs the read itself.

#include "cli.h"
#include "radio/backup_store.h"
#include "radio/wavet_doc.h"
#include "text/file_messages.h"

#include <limits>

namespace qx418::cli {

namespace {

// The backup of a read whose file could not be saved, stored even when the
// user turned backups off; nothing is pruned for it.
BackupStore::Result KeepUnsavedRead(const CWavetDoc& doc, int port) {
    const BackupStore store(BackupStore::Folder(), std::numeric_limits<int>::max());
    return store.Store(doc.FileBytes(), port, std::time(nullptr));
}

} // namespace

bool SaveRadioImage(Context& context, const MemoryImage::Bytes& image,
                    const std::filesystem::path& file, int port, std::string* band) {
    CWavetDoc doc(context.language, context.messages, context.settingsPath);
    MemoryImage read;
    read.CopyIn(image);
    doc.AdoptRadioImage(read);
    if (!SaveReadDocument(context, doc, file, port))
        return false;
    if (band != nullptr)
        *band = DescribeBand(context, doc);
    return true;
}

bool SaveReadDocument(Context& context, CWavetDoc& doc, const std::filesystem::path& file,
                      int port) {
    using Status = BackupStore::Result::Status;
    BackupStore::Result backup = BackupStore::BackUpRead(doc, port);
    ReportBackup(context, backup);
    const FileResult saved = doc.SaveFile(file);
    if (saved.ok())
        return true;
    if (backup.status == Status::Off) {
        backup = KeepUnsavedRead(doc, port);
        if (backup.status == Status::Failed)
            ReportBackup(context, backup);
    }
    std::string text = FileErrorText(context.language, FileAction::Save, file, saved.error);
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
