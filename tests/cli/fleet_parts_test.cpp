// The pieces of qx418-cli that run several ports at once, without a radio:
// port names and file patterns, the fleet options, the progress lines, the
// summary and the CSV log.

#include "fleet_options.h"
#include "fleet_summary.h"
#include "multi_progress.h"
#include "port_names.h"
#include "station_log.h"
#include "support/temp_dir.h"
#include "text_table.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

namespace qx418::cli {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The table sets the accepted forms: COM in any letter case followed by a number, or a bare
// number, from 1 to 255. Zero, 256, a missing number, trailing characters, the empty string, a
// minus sign and other device names give no port.
TEST(PortNames, CommandLineNamesGiveTheComNumber) {
    const struct {
        const char* text;
        std::optional<int> port;
    } cases[] = {
        {"COM1", 1},
        {"com3", 3},
        {"Com12", 12},
        {"7", 7},
        {"COM255", 255},
        {"COM0", std::nullopt},
        {"COM256", std::nullopt},
        {"COM", std::nullopt},
        {"COM3x", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"ttyUSB0", std::nullopt},
    };
    // Each input is streamed after its check, so a failing case names the text that failed.
    for (const auto& c : cases)
        EXPECT_EQ(ParsePortName(c.text), c.port) << c.text;
}

// Links in the directory named by QX418_PORT_DIR map a device to a port. Here the link com4 points
// at device, so both the device path and the link path give 4.
TEST(PortNames, ADevicePathGivesTheComNumberOfThatDevice) {
    TempDir dir;
    fs::create_directory(dir / "ports");
    const fs::path device = dir.Write("device", "");
    fs::create_symlink(device, dir / "ports" / "com4");
    ::setenv("QX418_PORT_DIR", (dir / "ports").c_str(), 1);
    EXPECT_EQ(ParsePortName(device.string()), 4);
    EXPECT_EQ(ParsePortName((dir / "ports" / "com4").string()), 4);
    // "other" exists, but no link in the ports directory points at it, so it has no port.
    EXPECT_EQ(ParsePortName(dir.Write("other", "").string()), std::nullopt);
    EXPECT_EQ(ParsePortName((dir / "missing").string()), std::nullopt);
    ::unsetenv("QX418_PORT_DIR");
}

// %p becomes COM plus the number and %% becomes one percent sign. Any other percent sequence,
// including a lone trailing one, is kept as written.
TEST(PortNames, PatternsNameAFilePerPort) {
    EXPECT_EQ(ExpandPortPattern("radio-%p.pgm", 3), "radio-COM3.pgm");
    EXPECT_EQ(ExpandPortPattern("%p/%p.pgm", 12), "COM12/COM12.pgm");
    EXPECT_EQ(ExpandPortPattern("100%%-%p.pgm", 1), "100%-COM1.pgm");
    EXPECT_EQ(ExpandPortPattern("a%d%", 1), "a%d%");
    EXPECT_TRUE(HasPortPlaceholder("radio-%p.pgm"));
    EXPECT_FALSE(HasPortPlaceholder("radio.pgm"));
    // "%%p" is an escaped percent followed by a plain p, so it holds no placeholder. In "%%%p" the
    // third percent starts a real one.
    EXPECT_FALSE(HasPortPlaceholder("radio-%%p.pgm"));
    EXPECT_TRUE(HasPortPlaceholder("%%%p"));
    EXPECT_FALSE(HasPortPlaceholder("radio%"));
}

class FleetOptionsTest : public ::testing::Test {
protected:
    // Clears the options, the leftovers and the error text before each call, so one test can call
    // Take several times and check only that call.
    bool Take(const Arguments& args) {
        options_ = {};
        rest_.clear();
        err_.str("");
        return TakeFleetOptions(context_, args, options_, rest_);
    }

    std::ostringstream out_;
    std::ostringstream err_;
    // Declared after the two streams, because members are built in order and the context needs
    // both of them.
    Context context_{out_, err_};
    FleetOptions options_;
    Arguments rest_;
};

TEST_F(FleetOptionsTest, TakesPortsStationAndLogAndLeavesTheRest) {
    // Fleet options may sit anywhere among the arguments, and "--port X" and "--port=X" both work.
    // Every other argument, flags included, is passed on in its order.
    ASSERT_TRUE(
        Take({"--port", "COM3", "a.pgm", "--port=1", "--station", "--log", "x.csv", "--force"}));
    EXPECT_EQ(options_.ports, (std::vector<int>{3, 1}));
    EXPECT_TRUE(options_.station);
    EXPECT_EQ(options_.log, fs::path("x.csv"));
    EXPECT_EQ(rest_, (Arguments{"a.pgm", "--force"}));

    // With no fleet option given, Active() is false and the arguments pass through unchanged.
    ASSERT_TRUE(Take({"a.pgm"}));
    EXPECT_FALSE(options_.Active());
    EXPECT_EQ(rest_, (Arguments{"a.pgm"}));
}

// Each case must fail, and the error must contain the quoted text. COM2 and 2 count as the same
// port, and --station and --log are refused unless a --port is given.
TEST_F(FleetOptionsTest, RefusesWhatCannotBeRun) {
    const struct {
        Arguments args;
        const char* says;
    } cases[] = {
        {{"a.pgm", "--port"}, "--port needs a value"},
        {{"a.pgm", "--port", "COM0"}, "\"COM0\" is not a port"},
        {{"a.pgm", "--port", "COM2", "--port", "2"}, "COM2 is given twice"},
        {{"a.pgm", "--station"}, "--station needs the ports"},
        {{"a.pgm", "--log", "x.csv"}, "--log needs the ports"},
        {{"a.pgm", "--port", "1", "--log="}, "--log needs a file name"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Take(c.args)) << c.says;
        EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
    }
}

// Without a terminal, no escape codes are written. A port prints a line only when its text changes
// or its percent moves into another tenth. A percent of -1 shows no bar.
TEST(MultiProgress, PlainOutputPrintsALineWhenAPortsTextOrTenthChanges) {
    std::ostringstream err;
    MultiProgress progress(err, false, {"COM1", "COM12"}, 0);
    progress.Set(0, "Writing", -1);
    progress.Set(1, "Writing", 1);
    // The percents 1 and 4 are both in tenth 0, while 12 is in tenth 1.
    progress.Set(1, "Writing", 4);  // same tenth: nothing
    progress.Set(1, "Writing", 12); // another tenth
    progress.Set(0, "written", -1);
    progress.Draw();
    progress.Finish();
    const std::string text = err.str();
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    std::istringstream lines(text);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line);
    ASSERT_EQ(all.size(), 4u) << text;
    // Names are padded to the widest name, COM12, plus two spaces.
    EXPECT_EQ(all[0], "COM1   Writing");
    EXPECT_TRUE(all[1].starts_with("COM12  [")) << all[1];
    EXPECT_TRUE(all[2].ends_with(" 12%  Writing")) << all[2];
    EXPECT_EQ(all[3], "COM1   written");
}

// On a terminal with width 30, each line of the block is cut to 30 columns. The first draw moves
// no cursor up, because nothing has been drawn yet.
TEST(MultiProgress, TerminalRedrawsTheBlockInPlaceAndKeepsNotesAbove) {
    std::ostringstream err;
    MultiProgress progress(err, true, {"COM1", "COM2"}, 30);
    progress.Set(0, "Writing to the radio, a long text", 50);
    progress.Set(1, "Waiting", -1);
    progress.Draw();
    const std::string first = err.str();
    EXPECT_EQ(first.find("\x1b[2F"), std::string::npos); // nothing to go back over yet
    std::istringstream lines(first);
    for (std::string line; std::getline(lines, line);) {
        // Drops everything up to the K that ends the clear-line code, so only the visible text is
        // measured.
        line.erase(0, line.rfind('\x1b') == std::string::npos ? 0 : line.find('K') + 1);
        EXPECT_LE(DisplayWidth(line), 30u) << line;
    }

    err.str("");
    progress.Draw(); // nothing changed: nothing drawn
    EXPECT_EQ(err.str(), "");

    // A note moves up over the two block lines, clears to the end of the screen, prints the note
    // and then redraws the block below it.
    progress.Note("COM2  written (2.7 s)");
    const std::string note = err.str();
    // Back to the block's first line, clear it all, the note, the block anew.
    EXPECT_TRUE(note.starts_with("\x1b[2F\x1b[JCOM2  written (2.7 s)\n")) << note;
    EXPECT_NE(note.find("COM2  Waiting"), std::string::npos);

    err.str("");
    // A later change moves up two lines and clears each line on its own (2K) instead of the whole
    // screen.
    progress.Set(1, "Writing", 3);
    progress.Draw();
    EXPECT_TRUE(err.str().starts_with("\x1b[2F\x1b[2KCOM1")) << err.str();
}

// Width counts display columns, and these CJK characters take two each. So width 5 fits two of
// them and "a写" at width 2 keeps only the a. Width 0 leaves the text whole.
TEST(TextWidth, FitToWidthNeverCutsACharacter) {
    EXPECT_EQ(FitToWidth("abcdef", 4), "abcd");
    EXPECT_EQ(FitToWidth("abc", 0), "abc");
    EXPECT_EQ(FitToWidth("写入数据", 5), "写入");
    EXPECT_EQ(FitToWidth("a写", 2), "a");
}

TEST(FleetSummary, TableNamesEveryPortAndTheExitStatusNeedsAllSucceeded) {
    LanguageTable language;
    // The English language file supplies the headings and result words.
    language.SetPath(fs::path(QX418_DIST_DIR) / "english.lang");
    std::vector<RadioOutcome> outcomes(2);
    outcomes[0].port = 1;
    outcomes[0].result = RadioOutcome::Result::Written;
    outcomes[0].duration = std::chrono::milliseconds(2650);
    outcomes[1].port = 12;
    outcomes[1].result = RadioOutcome::Result::Failed;
    outcomes[1].reason = "no answer";
    outcomes[1].duration = std::chrono::milliseconds(610);
    std::ostringstream out;
    PrintSummary(out, language, outcomes);
    // Columns are padded to their widest entry plus two spaces. 2650 ms prints as 2.6 s, and an
    // empty reason leaves no trailing spaces.
    EXPECT_EQ(out.str(), "Port   Result   Time   Reason\n"
                         "COM1   written  2.6 s\n"
                         "COM12  failed   0.6 s  no answer\n");
    // One failure gives the failure status. Only successes, or no outcomes at all, give OK.
    EXPECT_EQ(SummaryExitCode(outcomes), kExitFailure);
    outcomes.pop_back();
    EXPECT_EQ(SummaryExitCode(outcomes), kExitOk);
    EXPECT_EQ(SummaryExitCode({}), kExitOk);
}

TEST(StationLog, AppendsCsvLinesUnderOneHeading) {
    TempDir dir;
    const fs::path file = dir / "station.csv";
    RadioOutcome outcome;
    outcome.port = 2;
    outcome.result = RadioOutcome::Result::Failed;
    outcome.reason = "Writing failed, \"twice\"";
    std::string error;
    // The file is opened twice, but the heading is written once.
    for (int run = 0; run < 2; ++run) {
        std::optional<StationLog> log = StationLog::Open(file, error);
        ASSERT_TRUE(log) << error;
        log->Append(outcome);
    }
    std::istringstream lines(TempDir::Read(file));
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], "time,port,result,reason");
    EXPECT_EQ(all[1], all[2]);
    // The first 19 characters hold the time. The reason contains a comma and quotes, so it is
    // quoted, with each inner quote doubled.
    EXPECT_EQ(all[1].substr(19), ",COM2,failed,\"Writing failed, \"\"twice\"\"\"");

    // Opening fails when the directory does not exist, and the error names the file.
    EXPECT_FALSE(StationLog::Open(dir / "no" / "such.csv", error));
    EXPECT_NE(error.find("such.csv"), std::string::npos);
}

} // namespace
} // namespace qx418::cli
