// Several LinkSessions at once, one per programming cable: each session has
// its own SerialPort, worker and image, talks only to the radio on its own
// port and leaves setting.ini alone.

#include "link/link_fixture.h"
#include "link/link_session.h"
#include "link/serial_port.h"

#include <array>
#include <gtest/gtest.h>
#include <span>

namespace qx418 {
namespace {

using test::FramesOf;
using test::PatternImage;
using test::ReadBytes;
using test::ReadFrameLog;
using test::WakeUps;

constexpr int kRadios = 3;

class ParallelSessionsTest : public ::testing::Test, public test::LinkFixture {
protected:
    void SetUp() override {
        // A configured port and a port search that a session on a port of
        // its own must not use: COM9 has no radio, and a search would walk
        // into the other sessions' ports.
        WriteSettings(9, "1");
        settingsBefore_ = ReadBytes(settings());
    }

    // Starts one session per radio on COM1..COM3 at the same time, each with
    // its own image, and waits for all of them to end.
    void RunAll(Direction direction, const std::array<std::vector<std::uint8_t>, kRadios>& images) {
        for (int i = 0; i < kRadios; ++i) {
            StartLinkSession(sessions_[i],
                             {ports_[i], settings(), direction,
                              std::span<const std::uint8_t, kLinkImageSize>(images[i]), i + 1});
        }
        for (int i = 0; i < kRadios; ++i) {
            sessions_[i].Join();
            ports_[i].Close();
        }
        StopRadios();
    }

    std::vector<std::uint8_t> SessionImage(int i) const {
        return {sessions_[i].image.begin(), sessions_[i].image.end()};
    }

    std::vector<std::uint8_t> settingsBefore_;
    std::array<SerialPort, kRadios> ports_;
    std::array<LinkSession, kRadios> sessions_;
};

const std::vector<std::uint8_t> kBlank(1024, 0xEE);

TEST_F(ParallelSessionsTest, ReadsEachRadioIntoItsOwnSession) {
    for (int n = 1; n <= kRadios; ++n) {
        StartRadio(n, PatternImage(static_cast<std::uint8_t>(20 + n)));
    }
    RunAll(Direction::Read, {kBlank, kBlank, kBlank});

    for (int i = 0; i < kRadios; ++i) {
        SCOPED_TRACE("COM" + std::to_string(i + 1));
        EXPECT_EQ(sessions_[i].state, LinkReadDone);
        EXPECT_EQ(SessionImage(i), PatternImage(static_cast<std::uint8_t>(21 + i)));
        const auto log = ReadFrameLog(RadioLog(i + 1));
        EXPECT_EQ(WakeUps(log), 1);
        EXPECT_EQ(FramesOf(log, 0x52).size(), 64u);
    }
    EXPECT_EQ(ReadBytes(settings()), settingsBefore_);
}

TEST_F(ParallelSessionsTest, WritesEachImageToItsOwnRadioOnly) {
    for (int n = 1; n <= kRadios; ++n) {
        StartRadio(n, std::vector<std::uint8_t>(1024, 0xFF));
    }
    const std::array<std::vector<std::uint8_t>, kRadios> images = {
        PatternImage(31), PatternImage(32), PatternImage(33)};
    RunAll(Direction::Write, images);

    for (int i = 0; i < kRadios; ++i) {
        SCOPED_TRACE("COM" + std::to_string(i + 1));
        EXPECT_EQ(sessions_[i].state, LinkWriteDone);
        EXPECT_EQ(ReadBytes(RadioImage(i + 1)), images[i]);
        EXPECT_EQ(FramesOf(ReadFrameLog(RadioLog(i + 1)), 0x77).size(), 64u);
    }
    EXPECT_EQ(ReadBytes(settings()), settingsBefore_);
}

TEST_F(ParallelSessionsTest, ASilentRadioFailsItsOwnSessionWithoutASearch) {
    StartRadio(1, PatternImage(41));
    StartRadio(2, PatternImage(42), {"--no-answer"});
    // COM3 has no device at all.
    RunAll(Direction::Read, {kBlank, kBlank, kBlank});

    EXPECT_EQ(sessions_[0].state, LinkReadDone);
    EXPECT_EQ(SessionImage(0), PatternImage(41));
    EXPECT_EQ(sessions_[1].state, LinkPortError);
    EXPECT_EQ(sessions_[2].state, LinkPortError);
    EXPECT_EQ(SessionImage(1), kBlank);
    // Ten wake-ups on its own port, none anywhere else, no port searched.
    EXPECT_EQ(WakeUps(ReadFrameLog(RadioLog(2))), 10);
    EXPECT_EQ(WakeUps(ReadFrameLog(RadioLog(1))), 1);
    for (const LinkSession& s : sessions_) {
        EXPECT_EQ(s.foundPort, -1);
    }
    EXPECT_EQ(ReadBytes(settings()), settingsBefore_);
}

} // namespace
} // namespace qx418
