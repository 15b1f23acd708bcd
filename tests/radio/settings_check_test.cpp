#include "radio/settings_check.h"
#include "support/temp_dir.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

using test::TempDir;

// A range's band code is the first 8 characters of its value: a comment
// after them is no fault, fewer or other characters are, each range told.
TEST(SettingsCheckTest, EveryRangeThatIsNoBandCodeIsTold) {
    TempDir dir;
    dir.Write("english.lang", "[String]\nIDS_SETTINGS_BAD_RANGE=bad %2: %3\n");
    const LanguageTable language(dir / "english.lang");
    const auto settings = dir.Write("setting.ini", "[FreqRange]\n"
                                                   "data0=60134017 ; VHF\n"
                                                   "data1=0040004\n"
                                                   "data2=ZZZZZZZZ\n"
                                                   "data5=00400048\n"
                                                   "data7=\n");
    const auto faults = CheckSettingsFile(settings, language);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].text, "bad 1: 0040004");
    EXPECT_EQ(faults[1].text, "bad 2: ZZZZZZZZ");
    EXPECT_FALSE(faults[0].fatal);
    EXPECT_TRUE(CheckSettingsFile(dir.Write("empty.ini", ""), language).empty());
}

// When the language file cannot be read either, the texts are English.
TEST(SettingsCheckTest, WithoutALanguageTheTextIsEnglish) {
    TempDir dir;
    const LanguageTable language(dir / "missing.lang");
    const auto settings = dir.Write("setting.ini", std::string("\xFF\xFE[\0s\0]\0", 8));
    const auto faults = CheckSettingsFile(settings, language);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_TRUE(faults[0].fatal);
    EXPECT_EQ(faults[0].text, "The file " + settings.string() +
                                  " is saved as UTF-16 text, which the program cannot read: its "
                                  "settings would be lost. Save it as UTF-8 (or ANSI) and start "
                                  "the program again.");
}

} // namespace
} // namespace qx418
