#pragma once

#include "radio/program_file.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qx418 {

class LanguageTable;

// Every complete read of a radio is also kept as a program data file in the
// user's data folder, so that a configuration and its factory calibration
// can be restored whatever happens to the document afterwards. Backups are
// named by the local date and time and the port the radio answered on
// (2026-12-13_14-05-09_COM1.pgm); a second backup of the same second and
// port gets "-2", and so on. A backup is written whole or not at all and
// never replaces an earlier file. Only the newest `[backup] keep` backups
// stay (setting.ini; default 100, 0 turns backups off), newest by the time
// they were written, and never is the one just stored removed; files of
// other names in the folder are never touched.
class BackupStore {
public:
    static constexpr int kDefaultKeep = 100;

    struct Result {
        enum class Status { Stored, Off, Failed };
        Status status = Status::Off;
        std::filesystem::path file; // Stored: the new backup
        std::string error;          // Failed: the file or folder and the reason
    };

    BackupStore(std::filesystem::path folder, int keep);

    // The user's store: the folder of Folder(), `keep` from setting.ini.
    static BackupStore ForUser(const std::filesystem::path& settings);

    // qx418/backups in the user's local data folder (UserDataHome:
    // $XDG_DATA_HOME, or ~/.local/share when XDG_DATA_HOME is unset, empty or
    // not an absolute path; %LOCALAPPDATA% on Windows); empty when the system
    // names none.
    static std::filesystem::path Folder();
    // [backup] keep; a negative value counts as the default.
    static int Keep(const std::filesystem::path& settings);
    // The name of backup `sequence` (1, 2, ...) of one second and port.
    static std::string FileName(const std::tm& localTime, int port, int sequence);

    const std::filesystem::path& folder() const { return folder_; }
    int keep() const { return keep_; }

    // Stores the bytes of a program data file read from the radio on COM
    // `port` at `when`, then removes the oldest backups beyond `keep`.
    Result Store(std::string_view fileBytes, int port, std::time_t when) const;

    // After a read from the radio on COM `port`: `file` stored now in the
    // store of `settings`' user. A whole-image read is stored exactly as the
    // radio sent it, under a new file's header; a calibration read as the
    // document holds it then.
    static Result BackUpRead(const ProgramFile& file, const std::filesystem::path& settings,
                             int port);
    // The warning for a backup that failed: the read itself went well.
    static std::string FailureText(const Result& result, const LanguageTable& language);

    // The backups in the folder, oldest written first.
    std::vector<std::filesystem::path> List() const;

private:
    void Prune(const std::filesystem::path& justWritten) const;

    std::filesystem::path folder_;
    int keep_;
};

} // namespace qx418
