// The program data file loader against arbitrary files. Properties:
// - a recognised file loads exactly its own bytes: header and image hold what
//   the file holds and nothing beyond it (what a short file lacks stays as a
//   new document has it), and saving writes those bytes back;
// - a refused file leaves the document as it was, with one message shown.
#include "fuzz_support.h"
#include "radio/wavet_doc.h"
#include "support/scripted_message_box.h"
#include "text/language_table.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using namespace qx418;
namespace fs = std::filesystem;

struct Setup {
    fs::path settings;
    fs::path language;
    fs::path known;
    fs::path input;
    fs::path saved;

    Setup() {
        const auto& dir = fuzz::Scratch();
        settings = dir / "setting.ini";
        language = dir / "english.lang";
        fs::copy_file(fs::path(QX418_DIST_DIR) / "setting.ini", settings);
        fs::copy_file(fs::path(QX418_DIST_DIR) / "english.lang", language);
        // A file of range 1 whose every image byte differs from a new
        // document's, so any byte a refused load touched would show.
        std::string file(ProgramFile::kSignature);
        file.resize(ProgramFile::kHeaderSize, '\x5A');
        for (std::size_t i = 0; i < MemoryImage::kSize; ++i)
            file += static_cast<char>(i * 7 % 251);
        file.replace(ProgramFile::kHeaderSize + 8, 4, "\x00\x40\x00\x47", 4);
        known = dir.Write("known.pgm", file);
        input = dir / "input.pgm";
        saved = dir / "saved.pgm";
    }
};

// The header a file of `size` bytes leaves: the file's bytes over those of a
// new document.
CWavetDoc::Header ExpectedHeader(const std::uint8_t* data, std::size_t size) {
    CWavetDoc::Header header{};
    std::copy(ProgramFile::kSignature.begin(), ProgramFile::kSignature.end(), header.begin());
    std::copy_n(data, std::min(size, ProgramFile::kHeaderSize), header.begin());
    return header;
}

MemoryImage::Bytes ExpectedImage(const std::uint8_t* data, std::size_t size) {
    MemoryImage::Bytes image;
    image.fill(0xFF);
    if (size > ProgramFile::kHeaderSize) {
        const std::size_t n = std::min(size, ProgramFile::kSize) - ProgramFile::kHeaderSize;
        std::copy_n(data + ProgramFile::kHeaderSize, n, image.begin());
    }
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Setup setup;
    fuzz::Scratch().Write("input.pgm", std::string_view(reinterpret_cast<const char*>(data), size));

    const LanguageTable language(setup.language);
    test::ScriptedMessageBox messages;
    CWavetDoc doc(language, messages, setup.settings);
    FUZZ_REQUIRE(doc.OpenFile(setup.known).ok());
    // An edit after the load: the document differs from its file.
    doc.Image().SetBandCode({0x60, 0x13, 0x40, 0x17});
    const CWavetDoc::Header headerBefore = doc.GetHeader();
    const MemoryImage imageBefore = doc.Image();
    const BandLimits limitsBefore = doc.GetBandLimits();

    const FileResult result = doc.OpenFile(setup.input);
    const bool recognised = size >= ProgramFile::kSignatureCheckLength &&
                            std::equal(data, data + ProgramFile::kSignatureCheckLength,
                                       ProgramFile::kSignature.begin());
    FUZZ_REQUIRE(result.ok() == recognised);

    if (!result.ok()) {
        FUZZ_REQUIRE(result.status == FileStatus::WrongSignature);
        FUZZ_REQUIRE(messages.shown().size() == 1);
        FUZZ_REQUIRE(doc.GetHeader() == headerBefore);
        FUZZ_REQUIRE(doc.Image() == imageBefore);
        FUZZ_REQUIRE(doc.GetBandLimits() == limitsBefore);
        FUZZ_REQUIRE(doc.GetPathName() == setup.known);
        FUZZ_REQUIRE(doc.IsModified());
        return 0;
    }

    // A file cut short loads, but the user is told, and the document differs
    // from its file until it is saved whole. A longer file loads too, and the
    // user is told that the bytes past the image will not be saved.
    const bool incomplete = size < ProgramFile::kSize;
    const bool announced = size != ProgramFile::kSize;
    FUZZ_REQUIRE(messages.shown().size() == (announced ? 1u : 0u));
    FUZZ_REQUIRE(doc.GetHeader() == ExpectedHeader(data, size));
    FUZZ_REQUIRE(doc.Image().Raw() == ExpectedImage(data, size));
    FUZZ_REQUIRE(doc.GetPathName() == setup.input);
    FUZZ_REQUIRE(doc.IsModified() == incomplete);

    FUZZ_REQUIRE(doc.SaveFile(setup.saved).ok());
    const std::string saved = test::TempDir::Read(setup.saved);
    FUZZ_REQUIRE(saved.size() == ProgramFile::kSize);
    const std::size_t common = std::min(size, ProgramFile::kSize);
    FUZZ_REQUIRE(saved.compare(0, common, reinterpret_cast<const char*>(data), common) == 0);
    return 0;
}
