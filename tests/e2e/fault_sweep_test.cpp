// One spoiled byte anywhere in what the radio sends must never give a false
// read: against qx418-sim, which drops, doubles, flips or follows with noise
// the byte at a given index of its output, every read by qx418-cli either
// yields exactly the radio's bytes or fails with no file and no backup, and
// none hangs. Verification is left at its default (on).
//
// The indices are a dense sample (every QX418_SWEEP_STRIDE-th, default 31)
// plus every byte of the last answers, where a byte too many once went
// unnoticed. QX418_SWEEP_STRIDE=1 sweeps every index.

#include "e2e/cli_run.h"
#include "link/sim_process.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace qx418 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using test::PatternImage;
using test::SimProcess;
using test::TempDir;

constexpr const char* kKinds[] = {"drop", "twice", "flip", "add"};
// The radio's output before the first answer: the wake-up acknowledge, 6
// bytes of identification and the key acknowledge. Then 20 bytes per answer.
constexpr int kHandshake = 8;
constexpr int kAnswer = 20;
constexpr int kWorkers = 4;

struct Case {
    const char* command; // "read" or "calib-read"
    int index;
    const char* kind;
};

struct Tally {
    int runs = 0;
    int good = 0;                   // exactly the radio's bytes
    int refused = 0;                // failed with nothing written
    std::vector<std::string> wrong; // false successes, files left behind, hangs
};

int Stride() {
    const char* text = std::getenv("QX418_SWEEP_STRIDE");
    const int stride = text != nullptr ? std::atoi(text) : 0;
    return stride > 0 ? stride : 31;
}

// The indices of a stream of `length` bytes: the sample plus every byte of
// the answers that begin at `lastAnswers`.
std::vector<int> Indices(int length, std::initializer_list<int> lastAnswers) {
    std::vector<int> indices;
    for (int i = 0; i < length; i += Stride())
        indices.push_back(i);
    for (int start : lastAnswers)
        for (int i = start; i < start + kAnswer; ++i)
            indices.push_back(i);
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

// Runs qx418-cli with an environment of its own (threads must not share
// setenv); -1 when it has not ended within 20 s.
int RunCli(const std::vector<std::string>& args, const std::vector<std::string>& env,
           const fs::path& log) {
    std::vector<std::string> all{QX418_BIN_DIR "/qx418-cli"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> vars = env;
    std::vector<char*> envp;
    for (std::string& v : vars)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -2;
    const auto end = steady_clock::now() + seconds(20);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FaultSweepTest : public ::testing::Test {
protected:
    // Runs the cases on kWorkers ports at once, each worker with a home and
    // a radio (COM w) of its own.
    Tally Sweep(const std::vector<Case>& cases) {
        const auto radio = PatternImage(77);
        std::mutex mutex;
        Tally tally;
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> workers;
        for (int w = 1; w <= kWorkers; ++w) {
            workers.emplace_back([&, w] {
                const fs::path home = dir_ / ("home" + std::to_string(w));
                fs::create_directories(home);
                for (const char* name : {"english.lang"})
                    fs::copy_file(fs::path(QX418_DIST_DIR) / name, home / name);
                dir_.Write("home" + std::to_string(w) + "/setting.ini",
                           "[setup]\nlanguage=english\ncom=" + std::to_string(w) +
                               "\nsearchcom=0\n");
                for (std::size_t i = next++; i < cases.size(); i = next++) {
                    const Case& c = cases[i];
                    const std::string name =
                        std::string(c.command) + " " + std::to_string(c.index) + ":" + c.kind;
                    const fs::path data = home / ("data" + std::to_string(i));
                    const fs::path memory = home / "radio.bin";
                    test::WriteBytes(memory, radio);
                    SimProcess sim({"--image", memory.string(), "--link",
                                    (ports_ / ("com" + std::to_string(w))).string(), "--spoil",
                                    std::to_string(c.index) + ":" + c.kind});
                    const fs::path file = home / ("out" + std::to_string(i) + ".pgm");
                    const int code =
                        RunCli({c.command, file.string()},
                               {"QX418_HOME=" + home.string(), "QX418_PORT_DIR=" + ports_.string(),
                                "XDG_DATA_HOME=" + data.string(), "LANG=C"},
                               home / "cli.err");
                    sim.Stop();
                    std::error_code ec;
                    const bool backedUp = fs::exists(data / "qx418" / "backups", ec) &&
                                          !fs::is_empty(data / "qx418" / "backups", ec);
                    std::string wrong;
                    if (code == 0) {
                        const auto got = test::ProgramImageOf(file);
                        const bool exact =
                            std::string_view(c.command) == "read"
                                ? got == radio
                                : got.size() == radio.size() &&
                                      std::equal(got.begin() + 0x3E0, got.begin() + 0x3F0,
                                                 radio.begin() + 0x3E0);
                        if (!exact)
                            wrong = name + ": false success";
                    } else if (code == -1) {
                        wrong = name + ": hung";
                    } else if (fs::exists(file) || backedUp) {
                        wrong = name + ": failed but left a file or a backup";
                    }
                    std::lock_guard lock(mutex);
                    ++tally.runs;
                    if (!wrong.empty())
                        tally.wrong.push_back(wrong);
                    else if (code == 0)
                        ++tally.good;
                    else
                        ++tally.refused;
                }
            });
        }
        for (std::thread& worker : workers)
            worker.join();
        return tally;
    }

    static std::vector<Case> CasesFor(const char* command, const std::vector<int>& indices) {
        std::vector<Case> cases;
        for (int index : indices)
            for (const char* kind : kKinds)
                cases.push_back({command, index, kind});
        return cases;
    }

    void SetUp() override {
        ports_ = dir_ / "ports";
        fs::create_directories(ports_);
    }

    TempDir dir_;
    fs::path ports_;
};

void Report(const char* what, const Tally& tally) {
    std::printf("%s: %d reads, %d exact, %d refused, %zu wrong\n", what, tally.runs, tally.good,
                tally.refused, tally.wrong.size());
}

// A whole-image read made twice: the handshake, then two passes of 64
// answers each.
TEST_F(FaultSweepTest, NoSpoiledByteGivesAFalseRead) {
    const int length = kHandshake + 2 * 64 * kAnswer;
    const Tally tally = Sweep(
        CasesFor("read", Indices(length, {kHandshake + 63 * kAnswer, kHandshake + 127 * kAnswer})));
    Report("read", tally);
    EXPECT_TRUE(tally.wrong.empty()) << ::testing::PrintToString(tally.wrong);
    EXPECT_GT(tally.refused, 0);
}

// The calibration block read twice: every byte of both answers.
TEST_F(FaultSweepTest, NoSpoiledByteGivesAFalseCalibrationRead) {
    const Tally tally = Sweep(CasesFor(
        "calib-read", Indices(kHandshake + 2 * kAnswer, {kHandshake, kHandshake + kAnswer})));
    Report("calib-read", tally);
    EXPECT_TRUE(tally.wrong.empty()) << ::testing::PrintToString(tally.wrong);
    EXPECT_GT(tally.refused, 0);
}

} // namespace
} // namespace qx418
