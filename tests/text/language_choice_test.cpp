#include "text/language_choice.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

class LanguageChoiceTest : public ::testing::Test {
protected:
    void WriteSettings(const std::string& text) { dir_.Write("setting.ini", text); }

    test::TempDir dir_;
    std::filesystem::path settings_ = dir_ / "setting.ini";
};

TEST_F(LanguageChoiceTest, StoredLanguageWinsOverTheLocale) {
    WriteSettings("[setup]\ncom=1\nlanguage=english\n");
    EXPECT_EQ(ChooseLanguageName(settings_, true), "english");
    WriteSettings("[Setup]\nLANGUAGE = chinese\n");
    EXPECT_EQ(ChooseLanguageName(settings_, false), "chinese");
}

TEST_F(LanguageChoiceTest, WithoutStoredLanguageTheLocaleDecides) {
    for (const char* text : {"", "[setup]\ncom=3\n", "[setup]\nlanguage=\n"}) {
        WriteSettings(text);
        EXPECT_EQ(ChooseLanguageName(settings_, true), "chinese") << text;
        EXPECT_EQ(ChooseLanguageName(settings_, false), "english") << text;
    }
}

TEST_F(LanguageChoiceTest, LanguageFileLiesInTheProgramDirectory) {
    EXPECT_EQ(LanguageFilePath("/opt/qx418", "chinese"),
              std::filesystem::path("/opt/qx418/chinese.lang"));
}

TEST(HelpFilePathTest, ReplacesTheLastExtension) {
    struct Case {
        const char* language;
        const char* help;
    };
    for (const Case& c : {Case{"/opt/qx418/english.lang", "/opt/qx418/english.chm"},
                          Case{"/opt/qx.418/chinese.lang", "/opt/qx.418/chinese.chm"},
                          Case{"/opt/qx.418/chinese", "/opt/qx.chm"},
                          Case{"/opt/qx418/english", ".chm"}, Case{"", ".chm"}}) {
        EXPECT_EQ(HelpFilePath(c.language), c.help) << c.language;
    }
}

} // namespace
} // namespace qx418
