/*
 * Tests how the program picks its language name and where it looks for language and help files,
 * across a user's program directory and an installed data folder beside it. Each fixture owns a
 * fresh TempDir, so every test writes its own settings and language files from scratch and nothing
 * leaks between tests. The expectations fix the precedence rules: a stored language beats the
 * locale flag, the user's folder beats the data folder, and help falls back from the .chm file to
 * the language's guide and then to the English one.
 */
#include "support/temp_dir.h"
#include "text/language_choice.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace qx418 {
namespace {

// dir_ is declared before settings_, so the folder already exists when settings_ is built from it;
// swapping the two members would build the path from an unconstructed TempDir.
class LanguageChoiceTest : public ::testing::Test {
protected:
    // Each call replaces the whole file, so a second WriteSettings in one test does not keep the
    // first text.
    void WriteSettings(const std::string& text) { dir_.Write("setting.ini", text); }

    test::TempDir dir_;
    std::filesystem::path settings_ = dir_ / "setting.ini";
};

TEST_F(LanguageChoiceTest, StoredLanguageWinsOverTheLocale) {
    WriteSettings("[setup]\ncom=1\nlanguage=english\n");
    EXPECT_EQ(ChooseLanguageName(settings_, true), "english");
    // Section and key match regardless of case and spaces around '=' are dropped; the locale flag
    // is ignored once a language is stored.
    WriteSettings("[Setup]\nLANGUAGE = chinese\n");
    EXPECT_EQ(ChooseLanguageName(settings_, false), "chinese");
}

TEST_F(LanguageChoiceTest, WithoutStoredLanguageTheLocaleDecides) {
    // An empty file, a [setup] without a language key and an empty value all count as no stored
    // language.
    for (const char* text : {"", "[setup]\ncom=3\n", "[setup]\nlanguage=\n"}) {
        WriteSettings(text);
        // With nothing stored, true picks chinese and false picks english.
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
    // The last dot in the whole string is replaced, even one in a folder name:
    // "/opt/qx.418/chinese" becomes "/opt/qx.chm". With no dot at all, the result is just ".chm".
    for (const Case& c : {Case{"/opt/qx418/english.lang", "/opt/qx418/english.chm"},
                          Case{"/opt/qx.418/chinese.lang", "/opt/qx.418/chinese.chm"},
                          Case{"/opt/qx.418/chinese", "/opt/qx.chm"},
                          Case{"/opt/qx418/english", ".chm"}, Case{"", ".chm"}}) {
        EXPECT_EQ(HelpFilePath(c.language), c.help) << c.language;
    }
}

// A user's program directory and the installed data folder beside it.
class LanguageFilesTest : public ::testing::Test {
protected:
    // TempDir::Write does not create folders, so both folders must exist before a test writes into
    // them.
    LanguageFilesTest() {
        std::filesystem::create_directories(folders_.programDir);
        std::filesystem::create_directories(folders_.dataDir);
    }
    // Reduces each entry to "folder/file=displayName" and sorts the result, so the comparison does
    // not depend on the order FindInstalledLanguages returns.
    static std::vector<std::string> Names(const std::vector<InstalledLanguage>& languages) {
        std::vector<std::string> names;
        for (const InstalledLanguage& language : languages)
            names.push_back(language.file.parent_path().filename().string() + "/" +
                            language.file.filename().string() + "=" + language.displayName);
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir dir_;
    // Built after dir_ because it is declared after it; the third member is left empty.
    ProgramFolders folders_{dir_ / "user", dir_ / "data", {}};
};

TEST_F(LanguageFilesTest, TheUsersOwnFileWinsOverTheInstalledOne) {
    dir_.Write("data/english.lang", "[Face]\ndisp=English\n");
    dir_.Write("data/chinese.lang", "[Face]\ndisp=Chinese\n");
    dir_.Write("user/english.lang", "[Face]\ndisp=My English\n");
    EXPECT_EQ(FindLanguageFile(folders_, "english"), dir_ / "user/english.lang");
    EXPECT_EQ(FindLanguageFile(folders_, "chinese"), dir_ / "data/chinese.lang");
    // Neither has it: the program directory's path, which reads "Not Found".
    EXPECT_EQ(FindLanguageFile(folders_, "klingon"), dir_ / "user/klingon.lang");
    // With no data folder, only the program directory is searched, and the file found there is
    // returned.
    EXPECT_EQ(FindLanguageFile({dir_ / "user", {}, {}}, "chinese"), dir_ / "user/chinese.lang");
}

TEST_F(LanguageFilesTest, TheListHoldsBothFoldersWithTheUsersFileInPlaceOfTheInstalledOne) {
    dir_.Write("data/english.lang", "[Face]\ndisp=English\n");
    dir_.Write("data/chinese.lang", "[Face]\ndisp=Chinese\n");
    dir_.Write("data/german.lang", "[Face]\ndisp=Deutsch\n");
    dir_.Write("user/english.lang", "[Face]\ndisp=My English\n");
    // Hidden by its empty name, it still stands in for the installed file.
    dir_.Write("user/german.lang", "[Face]\ndisp=\n");
    dir_.Write("user/french.lang", "[Face]\ndisp=Francais\n");
    // german is missing from the list in both forms: the user's file with an empty name hides it,
    // and the installed data/german.lang is not listed either.
    EXPECT_EQ(Names(FindInstalledLanguages(folders_.programDir, folders_.dataDir)),
              (std::vector<std::string>{"data/chinese.lang=Chinese", "user/english.lang=My English",
                                        "user/french.lang=Francais"}));
    // Only the user's own files when there is no data folder, and the one
    // folder once when both are the same.
    EXPECT_EQ(
        Names(FindInstalledLanguages(folders_.programDir)),
        (std::vector<std::string>{"user/english.lang=My English", "user/french.lang=Francais"}));
    // "user/../data" names the data folder itself, so its three files are counted once and not
    // twice.
    EXPECT_EQ(FindInstalledLanguages(folders_.dataDir, dir_ / "user/../data").size(), 3u);
    // Missing folders give an empty list.
    EXPECT_TRUE(FindInstalledLanguages(dir_ / "missing", dir_ / "missing too").empty());
}

TEST_F(LanguageFilesTest, HelpIsTheChmElseTheGuideOfTheLanguageElseTheEnglishGuide) {
    std::filesystem::create_directories(dir_ / "data/guide");
    std::filesystem::create_directories(dir_ / "user/guide");
    dir_.Write("data/guide/english.html", "");
    dir_.Write("data/guide/chinese.html", "");
    dir_.Write("user/guide/chinese.html", "");
    dir_.Write("data/german.chm", "");
    struct Case {
        std::string language;
        std::string shown;
    };
    // chinese from the data folder still gets user/guide/chinese.html because program-folder
    // guides come first; klingon has no guide, so it falls back to data/guide/english.html;
    // german.chm sits beside data/german.lang and wins over any guide.
    for (const Case& c : {Case{"data/english.lang", "data/guide/english.html"},
                          Case{"data/chinese.lang", "user/guide/chinese.html"},
                          Case{"user/chinese.lang", "user/guide/chinese.html"},
                          Case{"user/klingon.lang", "data/guide/english.html"},
                          Case{"data/german.lang", "data/german.chm"}}) {
        // Only the .lang path matters here; the language files themselves are never written.
        EXPECT_EQ(FindHelpDocument(dir_ / c.language, folders_), dir_ / c.shown) << c.language;
    }
    // No guide anywhere: the .chm path, which shows nothing.
    EXPECT_EQ(FindHelpDocument(dir_ / "user/english.lang", {dir_ / "none", {}, {}}),
              dir_ / "user/english.chm");
    // Where it looked, to tell the user: the .chm, then the guides of the
    // language and the English ones, program folder before data folder.
    EXPECT_EQ(HelpDocumentPlaces(dir_ / "user/chinese.lang", folders_),
              (std::vector<std::filesystem::path>{dir_ / "user/chinese.chm",
                                                  folders_.programDir / "guide/chinese.html",
                                                  folders_.dataDir / "guide/chinese.html",
                                                  folders_.programDir / "guide/english.html",
                                                  folders_.dataDir / "guide/english.html"}));
    // English falls back on itself: each place is named once.
    EXPECT_EQ(HelpDocumentPlaces(dir_ / "user/english.lang", folders_).size(), 3u);
}

} // namespace
} // namespace qx418
