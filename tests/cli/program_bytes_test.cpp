// The desktop program's document, the command line and the backup store all
// write a radio's image as the same program data file, byte for byte.

#include "cli.h"
#include "radio/backup_store.h"
#include "radio/wavet_doc.h"
#include "support/scripted_message_box.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace qx418::cli {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Fixture: each test gets its own copy of setting.ini and the English language file, and
// XDG_DATA_HOME points at a fresh temporary folder, so the data folder used during the test starts
// empty.
class ProgramBytesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(fs::path(QX418_DIST_DIR) / "setting.ini", home_ / "setting.ini");
        context_.settingsPath = home_ / "setting.ini";
        context_.language.SetPath(fs::path(QX418_DIST_DIR) / "english.lang");
        ::setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
    }
    // Unsetting the variable keeps it from reaching later tests in the same process.
    void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

    // The bytes the document saves after `image` was read into a new one.
    std::string DocumentBytes(const MemoryImage& image) {
        CWavetDoc doc(context_.language, messages_, context_.settingsPath);
        EXPECT_TRUE(doc.OnNewDocument());
        doc.AdoptRadioImage(image);
        const fs::path file = work_ / "document.pgm";
        EXPECT_TRUE(doc.SaveFile(file).ok());
        return TempDir::Read(file);
    }

    TempDir home_;
    TempDir work_;
    TempDir data_;
    std::ostringstream out_;
    std::ostringstream err_;
    // Members are built in declaration order, so out_ and err_ must come before context_, which
    // takes them.
    Context context_{out_, err_};
    test::ScriptedMessageBox messages_;
};

TEST_F(ProgramBytesTest, AReadIsTheSameFileInTheDocumentTheCommandLineAndTheBackup) {
    MemoryImage::Bytes bytes;
    // Each byte is i * 13 + 5, truncated to 8 bits, so neighbouring bytes differ: byte 20 is 265,
    // which stores as 9.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
    MemoryImage radio;
    radio.CopyIn(bytes);

    const fs::path file = work_ / "read.pgm";
    ASSERT_TRUE(SaveRadioImage(context_, bytes, file, 3)) << err_.str();
    const std::vector<fs::path> backups = BackupStore::ForUser(context_.settingsPath).List();
    // The data folder is new for each test, so exactly one backup means this read made it.
    ASSERT_EQ(backups.size(), 1u);

    // The file, the backup and the document's save are all compared against this one reference.
    const std::string expected = ProgramFile(radio).Bytes();
    EXPECT_EQ(TempDir::Read(file), expected);
    EXPECT_EQ(TempDir::Read(backups[0]), expected);
    EXPECT_EQ(DocumentBytes(radio), expected);
}

TEST_F(ProgramBytesTest, ANewFileOfTheCommandLineIsTheNewDocument) {
    CWavetDoc doc(context_.language, messages_, context_.settingsPath);
    ASSERT_TRUE(doc.OnNewDocument());
    // The command line's new file must match the new document both byte for byte and as compared
    // objects.
    EXPECT_EQ(NewProgramFile(context_).Bytes(), doc.File().Bytes());
    EXPECT_EQ(NewProgramFile(context_), doc.File());
}

} // namespace
} // namespace qx418::cli
