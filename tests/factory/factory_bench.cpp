/*
 * Builds, for each test, a folder holding a settings file, a copy of one language's texts, a
 * document and a simulated radio on COM1 whose frame log and memory file the tests read back. The
 * constructor depends on the member order declared in the header: the link provides the folder and
 * settings path before the language table and document use them. Services() wires the dialogs'
 * callbacks back into the bench, so port numbers and history steps can be checked. AdjustFrames
 * polls the log, because the radio may log a frame after the program has moved on.
 */
#include "factory_bench.h"

#include "platform/profile.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace qx418::test {

namespace {

// Command byte of the adjust frames, the first byte that FramesOf matches.
constexpr std::uint8_t kAdjustCommand = 0x4B;

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// once this returns.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

} // namespace

// Initialisers run in the header's declaration order, so `link` exists before its settings path
// and folder are read, and `language` and `messages` exist before `doc` takes them.
FactoryBench::FactoryBench(const std::string& languageName)
    : settings(link.settings()), language(link.dir() / (languageName + ".lang")),
      doc(language, messages, settings) {
    // Written before the language copy and OnNewDocument, so the document starts with both files
    // in place: port 1, port search off, and three bands.
    WriteText(settings, "[setup]\n"
                        "com=1\n"
                        "searchcom=0\n"
                        "[FreqRange]\n"
                        "data0=60134017\n"
                        "freq0=136-174MHz\n"
                        "data1=00400047\n"
                        "freq1=400-470MHz\n"
                        "data2=60130047\n"
                        "freq2=136-470MHz\n");
    // Copies the language file from the distribution folder, named by the language, to the path
    // the table was given.
    std::filesystem::copy_file(std::filesystem::path(QX418_DIST_DIR) / (languageName + ".lang"),
                               language.Path());
    doc.OnNewDocument();
}

void FactoryBench::StartRadio(const std::vector<std::uint8_t>& memory,
                              const std::vector<std::string>& options) {
    link.StartRadio(1, memory, options);
}

CalibrationServices FactoryBench::Services() {
    // showPort records each port number the dialogs show, in order.
    CalibrationServices services{doc,  language, messages,
                                 port, settings, [this](int n) { shownPorts.push_back(n); }};
    // A step is listed only when the document accepts it into its history, so `steps` mirrors the
    // history and not every attempt.
    services.recordStep = [this](const char* stepKey) {
        if (doc.RecordStep(stepKey))
            steps.emplace_back(stepKey);
    };
    return services;
}

std::vector<Frame> FactoryBench::Frames() const {
    return ReadFrameLog(link.RadioLog(1));
}

// Polls every 5 ms and returns once `count` adjust frames are logged or 5 s have passed. With the
// default count 0 it returns at once. On timeout it returns whatever it has, and the caller's size
// check fails.
std::vector<Frame> FactoryBench::AdjustFrames(std::size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        std::vector<Frame> adjust = FramesOf(Frames(), kAdjustCommand);
        if (adjust.size() >= count || std::chrono::steady_clock::now() > deadline)
            return adjust;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::vector<std::uint8_t> FactoryBench::RadioMemory() const {
    return ReadBytes(link.RadioImage(1));
}

void FactoryBench::SetSetting(const std::string& key, const std::string& value) {
    WriteProfileString("setup", key, value, settings);
}

// Starts from PatternImage(3) and overwrites bytes from 0x3E0 on with `block`. Every other byte
// keeps the pattern, which lets tests tell copied bytes from untouched ones.
std::vector<std::uint8_t> MemoryWithCalibration(const std::vector<std::uint8_t>& block) {
    std::vector<std::uint8_t> memory = PatternImage(3);
    std::copy(block.begin(), block.end(), memory.begin() + 0x3E0);
    return memory;
}

// Two upper-case hex digits and a space per byte; the buffer holds those three characters plus the
// terminating NUL. {0x4B, 0x03} gives "4B 03 ".
std::string Hex(const Frame& frame) {
    std::string text;
    char byte[4];
    for (std::uint8_t b : frame) {
        std::snprintf(byte, sizeof byte, "%02X ", b);
        text += byte;
    }
    return text;
}

} // namespace qx418::test
