// Showing a document never changes it: every way the main window, the
// settings panel, the channel table and the printout refill themselves from
// the image leaves the program data file's bytes, the modified flag and the
// undo history as they were, also over bytes no rule has tidied. Checked
// over the demo radio's image, the sample channels, the program files the
// loader is fuzzed with and a seeded set of spoiled and random images.

#include "editor/sample_image.h"
#include "editor/view_printer.h"
#include "editor/wavet_view.h"
#include "radio/scan_rules.h"
#include "shell/demo_radio.h"
#include "shell/main_frame.h"
#include "shell_fixture.h"

#include <QPrinter>
#include <QTest>
#include <fstream>
#include <random>

namespace qx418 {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A program file of `image` whose header bytes past the signature are `tail`.
std::string FileOf(const MemoryImage& image, std::uint8_t tail = 0) {
    ProgramFile file(image);
    std::fill(file.header.begin() + static_cast<std::ptrdiff_t>(ProgramFile::kSignature.size()),
              file.header.end(), tail);
    return file.Bytes();
}

struct Case {
    std::string name;
    std::string file;
};

// The demo image with a few bytes spoiled, and wholly random images; the
// seed is fixed so a failure names a case that can be run again.
std::vector<Case> FuzzedCases(const MemoryImage& demo) {
    std::mt19937 random(418);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> offset(0, MemoryImage::kSize - 1);
    std::vector<Case> cases;
    for (int k = 0; k < 40; ++k) {
        MemoryImage::Bytes bytes = demo.Raw();
        // The channels and the settings are where the views decide most.
        for (int n = 0; n < 1 + k % 12; ++n) {
            const int at = k % 3 == 0 ? 0x3C0 + offset(random) % 7 : offset(random);
            bytes[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(byte(random));
        }
        MemoryImage image;
        image.CopyIn(bytes);
        cases.push_back({"spoiled demo " + std::to_string(k), FileOf(image)});
    }
    for (int k = 0; k < 20; ++k) {
        MemoryImage::Bytes bytes;
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(byte(random));
        MemoryImage image;
        image.CopyIn(bytes);
        cases.push_back({"random " + std::to_string(k),
                         FileOf(image, static_cast<std::uint8_t>(byte(random)))});
    }
    return cases;
}

class ViewRefreshTest : public QObject {
    Q_OBJECT
private slots:
    void everyRefreshLeavesTheDocumentAsItWas();

private:
    // Opens `file` as the user does, then refreshes every view of it.
    void Check(test::ShellFixture& f, const Case& c, bool print);
};

void ViewRefreshTest::Check(test::ShellFixture& f, const Case& c, bool print) {
    CWavetApp& app = *f.app;
    CWavetDoc& doc = app.Document();
    const fs::path path = f.dir.Write("case.pgm", c.file);
    // What the file loads as where no view looks at it.
    test::ScriptedMessageBox quiet;
    CWavetDoc unseen(app.Language(), quiet, app.SettingsPath());
    unseen.SetIntakeRules(EnforceScanRules);
    QVERIFY2(unseen.OpenFile(path).ok(), c.name.c_str());
    // A short file before this one loaded modified: its changes go.
    f.prompts.saveChangesAnswers = {DocumentPrompts::SaveChanges::Discard};
    QVERIFY2(app.OpenDocumentFile(test::ShellFixture::Q(path)), c.name.c_str());
    QVERIFY2(doc.File() == unseen.File(), c.name.c_str());
    QVERIFY2(doc.IsModified() == unseen.IsModified(), c.name.c_str());
    QVERIFY2(doc.History().StepCount() == 0, c.name.c_str());

    // The views get the file's own bytes too, as untidy as they came: no
    // refresh may lean on the rules an image is brought under as it enters.
    doc.Image() = ProgramFile::FromBytes(c.file).file.image;
    const ProgramFile shown = doc.File();
    const bool modified = doc.IsModified();
    const auto unchanged = [&](const char* after) {
        const std::string where = c.name + ", after " + after;
        QVERIFY2(doc.File() == shown, where.c_str());
        QVERIFY2(doc.IsModified() == modified, where.c_str());
        QVERIFY2(doc.History().StepCount() == 0, where.c_str());
    };

    doc.UpdateAllViews();
    unchanged("updating the views");
    auto& view = *qobject_cast<CWavetView*>(app.MainFrame()->View());
    for (int n = 1; n <= MemoryImage::kChannelCount; ++n)
        view.Table().RefreshChannelRow(n);
    view.Panel().FillPriorityList();
    view.Panel().ApplyScanRules();
    unchanged("refreshing rows and scan rules");
    view.SelectAllChannels();
    view.CopyChannels();
    unchanged("copying the channels");
    app.SetLanguagePath(f.dir / "chinese.lang");
    app.ApplyLanguage();
    app.SetLanguagePath(f.dir / "english.lang");
    app.ApplyLanguage();
    unchanged("switching the language");
    if (print) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(test::ShellFixture::Q(f.dir / "page.pdf"));
        ViewPrinter printing(view, app.Language(), f.messages, printer);
        QVERIFY2(printing.PrintDirect(), c.name.c_str());
        unchanged("printing");
    }
}

void ViewRefreshTest::everyRefreshLeavesTheDocumentAsItWas() {
    test::ShellFixture f;
    // The installed texts, so every list of the panel has its items.
    for (const char* name : {"setting.ini", "english.lang", "chinese.lang"})
        f.dir.Write(name, ReadText(fs::path(QX418_DIST_DIR) / name));
    f.Start();
    QVERIFY(f.started);

    const MemoryImage demo = DemoRadio::SampleImage(f.dir / "setting.ini");
    Check(f, {"demo", FileOf(demo)}, true);
    if (QTest::currentTestFailed())
        return;
    {
        test::ScriptedMessageBox quiet;
        CWavetDoc sample(f.app->Language(), quiet, f.dir / "setting.ini");
        sample.OnNewDocument();
        test::LoadSampleChannels(sample);
        Check(f, {"sample channels", sample.File().Bytes()}, true);
    }
    const fs::path corpus = QFINDTESTDATA("../fuzz/corpus/document_fuzz").toStdString();
    QVERIFY(!corpus.empty());
    for (const auto& entry : fs::directory_iterator(corpus)) {
        const std::string file = ReadText(entry.path());
        // The loader's refusals are its own test; these must open.
        if (file.compare(0, ProgramFile::kSignatureCheckLength, ProgramFile::kSignature.data(),
                         ProgramFile::kSignatureCheckLength) != 0)
            continue;
        Check(f, {entry.path().filename().string(), file}, true);
        if (QTest::currentTestFailed())
            return;
    }
    for (const Case& c : FuzzedCases(demo)) {
        Check(f, c, false);
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace
} // namespace qx418

QTEST_MAIN(qx418::ViewRefreshTest)
#include "view_refresh_test.moc"
