#include "radio/backup_store.h"

#include "platform/file_io.h"
#include "platform/local_time.h"
#include "platform/profile.h"
#include "platform/user_folders.h"
#include "text/language_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <tuple>

namespace qx418 {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxSequence = 1000;

// A backup and what orders it: when it was written, then its name (the time
// stamp, which sorts as text, and the sequence within its second). The time
// in a name is the local time of whatever clock and zone wrote it, and says
// nothing reliable about age on its own.
struct Backup {
    fs::file_time_type written;
    std::string stamp;
    int sequence = 1;
    int port = 0;
    fs::path path;

    bool operator<(const Backup& other) const {
        return std::tie(written, stamp, sequence, port, path) <
               std::tie(other.written, other.stamp, other.sequence, other.port, other.path);
    }
};

std::optional<Backup> ParseName(const fs::path& path, fs::file_time_type written) {
    static const std::regex pattern(
        R"(^(\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2})_COM(\d{1,3})(?:-(\d{1,4}))?\.pgm$)");
    const std::string name = path.filename().string();
    std::smatch match;
    if (!std::regex_match(name, match, pattern))
        return std::nullopt;
    return Backup{written, match[1].str(), match[3].matched ? std::stoi(match[3].str()) : 1,
                  std::stoi(match[2].str()), path};
}

} // namespace

BackupStore::BackupStore(fs::path folder, int keep) : folder_(std::move(folder)), keep_(keep) {}

BackupStore BackupStore::ForUser(const fs::path& settings) {
    return BackupStore(Folder(), Keep(settings));
}

fs::path BackupStore::Folder() {
    const fs::path data = UserDataHome();
    return data.empty() ? fs::path() : data / "qx418" / "backups";
}

int BackupStore::Keep(const fs::path& settings) {
    const int keep = ReadProfileInt("backup", "keep", kDefaultKeep, settings);
    return keep < 0 ? kDefaultKeep : keep;
}

std::string BackupStore::FileName(const std::tm& t, int port, int sequence) {
    char name[64];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d_COM%d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, port);
    std::string text = name;
    if (sequence > 1)
        text += "-" + std::to_string(sequence);
    return text + ".pgm";
}

BackupStore::Result BackupStore::Store(std::string_view fileBytes, int port,
                                       std::time_t when) const {
    using Status = Result::Status;
    if (keep_ == 0)
        return {Status::Off, {}, {}};
    if (folder_.empty())
        return {Status::Failed, {}, "no folder for backups: neither XDG_DATA_HOME nor HOME is set"};
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec)
        return {Status::Failed, {}, "cannot create " + folder_.string() + ": " + ec.message()};

    const std::tm local = LocalTime(when);
    std::string error;
    for (int sequence = 1; sequence <= kMaxSequence; ++sequence) {
        const fs::path file = folder_ / FileName(local, port, sequence);
        if (fs::exists(file, ec))
            continue;
        if (WriteNewFileAtomically(file, fileBytes, &error)) {
            Prune(file);
            return {Status::Stored, file, {}};
        }
        // Another program may have taken the name meanwhile; any other
        // failure ends the attempt.
        if (!fs::exists(file, ec))
            return {Status::Failed, {}, error};
    }
    return {Status::Failed,
            {},
            "cannot write a backup into " + folder_.string() +
                ": every name of this second is taken"};
}

BackupStore::Result BackupStore::BackUpRead(const ProgramFile& file, const fs::path& settings,
                                            int port) {
    return ForUser(settings).Store(file.Bytes(), port, std::time(nullptr));
}

std::string BackupStore::FailureText(const Result& result, const LanguageTable& language) {
    return language.LookupString("IDS_BACKUP_FAILED") + " " + result.error;
}

std::vector<fs::path> BackupStore::List() const {
    std::vector<Backup> backups;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError))
            continue;
        const fs::file_time_type written = it->last_write_time(entryError);
        if (entryError)
            continue;
        if (auto backup = ParseName(it->path(), written))
            backups.push_back(std::move(*backup));
    }
    std::sort(backups.begin(), backups.end());
    std::vector<fs::path> paths;
    for (const Backup& backup : backups)
        paths.push_back(backup.path);
    return paths;
}

// Removing an old backup that will not go (a read-only folder, say) leaves
// it; the new backup is stored either way. The one just written stays even
// when other backups carry later times (a clock that was wrong or ahead).
void BackupStore::Prune(const fs::path& justWritten) const {
    std::vector<fs::path> backups = List();
    std::erase(backups, justWritten);
    const auto others = static_cast<std::size_t>(std::max(keep_ - 1, 0));
    if (backups.size() <= others)
        return;
    const std::size_t excess = backups.size() - others;
    std::error_code ec;
    for (std::size_t i = 0; i < excess; ++i)
        fs::remove(backups[i], ec);
}

} // namespace qx418
