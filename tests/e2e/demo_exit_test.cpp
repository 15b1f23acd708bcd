// qx418 --demo ended from outside (SIGTERM, SIGHUP) removes its scratch
// folder as a normal exit does, and leaves the user's settings alone, with
// the simulator on a pseudo-terminal and with the radio inside the program.

#include "support/temp_dir.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace qx418 {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The folders qx418 made in its temporary folder.
std::vector<fs::path> Folders(const fs::path& tmp) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(tmp))
        found.push_back(entry.path());
    return found;
}

// The signal, and the demo radio asked for (QX418_DEMO_RADIO).
class DemoExitTest : public ::testing::TestWithParam<std::tuple<int, std::string>> {};

TEST_P(DemoExitTest, RemovesTheScratchFolder) {
    TempDir home;
    for (const char* name : {"setting.ini", "english.lang", "chinese.lang"})
        fs::copy_file(fs::path(QX418_DIST_DIR) / name, home / name);
    std::string settings = TempDir::Read(home / "setting.ini");
    settings.replace(settings.find("com=1"), 5, "com=3");
    home.Write("setting.ini", settings);
    fs::create_directories(home / "tmp");
    fs::create_directories(home / "runtime");
    fs::permissions(home / "runtime", fs::perms::owner_all);

    const std::string homeVar = "QX418_HOME=" + home.path().string();
    const std::string tmpVar = "TMPDIR=" + (home / "tmp").string();
    const std::string configVar = "XDG_CONFIG_HOME=" + (home / "config").string();
    const std::string dataVar = "XDG_DATA_HOME=" + (home / "data").string();
    const std::string runtimeVar = "XDG_RUNTIME_DIR=" + (home / "runtime").string();
    std::vector<std::string> env{homeVar,    tmpVar,
                                 configVar,  dataVar,
                                 runtimeVar, "QT_QPA_PLATFORM=offscreen",
                                 "LANG=C",   "QX418_DEMO_RADIO=" + std::get<1>(GetParam())};
    // Only the simulator links a port into the scratch folder.
    const bool simulator = std::get<1>(GetParam()) == "simulator";
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = QX418_BIN_DIR "/qx418";
    std::string demo = "--demo";
    char* argv[] = {program.data(), demo.data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv, envp.data()), 0);

    // The demo stands once its radio's port is linked in the scratch folder
    // beside the copied program directory.
    const auto standing = [&] {
        for (const fs::path& folder : Folders(home / "tmp"))
            if ((!simulator || fs::exists(folder / "com1")) &&
                fs::exists(folder / "program" / "setting.ini"))
                return true;
        return false;
    };
    for (int i = 0; i < 500 && !standing(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(standing());
    // The radio inside the program needs no pseudo-terminal.
    if (!simulator) {
        for (const fs::path& folder : Folders(home / "tmp"))
            EXPECT_FALSE(fs::exists(folder / "com1")) << folder;
    }
    // The program turns to its window only after that; the signal is meant
    // for the running program.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(pid, std::get<0>(GetParam()));

    int status = 0;
    bool ended = false;
    for (int i = 0; i < 500 && !ended; ++i) {
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_TRUE(Folders(home / "tmp").empty());
    EXPECT_EQ(TempDir::Read(home / "setting.ini"), settings);
}

INSTANTIATE_TEST_SUITE_P(Signals, DemoExitTest,
                         ::testing::Combine(::testing::Values(SIGTERM, SIGHUP),
                                            ::testing::Values("simulator", "internal")));

} // namespace
} // namespace qx418
