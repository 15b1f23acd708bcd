// The shipped language files must hold every text the program asks for, so
// that no user of an installed program ever sees "Not Found". The keys are
// collected from the source tree itself: any "IDS_..." or "Menu_..." literal in
// src/ or tools/ is a key that both files must define.

#include "platform/ini_text.h"
#include "platform/text_encoding.h"
#include "res/dialog_template.h"
#include "res/toolbar_template.h"
#include "support/temp_dir.h"
#include "text/language_table.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>

namespace qx418 {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = QX418_SOURCE_DIR;
const fs::path kDistDir = QX418_DIST_DIR;
const char* const kLanguages[] = {"english.lang", "chinese.lang"};

// The toolbar buttons, whose tooltips are looked up as IDS_TIP_<command id>:
// New, Open, Save, Read, Write, Print, Help, and whatever the toolbar holds.
std::set<int> ToolbarCommands() {
    std::set<int> commands{57600, 57601, 57603, 32771, 32772, 57607, 32775};
    for (const ToolbarButtonTemplate& button : MainToolbar()) {
        if (button.command != 0)
            commands.insert(button.command);
    }
    return commands;
}
constexpr int kChannelColumns = 11;

// Dialog captions and the controls whose texts the dialogs translate, as
// listed by hand and as found in the dialog templates.
const int kKnownResourceIds[] = {
    1,    2,    65535,                                                       // shared
    100,  1015,                                                              // About
    101,  1020, 1021,  1023, 1024, 1026, 1027, 1028, 1029, 1031, 1033, 1035, // main form
    1037, 1039, 1041,  1042, 1043,                                           //
    130,  1011, 1001,  1002, 1003, 1004, 1005, 1006, 1007, 1008, 1012,       // port
    131,  1013,                                                              // language
    132,  1010,                                                              // progress
    133,  1157, 1158,  1162, 1165, 1168, 1171, 1174, 1177, 1180, 1183, 1186, // manual
    1189, 1192, 1195,  1198, 1201, 1204,                                     //   calibration
    137,  1153, 1154,  1155, 1156,                                           // test mode
    138,                                                                     // automatic
};

// The texts the program is known to use, so that the files stay complete even
// before every part of the program that asks for them exists.
const char* const kKnownStrings[] = {
    "IDS_WINDOWNAME",
    "IDS_PROMPT",
    "IDS_WARN_CLEAR",
    "IDS_WARN_SAVE",
    "IDS_WARN_LOAD",
    "IDS_CONFIRM",
    "IDS_CONFIRM_FREQ",
    "IDS_ERROR",
    "IDS_ERROR_PORTCONN",
    "IDS_ERROR_TYPE",
    "IDS_PROMPT_READ",
    "IDS_PROMPT_WRITE",
    "IDS_READDATA",
    "IDS_WRITEDATA",
    "IDS_SEARCHCOMPORT",
    "IDS_PROMPT_READFAIL",
    "IDS_PROMPT_WRITEFAIL",
    "IDS_PROMPT_READSUCC",
    "IDS_PROMPT_WRITESUCC",
    "IDS_OFF",
    "IDS_YES",
    "IDS_NO",
    "IDS_CARRIER",
    "IDS_QT/DQT",
    "IDS_WIDE",
    "IDS_NARROW",
    "IDS_HIGH",
    "IDS_LOW",
    "Menu_File",
    "Menu_Program",
    "Menu_Setting",
    "Menu_Help",
    "Menu_File_New",
    "Menu_File_Open",
    "Menu_File_Save",
    "Menu_File_Save_As",
    "Menu_File_Print",
    "Menu_File_Print_Preview",
    "Menu_File_Print_Setup",
    "Menu_App_Exit",
    "Menu_Program_ReadData",
    "Menu_Program_WriteData",
    "Menu_Program_TestMode",
    "Menu_Setting_Port",
    "Menu_Setting_Language",
    "Menu_Help_Help",
    "Menu_App_About",
};

bool ShowsText(ControlKind kind) {
    switch (kind) {
    case ControlKind::GroupBox:
    case ControlKind::Static:
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
        return true;
    default:
        return false;
    }
}

std::set<int> ResourceIds() {
    std::set<int> ids(std::begin(kKnownResourceIds), std::end(kKnownResourceIds));
    for (const DialogTemplate* dialog : AllDialogTemplates()) {
        ids.insert(dialog->id);
        for (const ControlTemplate& control : dialog->controls) {
            if (ShowsText(control.kind))
                ids.insert(control.id);
        }
    }
    return ids;
}

struct ListSection {
    const char* name;
    std::size_t items; // the number the radio's settings can hold
};
const ListSection kLists[] = {{"ScanType", 2}, {"VoiceAnnunciation", 3}, {"TestData", 15}};

struct SourceKeys {
    std::set<std::string> strings; // keys of [String]
    std::set<std::string> unknown; // families the test cannot expand
    std::map<std::string, fs::path> where;
};

bool IsSourceFile(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".cc";
}

// Every language key named in a string literal of the program's sources.
// A literal that is only the start of a key ("IDS_TIP_", "IDS_TIP_%d") names a
// family of keys, expanded from what the program puts after it.
SourceKeys CollectSourceKeys() {
    static const std::regex literal(R"re("((?:IDS|Menu)_[^"\\]*)")re");
    SourceKeys keys;
    for (const char* top : {"src", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / top)) {
            if (!entry.is_regular_file() || !IsSourceFile(entry.path()))
                continue;
            const std::string text = test::TempDir::Read(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
                const std::string key = (*it)[1];
                keys.where.emplace(key, entry.path());
                if (key.starts_with("IDS_ChText"))
                    continue; // the headings live in [ChText], checked for every column
                if (key == "IDS_TIP_" || key == "IDS_TIP_%d") {
                    for (int id : ToolbarCommands())
                        keys.strings.insert("IDS_TIP_" + std::to_string(id));
                } else if (key == "IDS_WEEKDAY_") {
                    // The printout's day names, Sunday (0) to Saturday (6).
                    for (int day = 0; day < 7; ++day)
                        keys.strings.insert("IDS_WEEKDAY_" + std::to_string(day));
                } else if (key.find('%') != std::string::npos || key.ends_with('_')) {
                    keys.unknown.insert(key);
                } else {
                    keys.strings.insert(key);
                }
            }
        }
    }
    return keys;
}

// The keys of one section, in file order.
std::vector<std::string> SectionKeys(const std::string& text, std::string_view section) {
    std::vector<std::string> keys;
    IniLines lines(StripByteOrderMark(text));
    bool inSection = false;
    for (IniLine line; lines.Next(line);) {
        if (line.kind == IniLine::Section)
            inSection = EqualNoCase(line.name, section);
        else if (inSection && line.kind == IniLine::Key)
            keys.emplace_back(line.name);
    }
    return keys;
}

// The number of characters of a UTF-8 text.
std::size_t Chars(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

TEST(LanguageKeys, SourceTreeIsScanned) {
    const SourceKeys keys = CollectSourceKeys();
    for (const auto& key : keys.unknown)
        ADD_FAILURE() << "the key family \"" << key << "\" in " << keys.where.at(key)
                      << " is not known to this test; teach CollectSourceKeys what follows it";
}

TEST(LanguageKeys, ShippedFilesHoldEveryStringTheProgramUses) {
    std::set<std::string> required = CollectSourceKeys().strings;
    required.insert(std::begin(kKnownStrings), std::end(kKnownStrings));
    for (int id : ToolbarCommands())
        required.insert("IDS_TIP_" + std::to_string(id));
    for (const char* file : kLanguages) {
        const LanguageTable table(kDistDir / file);
        for (const auto& key : required)
            EXPECT_NE(table.LookupString(key), "Not Found") << key << " missing from " << file;
    }
}

TEST(LanguageKeys, ShippedFilesHoldEveryDialogTextHeadingAndList) {
    for (const char* file : kLanguages) {
        const LanguageTable table(kDistDir / file);
        EXPECT_NE(table.DisplayName(), "-----") << file;
        for (int id : ResourceIds())
            EXPECT_TRUE(table.LookupResource(id).has_value()) << id << " missing from " << file;
        for (int column = 0; column < kChannelColumns; ++column) {
            const auto heading = table.ChText(column);
            EXPECT_TRUE(heading && !heading->empty()) << "IDS_ChText" << column << " in " << file;
        }
        for (const ListSection& list : kLists)
            EXPECT_EQ(table.ReadList(list.name).size(), list.items) << list.name << " in " << file;
    }
}

TEST(LanguageKeys, BothFilesDefineTheSameKeysInUtf8) {
    const std::string english = test::TempDir::Read(kDistDir / kLanguages[0]);
    const std::string chinese = test::TempDir::Read(kDistDir / kLanguages[1]);
    EXPECT_TRUE(IsValidUtf8(english));
    EXPECT_TRUE(IsValidUtf8(chinese));
    for (const char* section :
         {"Face", "String", "Resource", "ChText", "ScanType", "VoiceAnnunciation", "TestData"}) {
        auto a = SectionKeys(english, section);
        auto b = SectionKeys(chinese, section);
        EXPECT_FALSE(a.empty()) << section;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << "the two files differ in [" << section << "]";
        EXPECT_EQ(std::adjacent_find(a.begin(), a.end()), a.end())
            << "a key repeats in " << section;
    }
}

TEST(LanguageKeys, TextsFitWhereTheyAreShown) {
    for (const char* file : kLanguages) {
        const std::string text = test::TempDir::Read(kDistDir / file);
        // The frame shows at most 19 characters of a tooltip; headings and list
        // items are read with room for 29.
        for (int id : ToolbarCommands()) {
            const std::string key = "IDS_TIP_" + std::to_string(id);
            EXPECT_LE(Chars(*FindIniValue(text, "String", key)), 19u) << key << file;
        }
        for (const char* section : {"ChText", "ScanType", "VoiceAnnunciation", "TestData"}) {
            for (const auto& key : SectionKeys(text, section))
                EXPECT_LE(Chars(*FindIniValue(text, section, key)), 29u)
                    << section << " " << key << " " << file;
        }
    }
}

TEST(LanguageKeys, MenuTextsShowTheirShortcutKeys) {
    const std::map<std::string, std::string> shortcuts = {
        {"Menu_File_New", "Ctrl+N"},         {"Menu_File_Open", "Ctrl+O"},
        {"Menu_File_Save", "Ctrl+S"},        {"Menu_File_Print", "Ctrl+P"},
        {"Menu_Program_ReadData", "Ctrl+R"}, {"Menu_Program_WriteData", "Ctrl+W"},
        {"Menu_Program_TestMode", "Ctrl+T"}, {"Menu_Setting_Port", "Ctrl+C"},
        {"Menu_Setting_Language", "Ctrl+L"},
    };
    for (const char* file : kLanguages) {
        const LanguageTable table(kDistDir / file);
        for (const auto& [key, shortcut] : shortcuts) {
            const std::string text = table.LookupString(key);
            EXPECT_TRUE(text.ends_with("\t" + shortcut)) << key << " in " << file << ": " << text;
            EXPECT_NE(text.find('&'), std::string::npos) << key << " in " << file;
        }
    }
}

} // namespace
} // namespace qx418
