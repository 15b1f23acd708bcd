/*
 * Checks how ProgramFile takes a program data file from disk or from a byte string, and how it
 * writes one back. A table of contents gives each case its expected fit and length, and every case
 * is loaded both ways, so Load and FromBytes must agree. Expected rebuilds what a taken load
 * should hold by laying the content over a new file. Separate tests cover paths that cannot be
 * read, the bytes of a new file, a save-and-load round trip, and a save into a folder that does
 * not exist.
 */
#include "radio/program_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace qx418 {
namespace {

using Fit = ProgramFile::Fit;
using test::TempDir;

// A program data file under `signature` whose header bytes 30..47 and image
// bytes count up, so every byte tells where it came from.
std::string FileText(std::string_view signature = ProgramFile::kSignature) {
    // Filling starts after the signature, so a signature of any length still gives a kSize text;
    // byte i is i*7+1 kept to its low 8 bits, so position 30 holds 211.
    std::string text(signature);
    for (std::size_t i = text.size(); i < ProgramFile::kSize; ++i)
        text += static_cast<char>(i * 7 + 1);
    return text;
}

struct LoadCase {
    const char* name;
    std::string content;
    Fit fit;
    std::uintmax_t length;
};

// Each reported length is the content's own size, e.g. 1072 plus 4000 gives 5072. The boundary is
// 24 bytes: 24 matching signature bytes give Short, 23 give Foreign. BareImage is image-sized and
// starts with the model name, but it lacks the signature at offset 0, so it is Foreign.
std::vector<LoadCase> LoadCases() {
    const std::string file = FileText();
    std::string bareImage(MemoryImage::kSize, '\xFF');
    bareImage.replace(0, 5, "QX418");
    return {
        {"Complete", file, Fit::Complete, 1072},
        {"AnotherVersionSuffix", FileText("QX418 Radio Program data v2.31"), Fit::Complete, 1072},
        {"ShortInTheImage", file.substr(0, 1000), Fit::Short, 1000},
        {"ShortOneByte", file.substr(0, 1071), Fit::Short, 1071},
        {"ShortInTheHeader", file.substr(0, 30), Fit::Short, 30},
        {"OnlyTheCheckedSignature", file.substr(0, 24), Fit::Short, 24},
        {"LongByOneByte", file + "x", Fit::Long, 1073},
        {"LongByMuch", file + std::string(4000, 'x'), Fit::Long, 5072},
        {"ForeignSignature", "QX418 Radio Program datX" + file.substr(24), Fit::Foreign, 1072},
        {"SignatureCutShort", file.substr(0, 23), Fit::Foreign, 23},
        {"Empty", "", Fit::Foreign, 0},
        {"BareImage", bareImage, Fit::Foreign, 1024},
    };
}

class ProgramFileLoad : public ::testing::TestWithParam<LoadCase> {};

// What a taken file holds: its own bytes as far as it reaches, then what a
// new file has (zeros in the header, 0xFF in the image).
ProgramFile Expected(std::string_view content) {
    std::string full(ProgramFile::kSignature);
    // Padding in two steps leaves bytes 30..47 zero and everything after them 0xFF, the layout a
    // new ProgramFile has.
    full.resize(ProgramFile::kHeaderSize, '\0');
    full.resize(ProgramFile::kSize, '\xFF');
    // Clamping to kSize drops what a Long file carries past the end, so LongByMuch expects only
    // its first 1072 bytes.
    content = content.substr(0, std::min(content.size(), ProgramFile::kSize));
    full.replace(0, content.size(), content);
    ProgramFile expected;
    std::copy_n(full.begin(), ProgramFile::kHeaderSize, expected.header.begin());
    MemoryImage::Bytes image;
    // The image part starts at kHeaderSize, so full[48] becomes image byte 0.
    std::copy(full.begin() + ProgramFile::kHeaderSize, full.end(), image.begin());
    expected.image.CopyIn(image);
    return expected;
}

TEST_P(ProgramFileLoad, FromAFileAndFromItsBytesAlike) {
    const LoadCase& c = GetParam();
    TempDir dir;
    const ProgramFile::Loaded fromFile = ProgramFile::Load(dir.Write("x.pgm", c.content));
    const ProgramFile::Loaded fromBytes = ProgramFile::FromBytes(c.content);
    // Both results go through the same checks, so a path and its bytes must give equal fit, length
    // and contents.
    for (const ProgramFile::Loaded& loaded : {fromFile, fromBytes}) {
        EXPECT_EQ(loaded.fit, c.fit);
        EXPECT_EQ(loaded.length, c.length);
        // None of these cases meets a file-system error, so the error stays empty even for
        // Foreign.
        EXPECT_FALSE(loaded.error);
        EXPECT_EQ(loaded.Taken(), c.fit != Fit::Foreign);
        if (loaded.Taken())
            EXPECT_EQ(loaded.file, Expected(c.content));
        else
            EXPECT_EQ(loaded.file, ProgramFile()); // nothing taken from a foreign file
    }
}

// Each generated test is named after the case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramFileLoad, ::testing::ValuesIn(LoadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Things that are no file to read are refused at once, with the reason; a
// FIFO nobody writes to would otherwise hold the program.
TEST(ProgramFile, WhatCannotBeReadIsUnreadableWithItsReason) {
    TempDir dir;
    // The FIFO is made with no writer attached.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const struct {
        std::filesystem::path path;
        FileProblem problem;
    } cases[] = {
        {dir / "missing.pgm", FileProblem::Missing},
        {dir.path(), FileProblem::Folder},
        {dir / "fifo", FileProblem::NotAFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const ProgramFile::Loaded loaded = ProgramFile::Load(c.path);
        // A path that cannot be read is Unreadable, not Foreign, and carries the file-system
        // problem instead.
        EXPECT_EQ(loaded.fit, Fit::Unreadable);
        EXPECT_EQ(loaded.error.problem, c.problem);
        EXPECT_FALSE(loaded.Taken());
    }
}

TEST(ProgramFileAsUser, AFileWithoutReadPermissionIsUnreadable) {
    TempDir dir;
    const std::filesystem::path file = dir.Write("locked.pgm", FileText());
    // With no permission bits, opening for reading fails for an ordinary account; a root user can
    // still read the file, so the Denied result depends on the account running the test.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    const ProgramFile::Loaded loaded = ProgramFile::Load(file);
    EXPECT_EQ(loaded.fit, Fit::Unreadable);
    EXPECT_EQ(loaded.error.problem, FileProblem::Denied);
}

TEST(ProgramFile, ANewFileIsTheSignatureZerosAndAnErasedImage) {
    const std::string bytes = ProgramFile().Bytes();
    ASSERT_EQ(bytes.size(), ProgramFile::kSize);
    // kSignature is 30 characters, so it fills exactly the first 30 bytes.
    EXPECT_EQ(bytes.substr(0, 30), ProgramFile::kSignature);
    EXPECT_EQ(bytes.substr(30, 18), std::string(18, '\0'));
    EXPECT_EQ(bytes.substr(48), std::string(MemoryImage::kSize, '\xFF'));
}

TEST(ProgramFile, SavedAndLoadedAgainIsTheSameByteForByte) {
    TempDir dir;
    // A signature of another version still loads as Complete and is kept, so Bytes returns the
    // text unchanged rather than with kSignature.
    const std::string text = FileText("QX418 Radio Program data v0.99");
    const ProgramFile::Loaded loaded = ProgramFile::FromBytes(text);
    ASSERT_EQ(loaded.fit, Fit::Complete);
    EXPECT_EQ(loaded.file.Bytes(), text);
    const std::filesystem::path copy = dir / "copy.pgm";
    // Save returns a FileError that tests false when the write succeeded.
    ASSERT_FALSE(loaded.file.Save(copy));
    EXPECT_EQ(TempDir::Read(copy), text);
    EXPECT_EQ(ProgramFile::Load(copy).file, loaded.file);
}

TEST(ProgramFile, ASaveThatFailsSaysWhyAndLeavesNothing) {
    TempDir dir;
    const FileError error = ProgramFile().Save(dir / "no-folder" / "x.pgm");
    EXPECT_EQ(error.problem, FileProblem::Missing);
    // The failed save also leaves no folder behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "no-folder"));
}

} // namespace
} // namespace qx418
