// qx418-cli's radio commands end to end: the built program against radios
// simulated by qx418-sim on pseudo-terminals.

#include "e2e/cli_run.h"
#include "link/link_fixture.h"
#include "link/serial_port.h"
#include "platform/profile.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace qx418 {
namespace {

namespace fs = std::filesystem;
using test::FramesOf;
using test::PatternImage;
using test::ReadBytes;
using test::ReadFrameLog;
using test::TempDir;

constexpr std::size_t kHeader = test::kProgramHeaderSize;
const std::string kSignature = test::kProgramSignature;
using Result = test::CliResult;

class CliLinkTest : public ::testing::Test, public test::LinkFixture {
protected:
    void SetUp() override {
        for (const char* name : {"setting.ini", "english.lang"}) {
            fs::copy_file(fs::path(QX418_DIST_DIR) / name, dir() / name);
        }
        SetPort(1, "0");
    }

    void SetPort(int com, const char* searchcom) {
        WriteProfileString("setup", "language", "english", settings());
        WriteProfileString("setup", "com", std::to_string(com), settings());
        WriteProfileString("setup", "searchcom", searchcom, settings());
    }

    Result Cli(const std::string& command, const fs::path& file) {
        return test::RunCli(dir(), command + " '" + file.string() + "'");
    }

    // Where the backups of the reads go (test::RunCli's data folder).
    fs::path DataHome() const { return dir() / "data"; }
    fs::path Backups() const { return DataHome() / "qx418" / "backups"; }
    std::vector<fs::path> BackupFiles() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(Backups(), ec))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // A program data file holding `image`.
    fs::path ProgramFile(const char* name, const std::vector<std::uint8_t>& image) {
        return test::WriteProgramFile(dir(), name, image);
    }

    static std::vector<std::uint8_t> ImageOf(const fs::path& file) {
        return test::ProgramImageOf(file);
    }
};

TEST_F(CliLinkTest, ReadWritesTheRadioIntoAProgramDataFile) {
    const auto radio = PatternImage(11);
    StartRadio(1, radio);
    const fs::path file = dir() / "radio.pgm";
    Result r = Cli("read", file);
    StopRadios();

    EXPECT_EQ(r.code, 0) << r.err;
    const std::string bytes = TempDir::Read(file);
    ASSERT_EQ(bytes.size(), kHeader + 1024);
    EXPECT_EQ(bytes.substr(0, kSignature.size()), kSignature);
    EXPECT_EQ(ImageOf(file), radio);
    EXPECT_NE(r.err.find("100%"), std::string::npos) << r.err;
}

TEST_F(CliLinkTest, WriteSendsTheFileByteExact) {
    StartRadio(1, std::vector<std::uint8_t>(1024, 0xFF));
    const auto image = PatternImage(12);
    Result r = Cli("write", ProgramFile("out.pgm", image));
    StopRadios();

    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadBytes(RadioImage(1)), image);
    auto writes = FramesOf(ReadFrameLog(RadioLog(1)), 0x77);
    ASSERT_EQ(writes.size(), 64u);
    EXPECT_EQ(std::vector<std::uint8_t>(writes[0].begin(), writes[0].begin() + 6),
              (std::vector<std::uint8_t>{0x77, 0x00, 0x00, 0x10, image[0], image[1]}));
    EXPECT_EQ(std::vector<std::uint8_t>(writes[63].begin(), writes[63].begin() + 4),
              (std::vector<std::uint8_t>{0x77, 0x03, 0xF0, 0x10}));
}

TEST_F(CliLinkTest, WriteRefusesAForeignFileBeforeOpeningAnyPort) {
    StartRadio(1, PatternImage(13));
    const fs::path file = dir().Write("foreign.pgm", std::string(1072, 'x'));
    Result r = Cli("write", file);
    StopRadios();

    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(ReadFrameLog(RadioLog(1)).empty());
    EXPECT_EQ(ReadBytes(RadioImage(1)), PatternImage(13));
}

TEST_F(CliLinkTest, FailuresExitNonZeroWithTheLanguageFilesMessageAndWriteNothing) {
    struct Case {
        std::vector<std::string> faults;
        const char* command;
        const char* languageKey;
    };
    // The command line has no OK button: its texts never ask to press one.
    const Case cases[] = {
        {{"--no-answer"}, "read", "IDS_ERROR_PORTCONN"},
        {{"--wrong-ident"}, "read", "IDS_ERROR_TYPE"},
        {{"--no-key-ack"}, "write", "IDS_ERROR_TYPE"},
        {{"--short-block", "0x1F0"}, "read", "IDS_CLI_READFAIL"},
        {{"--wrong-echo", "0x200"}, "read", "IDS_CLI_READFAIL"},
        {{"--hang-up-after", "20"}, "read", "IDS_CLI_READFAIL"},
        {{"--no-write-ack", "0x100"}, "write", "IDS_CLI_WRITEFAIL"},
        {{"--hang-up-after", "20"}, "write", "IDS_CLI_WRITEFAIL"},
        {{"--short-block", "0x3E0"}, "calib-read", "IDS_CLI_READFAIL"},
    };
    const fs::path lang = dir() / "english.lang";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.faults[0]);
        StartRadio(1, PatternImage(14), c.faults);
        // A read must not touch the file it would have written.
        const fs::path file = ProgramFile("keep.pgm", PatternImage(15));
        Result r = Cli(c.command, file);
        StopRadios();

        EXPECT_EQ(r.code, 1);
        const std::string text = ReadProfileString("String", c.languageKey, "", 1024, lang);
        ASSERT_FALSE(text.empty());
        EXPECT_NE(r.err.find(text), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("OK"), std::string::npos) << r.err;
        EXPECT_EQ(ImageOf(file), PatternImage(15));
        // A write broken off after its first block says what the radio holds.
        const bool partly = c.languageKey == std::string("IDS_CLI_WRITEFAIL");
        const std::string partlyText =
            ReadProfileString("String", "IDS_PARTLY_WRITTEN", "", 1024, lang);
        EXPECT_EQ(r.err.find(partlyText) != std::string::npos, partly) << r.err;
    }
}

TEST_F(CliLinkTest, SearchFindsTheRadioOnCom3AndShowsThePortsTried) {
    SetPort(1, "1");
    StartRadio(1, PatternImage(0), {"--no-answer"});
    StartRadio(2, PatternImage(0), {"--no-answer"});
    const auto radio = PatternImage(16);
    StartRadio(3, radio);
    const fs::path file = dir() / "found.pgm";
    Result r = Cli("read", file);
    StopRadios();

    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ImageOf(file), radio);
    EXPECT_EQ(ReadProfileInt("setup", "com", 0, settings()), 3);
    EXPECT_NE(r.err.find("COM2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("COM3"), std::string::npos) << r.err;
}

TEST_F(CliLinkTest, PortsSaysWhichPortsOpenAndAFailedReadSaysWhyItsPortDidNot) {
    StartRadio(1, PatternImage(0));
    StartRadio(2, PatternImage(0));
    // Another program holds COM2; the device of COM4 is gone.
    SerialPort other;
    ASSERT_TRUE(other.Open(2, 9600));
    fs::create_symlink(dir() / "unplugged", portDir() / "com4");

    const Result ports = test::RunCli(dir(), "ports");
    EXPECT_EQ(ports.code, 0) << ports.err;
    const auto line = [&ports](int n) {
        const std::size_t at = ports.out.find("\nCOM" + std::to_string(n) + " ");
        return at == std::string::npos
                   ? std::string()
                   : ports.out.substr(at + 1, ports.out.find('\n', at + 1) - at - 1);
    };
    EXPECT_TRUE(ports.out.starts_with("Port")) << ports.out;
    for (const auto& [n, status] : {std::pair<int, std::string>{1, "Can be opened."},
                                    {2, "Another program is using this port."},
                                    {4, "The device is gone."}}) {
        EXPECT_NE(line(n).find((portDir() / ("com" + std::to_string(n))).string()),
                  std::string::npos)
            << ports.out;
        EXPECT_NE(line(n).find(status), std::string::npos) << ports.out;
    }

    SetPort(4, "0");
    const fs::path file = dir() / "never.pgm";
    const Result read = Cli("read", file);
    EXPECT_EQ(read.code, 1);
    EXPECT_NE(read.err.find("COM4 (" + (portDir() / "com4").string() +
                            "): The device is gone. Is the programming cable plugged in?"),
              std::string::npos)
        << read.err;
    EXPECT_FALSE(fs::exists(file));

    // COM5 was never there: no such device, not one that went away.
    SetPort(5, "0");
    const Result never = Cli("read", file);
    EXPECT_EQ(never.code, 1);
    EXPECT_NE(never.err.find("COM5 (" + (portDir() / "com5").string() +
                             "): No serial device stands for this port."),
              std::string::npos)
        << never.err;
    StopRadios();
}

TEST_F(CliLinkTest, CtrlCEndsAReadBetweenBlocksWithNothingWritten) {
    // A paced radio takes about 2.6 s for the whole image.
    StartRadio(1, PatternImage(20), {"--pace"});
    const fs::path file = dir() / "cut.pgm";
    test::CliProcess read(dir().path(), {"read", file.string()}, dir() / "read.out",
                          dir() / "read.err");
    const auto started = [&] { return !FramesOf(ReadFrameLog(RadioLog(1)), 0x52).empty(); };
    for (int i = 0; i < 250 && !started(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(started());
    read.Signal(SIGINT);
    const int code = read.Wait(std::chrono::seconds(5));
    StopRadios();

    const std::string err = TempDir::Read(dir() / "read.err");
    EXPECT_EQ(code, 1) << err;
    EXPECT_NE(err.find("cancelled"), std::string::npos) << err;
    const std::string failed =
        ReadProfileString("String", "IDS_PROMPT_READFAIL", "", 1024, dir() / "english.lang");
    EXPECT_EQ(err.find(failed), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(BackupFiles().empty());
}

TEST_F(CliLinkTest, CalibrationBlockTravelsAloneByteExact) {
    auto radio = PatternImage(17);
    StartRadio(1, radio);
    const fs::path file = dir() / "calib.pgm";
    Result r = Cli("calib-read", file);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto read = ImageOf(file);
    ASSERT_EQ(read.size(), 1024u);
    EXPECT_TRUE(std::equal(read.begin() + 0x3E0, read.begin() + 0x3F0, radio.begin() + 0x3E0));
    EXPECT_EQ(read[0x3DF], 0xFF); // the rest is a new document's

    // Change the block in the file and send it back.
    auto image = read;
    for (int i = 0; i < 16; ++i) {
        image[0x3E0 + i] = static_cast<std::uint8_t>(i);
    }
    r = Cli("calib-write", ProgramFile("calib.pgm", image));
    StopRadios();
    ASSERT_EQ(r.code, 0) << r.err;

    auto log = ReadFrameLog(RadioLog(1));
    // The read (twice: verification is on), then the write's read-back.
    EXPECT_EQ(FramesOf(log, 0x52), std::vector<std::vector<std::uint8_t>>(
                                       3, std::vector<std::uint8_t>{0x52, 0x03, 0xE0, 0x10}));
    std::vector<std::uint8_t> frame{0x74, 0x03, 0xE0, 0x10};
    for (int i = 0; i < 16; ++i) {
        frame.push_back(static_cast<std::uint8_t>(i));
    }
    EXPECT_EQ(FramesOf(log, 0x74), (std::vector<std::vector<std::uint8_t>>{frame}));
    std::copy(frame.begin() + 4, frame.end(), radio.begin() + 0x3E0);
    EXPECT_EQ(ReadBytes(RadioImage(1)), radio);
}

TEST_F(CliLinkTest, EveryReadLeavesABackupByteIdenticalToItsFile) {
    StartRadio(1, PatternImage(21));
    const fs::path file = dir() / "radio.pgm";
    Result r = Cli("read", file);
    ASSERT_EQ(r.code, 0) << r.err;
    auto backups = BackupFiles();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(TempDir::Read(backups[0]), TempDir::Read(file));
    EXPECT_TRUE(backups[0].filename().string().ends_with("_COM1.pgm")) << backups[0];
    EXPECT_NE(r.err.find("backup " + backups[0].string()), std::string::npos) << r.err;

    // The calibration block read is backed up as the file it went into.
    r = Cli("calib-read", file);
    StopRadios();
    ASSERT_EQ(r.code, 0) << r.err;
    backups = BackupFiles();
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(TempDir::Read(backups[1]), TempDir::Read(file));
}

TEST_F(CliLinkTest, OnlyTheNewestBackupsAreKept) {
    WriteProfileString("backup", "keep", "2", settings());
    StartRadio(1, PatternImage(22));
    std::vector<std::string> outputs;
    for (const char* name : {"one.pgm", "two.pgm", "three.pgm"}) {
        const Result r = Cli("read", dir() / name);
        ASSERT_EQ(r.code, 0) << r.err;
        outputs.push_back(r.err);
    }
    StopRadios();
    const auto backups = BackupFiles();
    ASSERT_EQ(backups.size(), 2u);
    // The two kept are the ones the second and third read announced.
    for (const fs::path& backup : backups) {
        EXPECT_EQ(outputs[0].find(backup.string()), std::string::npos) << backup;
        EXPECT_TRUE(outputs[1].find(backup.string()) != std::string::npos ||
                    outputs[2].find(backup.string()) != std::string::npos)
            << backup;
    }
}

TEST_F(CliLinkTest, KeepZeroTurnsBackupsOff) {
    WriteProfileString("backup", "keep", "0", settings());
    StartRadio(1, PatternImage(23));
    const Result r = Cli("read", dir() / "radio.pgm");
    StopRadios();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(fs::exists(Backups()));
}

TEST_F(CliLinkTest, ABackupThatCannotBeWrittenIsAWarningNotAFailedRead) {
    // A file where the data folder should be: no backup folder can exist.
    dir().Write("data", "in the way");
    StartRadio(1, PatternImage(24));
    const fs::path file = dir() / "radio.pgm";
    const Result r = Cli("read", file);
    StopRadios();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ImageOf(file), PatternImage(24));
    EXPECT_NE(r.err.find("warning: The radio was read, but no backup could be stored"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(DataHome().string()), std::string::npos) << r.err;
}

TEST_F(CliLinkTest, WriteVerifyReadsTheRadioBack) {
    StartRadio(1, std::vector<std::uint8_t>(1024, 0xFF));
    const auto image = PatternImage(25);
    const Result r = Cli("write --verify", ProgramFile("out.pgm", image));
    StopRadios();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Written and verified on COM1"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("Verifying the radio's memory"), std::string::npos) << r.err;
    auto log = ReadFrameLog(RadioLog(1));
    EXPECT_EQ(FramesOf(log, 0x77).size(), 64u);
    EXPECT_EQ(FramesOf(log, 0x52).size(), 64u);
    // A verified write is no read of the user's: no backup.
    EXPECT_TRUE(BackupFiles().empty());
}

TEST_F(CliLinkTest, WriteVerifyNamesTheBlockTheRadioKeptWrongly) {
    StartRadio(1, std::vector<std::uint8_t>(1024, 0xFF), {"--corrupt-write", "0x1A0"});
    const Result r = Cli("write --verify", ProgramFile("out.pgm", PatternImage(26)));
    StopRadios();
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Verification failed: block 26 (0x1A0) differs from what was written"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out.find("verified"), std::string::npos) << r.out;
}

TEST_F(CliLinkTest, WriteVerifyFailsWhenTheRadioCannotBeReadBack) {
    // The line dies after the 64 writes and a few blocks of the read-back.
    StartRadio(1, std::vector<std::uint8_t>(1024, 0xFF), {"--hang-up-after", "70"});
    const Result r = Cli("write --verify", ProgramFile("out.pgm", PatternImage(27)));
    StopRadios();
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Verification failed: the radio could not be read back"),
              std::string::npos)
        << r.err;
}

// A file cut short or carrying an erased calibration block never reaches a
// radio by accident: the write stops before any frame is on the wire.
TEST_F(CliLinkTest, DamagedOrUncalibratedFilesAreRefusedBeforeAnyFrame) {
    auto erased = PatternImage(18);
    std::fill(erased.begin() + 0x3E0, erased.begin() + 0x3F0, 0xFF);
    const std::string whole = TempDir::Read(ProgramFile("whole.pgm", PatternImage(18)));
    const struct {
        const char* command;
        fs::path file;
        const char* says;
    } cases[] = {
        {"write", dir().Write("short.pgm", whole.substr(0, 600)), "is incomplete"},
        {"calib-write", dir().Write("short.pgm", whole.substr(0, 600)), "is incomplete"},
        {"write", ProgramFile("erased.pgm", erased), "add --force"},
        {"calib-write", ProgramFile("erased.pgm", erased), "add --force"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.file.filename().string());
        StartRadio(1, PatternImage(19));
        const Result r = Cli(c.command, c.file);
        StopRadios();
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(ReadFrameLog(RadioLog(1)).empty());
        EXPECT_EQ(ReadBytes(RadioImage(1)), PatternImage(19));
    }

    // Told so, the erased block goes out.
    StartRadio(1, PatternImage(19));
    const Result r = Cli("write --force", ProgramFile("erased.pgm", erased));
    StopRadios();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadBytes(RadioImage(1)), erased);
}

// A read into a name that is no file (a FIFO here; /dev/null as the
// superuser) is refused before the radio is asked, and the name is left.
TEST_F(CliLinkTest, ReadRefusesAnOutputThatIsNoFile) {
    StartRadio(1, PatternImage(20));
    ASSERT_EQ(::mkfifo((dir() / "fifo.pgm").c_str(), 0600), 0);
    const Result r = Cli("read", dir() / "fifo.pgm");
    StopRadios();
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("it is a device, pipe or socket, not a file"), std::string::npos) << r.err;
    EXPECT_TRUE(ReadFrameLog(RadioLog(1)).empty());
    EXPECT_TRUE(fs::is_fifo(dir() / "fifo.pgm"));
}

// The simulator given a new .pgm name keeps its memory as a program data file
// that the programs open.
TEST_F(CliLinkTest, SimulatorMakesANewPgmAProgramDataFile) {
    const fs::path memory = dir() / "new-radio.pgm";
    test::SimProcess radio({"--image", memory.string(), "--link", (portDir() / "com1").string()});
    const auto image = PatternImage(21);
    const Result r = Cli("write", ProgramFile("out.pgm", image));
    radio.Stop();
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string bytes = TempDir::Read(memory);
    ASSERT_EQ(bytes.size(), kHeader + 1024);
    EXPECT_EQ(bytes.substr(0, kSignature.size()), kSignature);
    EXPECT_EQ(ImageOf(memory), image);
}

// The calibration block is read back after its write: a radio that stops
// answering, or keeps other bytes, fails the write instead of reporting it
// done.
TEST_F(CliLinkTest, CalibrationWriteIsReadBackAndAFailureIsReported) {
    auto image = PatternImage(28);
    for (int i = 0; i < 16; ++i)
        image[0x3E0 + i] = static_cast<std::uint8_t>(0x20 + i);
    const std::string writeFail =
        ReadProfileString("String", "IDS_CLI_WRITEFAIL", "", 1024, dir() / "english.lang");
    const std::string done =
        ReadProfileString("String", "IDS_PROMPT_WRITESUCC", "", 1024, dir() / "english.lang");
    for (const char* fault : {"--short-block", "--corrupt-write"}) {
        SCOPED_TRACE(fault);
        StartRadio(1, PatternImage(29), {fault, "0x3E0"});
        const Result r = Cli("calib-write", ProgramFile("calib.pgm", image));
        StopRadios();
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(writeFail), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find(done), std::string::npos) << r.out;
    }
}

// The radio's output of a read: the wake-up acknowledge, 6 bytes of
// identification and the key acknowledge, then 20 bytes per block answer
// (4 of header, 16 of data).
constexpr int kAnswerStart = 8;
std::string SpoilAt(int block, int byte, const char* kind) {
    return std::to_string(kAnswerStart + 20 * block + byte) + ":" + kind;
}

// Without a checksum on the line, one flipped data bit passes a read made
// once; verification (the default) reads twice and refuses it.
TEST_F(CliLinkTest, AFlippedBitFailsAVerifiedReadAndPassesAnUnverifiedOne) {
    const auto radio = PatternImage(30);
    const fs::path file = dir() / "flipped.pgm";
    StartRadio(1, radio, {"--spoil", SpoilAt(33, 10, "flip")});
    Result r = Cli("read", file);
    StopRadios();
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("block 33 (0x210) came different in two readings"), std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(BackupFiles().empty());

    StartRadio(1, radio, {"--spoil", SpoilAt(33, 10, "flip")});
    r = Cli("read --no-verify", file);
    StopRadios();
    EXPECT_EQ(r.code, 0) << r.err;
    auto flipped = radio;
    flipped[33 * 16 + 6] ^= 0x10;
    EXPECT_EQ(ImageOf(file), flipped);
}

// A byte doubled or added in the last answer would shift the last 16 bytes;
// the same in the calibration answer would shift the calibration. Both
// fail, with no file and no backup.
TEST_F(CliLinkTest, AByteTooManyInTheLastAnswerFailsTheRead) {
    const struct {
        const char* command;
        std::string spoil;
    } cases[] = {
        {"read --no-verify", SpoilAt(63, 19, "twice")},
        {"read --no-verify", SpoilAt(63, 10, "add")},
        {"read", SpoilAt(127, 19, "add")},
        {"calib-read --no-verify", SpoilAt(0, 19, "twice")},
        {"calib-read --no-verify", SpoilAt(0, 0, "twice")},
        {"calib-read", SpoilAt(1, 19, "add")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.spoil);
        StartRadio(1, PatternImage(31), {"--spoil", c.spoil});
        const fs::path file = dir() / "shifted.pgm";
        const Result r = Cli(c.command, file);
        StopRadios();
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(BackupFiles().empty());
    }
    // The simulator's wrong echo of the calibration block fails it too.
    StartRadio(1, PatternImage(31), {"--wrong-echo", "0x3E0"});
    const Result r = Cli("calib-read", dir() / "echo.pgm");
    StopRadios();
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(fs::exists(dir() / "echo.pgm"));
}

// A device that talks by itself holds no radio: the read fails as such
// within a second, whether it talks as fast as the line takes it or at the
// line's pace. Ctrl+C while a silent port is being woken ends the command
// within 0.2 s.
TEST_F(CliLinkTest, ATalkingPortIsNoRadioAndCtrlCEndsTheWakeUpAtOnce) {
    const std::string noRadio =
        ReadProfileString("String", "IDS_ERROR_PORTCONN", "", 1024, dir() / "english.lang");
    for (const bool pace : {false, true}) {
        SCOPED_TRACE(pace ? "paced" : "unpaced");
        StartRadio(1, PatternImage(0),
                   pace ? std::vector<std::string>{"--stream", "--pace"}
                        : std::vector<std::string>{"--stream"});
        const auto start = std::chrono::steady_clock::now();
        const Result r = Cli("read", dir() / "none.pgm");
        const auto took = std::chrono::steady_clock::now() - start;
        StopRadios();
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(noRadio), std::string::npos) << r.err;
        EXPECT_LT(took, std::chrono::seconds(1));
        EXPECT_FALSE(fs::exists(dir() / "none.pgm"));
    }

    SetPort(1, "1"); // the configured port, then the search: over a second
    StartRadio(1, PatternImage(0), {"--no-answer"});
    test::CliProcess read(dir().path(), {"read", (dir() / "none.pgm").string()}, dir() / "read.out",
                          dir() / "read.err");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const auto signalled = std::chrono::steady_clock::now();
    read.Signal(SIGINT);
    const int code = read.Wait(std::chrono::seconds(5), std::chrono::milliseconds(2));
    const auto took = std::chrono::steady_clock::now() - signalled;
    StopRadios();
    EXPECT_EQ(code, 1);
    EXPECT_LT(took, std::chrono::milliseconds(200));
    EXPECT_NE(TempDir::Read(dir() / "read.err").find("cancelled"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir() / "none.pgm"));
}

// The port search passes over a port that keeps talking and finds the radio
// on the next one.
TEST_F(CliLinkTest, TheSearchGoesOnPastATalkingPort) {
    SetPort(1, "1");
    StartRadio(1, PatternImage(0), {"--stream"});
    const auto radio = PatternImage(35);
    StartRadio(2, radio);
    const fs::path file = dir() / "found.pgm";
    const Result r = Cli("read", file);
    StopRadios();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ImageOf(file), radio);
    EXPECT_EQ(ReadProfileInt("setup", "com", 0, settings()), 2);
}

// SIGTERM about half way through a write: the radio is partly written and
// the command says so, exits 1, leaves no temporary file, and the port can
// be opened by another program at once.
TEST_F(CliLinkTest, SigtermHalfWayThroughAWriteSaysTheRadioIsPartlyWritten) {
    StartRadio(1, std::vector<std::uint8_t>(1024, 0xFF), {"--pace", "--answer-delay", "10"});
    const fs::path file = ProgramFile("half.pgm", PatternImage(32));
    test::CliProcess write(dir().path(), {"write", file.string()}, dir() / "write.out",
                           dir() / "write.err");
    const auto written = [&] { return FramesOf(ReadFrameLog(RadioLog(1)), 0x77).size(); };
    for (int i = 0; i < 500 && written() < 32; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(written(), 32u);
    write.Signal(SIGTERM);
    const int code = write.Wait(std::chrono::seconds(5));
    SerialPort other;
    const bool opened = other.Open(1, 9600);
    other.Close();
    StopRadios();

    const std::string err = TempDir::Read(dir() / "write.err");
    EXPECT_EQ(code, 1) << err;
    EXPECT_TRUE(opened);
    EXPECT_NE(err.find(ReadProfileString("String", "IDS_PARTLY_WRITTEN", "", 1024,
                                         dir() / "english.lang")),
              std::string::npos)
        << err;
    EXPECT_LT(written(), 64u);
    EXPECT_EQ(TempDir::Read(dir() / "write.out"), "");
    for (const auto& entry : fs::directory_iterator(dir().path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// Ctrl+C after the radio acknowledged the last block: the write is whole,
// and it is reported as done, not cancelled.
TEST_F(CliLinkTest, AStopAfterTheLastAcknowledgeIsASuccess) {
    StartRadio(1, std::vector<std::uint8_t>(1024, 0xFF));
    const auto image = PatternImage(33);
    const fs::path file = ProgramFile("whole.pgm", image);
    test::CliProcess write(dir().path(), {"write", "--no-verify", file.string()},
                           dir() / "write.out", dir() / "write.err");
    const auto written = [&] { return FramesOf(ReadFrameLog(RadioLog(1)), 0x77).size(); };
    for (int i = 0; i < 500 && written() < 64; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(written(), 64u);
    // The radio gets a second to store the last block; the stop comes in it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    write.Signal(SIGINT);
    const int code = write.Wait(std::chrono::seconds(5));
    StopRadios();
    const std::string err = TempDir::Read(dir() / "write.err");
    EXPECT_EQ(code, 0) << err;
    EXPECT_EQ(err.find("cancelled"), std::string::npos) << err;
    EXPECT_NE(TempDir::Read(dir() / "write.out").find("not verified"), std::string::npos);
    EXPECT_EQ(ReadBytes(RadioImage(1)), image);
}

// "written and verified" only once the read-back matched, and no "wrote"
// before it; --no-verify says the write was not checked.
TEST_F(CliLinkTest, WriteVerifiesUnlessToldNotTo) {
    StartRadio(1, std::vector<std::uint8_t>(1024, 0xFF));
    const fs::path file = ProgramFile("out.pgm", PatternImage(34));
    Result r = Cli("write", file);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Written and verified on COM1\n");
    r = Cli("write --no-verify", file);
    StopRadios();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find("verified on"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("not verified"), std::string::npos) << r.out;
    const auto log = ReadFrameLog(RadioLog(1));
    EXPECT_EQ(FramesOf(log, 0x77).size(), 128u);
    EXPECT_EQ(FramesOf(log, 0x52).size(), 64u); // the first write's read-back only
}

} // namespace
} // namespace qx418
