// The program data file loader against arbitrary files. Properties:
// - a recognised file loads exactly its own bytes: header and image hold what
//   the file holds and nothing beyond it (what a short file lacks stays as a
//   new document has it), and saving writes those bytes back;
// - a refused file leaves the document as it was, with one message shown;
// - showing a loaded file (the settings panel, the channel table) changes
//   none of its bytes.
#include "editor/channel_table.h"
#include "editor/settings_panel.h"
#include "fuzz_support.h"
#include "grid/grid_ctrl.h"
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
        std::string file(CWavetDoc::kSignature);
        file.resize(CWavetDoc::kHeaderSize, '\x5A');
        for (std::size_t i = 0; i < MemoryImage::kSize; ++i)
            file += static_cast<char>(i * 7 % 251);
        file.replace(CWavetDoc::kHeaderSize + 8, 4, "\x00\x40\x00\x47", 4);
        known = dir.Write("known.pgm", file);
        input = dir / "input.pgm";
        saved = dir / "saved.pgm";
    }
};

// The header a file of `size` bytes leaves: the file's bytes over those of a
// new document.
CWavetDoc::Header ExpectedHeader(const std::uint8_t* data, std::size_t size) {
    CWavetDoc::Header header{};
    std::copy(CWavetDoc::kSignature.begin(), CWavetDoc::kSignature.end(), header.begin());
    std::copy_n(data, std::min(size, CWavetDoc::kHeaderSize), header.begin());
    return header;
}

MemoryImage::Bytes ExpectedImage(const std::uint8_t* data, std::size_t size) {
    MemoryImage::Bytes image;
    image.fill(0xFF);
    if (size > CWavetDoc::kHeaderSize) {
        const std::size_t n = std::min(size, CWavetDoc::kFileSize) - CWavetDoc::kHeaderSize;
        std::copy_n(data + CWavetDoc::kHeaderSize, n, image.begin());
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
    doc.Image().SetBandCode({0x60, 0x13, 0x40, 0x17});
    doc.SetModifiedFlag();
    const CWavetDoc::Header headerBefore = doc.GetHeader();
    const MemoryImage imageBefore = doc.Image();
    const BandLimits limitsBefore = doc.GetBandLimits();

    const FileResult result = doc.OpenFile(setup.input);
    const bool recognised =
        size >= CWavetDoc::kSignatureCheckLength &&
        std::equal(data, data + CWavetDoc::kSignatureCheckLength, CWavetDoc::kSignature.begin());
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
    // from its file until it is saved whole. A file too long is told too.
    const bool incomplete = size < CWavetDoc::kFileSize;
    const bool oversized = size > CWavetDoc::kFileSize;
    FUZZ_REQUIRE(messages.shown().size() == (incomplete || oversized ? 1u : 0u));
    FUZZ_REQUIRE(doc.GetHeader() == ExpectedHeader(data, size));
    FUZZ_REQUIRE(doc.Image().Raw() == ExpectedImage(data, size));
    FUZZ_REQUIRE(doc.GetPathName() == setup.input);
    FUZZ_REQUIRE(doc.IsModified() == incomplete);

    const std::string loaded = doc.FileBytes();
    SettingsPanel panel(doc, language, setup.settings);
    panel.FillSettingsPanel();
    CGridCtrl grid;
    ChannelTable table(doc, language, grid);
    table.FillToneList();
    FUZZ_REQUIRE(table.FillChannelTable());
    FUZZ_REQUIRE(doc.FileBytes() == loaded);
    FUZZ_REQUIRE(doc.IsModified() == incomplete);

    FUZZ_REQUIRE(doc.SaveFile(setup.saved).ok());
    const std::string saved = test::TempDir::Read(setup.saved);
    FUZZ_REQUIRE(saved.size() == CWavetDoc::kFileSize);
    const std::size_t common = std::min(size, CWavetDoc::kFileSize);
    FUZZ_REQUIRE(saved.compare(0, common, reinterpret_cast<const char*>(data), common) == 0);
    return 0;
}
