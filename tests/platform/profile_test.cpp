/*
 * Tests an INI-style profile store. ReadProfileString and ReadProfileInt look a key up in a
 * section and fall back to a default; WriteProfileString changes or adds a single key line and
 * leaves the other lines alone. Each read opens the file anew, so the tables can rewrite one file
 * between cases. A write is a new file renamed over the name, which keeps mode, line endings and a
 * byte-order mark. Texts that would break the file's layout are refused, and the file is left as
 * it was.
 */
#include "platform/profile.h"
#include "support/temp_dir.h"

#include <climits>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx418 {
namespace {

using test::TempDir;

// buffer is the byte size of a caller's buffer with room for a terminator, so at most buffer minus
// one bytes come back.
struct ReadCase {
    const char* what;
    std::string content;
    const char* section;
    const char* key;
    std::size_t buffer;
    const char* expected;
};

// The empty-section case ("[s]\na=1\n[S]...") shows that only the first of two sections equal but
// for case is searched; a later same-named one is never seen.
TEST(ProfileRead, FollowsTheProfileRules) {
    const ReadCase cases[] = {
        {"names ignore case", "[SeTuP]\nCOM=3\n", "setup", "com", 100, "3"},
        {"blanks around names and values go", "[ setup ]\n \t com \t=  5 \t\n", "setup", "com", 100,
         "5"},
        {"blanks inside a value stay", "[s]\nname = a  b \n", "s", "name", 100, "a  b"},
        {"matching double quotes go", "[s]\nname=\" a b \"\n", "s", "name", 100, " a b "},
        {"matching single quotes go", "[s]\nname='x'\n", "s", "name", 100, "x"},
        {"unmatched quotes stay", "[s]\nname=\"x'\n", "s", "name", 100, "\"x'"},
        {"a lone quote stays", "[s]\nname=\"\n", "s", "name", 100, "\""},
        {"present but empty is empty", "[s]\nname=\n", "s", "name", 100, ""},
        {"missing key gives the default", "[s]\nother=1\n", "s", "name", 100, "dflt"},
        {"missing section gives the default", "[t]\nname=1\n", "s", "name", 100, "dflt"},
        {"a key of another section is not seen", "[t]\nname=1\n[s]\n", "s", "name", 100, "dflt"},
        {"cut to buffer size minus one", "[s]\nname=abcdef\n", "s", "name", 4, "abc"},
        {"a buffer of one holds nothing", "[s]\nname=abcdef\n", "s", "name", 1, ""},
        {"the default is cut too", "", "s", "name", 3, "df"},
        {"CRLF lines", "[s]\r\nname=crlf\r\nnext=2\r\n", "s", "name", 100, "crlf"},
        {"last line without line break", "[s]\nname=end", "s", "name", 100, "end"},
        {"a byte-order mark before the first section", "\xEF\xBB\xBF[s]\nname=bom\n", "s", "name",
         100, "bom"},
        {"the first of two equal sections counts", "[s]\na=1\n[S]\nname=2\n", "s", "name", 100,
         "dflt"},
        {"the first of two equal keys counts", "[s]\nname=1\nNAME=2\n", "s", "name", 100, "1"},
        {"a line without = is no key", "[s]\nname\nname=2\n", "s", "name", 100, "2"},
        {"only a line without = gives the default", "[s]\nname\n", "s", "name", 100, "dflt"},
        {"a trailing comment belongs to the value", "[s]\nname=3 ; port\n", "s", "name", 100,
         "3 ; port"},
        {"a comment line is no key", "[s]\n;name=9\nname=4\n", "s", "name", 100, "4"},
        {"the first = splits name and value", "[s]\nname=a=b\n", "s", "name", 100, "a=b"},
        {"a UTF-8 character is never split", "[s]\nname=a\xE4\xB8\xAD\n", "s", "name", 3, "a"},
    };
    // One folder serves every case: test.ini is rewritten each time, and nothing is cached between
    // reads.
    TempDir dir;
    for (const ReadCase& c : cases) {
        const auto file = dir.Write("test.ini", c.content);
        // "dflt" marks the fallback. With buffer 3 the default is cut to "df". With "a" followed
        // by a three-byte character, only 2 bytes fit, which would split the character, so the cut
        // falls back to "a".
        EXPECT_EQ(ReadProfileString(c.section, c.key, "dflt", c.buffer, file), c.expected)
            << c.what;
    }
}

// A name that is not a file at all, whether missing or a folder, reads like a missing key.
TEST(ProfileRead, MissingFileGivesTheDefault) {
    TempDir dir;
    EXPECT_EQ(ReadProfileString("s", "k", "dflt", 100, dir / "none.ini"), "dflt");
    // Passing the folder itself as the profile still gives the default.
    EXPECT_EQ(ReadProfileString("s", "k", "dflt", 100, dir.path()), "dflt");
    EXPECT_EQ(ReadProfileInt("s", "k", 7, dir / "none.ini"), 7);
}

// The second read must see the rewritten 2, so the reader keeps no copy of an earlier read.
TEST(ProfileRead, ReadsTheFileAfreshEveryTime) {
    TempDir dir;
    const auto file = dir.Write("a.ini", "[s]\nk=1\n");
    EXPECT_EQ(ReadProfileInt("s", "k", 0, file), 1);
    dir.Write("a.ini", "[s]\nk=2\n");
    EXPECT_EQ(ReadProfileInt("s", "k", 0, file), 2);
}

// Blanks and matching quotes go first, then a leading sign and an optional 0x or 0X prefix are
// read. Trailing text such as "abc" or "; port" is ignored, and values past the int range clamp to
// INT_MAX or INT_MIN.
TEST(ProfileReadInt, ReadsLeadingNumber) {
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"3", 3},
        {"  -12  ", -12},
        {"+7", 7},
        {"0x1F", 31},
        {"0X10", 16},
        {"-0x10", -16},
        {"12abc", 12},
        {"abc", 0},
        {"0x", 0},
        {"0xzz", 0},
        {"-", 0},
        {"\"42\"", 42},
        {"3 ; port", 3},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
    };
    // The default 99 never appears in this table: a present, non-empty value with no digits
    // ("abc", "0x", "-") reads as 0.
    TempDir dir;
    for (const auto& c : cases) {
        const auto file = dir.Write("i.ini", std::string("[s]\nk=") + c.value + "\n");
        EXPECT_EQ(ReadProfileInt("s", "k", 99, file), c.expected) << c.value;
    }
}

// Unlike "abc", which gives 0, a value that is empty, or empty once its quotes are gone, gives the
// default.
TEST(ProfileReadInt, EmptyOrMissingGivesTheDefault) {
    TempDir dir;
    const auto file = dir.Write("i.ini", "[s]\nempty=\nquoted=\"\"\n");
    EXPECT_EQ(ReadProfileInt("s", "empty", 5, file), 5);
    EXPECT_EQ(ReadProfileInt("s", "quoted", 5, file), 5);
    EXPECT_EQ(ReadProfileInt("s", "missing", 5, file), 5);
    EXPECT_EQ(ReadProfileInt("t", "empty", -1, file), -1);
}

// after is the whole expected file, byte for byte, after the single write.
struct WriteCase {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

// A replaced line is rewritten as key=value, dropping its blanks and trailing comment. A new key
// goes after the section's last non-blank line, and a new section goes at the end. New lines use
// the file's line ending, CRLF or LF, and an unfinished last line is completed first.
TEST(ProfileWrite, ChangesOnlyWhatItMust) {
    const WriteCase cases[] = {
        {"replaces the key's line only",
         "; settings\n[setup]\ncom=1 ; first port\nsearchcom=1\n\n[FreqRange]\ndata0=00400047\n",
         "SETUP", "COM", "5",
         "; settings\n[setup]\ncom=5\nsearchcom=1\n\n[FreqRange]\ndata0=00400047\n"},
        {"keeps CRLF and the byte-order mark", "\xEF\xBB\xBF[setup]\r\ncom = 1\r\nx=2\r\n", "setup",
         "com", "12", "\xEF\xBB\xBF[setup]\r\ncom=12\r\nx=2\r\n"},
        {"adds a key after the last line of its section",
         "[setup]\ncom=1\n\n[FreqRange]\ndata0=1\n", "setup", "language", "english",
         "[setup]\ncom=1\nlanguage=english\n\n[FreqRange]\ndata0=1\n"},
        {"adds a key to an empty section", "[setup]\n[x]\n", "setup", "com", "2",
         "[setup]\ncom=2\n[x]\n"},
        {"adds a key to the last section without line break", "[setup]\ncom=1", "setup",
         "searchcom", "0", "[setup]\ncom=1\nsearchcom=0\n"},
        {"adds a missing section at the end", "[FreqRange]\r\ndata0=1\r\n", "setup", "com", "3",
         "[FreqRange]\r\ndata0=1\r\n[setup]\r\ncom=3\r\n"},
        {"adds a section after a last line without line break", "[a]\nb=1", "setup", "com", "3",
         "[a]\nb=1\n[setup]\ncom=3\n"},
        {"completes a last line that ends in a lone CR", "[a]\r\nb=1\r", "a", "c", "2",
         "[a]\r\nb=1\r\nc=2\r\n"},
        {"writes into the first of two equal sections", "[setup]\na=1\n[setup]\ncom=9\n", "setup",
         "com", "4", "[setup]\na=1\ncom=4\n[setup]\ncom=9\n"},
        {"writes the first of two equal keys", "[s]\nk=1\nk=2\n", "s", "k", "3", "[s]\nk=3\nk=2\n"},
        {"a line without = is not the key", "[s]\nk\n", "s", "k", "1", "[s]\nk\nk=1\n"},
        {"an empty file", "", "setup", "com", "1", "[setup]\ncom=1\n"},
    };
    TempDir dir;
    for (const WriteCase& c : cases) {
        const auto file = dir.Write("w.ini", c.before);
        // A write that goes through returns true; every case here must go through.
        ASSERT_TRUE(WriteProfileString(c.section, c.key, c.value, file)) << c.what;
        EXPECT_EQ(TempDir::Read(file), c.after) << c.what;
        // Reading the key back must give exactly the value written, so the line that changed is
        // the one the reader finds first.
        EXPECT_EQ(ReadProfileString(c.section, c.key, "", 100, file), c.value) << c.what;
    }
}

// With no file to copy a line ending from, LF is used.
TEST(ProfileWrite, CreatesAMissingFile) {
    TempDir dir;
    ASSERT_TRUE(WriteProfileString("setup", "com", "2", dir / "new.ini"));
    EXPECT_EQ(TempDir::Read(dir / "new.ini"), "[setup]\ncom=2\n");
}

// Refused: a value holding a line break; a key holding '=', empty or all blanks, or starting with
// '[' or ';' even after blanks; a section holding ']' or a CR.
TEST(ProfileWrite, RefusesTextsThatWouldBreakTheFile) {
    TempDir dir;
    const std::string before = "[s]\nk=1\n";
    const auto file = dir.Write("w.ini", before);
    EXPECT_FALSE(WriteProfileString("s", "k", "1\nother=2", file));
    EXPECT_FALSE(WriteProfileString("s", "a=b", "1", file));
    EXPECT_FALSE(WriteProfileString("s", "", "1", file));
    EXPECT_FALSE(WriteProfileString("s", " \t", "1", file));
    EXPECT_FALSE(WriteProfileString("s", "[k", "1", file));
    EXPECT_FALSE(WriteProfileString("s", " [k", "1", file));
    EXPECT_FALSE(WriteProfileString("s", ";k", "1", file));
    EXPECT_FALSE(WriteProfileString("s]x", "k", "1", file));
    EXPECT_FALSE(WriteProfileString("s\r", "k", "1", file));
    EXPECT_EQ(TempDir::Read(file), before);
}

// 0640 is not what a new file would usually get, so it shows that the mode is carried over to the
// new file.
TEST(ProfileWrite, ReplacesTheFileAtomically) {
    TempDir dir;
    const auto file = dir.Write("w.ini", "[s]\nk=1\n");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    // A reader that opened the file before the write keeps seeing the old
    // content in full: the new content is a new file renamed over the name.
    std::ifstream reader(file, std::ios::binary);
    ASSERT_TRUE(WriteProfileString("s", "k", "22", file));
    // The reader opened before the write still reads the old bytes in full, which an in-place
    // write would not allow.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "[s]\nk=1\n");

    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // A new inode means a rename, not a rewrite of the old file.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(TempDir::Read(file), "[s]\nk=22\n");
    // The folder must hold only w.ini afterwards.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

// The link stays a link, and the file it points to gets the new content.
TEST(ProfileWrite, FollowsASymbolicLink) {
    TempDir dir;
    const auto real = dir.Write("real.ini", "[s]\nk=1\n");
    const auto link = dir / "link.ini";
    std::filesystem::create_symlink(real, link);
    ASSERT_TRUE(WriteProfileString("s", "k", "2", link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempDir::Read(real), "[s]\nk=2\n");
}

// The folder stays writable, so the refusal comes from the file's own 0444 mode, not from a
// failure to make the new file.
TEST(ProfileWrite, ReadOnlyFileFailsAndKeepsTheFile) {
    TempDir dir;
    const auto file = dir.Write("ro.ini", "[setup]\ncom=1\n");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_FALSE(WriteProfileString("setup", "com", "2", file));
    EXPECT_EQ(ReadProfileInt("setup", "com", 0, file), 1);
}

// Folder permissions do not bind the superuser: CTest runs this suite as an
// ordinary user (scripts/as-user.sh).
TEST(ProfileWriteAsUser, ReadOnlyFolderFailsAndKeepsTheFile) {
    // An assertion rather than a skip: run as root, the test fails instead of passing without
    // having tested anything.
    ASSERT_NE(::geteuid(), 0u) << "run as an ordinary user: scripts/as-user.sh";
    TempDir dir;
    const auto file = dir.Write("ro.ini", "[setup]\ncom=1\n");
    // With 0555 no new file can be made beside ro.ini, so the rename-based write has nowhere to
    // put its content.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    EXPECT_FALSE(WriteProfileString("setup", "com", "3", file));
    // The folder gets its write permission back before the content check.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    EXPECT_EQ(ReadProfileInt("setup", "com", 0, file), 1);
}

} // namespace
} // namespace qx418
