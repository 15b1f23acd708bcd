/*
 * Checks how the shell picks a language name from setting.ini, where it looks for the language
 * file, and how the help file path is derived from the language path. Each fixture test gets its
 * own temporary folder, made by mkdtemp and removed in TearDown.
 */
#include "shell/language_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qx418 {
namespace {

class LanguageChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qx418-lang-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        settings_ = dir_ / "setting.ini";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void WriteSettings(const std::string& text) { std::ofstream(settings_) << text; }

    std::filesystem::path dir_;
    std::filesystem::path settings_;
};

TEST_F(LanguageChoiceTest, StoredLanguageWinsOverTheLocale) {
    WriteSettings("[setup]\ncom=1\nlanguage=english\n");
    EXPECT_EQ(ChooseLanguageName(settings_, true), "english");
    // Section and key match regardless of case, and spaces around the equals sign are dropped.
    WriteSettings("[Setup]\nLANGUAGE = chinese\n");
    EXPECT_EQ(ChooseLanguageName(settings_, false), "chinese");
}

TEST_F(LanguageChoiceTest, WithoutStoredLanguageTheLocaleDecides) {
    // A missing file, a missing key and an empty value all leave the choice to the second
    // argument: true gives chinese and false gives english.
    for (const char* text : {"", "[setup]\ncom=3\n", "[setup]\nlanguage=\n"}) {
        WriteSettings(text);
        EXPECT_EQ(ChooseLanguageName(settings_, true), "chinese") << text;
        EXPECT_EQ(ChooseLanguageName(settings_, false), "english") << text;
    }
}

TEST_F(LanguageChoiceTest, LanguageFileLiesInTheProgramDirectory) {
    EXPECT_EQ(LanguageFilePath("/opt/qx418", "chinese"), std::filesystem::path("/opt/qx418/chinese.lang"));
}

TEST(HelpFilePathTest, ReplacesTheLastExtension) {
    struct Case {
        const char* language;
        const char* help;
    };
    // Only the text after the last dot is replaced, even when that dot lies in a folder name, so
    // the third case cuts the path back to its folder. A path with no dot at all yields just .chm.
    for (const Case& c : {Case{"/opt/qx418/english.lang", "/opt/qx418/english.chm"},
                          Case{"/opt/qx.418/chinese.lang", "/opt/qx.418/chinese.chm"},
                          Case{"/opt/qx.418/chinese", "/opt/qx.chm"},
                          Case{"/opt/qx418/english", ".chm"}, Case{"", ".chm"}}) {
        EXPECT_EQ(HelpFilePath(c.language), c.help) << c.language;
    }
}

} // namespace
} // namespace qx418
