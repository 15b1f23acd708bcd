#include "support/temp_dir.h"
#include "text/file_messages.h"
#include "text/language_table.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace qx418 {
namespace {

// The shipped language files say why in their own words; a reason without a
// text of its own falls back to the system's words.
TEST(FileErrorTextTest, OneSentenceInTheActiveLanguage) {
    const LanguageTable english(std::filesystem::path(QX418_DIST_DIR) / "english.lang");
    EXPECT_EQ(FileErrorText(english, FileAction::Save, "/dev/null", {FileProblem::NotAFile, 0}),
              "Cannot save /dev/null: it is a device, pipe or socket, not a file.");
    EXPECT_EQ(FileErrorText(english, FileAction::Open, "gone.pgm", {FileProblem::Missing, ENOENT}),
              "Cannot open gone.pgm: no such file or folder.");
    EXPECT_EQ(FileErrorText(english, FileAction::Save, "x", {FileProblem::Other, ENAMETOOLONG}),
              std::string("Cannot save x: ") + std::strerror(ENAMETOOLONG) + ".");

    const LanguageTable chinese(std::filesystem::path(QX418_DIST_DIR) / "chinese.lang");
    EXPECT_EQ(FileErrorText(chinese, FileAction::Save, "/tmp", {FileProblem::Folder, EISDIR}),
              "无法保存 /tmp：这是一个文件夹。");
}

} // namespace
} // namespace qx418
