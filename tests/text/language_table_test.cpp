/*
 * Tests LanguageTable, which answers lookups from a language file in INI form: strings with
 * escapes, resource texts, column headings, numbered lists and a display name. The fixture writes
 * test.lang into its own TempDir and builds a table on it. The expectations cover the INI rules
 * that must match FindIniValue, the length cuts measured in characters, the fallbacks for a
 * missing key or file ("Not Found", "-----", nullopt, empty list), rereading the file after any
 * kind of edit, and decoding of GB18030 or partly broken UTF-8.
 */
#include "platform/ini_text.h"
#include "support/temp_dir.h"
#include "text/language_table.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

namespace qx418 {
namespace {

using test::TempDir;

class LanguageTableTest : public ::testing::Test {
protected:
    // Every call rewrites the same test.lang, and tables read the file at each lookup, so a table
    // made earlier in a test would see the newer content.
    LanguageTable Table(std::string_view content) {
        return LanguageTable(dir_.Write("test.lang", content));
    }
    TempDir dir_;
};

TEST_F(LanguageTableTest, LookupStringAppliesTheEscapes) {
    const auto table = Table("[String]\n"
                             "TWO_LINES=first\\nsecond\n"
                             "TAB=Read\\tCtrl+R\n"
                             "BACKSLASH=a\\\\nb\n"
                             "OTHER=c:\\temp\\x\\r\n"
                             "QUOTED=\" padded \"\n");
    EXPECT_EQ(table.LookupString("TWO_LINES"), "first\nsecond");
    EXPECT_EQ(table.LookupString("tab"), "Read\tCtrl+R");
    // Two backslashes before n: one backslash stays, then the line break.
    EXPECT_EQ(table.LookupString("BACKSLASH"), "a\\\nb");
    EXPECT_EQ(table.LookupString("OTHER"), "c:\temp\\x\\r");
    EXPECT_EQ(table.LookupString("QUOTED"), " padded ");
}

// Lookups give what the settings-file reader finds in the same text: names
// without regard to case, only the first of two equal sections and keys,
// nothing for keys before the first header or in a repeated section.
TEST_F(LanguageTableTest, LookupsFollowTheProfileRules) {
    // A UTF-8 byte order mark comes first and must not spoil the line it precedes; EARLY lies
    // before any section header.
    const std::string text = "\xEF\xBB\xBF"
                             "EARLY=before any section\n"
                             "[String]\n"
                             "A=first\n"
                             "a=second\n"
                             "  Spaced  =  \"quoted\"  \n"
                             "[Other]\n"
                             "B=other\n"
                             "[ string ]\n"
                             "C=in a repeated section\n";
    const auto table = Table(text);
    // Each key is checked against FindIniValue on the same text, so the table and the settings
    // reader cannot drift apart; the three explicit checks after the loop still pin the values if
    // both change together.
    for (const char* key : {"A", "a", "Spaced", "spaced", "B", "C", "EARLY", "missing"}) {
        SCOPED_TRACE(key);
        const auto expected = FindIniValue(text, "String", key);
        EXPECT_EQ(table.LookupString(key), expected ? std::string(*expected) : "Not Found");
    }
    EXPECT_EQ(table.LookupString("A"), "first");
    EXPECT_EQ(table.LookupString("Spaced"), "quoted");
    EXPECT_EQ(table.LookupString("C"), "Not Found");
}

TEST_F(LanguageTableTest, MissingKeyOrFileReadsNotFound) {
    // IDS_NO exists only under [Other], so [String] lookups do not find it.
    const auto table = Table("[String]\nIDS_YES=Yes\n[Other]\nIDS_NO=No\n");
    EXPECT_EQ(table.LookupString("IDS_YES"), "Yes");
    EXPECT_EQ(table.LookupString("IDS_NO"), "Not Found");
    const LanguageTable missing(dir_ / "none.lang");
    EXPECT_EQ(missing.LookupString("IDS_YES"), "Not Found");
    EXPECT_EQ(missing.LookupResource(1), std::nullopt);
    EXPECT_EQ(missing.ChText(0), std::nullopt);
    EXPECT_TRUE(missing.ReadList("ScanType").empty());
    EXPECT_EQ(missing.DisplayName(), "-----");
    // A default-built table behaves like one whose file is missing.
    EXPECT_EQ(LanguageTable().LookupString("IDS_YES"), "Not Found");
}

// 1100 three-byte characters exceed every limit. The cut counts characters, not bytes, and never
// splits one: strings keep 999 (2997 bytes), resource texts 1023, headings and list items 29, and
// the display name 99.
TEST_F(LanguageTableTest, TextsAreCutToTheirBuffers) {
    const std::string chinese = "\xE4\xB8\xAD"; // one character, three bytes
    std::string longText;
    for (int i = 0; i < 1100; ++i)
        longText += chinese;
    const auto table = Table("[String]\nK=" + longText + "\n[Resource]\n7=" + longText +
                             "\n[ChText]\nIDS_ChText1=" + longText + "\n[Face]\ndisp=" + longText +
                             "\n[ScanType]\n0=" + longText + "\n");
    EXPECT_EQ(table.LookupString("K").size(), 999 * chinese.size());
    EXPECT_EQ(table.LookupResource(7)->size(), 1023 * chinese.size());
    EXPECT_EQ(table.ChText(1)->size(), 29 * chinese.size());
    EXPECT_EQ(table.DisplayName().size(), 99 * chinese.size());
    EXPECT_EQ(table.ReadList("ScanType").at(0).size(), 29 * chinese.size());
}

// 998 x's, a backslash and n make 1000 characters; the cut at 999 drops the n, so the lone
// trailing backslash stays as it is.
TEST_F(LanguageTableTest, EscapesAreAppliedAfterTheCut) {
    // The cut keeps 999 characters; a backslash-n pair split by it is no escape.
    const auto table = Table("[String]\nK=" + std::string(998, 'x') + "\\n\n");
    EXPECT_EQ(table.LookupString("K"), std::string(998, 'x') + "\\");
}

// Resource texts get no escape handling, and an empty value gives nullopt, which is not the same
// as the empty string ChText returns.
TEST_F(LanguageTableTest, ResourceTextsAreTakenAsTheyAre) {
    const auto table = Table("[Resource]\n1=OK\n65535=Note\\n\n1012=\n");
    EXPECT_EQ(table.LookupResource(1), "OK");
    EXPECT_EQ(table.LookupResource(65535), "Note\\n");
    EXPECT_EQ(table.LookupResource(1012), std::nullopt) << "an empty text keeps the template";
    EXPECT_EQ(table.LookupResource(2), std::nullopt);
}

// ReadList reads keys 0, 1, ... and stops at the first missing or empty one: ScanType loses
// 3=Skipped after the gap, and VoiceAnnunciation stops at the empty 1=. Section names ignore case.
TEST_F(LanguageTableTest, ChTextAndListSections) {
    const auto table = Table("[ChText]\nIDS_ChText0=CH\nIDS_ChText2=\n"
                             "[ScanType]\n0=Carrier\n1=Time\n3=Skipped\n"
                             "[VoiceAnnunciation]\n0=Off\n1=\n2=Chinese\n"
                             "[TestData]\n");
    EXPECT_EQ(table.ChText(0), "CH");
    EXPECT_EQ(table.ChText(1), std::nullopt);
    EXPECT_EQ(table.ChText(2), "");
    EXPECT_EQ(table.ReadList("ScanType"), (std::vector<std::string>{"Carrier", "Time"}));
    EXPECT_EQ(table.ReadList("voiceannunciation"), (std::vector<std::string>{"Off"}));
    EXPECT_TRUE(table.ReadList("TestData").empty());
}

TEST_F(LanguageTableTest, DisplayName) {
    EXPECT_EQ(Table("[Face]\ndisp=English\n").DisplayName(), "English");
    EXPECT_EQ(Table("[Face]\n").DisplayName(), "-----");
}

// The same object sees the new text without being rebuilt.
TEST_F(LanguageTableTest, ReadsTheFileAfreshAtEveryLookup) {
    const auto table = Table("[String]\nIDS_PROMPT=Prompt\n");
    EXPECT_EQ(table.LookupString("IDS_PROMPT"), "Prompt");
    dir_.Write("test.lang", "[String]\nIDS_PROMPT=Note\n");
    EXPECT_EQ(table.LookupString("IDS_PROMPT"), "Note");
}

// Sets the file's access and modification times to `secondsAgo` before now.
void SetTimesAgo(const std::filesystem::path& file, int secondsAgo) {
    // Both the access and modification times are set; the ASSERT leaves only this helper, so the
    // calling test goes on after a failure.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const timespec then{now.tv_sec - secondsAgo, now.tv_nsec};
    const timespec times[2] = {then, then};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST_F(LanguageTableTest, EveryKindOfEditIsSeenAtTheNextLookup) {
    using Edit = std::function<void(const TempDir&, const std::filesystem::path&)>;
    // Same length as "Note", so the file size does not change.
    const Edit writeSameSize = [](const TempDir& dir, const auto&) {
        dir.Write("test.lang", "[String]\nK=Edit\n");
    };
    struct Case {
        const char* name;
        bool old; // the file was last changed an hour ago, not just now
        Edit edit;
        const char* seen;
    };
    // Each case must be seen even when size and times give no sign of it: the in-place edit done
    // right after writing keeps the same times, and the rename case copies the old times onto the
    // new file.
    const std::vector<Case> cases{
        {"in place, other size", true,
         [](const TempDir& dir, const auto&) { dir.Write("test.lang", "[String]\nK=Longer\n"); },
         "Longer"},
        {"in place, same size", true, writeSameSize, "Edit"},
        // Within the same tick of the file clock: size and times stay alike.
        {"in place, same size, just after the last change", false, writeSameSize, "Edit"},
        {"replaced by rename, same size, same times", true,
         [](const TempDir& dir, const std::filesystem::path& target) {
             // Stats the current file, writes a same-size replacement, gives it the old access and
             // modification times, and renames it over the target.
             struct stat old {};
             ASSERT_EQ(stat(target.c_str(), &old), 0);
             const auto temp = dir.Write("test.lang.new", "[String]\nK=Edit\n");
             const timespec times[2] = {old.st_atim, old.st_mtim};
             ASSERT_EQ(utimensat(AT_FDCWD, temp.c_str(), times, 0), 0);
             std::filesystem::rename(temp, target);
         },
         "Edit"},
        {"removed", true,
         [](const TempDir&, const std::filesystem::path& target) {
             std::filesystem::remove(target);
         },
         "Not Found"},
    };
    const std::filesystem::path file = dir_ / "test.lang";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a freshly written file; the two lookups before the edit mean that
        // whatever the first read leaves behind is in place when the edit happens.
        dir_.Write("test.lang", "[String]\nK=Note\n");
        if (c.old)
            SetTimesAgo(file, 3600);
        const LanguageTable table(file);
        EXPECT_EQ(table.LookupString("K"), "Note");
        EXPECT_EQ(table.LookupString("K"), "Note");
        c.edit(dir_, file);
        EXPECT_EQ(table.LookupString("K"), c.seen);
    }
}

TEST_F(LanguageTableTest, AFileThatAppearsIsRead) {
    // The file does not exist when the table is built; it is read once it appears.
    const LanguageTable table(dir_ / "late.lang");
    EXPECT_EQ(table.LookupString("K"), "Not Found");
    dir_.Write("late.lang", "[String]\nK=Here\n");
    EXPECT_EQ(table.LookupString("K"), "Here");
}

TEST_F(LanguageTableTest, Gb18030FileIsDecoded) {
    // [Face] disp=中文, [String] IDS_YES=是, saved by a Chinese editor.
    const auto gb = Table("[Face]\r\ndisp=\xD6\xD0\xCE\xC4\r\n[String]\r\nIDS_YES=\xCA\xC7\r\n");
    EXPECT_EQ(gb.DisplayName(), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(gb.LookupString("IDS_YES"), "\xE6\x98\xAF");
    const auto utf8 = Table("\xEF\xBB\xBF[Face]\ndisp=\xE4\xB8\xAD\xE6\x96\x87\n");
    EXPECT_EQ(utf8.DisplayName(), "\xE4\xB8\xAD\xE6\x96\x87");
}

// One stray byte in a UTF-8 file spoils its own line only: every other
// Chinese text still reads as UTF-8.
TEST_F(LanguageTableTest, AnInvalidByteSpoilsOnlyItsLine) {
    // Only the 0xFF byte is replaced, by U+FFFD (EF BF BD); the valid Chinese texts on the other
    // lines are still read as UTF-8.
    const auto table = Table("[Face]\ndisp=\xE4\xB8\xAD\xE6\x96\x87\n[String]\n"
                             "IDS_YES=\xE6\x98\xAF\nIDS_BAD=x\xFF\n");
    EXPECT_EQ(table.DisplayName(), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(table.LookupString("IDS_YES"), "\xE6\x98\xAF");
    EXPECT_EQ(table.LookupString("IDS_BAD"), "x\xEF\xBF\xBD");
}

} // namespace
} // namespace qx418
