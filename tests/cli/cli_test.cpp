// qx418-cli run as a user runs it: the built program with its own
// installation folder (QX418_HOME) and a working folder for the files.

#include "support/lost_output.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qx418 {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Size of a program data file as `new` writes it; the short-file check expects 80 of these 1072
// bytes, which is kImage + 0x20.
constexpr std::size_t kFileSize = 1072;
// The tests patch channel records 1, 2 and 3 at kImage + 0x10, 0x20 and 0x30, 16 bytes apart, and
// read them back as rows 1 to 3 of the dump.
constexpr std::size_t kImage = 48; // file offset of the radio image

// Channel 1 of the worked example: 446.00625 both ways, 67.0 / D023N,
// carrier lock, option A yes, wide, low power, option B yes, scanned.
const std::string
    kExampleChannel("\x25\x06\x60\x44\x25\x06\x60\x44\x00\xF8\x00\xF9\xE9\xDF\xFF\xFF", 16);

struct Result {
    int code = -1;
    // Standard output of the run; RunLosingOutput leaves it empty.
    std::string out;
    std::string err;
};

// Wraps text in single quotes for the shell, turning each embedded quote into '\'' (close, escaped
// quote, reopen) so paths with spaces or quotes stay one argument. Example: it's becomes
// 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a fresh home folder holding the shipped setting.ini and both language
        // files, so a test that damages or edits them never affects another.
        for (const char* name : {"setting.ini", "english.lang", "chinese.lang"})
            fs::copy_file(fs::path(QX418_DIST_DIR) / name, home_ / name);
    }

    // Runs qx418-cli with the given arguments in the working folder, in the
    // C locale unless `env` says otherwise.
    Result Cli(const std::string& args, const std::string& env = "") {
        // Both streams go to the separate capture folder, so they never show up in WorkFiles of
        // the working folder.
        const fs::path out = capture_ / "out";
        const fs::path err = capture_ / "err";
        // The locale variables that outrank LANG are removed and LANG is set to C. `env` comes
        // later on the same env command line, and env applies assignments in order, so a test's
        // LANG=zh_CN.UTF-8 wins. `args` is spliced in unquoted, so one string can hold several
        // arguments.
        const std::string command = "cd " + Quote(work_.path()) +
                                    " && env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C " +
                                    "QX418_HOME=" + Quote(home_.path()) + " " + env + " " +
                                    Quote((fs::path(QX418_BIN_DIR) / "qx418-cli").string()) + " " +
                                    args + " >" + Quote(out) + " 2>" + Quote(err);
        const int status = std::system(command.c_str());
        Result result;
        // WEXITSTATUS is only meaningful after a normal exit; a run killed by a signal gives -1,
        // which never matches an expected code.
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = TempDir::Read(out);
        result.err = TempDir::Read(err);
        return result;
    }

    // Runs qx418-cli as Cli does with its standard output lost; `out` of
    // the result stays empty.
    Result RunLosingOutput(const std::string& args, test::LostOutput lost) {
        const fs::path err = capture_ / "err";
        // With exec, the shell is replaced by env and then the program, so the status the helper
        // sees is the program's own. Standard output is not redirected here; the helper arranges
        // how it is lost.
        const std::string command = "cd " + Quote(work_.path()) +
                                    " && exec env LANG=C QX418_PORT_DIR=" + Quote(capture_.path()) +
                                    " QX418_HOME=" + Quote(home_.path()) + " " +
                                    Quote((fs::path(QX418_BIN_DIR) / "qx418-cli").string()) + " " +
                                    args + " 2>" + Quote(err);
        Result result;
        // The lost-output helper runs the command and returns its exit code.
        result.code = test::RunLosingOutput(command, lost);
        result.err = TempDir::Read(err);
        return result;
    }

    // A path in the working folder, where the program runs, so relative names given to it land
    // here.
    std::string Path(const char* name) const { return (work_ / name).string(); }

    // Writes bytes into a file at the given offset.
    static void Patch(const fs::path& file, std::size_t offset, std::string_view bytes) {
        // Whole-file read and write-back: the bytes are overwritten in place. An offset past the
        // end throws std::out_of_range, and bytes running past the end make the file longer.
        std::string data = TempDir::Read(file);
        data.replace(offset, bytes.size(), bytes);
        std::ofstream(file, std::ios::binary) << data;
    }

    // Sorted so comparisons do not depend on the order the folder lists its entries.
    std::vector<std::string> WorkFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(work_.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir home_;
    TempDir work_;
    TempDir capture_;
};

// The channel table of a dump, cut into cells at the columns of its
// heading line (English headings are one word or start a cell each).
std::vector<std::vector<std::string>> ChannelCells(const std::string& dump) {
    std::istringstream lines(dump);
    std::string line;
    // Skips everything up to the heading line that starts with "CH ". Every later line is then
    // taken as a table row, so the channel table must end the dump.
    while (std::getline(lines, line) && !line.starts_with("CH "))
        ;
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A column starts at the first character, or at a non-blank that follows at least two
        // blanks, so a single space inside a heading does not split it. Example: "CH  RX Freq
        // Tone" gives starts 0, 4 and 13.
        if (line[i] != ' ' && (i == 0 || (line[i - 1] == ' ' && i >= 2 && line[i - 2] == ' ')))
            starts.push_back(i);
    }
    std::vector<std::vector<std::string>> rows;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        for (std::size_t c = 0; c < starts.size(); ++c) {
            const std::size_t end = c + 1 < starts.size() ? starts[c + 1] : std::string::npos;
            // A line too short to reach a column's start gives an empty cell for it; substr cuts
            // the last cell, whose end is npos, at the end of the line.
            std::string cell =
                starts[c] < line.size() ? line.substr(starts[c], end - starts[c]) : "";
            // For an all-blank cell find_last_not_of returns npos, and npos + 1 wraps to 0, so the
            // erase empties the cell.
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

TEST_F(CliTest, NewWritesTheNewDocument) {
    const Result r = Cli("new fresh.pgm");
    ASSERT_EQ(r.code, 0) << r.err;
    // With no --band given, the summary names the 400-480MHz range, the same range that dump
    // reports for a new document.
    EXPECT_NE(r.out.find("400-480MHz"), std::string::npos) << r.out;
    const std::string file = TempDir::Read(Path("fresh.pgm"));
    ASSERT_EQ(file.size(), kFileSize);
    EXPECT_EQ(file.substr(0, 30), "QX418 Radio Program data v1.06");
    // Ident, its 0xFF, then the band code of range 2 (data2=00400048).
    EXPECT_EQ(file.substr(kImage, 12), std::string("QX418\xFF\xFF\xFF\x00\x40\x00\x48", 12));
    // The expected bytes pin the new document's first channel record; changing the defaults of
    // `new` means updating these lines.
    EXPECT_EQ(file.substr(kImage + 0x10, 16),
              std::string(12, '\xFF') + std::string("\xFC\xFF\xFF\xFF", 4));
    EXPECT_EQ(file.substr(kImage + 0x3C0, 7), std::string("\x10\x00\x03\x00\x14\x02\x00", 7));
    EXPECT_EQ(file.substr(kImage + 0x3E0, 16), std::string(16, '\xFF'));
}

TEST_F(CliTest, NewTakesAnotherRange) {
    // --band takes its value either as the next argument or after "=", and may come before or
    // after the file name.
    ASSERT_EQ(Cli("new --band 0 vhf.pgm").code, 0);
    EXPECT_EQ(TempDir::Read(Path("vhf.pgm")).substr(kImage + 8, 4), "\x60\x13\x40\x17");
    ASSERT_EQ(Cli("new uhf.pgm --band=1").code, 0);
    const std::string uhf = TempDir::Read(Path("uhf.pgm"));
    EXPECT_EQ(uhf.substr(kImage + 8, 4), std::string("\x00\x40\x00\x47", 4));
    // Any other range makes the same file as the new document but its code.
    std::string fresh = (Cli("new fresh.pgm"), TempDir::Read(Path("fresh.pgm")));
    fresh.replace(kImage + 8, 4, std::string("\x00\x40\x00\x47", 4));
    EXPECT_EQ(uhf, fresh);
}

TEST_F(CliTest, NewRefusesARangeThatSettingsLack) {
    // 9 passes the 0 to 15 argument check, but setting.ini defines no such range. That is a
    // runtime failure with code 1, not a usage error with code 2, and no file is left behind.
    const Result r = Cli("new --band 9 x.pgm");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no frequency range 9"), std::string::npos) << r.err;
    EXPECT_TRUE(WorkFiles().empty());
}

TEST_F(CliTest, NewKeepsAnExistingFileUnlessForced) {
    // Without --force an existing file is refused with a hint and keeps its bytes; with --force it
    // is replaced by a full-size document.
    std::ofstream(Path("mine.pgm")) << "precious";
    Result r = Cli("new mine.pgm");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("--force"), std::string::npos) << r.err;
    EXPECT_EQ(TempDir::Read(Path("mine.pgm")), "precious");
    r = Cli("new --force mine.pgm");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(TempDir::Read(Path("mine.pgm")).size(), kFileSize);
}

TEST_F(CliTest, FileThatCannotBeWrittenIsReportedAndLeftWhole) {
    // The failure text comes from FileErrorText with the "missing" reason key of the English file.
    Result r = Cli("new no/such/folder/x.pgm");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Cannot save no/such/folder/x.pgm: no such file or folder."),
              std::string::npos)
        << r.err;

    std::ofstream(Path("ro.pgm")) << "read-only";
    // Root ignores file permissions, so this part relies on a non-root user. The last check shows
    // that the failed save neither truncated the file nor left a temporary file beside it.
    fs::permissions(Path("ro.pgm"), fs::perms::owner_read | fs::perms::group_read);
    r = Cli("new --force ro.pgm");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Cannot save ro.pgm: "), std::string::npos) << r.err;
    EXPECT_EQ(TempDir::Read(Path("ro.pgm")), "read-only");
    EXPECT_EQ(WorkFiles(), std::vector<std::string>{"ro.pgm"}) << "a temporary file was left";
}

TEST_F(CliTest, BadArgumentsShowTheUsage) {
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"", "usage:"},
        {"frobnicate", "unknown command"},
        {"new", "usage: qx418-cli new FILE"},
        {"new a.pgm b.pgm", "exactly one file"},
        {"new --band", "--band needs"},
        {"new --band x a.pgm", "0 to 15"},
        {"new --band 16 a.pgm", "0 to 15"},
        {"new --colour a.pgm", "unknown option"},
        {"dump", "usage: qx418-cli dump FILE"},
        {"dump a b", "exactly one file"},
    };
    // Every usage error exits with 2 and creates no file, while --help exits with 0 and prints the
    // usage to standard output.
    for (const auto& c : cases) {
        const Result r = Cli(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    }
    EXPECT_TRUE(WorkFiles().empty());
    const Result help = Cli("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("dump FILE"), std::string::npos);
}

TEST_F(CliTest, MissingSettingsFileStopsEveryCommand) {
    fs::remove(home_ / "setting.ini");
    // Without setting.ini both commands stop with 1 before touching the working folder.
    for (const char* args : {"new a.pgm", "dump a.pgm"}) {
        const Result r = Cli(args);
        EXPECT_EQ(r.code, 1) << args;
        EXPECT_NE(r.err.find("Can not find the file setting.ini!"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(WorkFiles().empty());
}

TEST_F(CliTest, DumpShowsSettingsAndBlankEmptyChannels) {
    ASSERT_EQ(Cli("new fresh.pgm").code, 0);
    const Result r = Cli("dump fresh.pgm");
    ASSERT_EQ(r.code, 0) << r.err;
    // Each expected line includes its padding and newline, so column widths are part of what is
    // checked.
    for (const char* line :
         {"Frequency Range    400-480MHz (400.00000 - 480.00000 MHz)\n", "VOX Level          OFF\n",
          "VOX Delay [s]      2.0\n", "Channel 16 Scan    No\n", "Battery Save       Yes\n",
          "Squelch Level      3\n", "TX Time Limit [s]  60\n", "Priority Channel   OFF\n",
          "Voice Prompt       Off\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    const auto rows = ChannelCells(r.out);
    ASSERT_EQ(rows.size(), 16u) << r.out;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        // An empty channel shows only its number; the other ten cells are blank.
        std::vector<std::string> blank(11);
        blank[0] = std::to_string(n + 1);
        EXPECT_EQ(rows[n], blank);
    }
}

TEST_F(CliTest, DumpShowsTheChannelTableTexts) {
    // --band 1 gives the 400-470 MHz range checked on the last line, and a document whose other
    // bytes match a new one.
    ASSERT_EQ(Cli("new --band 1 chans.pgm").code, 0);
    const fs::path file = Path("chans.pgm");
    Patch(file, kImage + 0x10, kExampleChannel);
    // Receive only: 145.50000, no receive tone; the transmit tone is not shown.
    Patch(file, kImage + 0x20, std::string("\x00\x00\x55\x14\xFF\xFF\xFF\xFF\xFF\xFF\x00\xF8", 12));
    // A foreign record: hexadecimal nibbles, a DCS code past the normal list,
    // a tone past the whole list, busy lock 3 (off).
    Patch(file, kImage + 0x30,
          std::string("\xAB\x00\x50\x04\xAB\x00\x50\x04\x70\xF9\xC8\xFB\x03\x00", 14));
    const Result r = Cli("dump chans.pgm");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto rows = ChannelCells(r.out);
    ASSERT_EQ(rows.size(), 16u) << r.out;
    using Row = std::vector<std::string>;
    // The three patched records come out as rows 0 to 2. Row 2 shows that bytes outside the normal
    // coding are printed as they are, here as hex letters in the frequency, rather than refused.
    EXPECT_EQ(rows[0], (Row{"1", "446.00625", "67.0", "446.00625", "D023N", "Carrier", "Yes",
                            "Wide", "Low", "Yes", "Yes"}));
    EXPECT_EQ(rows[1],
              (Row{"2", "145.50000", "OFF", "", "", "OFF", "No", "Wide", "High", "No", "Yes"}));
    EXPECT_EQ(rows[2], (Row{"3", "45.000ab", "D054I", "45.000ab", "", "OFF", "Yes", "Narrow", "Low",
                            "Yes", "No"}));
    EXPECT_NE(r.out.find("400-470MHz (400.00000 - 470.00000 MHz)"), std::string::npos);
}

// The words of the line that starts with `first`.
std::vector<std::string> WordsOfLine(const std::string& text, const std::string& first) {
    // Splits on whitespace. An empty result when no line matches makes the at() calls below throw,
    // which fails the test with an error.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> result{std::istream_iterator<std::string>(words), {}};
        if (!result.empty() && result[0] == first)
            return result;
    }
    return {};
}

TEST_F(CliTest, DumpSpeaksTheActiveLanguage) {
    ASSERT_EQ(Cli("new chans.pgm").code, 0);
    Patch(Path("chans.pgm"), kImage + 0x10, kExampleChannel);
    // LANG alone switches to Chinese here because Cli removes the variables that would outrank it.
    Result r = Cli("dump chans.pgm", "LANG=zh_CN.UTF-8");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(WordsOfLine(r.out, "频率范围").at(1), "400-480MHz") << r.out;
    EXPECT_EQ(WordsOfLine(r.out, "1"),
              (std::vector<std::string>{"1", "446.00625", "67.0", "446.00625", "D023N", "载波",
                                        "是", "宽带", "低", "是", "是"}))
        << r.out;

    // The language stored in setting.ini wins over the locale.
    std::string settings = TempDir::Read(home_ / "setting.ini");
    // The key is inserted after "searchcom=1", whose 11 characters are replaced by themselves plus
    // the new line. The shipped setting.ini must contain that line inside [setup], the section
    // ChooseLanguageName reads.
    settings.replace(settings.find("searchcom=1"), 11, "searchcom=1\nlanguage=english");
    std::ofstream(home_ / "setting.ini") << settings;
    r = Cli("dump chans.pgm", "LANG=zh_CN.UTF-8");
    EXPECT_EQ(WordsOfLine(r.out, "1").at(5), "Carrier") << r.out;
}

TEST_F(CliTest, DumpRefusesFilesItCannotUse) {
    // The 24-byte header that differs from a real one, plus 1048 zero bytes, makes exactly 1072,
    // so only the header marks the file as foreign.
    std::ofstream(Path("foreign.pgm"))
        << std::string("QX418 Radio Program dat!") + std::string(1048, '\0');
    Result r = Cli("dump foreign.pgm");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("This file is not a QX418 program data file"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");

    r = Cli("dump missing.pgm");
    EXPECT_EQ(r.code, 1);
    // The whole error stream is compared: one line, prefixed with the program's name.
    EXPECT_EQ(r.err, "qx418-cli: Cannot open missing.pgm: no such file or folder.\n");

    // A short file loads what it holds: the channels it lacks are empty, and
    // a warning says the file is incomplete.
    ASSERT_EQ(Cli("new full.pgm").code, 0);
    std::ofstream(Path("short.pgm"), std::ios::binary)
        << TempDir::Read(Path("full.pgm")).substr(0, kImage + 0x20);
    r = Cli("dump short.pgm");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ChannelCells(r.out).size(), 16u);
    EXPECT_NE(r.err.find("is incomplete: it holds 80 of 1072 bytes"), std::string::npos) << r.err;
}

// The wrong-file message comes once, from the program data file's own check,
// under the program's name.
TEST_F(CliTest, AForeignFileIsReportedOnce) {
    // The right length with a wrong header: only the header check can refuse it.
    std::ofstream(Path("foreign.pgm")) << std::string(1072, 'x');
    const Result r = Cli("dump foreign.pgm");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "qx418-cli: This file is not a QX418 program data file. It was not loaded.\n");
}

// Only a regular file or a new name is written; a FIFO, a link to one, a
// folder or a dangling link is refused with the reason and left as it was.
TEST_F(CliTest, OutputFilesThatAreNotFilesAreRefused) {
    // Opening a FIFO for writing blocks until a reader appears, so this test can only finish if
    // every refusal comes before the file is opened.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    // Relative link targets resolve in the working folder beside the links.
    fs::create_symlink("fifo", Path("fifo-link.pgm"));
    fs::create_symlink("nothing.pgm", Path("dangling.pgm"));
    fs::create_directory(Path("folder.pgm"));
    const std::pair<const char*, const char*> cases[] = {
        {"fifo", "it is a device, pipe or socket, not a file"},
        {"fifo-link.pgm", "it is a device, pipe or socket, not a file"},
        {"dangling.pgm", "it is a link to a file that does not exist"},
        {"folder.pgm", "it is a folder"},
    };
    const std::vector<std::string> before = WorkFiles();
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        const Result r = Cli(std::string("new --force ") + name);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "qx418-cli: Cannot save " + std::string(name) + ": " + reason + ".\n");
    }
    // Nothing is added or removed: no temporary file is left, and the dangling link still points
    // at a nothing.pgm that was never created through it.
    EXPECT_EQ(WorkFiles(), before);
    EXPECT_TRUE(fs::is_fifo(Path("fifo")));
    EXPECT_TRUE(fs::is_symlink(Path("dangling.pgm")));
    EXPECT_FALSE(fs::exists(Path("nothing.pgm")));
}

TEST_F(CliTest, DiffListsTheDifferencesAndSaysSoInItsExitCode) {
    ASSERT_EQ(Cli("new a.pgm").code, 0);
    ASSERT_EQ(Cli("new b.pgm").code, 0);
    Result r = Cli("diff a.pgm b.pgm");
    // diff exits with 0 when the files match and 1 when they differ; the next test gives 2 for
    // every error.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "No differences.\n");

    // Channel 3 gets 430 MHz both ways in b, and a byte of the firmware's
    // region changes.
    Patch(Path("b.pgm"), kImage + 0x30, std::string("\x00\x00\x00\x43\x00\x00\x00\x43", 8));
    // A changed byte outside the channel fields is listed raw, by its image offset, with old and
    // new values in hex.
    Patch(Path("b.pgm"), kImage + 0x200, "\x12");
    r = Cli("diff a.pgm b.pgm");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.out, "Channel 3 RX Freq: (empty) -> 430.00000\n"
                     "Channel 3 TX Freq: (empty) -> 430.00000\n"
                     "Bytes 0x200: FF -> 12\n");
    EXPECT_EQ(r.err, "");

    // The active language names the fields.
    r = Cli("diff b.pgm a.pgm", "LANG=zh_CN.UTF-8");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.out.find("信道 3"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("430.00000 -> （空）"), std::string::npos) << r.out;
}

TEST_F(CliTest, DiffOfFilesItCannotReadIsAnError) {
    ASSERT_EQ(Cli("new a.pgm").code, 0);
    std::ofstream(Path("foreign.pgm")) << std::string(1072, 'x');
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"diff a.pgm missing.pgm", "Cannot open missing.pgm"},
        {"diff foreign.pgm a.pgm", "not a QX418 program data file"},
        {"diff a.pgm", "usage: qx418-cli diff A.pgm B.pgm"},
        {"diff a.pgm a.pgm a.pgm", "expected two file names"},
    };
    for (const auto& c : cases) {
        const Result r = Cli(c.args);
        // An unreadable input and bad usage alike exit with 2, so 1 always means the files differ.
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    }
}

TEST_F(CliTest, ExportWritesTheChannelListAndImportTakesItBack) {
    ASSERT_EQ(Cli("new chans.pgm").code, 0);
    Patch(Path("chans.pgm"), kImage + 0x10, kExampleChannel);
    Result r = Cli("export chans.pgm");
    ASSERT_EQ(r.code, 0) << r.err;
    // Only the patched channel is listed, and fields with no CSV column of their own go into
    // Comment.
    EXPECT_EQ(r.out, "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                     "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,"
                     "RPT1CALL,RPT2CALL,DVCODE\n"
                     "1,,446.006250,,0.000000,Cross,88.5,67.0,023,NN,023,DTCS->Tone,FM,6.25,,Low,"
                     "BusyLock=Carrier OptionA=Yes OptionB=Yes,,,,\n");

    r = Cli("export chans.pgm list.csv");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("1 channel(s)"), std::string::npos) << r.out;
    // Into a file that does not exist yet: made as `new` makes it.
    r = Cli("import list.csv copy.pgm");
    ASSERT_EQ(r.code, 0) << r.err;
    // The round trip is byte-identical, so import reads back every field that export writes,
    // including the notes in Comment.
    EXPECT_EQ(TempDir::Read(Path("copy.pgm")), TempDir::Read(Path("chans.pgm")));
}

TEST_F(CliTest, ImportWithRefusedLinesWritesOnlyWhenPartial) {
    ASSERT_EQ(Cli("new target.pgm").code, 0);
    const std::string before = TempDir::Read(Path("target.pgm"));
    // CRLF line ends. 146.52 is outside the new document's 400-480 MHz range, and 17 is past its
    // 16 channels.
    std::ofstream(Path("mixed.csv")) << "Location,Frequency,Tone,cToneFreq\r\n"
                                        "2,446.1,TSQL,88.5\r\n"
                                        "3,146.52,,\r\n"
                                        "17,446.2,,\r\n";
    Result r = Cli("import mixed.csv target.pgm");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Line 3 (Location 3): 146.520000 MHz is outside"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Line 4 (Location 17): not a channel of this radio"), std::string::npos)
        << r.err;
    // Without --partial one refused line keeps the whole target file unchanged.
    EXPECT_EQ(TempDir::Read(Path("target.pgm")), before);

    r = Cli("import mixed.csv target.pgm --partial");
    // With --partial the accepted line is written, but the exit code stays 1 because lines were
    // refused.
    EXPECT_EQ(r.code, 1);
    const std::string after = TempDir::Read(Path("target.pgm"));
    EXPECT_EQ(after.substr(kImage + 0x20, 12),
              std::string("\x00\x00\x61\x44\x00\x00\x61\x44\x07\xF8\x07\xF8", 12));
    // Location 3 was refused, so its record keeps the new document's bytes.
    EXPECT_EQ(after.substr(kImage + 0x30, 4), std::string(4, '\xFF'));
}

TEST_F(CliTest, ImportRefusesWhatIsNoChannelList) {
    std::ofstream(Path("notes.csv")) << "Name,Freq\nA,446\n";
    Result r = Cli("import notes.csv x.pgm");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("is not a channel list: it has no column Location"), std::string::npos)
        << r.err;
    // An input that is no channel list leaves no target file behind.
    EXPECT_TRUE(!fs::exists(Path("x.pgm")));
    r = Cli("import missing.csv x.pgm");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot read missing.csv"), std::string::npos) << r.err;
    // /dev/zero is a character device and is refused before any read, which would otherwise never
    // end.
    r = Cli("import /dev/zero x.pgm");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    // A missing file argument is a usage error with code 2.
    EXPECT_EQ(Cli("import only.csv").code, 2);
    EXPECT_EQ(Cli("export").code, 2);
}

// Every command that writes to standard output fails, with one line on the
// error stream, when that output is lost; diff says so with its error code.
TEST_F(CliTest, LostStandardOutputIsAFailure) {
    ASSERT_EQ(Cli("new a.pgm").code, 0);
    // Range 3 makes b differ from a, so diff a.pgm b.pgm prints differences, while diff a.pgm
    // a.pgm prints its "No differences." line.
    ASSERT_EQ(Cli("new --band 3 b.pgm").code, 0);
    ASSERT_EQ(Cli("export a.pgm list.csv").code, 0);
    const struct {
        const char* args;
        int code;
    } commands[] = {
        {"help", 1},
        {"new --force c.pgm", 1},
        {"dump a.pgm", 1},
        {"diff a.pgm b.pgm", 2},
        {"diff a.pgm a.pgm", 2},
        {"export a.pgm", 1},
        {"export --force a.pgm list.csv", 1},
        {"import list.csv c.pgm", 1},
        {"ports", 1},
    };
    for (const auto& command : commands) {
        // Each command is run under all three ways of losing standard output; the error stream
        // must hold exactly the helper's line for that way.
        for (const auto lost :
             {test::LostOutput::DiskFull, test::LostOutput::Closed, test::LostOutput::BrokenPipe}) {
            const Result r = RunLosingOutput(command.args, lost);
            EXPECT_EQ(r.code, command.code) << command.args;
            EXPECT_EQ(r.err, test::LostOutputLine(lost)) << command.args;
        }
    }
}

TEST_F(CliTest, ExportNeverReplacesAFileByItself) {
    ASSERT_EQ(Cli("new radio.pgm").code, 0);
    Patch(Path("radio.pgm"), kImage + 0x10, kExampleChannel);
    const std::string radio = TempDir::Read(Path("radio.pgm"));
    std::ofstream(Path("old.csv")) << "kept";
    // A link with a .csv name that leads to the program data file itself.
    ASSERT_EQ(::symlink("radio.pgm", Path("link.csv").c_str()), 0);

    // Refusals cover an existing file without --force and the source reached by the same name,
    // through "./" or through a symlink; --force never lets export overwrite its source.
    const struct {
        const char* args;
        const char* says;
    } refused[] = {
        {"export radio.pgm old.csv", "old.csv exists already; add --force to replace it"},
        {"export radio.pgm radio.pgm", "radio.pgm is the program data file being exported"},
        {"export --force radio.pgm radio.pgm", "radio.pgm is the program data file being exported"},
        {"export radio.pgm ./radio.pgm --force", "is the program data file being exported"},
        {"export radio.pgm link.csv --force", "link.csv is the program data file being exported"},
    };
    for (const auto& c : refused) {
        const Result r = Cli(c.args);
        EXPECT_EQ(r.code, 1) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        // No refusal changes either file.
        EXPECT_EQ(TempDir::Read(Path("radio.pgm")), radio) << c.args;
        EXPECT_EQ(TempDir::Read(Path("old.csv")), "kept") << c.args;
    }

    const Result r = Cli("export radio.pgm old.csv --force");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(TempDir::Read(Path("old.csv")).starts_with("Location,")) << "--force replaces";
    EXPECT_EQ(TempDir::Read(Path("radio.pgm")), radio);
}

// Bytes past the image load as before, and are announced: dump warns, diff
// names the length, and a write to a radio takes the image.
TEST_F(CliTest, AFileLongerThanTheImageIsAnnounced) {
    ASSERT_EQ(Cli("new a.pgm").code, 0);
    const std::string file = TempDir::Read(Path("a.pgm"));
    // 28 extra bytes make 1100, the length the warning and diff name.
    std::ofstream(Path("long.pgm"), std::ios::binary) << file << std::string(28, 'x');

    Result r = Cli("dump long.pgm");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("The file long.pgm is longer than a program data file: it holds 1100 "
                         "bytes, and only the first 1072 were loaded."),
              std::string::npos)
        << r.err;
    // The dumps match, so the extra bytes play no part in what is loaded.
    EXPECT_EQ(r.out, Cli("dump a.pgm").out);

    r = Cli("diff a.pgm long.pgm");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.out, "File length (bytes): 1072 -> 1100\n");
    EXPECT_EQ(TempDir::Read(Path("long.pgm")).size(), 1100U) << "nothing is written by reading";
}

TEST_F(CliTest, ImportReadsSpreadsheetListsAndNamesAMissingToneColumn) {
    // Semicolon separators, decimal commas and bare CR line ends are all accepted.
    std::ofstream(Path("mac.csv")) << "Location;Frequency;Tone;cToneFreq\r1;446,1;TSQL;88,5\r"
                                      "2;446,2;;\r";
    Result r = Cli("import mac.csv radio.pgm");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("2 channel(s) imported, 0 refused"), std::string::npos) << r.out;

    std::ofstream(Path("short.csv")) << "Location,Frequency,Tone\n3,446.3,TSQL\n";
    // Tone mode TSQL needs cToneFreq, and the refusal names that missing column with exit code 1.
    r = Cli("import short.csv radio.pgm");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(
        r.err.find("Line 2 (Location 3): the tone mode needs a value in the column cToneFreq"),
        std::string::npos)
        << r.err;
}

// setting.ini that cannot be read as text stops every command, as a missing
// one does; a damaged language file or a range that is no band code is a
// warning. No file is changed.
TEST_F(CliTest, DamagedInstallationFilesAreAnnounced) {
    const std::string settings = TempDir::Read(home_ / "setting.ini");
    std::string badRange = settings;
    // 14 characters cover "data2=" and the 8-character value after it, as in data2=00400048.
    badRange.replace(badRange.find("data2="), 14, "data2=ZZZZ");
    const struct {
        const char* file;
        std::string content;
        int code;
        const char* says;
    } cases[] = {
        {"setting.ini", std::string("\xFF\xFE[\0s\0]\0", 8), 1,
         "setting.ini is saved as UTF-16 text"},
        {"setting.ini", badRange, 0, "setting.ini gives data2=ZZZZ in [FreqRange]"},
        {"english.lang", "", 0, "english.lang is empty, so every text"},
        {"english.lang", std::string("\xFF\xFE[\0S\0]\0", 8), 0,
         "english.lang is saved as UTF-16 text"},
    };
    for (const auto& c : cases) {
        const std::string original = TempDir::Read(home_ / c.file);
        home_.Write(c.file, c.content);
        const Result r = Cli("new x.pgm --force");
        // An unreadable setting.ini stops the command with 1; the other cases only warn and still
        // exit with 0.
        EXPECT_EQ(r.code, c.code) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // The damaged file is left exactly as written; the program never rewrites it.
        EXPECT_EQ(TempDir::Read(home_ / c.file), c.content);
        // Restored so the next case starts from the shipped file.
        home_.Write(c.file, original);
    }
}

} // namespace
} // namespace qx418
