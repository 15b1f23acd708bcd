/*
 * Drives CWavetDoc through its file, band and undo behaviour. A temporary folder holds a settings
 * file with three frequency ranges and a language file, and a scripted message box records each
 * box shown and gives it the queued answer. A fixture listener counts UpdateAllViews calls. Tests
 * cover start-up and File New, opening whole, short, foreign and unreadable files, saving with its
 * question, failures and links, band changes, radio images, the modified flag, undo of the header,
 * intake rules and listener removal.
 */
#include "radio/codecs.h"
#include "radio/wavet_doc.h"
#include "support/scripted_message_box.h"
#include "support/temp_dir.h"
#include "text/language_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace qx418 {
namespace {

using test::ScriptedMessageBox;
using test::TempDir;

// These are the program's own 30 characters; a file of another version differs from them only
// after the first 24.
constexpr std::string_view kSignature = "QX418 Radio Program data v1.06";

class WavetDocTest : public ::testing::Test {
protected:
    // Ranges 0, 1 and 2 carry the band codes 00400047, 60134017 and 00400048, and later tests
    // compare band limits and FindBandIndex against them; the language file holds only the strings
    // the tests check.
    WavetDocTest()
        : settings_(dir_.Write("setting.ini", "[setup]\ncom=1\n[FreqRange]\n"
                                              "data0=00400047\nfreq0=400-470MHz\n"
                                              "data1=60134017\nfreq1=136-174MHz\n"
                                              "data2=00400048\nfreq2=400-480MHz\n")),
          language_(dir_.Write("english.lang", "[String]\n"
                                               "IDS_PROMPT=Prompt\n"
                                               "IDS_WARN_CLEAR=Clear all data?\n"
                                               "IDS_WARN_SAVE=Overwrite the file\n"
                                               "IDS_WARN_LOAD=Not a program data file\n"
                                               "IDS_CONFIRM=Confirm\n"
                                               "IDS_CONFIRM_FREQ=Change the band?\n"
                                               "IDS_FILE_INCOMPLETE=%1 holds %2 bytes\n")),
          doc_(language_, messages_, settings_) {
        // Each UpdateAllViews adds one to viewUpdates_, which the tests read to count refreshes.
        doc_.AddViewListener([this] { ++viewUpdates_; });
    }

    // A new document as the program makes it at start-up.
    void StartUp() {
        // A silent new is pending at start, so this first call asks nothing; clearing the box log
        // and the counter afterwards lets each test count only its own boxes and refreshes.
        ASSERT_TRUE(doc_.OnNewDocument());
        messages_.Clear();
        viewUpdates_ = 0;
    }

    // A well-formed program data file of another version, with header bytes
    // and an image that the program does not write itself.
    static std::string ForeignVersionFile(BandCode band) {
        // v1.05 shares the 24 compared characters with kSignature but not the last six, so a save
        // that rewrote the signature would show.
        std::string data = "QX418 Radio Program data v1.05";
        for (int i = 0; i < 18; ++i) {
            // Header bytes 30..47 get 0xE0 to 0xF1, values a new document never has there.
            data += static_cast<char>(0xE0 + i);
        }
        for (int i = 0; i < 1024; ++i) {
            data += static_cast<char>((i * 37 + 11) & 0xFF);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            // The band code goes to image offset 8, which is file offset 56, where the layout test
            // finds it; an empty BandCode writes four zeros.
            data[48 + 8 + i] = static_cast<char>(band[i]);
        }
        return data;
    }

    static std::vector<std::string> Listing(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // Sorting makes the listing independent of directory order.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared first because members are built in declaration order, and the settings and language
    // files must exist in this folder before settings_ and language_ are made.
    TempDir dir_;
    std::filesystem::path settings_;
    LanguageTable language_;
    ScriptedMessageBox messages_;
    // Built after the language table, message box and settings path that it takes.
    CWavetDoc doc_;
    int viewUpdates_ = 0;
};

TEST_F(WavetDocTest, StartUpMakesTheNewDocumentWithoutAsking) {
    ASSERT_TRUE(doc_.SilentNewPending());
    ASSERT_TRUE(doc_.OnNewDocument());
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_FALSE(doc_.SilentNewPending()) << "the flag serves one new document";
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_FALSE(doc_.HasPath());
    // The new document causes exactly one refresh.
    EXPECT_EQ(viewUpdates_, 1);

    EXPECT_EQ(doc_.Image().GetBandCode(), (BandCode{0x00, 0x40, 0x00, 0x48})) << "range 2";
    EXPECT_EQ(doc_.GetBandLimits(), (BandLimits{40000000, 48000000}));
    // The expected image is built from range 2's band code plus the defaults, and it must match
    // the document byte for byte.
    MemoryImage expected;
    expected.SetBandCode({0x00, 0x40, 0x00, 0x48});
    expected.ApplyDefaults();
    EXPECT_EQ(doc_.Image(), expected);
}

TEST_F(WavetDocTest, FileNewAsksBeforeClearing) {
    StartUp();
    TextToFrequency("435", doc_.Image(), 1, Side::Rx);
    // The queued Ok answers the clear question, and after it the edited channel 1 is empty.
    messages_.Answer(MbResult::Ok);
    ASSERT_TRUE(doc_.OnNewDocument());
    ASSERT_EQ(messages_.shown().size(), 1u);
    const auto& box = messages_.shown()[0];
    EXPECT_EQ(box.text, "Clear all data?");
    EXPECT_EQ(box.caption, "Prompt");
    EXPECT_EQ(box.buttons, MbButtons::OkCancel);
    EXPECT_EQ(box.icon, MbIcon::Exclamation);
    EXPECT_TRUE(IsChannelEmpty(doc_.Image(), 1));
}

// Cancel keeps the document as it is: no defaults over the kept channels, no
// new band, same file and modified state.
TEST_F(WavetDocTest, FileNewAnsweredCancelLeavesTheDocumentUntouched) {
    // No StartUp here: the open spends the silent new, which is why the File New below shows a
    // box.
    const auto file = dir_.Write("radio.pgm", ForeignVersionFile({0x60, 0x13, 0x40, 0x17}));
    ASSERT_TRUE(doc_.OpenDocumentFile(file).ok());
    doc_.Image().SetTxPower(3, 0);
    doc_.Image().SetSquelchLevel(7);
    const MemoryImage image = doc_.Image();
    const CWavetDoc::Header header = doc_.GetHeader();
    const BandLimits limits = doc_.GetBandLimits();
    // The counter is reset so that only refreshes caused by the cancelled File New would count.
    viewUpdates_ = 0;

    messages_.Answer(MbResult::Cancel);
    EXPECT_FALSE(doc_.OnNewDocument());

    EXPECT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(doc_.Image(), image);
    EXPECT_EQ(doc_.GetHeader(), header);
    EXPECT_EQ(doc_.GetBandLimits(), limits);
    EXPECT_EQ(doc_.GetPathName(), file);
    // The edits after opening made the document modified, and Cancel keeps it so.
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_EQ(viewUpdates_, 0);
}

TEST_F(WavetDocTest, SavingANewDocumentWritesTheFileLayout) {
    StartUp();
    const auto file = dir_ / "new.pgm";
    ASSERT_TRUE(doc_.SaveFile(file).ok());

    const std::string data = TempDir::Read(file);
    // The file is 48 header bytes plus the 1024-byte image.
    ASSERT_EQ(data.size(), 1072u);
    EXPECT_EQ(data.substr(0, 30), kSignature);
    EXPECT_EQ(data.substr(30, 18), std::string(18, '\0'));
    EXPECT_EQ(data.substr(48, 6), std::string("QX418\xFF"));
    EXPECT_EQ(data.substr(56, 4), std::string("\x00\x40\x00\x48", 4));
    // Channel n's first 8 bytes lie at 48 + 16n, e.g. channel 1 at 64; all 0xFF there means the
    // channel holds no frequency.
    for (std::size_t n = 1; n <= 16; ++n) {
        EXPECT_EQ(data.substr(48 + 16 * n, 8), std::string(8, '\xFF')) << "channel " << n;
    }
    EXPECT_EQ(doc_.GetPathName(), file);
    EXPECT_FALSE(doc_.IsModified());
    // Only the three files are listed, so no temporary file stays next to the target.
    EXPECT_EQ(Listing(dir_.path()),
              (std::vector<std::string>{"english.lang", "new.pgm", "setting.ini"}))
        << "no temporary file left behind";
}

TEST_F(WavetDocTest, LoadAndSaveAgainIsByteIdentical) {
    const std::string original = ForeignVersionFile({0x60, 0x13, 0x40, 0x17});
    const auto file = dir_.Write("radio.pgm", original);
    StartUp();

    ASSERT_TRUE(doc_.OpenDocumentFile(file).ok());
    EXPECT_TRUE(messages_.shown().empty()) << "an open asks no new-document question";
    EXPECT_EQ(doc_.GetPathName(), file);
    EXPECT_FALSE(doc_.IsModified());
    // Band code 60134017 matches data1, so the limits and the index are those of range 1.
    EXPECT_EQ(doc_.GetBandLimits(), (BandLimits{13600000, 17400000}));
    EXPECT_EQ(doc_.FindBandIndex(), 1);
    EXPECT_GE(viewUpdates_, 1);

    ASSERT_TRUE(doc_.SaveFile(dir_ / "copy.pgm").ok());
    // The v1.05 signature and the header bytes of the loaded file survive, so the copy equals the
    // original.
    EXPECT_EQ(TempDir::Read(dir_ / "copy.pgm"), original);

    ASSERT_TRUE(doc_.OpenFile(file).ok());
    // Save writes to the opened path after the overwrite question.
    ASSERT_TRUE(doc_.Save().ok()); // the scripted box answers OK
    EXPECT_EQ(TempDir::Read(file), original);
}

TEST_F(WavetDocTest, OnlyTheFirst24SignatureCharactersCount) {
    StartUp();
    std::string file = ForeignVersionFile({0, 0, 0, 0});
    // Replacing bytes 24..29 still opens, since only the first 24 are compared.
    file.replace(24, 6, " v9.99");
    EXPECT_TRUE(doc_.OpenDocumentFile(dir_.Write("a.pgm", file)).ok());

    // Changing byte 23 alters the compared part, so the open is refused.
    file[23] = 'X'; // "QX418 Radio Program datX"
    EXPECT_EQ(doc_.OpenDocumentFile(dir_.Write("b.pgm", file)).status, FileStatus::WrongSignature);
}

// Everything a failed open must leave as it was.
struct DocumentState {
    MemoryImage image;
    CWavetDoc::Header header;
    BandLimits limits;
    std::filesystem::path path;
    bool modified;
    bool operator==(const DocumentState&) const = default;
};

// The five values are gathered so that a test can compare the whole state in one expression.
DocumentState StateOf(const CWavetDoc& doc) {
    return {doc.Image(), doc.GetHeader(), doc.GetBandLimits(), doc.GetPathName(), doc.IsModified()};
}

// A foreign file is not adopted: the document that was open stays with its
// contents, path and modified flag, so a later Save cannot overwrite the
// foreign file.
TEST_F(WavetDocTest, WrongSignatureKeepsTheDocumentThatWasOpen) {
    // These 24 bytes differ from kSignature only at byte 23, and 1048 more bytes bring the file to
    // the full 1072.
    const std::string foreign =
        std::string("QX418 Radio Program dat\x01", 24) + std::string(1048, '\x42');
    const auto file = dir_.Write("foreign.pgm", foreign);
    const auto mine = dir_.Write("radio.pgm", ForeignVersionFile({0x60, 0x13, 0x40, 0x17}));
    ASSERT_TRUE(doc_.OpenDocumentFile(mine).ok());
    doc_.Image().SetVoxLevel(5);
    const DocumentState before = StateOf(doc_);
    messages_.Clear();

    const FileResult result = doc_.OpenDocumentFile(file);

    EXPECT_EQ(result.status, FileStatus::WrongSignature);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "Not a program data file");
    EXPECT_EQ(messages_.shown()[0].buttons, MbButtons::Ok);
    EXPECT_EQ(messages_.shown()[0].icon, MbIcon::Stop);
    EXPECT_TRUE(StateOf(doc_) == before);
    EXPECT_FALSE(doc_.SilentNewPending()) << "the next File > New asks again";

    messages_.Answer(MbResult::Ok);
    // Save writes to radio.pgm, the path kept from before the refused open, and foreign.pgm stays
    // as it was.
    ASSERT_TRUE(doc_.Save().ok());
    EXPECT_EQ(TempDir::Read(file), foreign);
    // After the 48 header bytes, radio.pgm holds the document's image, including the vox change.
    EXPECT_EQ(TempDir::Read(mine).substr(48),
              std::string(doc_.Image().Raw().begin(), doc_.Image().Raw().end()));
}

// A file with the right signature but cut short loads what it holds, the
// rest erased, and the user is told: the document differs from a whole file.
TEST_F(WavetDocTest, ShortFilesLoadWhatTheyHoldAndAreAnnounced) {
    StartUp();
    const std::string full = ForeignVersionFile({0x00, 0x40, 0x00, 0x47});

    const auto head = dir_.Write("head.pgm", full.substr(0, 24));
    const FileResult headOnly = doc_.OpenFile(head);
    ASSERT_TRUE(headOnly.ok());
    EXPECT_TRUE(headOnly.incomplete);
    // Only the 24 signature bytes are present, so the image stays the all-0xFF default, with no
    // defaults applied.
    EXPECT_EQ(doc_.Image(), MemoryImage()) << "no image bytes: all 0xFF, no defaults";
    // The 6 missing signature bytes come from kSignature, so the header reads v1.06 even though
    // the file was written as v1.05.
    EXPECT_EQ(std::string(doc_.GetHeader().begin(), doc_.GetHeader().begin() + 30), kSignature);
    // The file carries no band code, and the limits are those of range 0.
    EXPECT_EQ(doc_.GetBandLimits(), (BandLimits{40000000, 47000000})) << "range 0";
    // The document is modified because it differs from the 24 bytes on disk.
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_EQ(doc_.GetPathName(), head);
    ASSERT_EQ(messages_.shown().size(), 1u);
    // %1 becomes the path and %2 the byte count.
    EXPECT_EQ(messages_.shown()[0].text, head.string() + " holds 24 bytes");
    EXPECT_EQ(messages_.shown()[0].buttons, MbButtons::Ok);
    EXPECT_EQ(messages_.shown()[0].icon, MbIcon::Exclamation);

    messages_.Clear();
    // 148 bytes are 48 header bytes and 100 image bytes: image bytes 0..99 come from the file and
    // 100..1023 stay 0xFF.
    ASSERT_TRUE(doc_.OpenFile(dir_.Write("part.pgm", full.substr(0, 48 + 100))).incomplete);
    for (std::size_t i = 0; i < 1024; ++i) {
        const auto expected = i < 100 ? static_cast<std::uint8_t>(full[48 + i]) : 0xFF;
        ASSERT_EQ(doc_.Image().Raw()[i], expected) << i;
    }
    // Header byte 47, the last one, also comes from the file.
    EXPECT_EQ(doc_.GetHeader()[47], static_cast<std::uint8_t>(full[47]));
    EXPECT_EQ(messages_.shown().size(), 1u);

    messages_.Clear();
    const FileResult whole = doc_.OpenFile(dir_.Write("whole.pgm", full));
    EXPECT_FALSE(whole.incomplete);
    // A whole file loads unmodified and shows no box.
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_TRUE(messages_.shown().empty());

    // 23 bytes and an empty file both fail the 24-byte check, and each shows one box.
    for (const std::string& tooShort : {full.substr(0, 23), std::string()}) {
        messages_.Clear();
        EXPECT_EQ(doc_.OpenFile(dir_.Write("short.pgm", tooShort)).status,
                  FileStatus::WrongSignature);
        EXPECT_EQ(messages_.shown().size(), 1u);
    }
}

TEST_F(WavetDocTest, UnreadableFilesAreReportedAndLeaveTheDocumentAsItWas) {
    StartUp();
    doc_.Image().SetVoxLevel(5);
    const DocumentState before = StateOf(doc_);
    // A FIFO, a folder and a missing name each fail to open and leave the document untouched.
    ASSERT_EQ(::mkfifo((dir_ / "pipe.pgm").c_str(), 0600), 0);
    std::filesystem::create_directory(dir_ / "folder.pgm");

    const std::pair<const char*, FileProblem> cases[] = {
        {"missing.pgm", FileProblem::Missing},
        {"folder.pgm", FileProblem::Folder},
        {"pipe.pgm", FileProblem::NotAFile},
    };
    for (const auto& [name, problem] : cases) {
        const FileResult result = doc_.OpenDocumentFile(dir_ / name);
        EXPECT_EQ(result.status, FileStatus::OpenFailed) << name;
        EXPECT_EQ(result.error.problem, problem) << name;
        EXPECT_TRUE(StateOf(doc_) == before) << name;
    }
    EXPECT_TRUE(messages_.shown().empty()) << "the caller reports file-system errors";
}

TEST_F(WavetDocTest, SaveAsksFirstAndCancelWritesNothing) {
    // An empty band code puts zeros at file offsets 56..59.
    const std::string original = ForeignVersionFile({});
    const auto file = dir_.Write("radio.pgm", original);
    ASSERT_TRUE(doc_.OpenDocumentFile(file).ok());
    doc_.Image().SetVoxLevel(5);

    messages_.Answer(MbResult::Cancel);
    EXPECT_EQ(doc_.Save().status, FileStatus::Cancelled);
    ASSERT_EQ(messages_.shown().size(), 1u);
    const auto& box = messages_.shown()[0];
    // The path follows IDS_WARN_SAVE's text directly, with no separator.
    EXPECT_EQ(box.text, "Overwrite the file" + file.string());
    EXPECT_EQ(box.caption, "Prompt");
    EXPECT_EQ(box.buttons, MbButtons::OkCancel);
    EXPECT_EQ(box.icon, MbIcon::Exclamation);
    EXPECT_EQ(TempDir::Read(file), original);
    EXPECT_TRUE(doc_.IsModified());

    messages_.Answer(MbResult::Ok);
    ASSERT_TRUE(doc_.Save().ok());
    // After Ok, the file holds the edited vox level, so it differs from the original.
    EXPECT_NE(TempDir::Read(file), original);
    EXPECT_FALSE(doc_.IsModified());
}

TEST_F(WavetDocTest, UntitledDocumentIsNotAskedBeforeSaveAs) {
    StartUp();
    // For a document with no path, ConfirmSave returns true and shows no box.
    EXPECT_TRUE(doc_.ConfirmSave());
    EXPECT_TRUE(messages_.shown().empty());
}

// The target is replaced only by a complete file: a save that fails leaves the
// old file as it was, no stray temporary file, and the document unchanged.
TEST_F(WavetDocTest, FailedSaveKeepsTheOldFileAndTheDocumentState) {
    const std::string original = ForeignVersionFile({});
    const auto file = dir_.Write("radio.pgm", original);
    ASSERT_TRUE(doc_.OpenDocumentFile(file).ok());
    doc_.Image().SetVoxLevel(5);
    const auto before = Listing(dir_.path());

    // With only owner and group read bits, the owner can no longer write the file.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read);
    std::filesystem::create_directory(dir_ / "folder.pgm");
    const auto afterFolder = Listing(dir_.path());
    // There are three targets: the read-only opened file, a path inside a missing folder, and a
    // directory.
    for (const auto& target : {file, dir_ / "no-such-folder" / "x.pgm", dir_ / "folder.pgm"}) {
        const FileResult result = doc_.SaveFile(target);
        EXPECT_EQ(result.status, FileStatus::WriteFailed) << target;
        EXPECT_TRUE(result.error) << target;
        // A failed save keeps the document's path and its modified flag.
        EXPECT_EQ(doc_.GetPathName(), file);
        EXPECT_TRUE(doc_.IsModified());
    }
    EXPECT_EQ(TempDir::Read(file), original);
    EXPECT_EQ(Listing(dir_.path()), afterFolder);
    // The only new entry is folder.pgm, which the test made.
    EXPECT_EQ(before.size() + 1, afterFolder.size());
}

TEST_F(WavetDocTest, SavingThroughALinkReplacesTheFileItNames) {
    StartUp();
    const auto real = dir_.Write("real.pgm", ForeignVersionFile({}));
    std::filesystem::create_symlink(real, dir_ / "link.pgm");
    ASSERT_TRUE(doc_.SaveFile(dir_ / "link.pgm").ok());
    // The link stays a link, and the new document's 1072 bytes go into real.pgm.
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.pgm"));
    EXPECT_EQ(TempDir::Read(real).substr(48, 5), "QX418");
    EXPECT_EQ(TempDir::Read(real).size(), 1072u);
}

TEST_F(WavetDocTest, ChangingTheBandAsksAndStartsFromAnEmptyImage) {
    StartUp();
    TextToFrequency("435", doc_.Image(), 2, Side::Rx);
    // MarkSaved makes the edited image the saved state, so IsModified shows whether Cancel changed
    // anything.
    doc_.MarkSaved(); // as saved: a question answered Cancel must leave it so
    const MemoryImage edited = doc_.Image();

    // Range 2 is the current one, so there is no question and no change.
    EXPECT_FALSE(doc_.ChangeBand(2)) << "the range already selected";
    EXPECT_TRUE(messages_.shown().empty());

    messages_.Answer(MbResult::Cancel);
    EXPECT_FALSE(doc_.ChangeBand(1));
    EXPECT_EQ(doc_.Image(), edited);
    EXPECT_FALSE(doc_.IsModified());
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "Change the band?");
    EXPECT_EQ(messages_.shown()[0].caption, "Confirm");
    EXPECT_EQ(messages_.shown()[0].buttons, MbButtons::OkCancel);
    EXPECT_EQ(messages_.shown()[0].icon, MbIcon::Exclamation);

    messages_.Answer(MbResult::Ok);
    EXPECT_TRUE(doc_.ChangeBand(1));
    EXPECT_TRUE(IsChannelEmpty(doc_.Image(), 2));
    EXPECT_EQ(doc_.FindBandIndex(), 1);
    EXPECT_EQ(doc_.GetBandLimits(), (BandLimits{13600000, 17400000}));
    // Squelch 3 shows that the defaults were applied to the new empty image.
    EXPECT_EQ(doc_.Image().SquelchLevel(), 3);
    EXPECT_TRUE(doc_.IsModified());
    // The one refresh comes from the accepted change; the same-range call and the cancelled one
    // made none.
    EXPECT_EQ(viewUpdates_, 1);
}

// A loaded file's header travels with the document: a band change clears the
// image, not the bytes the file carried behind the signature.
TEST_F(WavetDocTest, ABandChangeKeepsTheLoadedHeader) {
    const std::string original = ForeignVersionFile({0x60, 0x13, 0x40, 0x17});
    ASSERT_TRUE(doc_.OpenDocumentFile(dir_.Write("radio.pgm", original)).ok());
    messages_.Answer(MbResult::Ok);
    ASSERT_TRUE(doc_.ChangeBand(0));
    const CWavetDoc::Header& header = doc_.GetHeader();
    // ChangeBand(0) wrote kSignature into the first 30 bytes but kept bytes 30..47 from the file.
    EXPECT_EQ(std::string(header.begin(), header.begin() + 30), kSignature);
    EXPECT_EQ(std::string(header.begin() + 30, header.end()), original.substr(30, 18));

    messages_.Answer(MbResult::Ok);
    ASSERT_TRUE(doc_.OnNewDocument());
    EXPECT_EQ(std::string(doc_.GetHeader().begin() + 30, doc_.GetHeader().end()),
              std::string(18, '\0'))
        << "a new document starts with a clean header";
}

TEST_F(WavetDocTest, ImageFromTheRadioBringsItsBandLimits) {
    StartUp();
    MemoryImage fromRadio;
    fromRadio.SetBandCode({0x60, 0x13, 0x40, 0x17});
    // The image is taken as given, without defaults, and the limits follow its band code, range
    // 1's.
    doc_.AdoptRadioImage(fromRadio);
    EXPECT_EQ(doc_.Image(), fromRadio);
    EXPECT_EQ(doc_.GetBandLimits(), (BandLimits{13600000, 17400000}));
}

// The modified flag is what the bytes say: an edit sets it, putting the byte
// back clears it, and a file cut short stays modified until it is saved.
TEST_F(WavetDocTest, ModifiedMeansDifferentFromWhatWasSaved) {
    StartUp();
    const int squelch = doc_.Image().SquelchLevel();
    // Modified follows the bytes: one step up sets it, and the step back clears it.
    doc_.Image().SetSquelchLevel(squelch + 1);
    EXPECT_TRUE(doc_.IsModified());
    doc_.Image().SetSquelchLevel(squelch);
    EXPECT_FALSE(doc_.IsModified());

    const std::string full = ForeignVersionFile({0x00, 0x40, 0x00, 0x47});
    const auto part = dir_.Write("part.pgm", full.substr(0, 600));
    // 600 bytes is short: 48 header bytes and 552 image bytes.
    ASSERT_TRUE(doc_.OpenFile(part).incomplete);
    EXPECT_TRUE(doc_.IsModified());
    // Saving over the cut file makes the document equal to what is on disk.
    ASSERT_TRUE(doc_.SaveFile(part).ok());
    EXPECT_FALSE(doc_.IsModified());

    // A read is the state compared with from then on; undoing it differs.
    MemoryImage fromRadio = doc_.Image();
    fromRadio.SetSquelchLevel(squelch == 5 ? 6 : 5);
    // A named adopt records the step "Read" and makes the read image the saved state.
    doc_.AdoptRadioImage(fromRadio, "Read");
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_EQ(doc_.History().UndoName(), "Read");
    // Undo returns the image from before the read, which differs from that saved state.
    ASSERT_TRUE(doc_.Undo());
    EXPECT_TRUE(doc_.IsModified());
    ASSERT_TRUE(doc_.Redo());
    EXPECT_FALSE(doc_.IsModified());
}

// The header bytes are part of every state: a band change rewrites the
// signature of a file of another version, and undoing it brings the file's
// header back along with the modified flag it had.
TEST_F(WavetDocTest, UndoTakesTheHeaderBackWithTheImage) {
    const std::string original = ForeignVersionFile({0x60, 0x13, 0x40, 0x17});
    const auto file = dir_.Write("radio.pgm", original);
    ASSERT_TRUE(doc_.OpenDocumentFile(file).ok());
    const CWavetDoc::Header loaded = doc_.GetHeader();
    messages_.Answer(MbResult::Ok);
    // The band change writes kSignature over the v1.05 signature, so the header changes.
    ASSERT_TRUE(doc_.ChangeBand(0));
    EXPECT_NE(doc_.GetHeader(), loaded);
    // RecordStep stores the current header and image as a named step.
    ASSERT_TRUE(doc_.RecordStep("Frequency range"));
    EXPECT_TRUE(doc_.IsModified());

    ASSERT_TRUE(doc_.Undo());
    EXPECT_EQ(doc_.GetHeader(), loaded);
    // Undo returns to the loaded state, which was the saved one, so nothing is modified.
    EXPECT_FALSE(doc_.IsModified());
    ASSERT_TRUE(doc_.SaveFile(dir_ / "copy.pgm").ok());
    EXPECT_EQ(TempDir::Read(dir_ / "copy.pgm"), original);
}

// With intake rules (the program gives the radio's scan rules) every image
// that comes in is brought under them before it is the state compared with:
// it is not modified, and the file it came from is left as it is.
TEST_F(WavetDocTest, IntakeRulesTidyEveryImageThatComesIn) {
    int applied = 0;
    // The rule counts its calls and sets squelch 9, so the tests see both when it ran and what it
    // did.
    doc_.SetIntakeRules([&applied](MemoryImage& image) {
        ++applied;
        image.SetSquelchLevel(9);
    });
    StartUp();
    // Set before StartUp, the rule runs once on the new document.
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(doc_.Image().SquelchLevel(), 9);
    EXPECT_FALSE(doc_.IsModified());

    const std::string original = ForeignVersionFile({0x60, 0x13, 0x40, 0x17});
    const auto file = dir_.Write("radio.pgm", original);
    ASSERT_TRUE(doc_.OpenDocumentFile(file).ok());
    // Opening runs the rule again, its result becomes the saved state, and the file on disk is
    // left unchanged.
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(doc_.Image().SquelchLevel(), 9);
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_EQ(TempDir::Read(file), original);

    MemoryImage fromRadio;
    fromRadio.SetSquelchLevel(2);
    doc_.AdoptRadioImage(fromRadio);
    EXPECT_EQ(applied, 3);
    // The radio image's squelch 2 is replaced by 9.
    EXPECT_EQ(doc_.Image().SquelchLevel(), 9);
    EXPECT_FALSE(doc_.IsModified());

    messages_.Answer(MbResult::Ok);
    ASSERT_TRUE(doc_.ChangeBand(1));
    // The empty image made by the band change also passes through the rule.
    EXPECT_EQ(applied, 4);
    EXPECT_EQ(doc_.Image().SquelchLevel(), 9);

    // Showing, undoing and saving take nothing in.
    doc_.UpdateAllViews();
    doc_.RecordStep("Frequency range");
    doc_.Undo();
    ASSERT_TRUE(doc_.SaveFile(dir_ / "copy.pgm").ok());
    // The count is still 4 after the view update, the step, the undo and the save.
    EXPECT_EQ(applied, 4);
}

TEST_F(WavetDocTest, RemovedViewsAreNoLongerUpdated) {
    int other = 0;
    // AddViewListener returns the handle that RemoveViewListener takes.
    const int handle = doc_.AddViewListener([&] { ++other; });
    doc_.UpdateAllViews();
    doc_.RemoveViewListener(handle);
    doc_.UpdateAllViews();
    EXPECT_EQ(other, 1);
    // The fixture's own listener stays registered and sees both updates.
    EXPECT_EQ(viewUpdates_, 2);
}

} // namespace
} // namespace qx418
