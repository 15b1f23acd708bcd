/*
 * Tests BackupStore: how file names are built from a local time and a port, which folder comes
 * from XDG_DATA_HOME or HOME, how the keep count is read from a settings file, and how Store
 * writes, numbers, prunes and reports failures. Times are built with mktime on a fixed date so
 * names never depend on the real clock. ScopedEnv changes an environment variable for one scope
 * and restores it afterwards. The pruning tests set write times by hand, because List orders
 * backups by their time of writing, oldest first, and uses the name only to break ties.
 */
#include "radio/backup_store.h"
#include "support/temp_dir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx418 {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// 13 December 2026 at the given local time.
std::tm LocalTime(int hour, int minute, int second) {
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 give December 2026; tm_isdst of -1
    // lets mktime decide whether summer time applies.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 13;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return t;
}

// mktime reads the current TZ, so the same hour gives a different instant in each zone; the
// pruning test relies on this when it changes TZ.
std::time_t At(int hour, int minute, int second) {
    std::tm t = LocalTime(hour, minute, second);
    return std::mktime(&t);
}

// Keeps only the file names, so lists compare without the temporary folder's path.
std::vector<std::string> Names(const std::vector<fs::path>& paths) {
    std::vector<std::string> names;
    for (const fs::path& path : paths)
        names.push_back(path.filename().string());
    return names;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is saved before anything changes; a null value unsets the variable rather than
    // setting it to an empty string.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // A variable that had no value before is unset again, so an unset variable stays unset after
    // the test.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Points at the caller's string, which must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// The port is not padded, and a third argument above 1 adds a sequence suffix: 12 and 3 give
// COM12-3, while 1 and 1 give plain COM1.
TEST(BackupStoreTest, NamesCarryLocalDateTimeAndPort) {
    const std::tm t = LocalTime(14, 5, 9);
    EXPECT_EQ(BackupStore::FileName(t, 1, 1), "2026-12-13_14-05-09_COM1.pgm");
    EXPECT_EQ(BackupStore::FileName(t, 12, 3), "2026-12-13_14-05-09_COM12-3.pgm");
}

// Only an absolute XDG_DATA_HOME is used; an unset, empty or relative value falls back to
// HOME/.local/share, and with neither variable set the folder is empty.
TEST(BackupStoreTest, FolderFollowsXdgDataHomeElseHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/user");
        EXPECT_EQ(BackupStore::Folder(), fs::path("/data/user/qx418/backups"));
    }
    ScopedEnv home("HOME", "/home/tech");
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(BackupStore::Folder(), fs::path("/home/tech/.local/share/qx418/backups"));
    }
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    ScopedEnv noHome("HOME", nullptr);
    EXPECT_TRUE(BackupStore::Folder().empty());
}

// The default of 100 applies when the [backup] section or its keep key is absent, and when the
// value is negative or empty; zero is taken as given.
TEST(BackupStoreTest, KeepComesFromTheSettingsFile) {
    TempDir dir;
    struct Case {
        const char* settings;
        int keep;
    };
    const Case cases[] = {
        {"[setup]\ncom=1\n", 100},    {"[backup]\nkeep=2\n", 2},  {"[backup]\nkeep=0\n", 0},
        {"[backup]\nkeep=-5\n", 100}, {"[backup]\nkeep=\n", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Each case overwrites the same setting.ini, so one temporary folder serves every case.
        EXPECT_EQ(BackupStore::Keep(dir.Write("setting.ini", c.settings)), c.keep);
    }
}

TEST(BackupStoreTest, StoresTheBytesInANewFolderAndNeverOverwrites) {
    TempDir dir;
    // Neither the data nor the backups level exists yet, so Store has to create both.
    const BackupStore store(dir / "data" / "backups", 100);
    const auto first = store.Store("first", 1, At(14, 5, 9));
    ASSERT_EQ(first.status, BackupStore::Result::Status::Stored) << first.error;
    EXPECT_EQ(first.file, dir / "data" / "backups" / "2026-12-13_14-05-09_COM1.pgm");
    EXPECT_EQ(TempDir::Read(first.file), "first");

    // Same port and same second as the first backup: the name gets -2 instead of replacing the
    // first file.
    const auto second = store.Store("second", 1, At(14, 5, 9));
    ASSERT_EQ(second.status, BackupStore::Result::Status::Stored) << second.error;
    EXPECT_EQ(second.file.filename(), "2026-12-13_14-05-09_COM1-2.pgm");
    EXPECT_EQ(TempDir::Read(first.file), "first");
    EXPECT_EQ(TempDir::Read(second.file), "second");
    // Nothing else is left in the folder (no temporary files).
    EXPECT_EQ(Names(store.List()), (std::vector<std::string>{"2026-12-13_14-05-09_COM1.pgm",
                                                             "2026-12-13_14-05-09_COM1-2.pgm"}));
    // Counting the raw directory entries, not List, is what shows no temporary file was left
    // beside the backups.
    EXPECT_EQ(std::distance(fs::directory_iterator(store.folder()), fs::directory_iterator()), 2);
}

TEST(BackupStoreTest, KeepsTheNewestAndLeavesOtherFilesAlone) {
    TempDir dir;
    // Keep of 2, in a folder that also holds files not named like backups.
    const BackupStore store(dir.path(), 2);
    dir.Write("my notes.txt", "notes");
    dir.Write("radio.pgm", "mine");
    for (int second : {1, 2, 3}) {
        const auto result = store.Store("backup", 7, At(9, 0, second));
        ASSERT_EQ(result.status, BackupStore::Result::Status::Stored) << result.error;
    }
    // A fourth store in second 3 takes the -2 name; pruning to two keeps the two newest and leaves
    // my notes.txt and radio.pgm alone, even though radio.pgm has the backup extension.
    store.Store("backup", 7, At(9, 0, 3));
    EXPECT_EQ(Names(store.List()), (std::vector<std::string>{"2026-12-13_09-00-03_COM7.pgm",
                                                             "2026-12-13_09-00-03_COM7-2.pgm"}));
    EXPECT_TRUE(fs::exists(dir / "my notes.txt"));
    EXPECT_TRUE(fs::exists(dir / "radio.pgm"));
}

// Written within one tick of the file system's clock, backups are ordered by
// their names: the time stamp, then the sequence as a number.
TEST(BackupStoreTest, OrderIsByTimeThenSequenceNotByText) {
    TempDir dir;
    // Every file gets the same write time, so only the name decides: the 2025 stamp comes first,
    // then no suffix, then -2 before -10 as numbers, where text order would put -10 first.
    const auto written = fs::file_time_type::clock::now();
    for (const char* name : {"2026-12-13_09-00-03_COM7-10.pgm", "2026-12-13_09-00-03_COM7-2.pgm",
                             "2026-12-13_09-00-03_COM7.pgm", "2025-01-01_00-00-00_COM2.pgm"}) {
        dir.Write(name, "x");
        fs::last_write_time(dir / name, written);
    }
    EXPECT_EQ(Names(BackupStore(dir.path(), 100).List()),
              (std::vector<std::string>{
                  "2025-01-01_00-00-00_COM2.pgm", "2026-12-13_09-00-03_COM7.pgm",
                  "2026-12-13_09-00-03_COM7-2.pgm", "2026-12-13_09-00-03_COM7-10.pgm"}));
}

// A backup whose name tells a later time than it was written (another time
// zone, the repeated hour when summer time ends, a machine with a wrong
// clock) is old all the same: the newest written stay, and the one just
// stored is never removed, even when every other one claims to be newer.
TEST(BackupStoreTest, PrunesByTheTimeOfWritingAndKeepsTheOneJustStored) {
    // The existing backups have names far in the future but write times one and two days ago, so
    // by time of writing they are the oldest.
    TempDir dir;
    const BackupStore store(dir.path(), 2);
    const auto now = fs::file_time_type::clock::now();
    const struct {
        const char* name;
        std::chrono::hours age;
    } earlier[] = {
        {"2099-01-01_00-00-00_COM1.pgm", std::chrono::hours(48)},
        {"2098-06-30_12-00-00_COM1.pgm", std::chrono::hours(24)},
    };
    for (const auto& backup : earlier) {
        dir.Write(backup.name, "earlier");
        fs::last_write_time(dir / backup.name, now - backup.age);
    }
    // tzset runs after TZ is set and again after it is restored, so the zone only applies during
    // this one store.
    const auto stored = [&store](const char* zone) {
        const ScopedEnv tz("TZ", zone);
        ::tzset();
        const auto result = store.Store("new", 1, At(9, 0, 0));
        ::tzset();
        return result;
    };
    // In POSIX TZ strings the sign is reversed, so UTC-14 is 14 hours ahead of UTC. With keep 2,
    // the 2099 file, written 48 hours ago, is pruned although its name is the latest, and the new
    // file is listed after the 2098 one because it was written last.
    const auto first = stored("UTC-14");
    ASSERT_EQ(first.status, BackupStore::Result::Status::Stored) << first.error;
    EXPECT_TRUE(fs::exists(first.file));
    EXPECT_EQ(Names(store.List()),
              (std::vector<std::string>{"2098-06-30_12-00-00_COM1.pgm", first.file.filename()}));

    // A backup from a clock far ahead: written "later" than the new one.
    dir.Write("2100-01-01_00-00-00_COM1.pgm", "from the future");
    // Written a year ahead, this file counts as the newest, so after the next store the two kept
    // are this file and the new backup; the 2098 file and the first new backup are removed.
    fs::last_write_time(dir / "2100-01-01_00-00-00_COM1.pgm", now + std::chrono::hours(24 * 365));
    const auto second = stored("UTC+12");
    ASSERT_EQ(second.status, BackupStore::Result::Status::Stored) << second.error;
    EXPECT_TRUE(fs::exists(second.file));
    EXPECT_EQ(TempDir::Read(second.file), "new");
    EXPECT_EQ(Names(store.List()),
              (std::vector<std::string>{second.file.filename(), "2100-01-01_00-00-00_COM1.pgm"}));
}

// With keep 0, Store returns Off before it creates anything, so the folder is never made.
TEST(BackupStoreTest, KeepZeroStoresNothing) {
    TempDir dir;
    const BackupStore store(dir / "backups", 0);
    EXPECT_EQ(store.Store("x", 1, At(1, 2, 3)).status, BackupStore::Result::Status::Off);
    EXPECT_FALSE(fs::exists(dir / "backups"));
}

// Folder permissions do not bind the superuser: CTest runs this suite as an
// ordinary user (scripts/as-user.sh).
TEST(BackupStoreAsUser, AFolderThatCannotBeWrittenFailsWithTheReason) {
    ASSERT_NE(::geteuid(), 0u) << "run as an ordinary user: scripts/as-user.sh";
    TempDir dir;
    fs::create_directories(dir / "backups");
    // Read and execute without write lets the folder be listed but not written to, so creating the
    // backup fails; the error must give both the system's reason and the folder path.
    fs::permissions(dir / "backups", fs::perms::owner_read | fs::perms::owner_exec);
    const auto result = BackupStore(dir / "backups", 100).Store("x", 1, At(1, 2, 3));
    EXPECT_EQ(result.status, BackupStore::Result::Status::Failed);
    EXPECT_NE(result.error.find("Permission denied"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find((dir / "backups").string()), std::string::npos) << result.error;
}

TEST(BackupStoreTest, AFileInPlaceOfTheFolderFailsWithTheReason) {
    TempDir dir;
    // A plain file stands where the folder should be; Store fails and the file keeps its content.
    dir.Write("backups", "not a folder");
    const auto result = BackupStore(dir / "backups", 100).Store("x", 1, At(1, 2, 3));
    EXPECT_EQ(result.status, BackupStore::Result::Status::Failed);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(TempDir::Read(dir / "backups"), "not a folder");
}

} // namespace
} // namespace qx418
