// The LinkSession worker end to end: the program side runs in this process,
// the radios are qx418-sim processes on pseudo-terminals.

#include "link/clone_protocol.h"
#include "link/link_fixture.h"
#include "link/link_session.h"
#include "link/serial_port.h"
#include "platform/profile.h"
#include "platform/ticks.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace qx418 {
namespace {

using namespace std::chrono;
using test::FramesOf;
using test::PatternImage;
using test::ReadFrameLog;
using test::WakeUps;

// One observation of the session record, taken by the polling loop in Run while the worker may be
// changing it.
struct Sample {
    LinkState state;
    int progress;
    int foundPort;
    steady_clock::time_point at;
};

// Runs one LinkSession as its owner does: fills the record, starts the
// worker, watches the record until the worker ends, and closes the port.
class LinkSessionTest : public ::testing::Test, public test::LinkFixture {
protected:
    // Polls the record every millisecond and keeps a Sample only when state, progress or foundPort
    // differs from the previous one, so the result is a list of transitions. Polling stops after
    // 60 seconds, but Join still waits for the worker, and the final sample is taken after it.
    std::vector<Sample> Run(Direction direction, const std::vector<std::uint8_t>& image,
                            const std::function<void(LinkSession&)>& whileRunning = {}) {
        // Value-initialised, so a shorter image leaves the rest zero; image must not hold more
        // than kLinkImageSize bytes.
        std::array<std::uint8_t, kLinkImageSize> initial{};
        std::copy(image.begin(), image.end(), initial.begin());
        std::vector<Sample> samples;
        const auto start = steady_clock::now();
        StartLinkSession(session_, {port_, settings(), direction, initial});
        while (session_.Running() && steady_clock::now() - start < seconds(60)) {
            Sample s{session_.state, session_.progress, session_.foundPort, steady_clock::now()};
            if (samples.empty() || s.state != samples.back().state ||
                s.progress != samples.back().progress || s.foundPort != samples.back().foundPort) {
                samples.push_back(s);
            }
            // The callback runs once per poll, after sampling, and may act on the session, as the
            // cancel test does.
            if (whileRunning) {
                whileRunning(session_);
            }
            Sleep(1);
        }
        session_.Join();
        samples.push_back(
            {session_.state, session_.progress, session_.foundPort, steady_clock::now()});
        // The port is closed only after Join, and the radios are stopped last so their logs and
        // images are complete for the checks that follow.
        port_.Close();
        StopRadios();
        return samples;
    }

    std::vector<std::uint8_t> SessionImage() const {
        return {session_.image.begin(), session_.image.end()};
    }

    static std::vector<int> SearchedPorts(const std::vector<Sample>& samples) {
        std::vector<int> ports;
        for (const Sample& s : samples) {
            // While searching, progress holds the port being tried; repeats collapse, so samples
            // at 1, 1, 2, 3 give {1, 2, 3}.
            if (s.state == LinkSearchingPort && (ports.empty() || ports.back() != s.progress)) {
                ports.push_back(s.progress);
            }
        }
        return ports;
    }

    SerialPort port_;
    LinkSession session_;
};

// Starting fill for session images, which lets later checks spot bytes the session never
// overwrote.
const std::vector<std::uint8_t> kBlank(1024, 0xEE);

TEST_F(LinkSessionTest, ReadsTheWholeImageByteExact) {
    WriteSettings(1, "0");
    const auto radio = PatternImage(1);
    StartRadio(1, radio);
    auto samples = Run(Direction::Read, kBlank);

    EXPECT_EQ(session_.state, LinkReadDone);
    EXPECT_EQ(SessionImage(), radio);
    EXPECT_EQ(session_.progress, 100);
    for (const Sample& s : samples) {
        EXPECT_TRUE(s.state == LinkIdle || s.state == LinkReadProgress || s.state == LinkReadDone);
    }

    auto log = ReadFrameLog(RadioLog(1));
    ASSERT_GE(log.size(), 3u);
    // The log opens with the wake-up string, a single 0x02 frame and the one-byte key, then the
    // block requests.
    EXPECT_EQ(WakeUps(log), 1);
    EXPECT_EQ(log[1], std::vector<std::uint8_t>{0x02});
    EXPECT_EQ(log[2].size(), 1u); // the key, acknowledged by the radio
    auto reads = FramesOf(log, 0x52);
    ASSERT_EQ(reads.size(), 64u);
    // Block k is requested at address 16k with length 0x10: k = 63 gives 0x52 0x03 0xF0 0x10.
    for (int k = 0; k < 64; ++k) {
        const int a = 16 * k;
        EXPECT_EQ(reads[k], (std::vector<std::uint8_t>{0x52, static_cast<std::uint8_t>(a >> 8),
                                                       static_cast<std::uint8_t>(a & 0xFF), 0x10}));
    }
}

TEST_F(LinkSessionTest, ProgressRunsFromOneToAHundred) {
    // These values match (k+1)*100/64 rounded down: block 2 gives 300/64 = 4, and block 63 gives
    // 100.
    EXPECT_EQ(clone::BlockProgress(0), 1);
    EXPECT_EQ(clone::BlockProgress(1), 3);
    EXPECT_EQ(clone::BlockProgress(2), 4);
    EXPECT_EQ(clone::BlockProgress(3), 6);
    EXPECT_EQ(clone::BlockProgress(63), 100);
}

TEST_F(LinkSessionTest, WritesTheWholeImageByteExactAndPausesBeforeDone) {
    WriteSettings(1, "0");
    StartRadio(1, std::vector<std::uint8_t>(1024, 0xFF));
    const auto image = PatternImage(2);
    auto samples = Run(Direction::Write, image);

    EXPECT_EQ(session_.state, LinkWriteDone);
    EXPECT_EQ(test::ReadBytes(RadioImage(1)), image);

    auto writes = FramesOf(ReadFrameLog(RadioLog(1)), 0x77);
    ASSERT_EQ(writes.size(), 64u);
    std::vector<std::uint8_t> first{0x77, 0x00, 0x00, 0x10};
    // Each write frame carries 0x77, the address, 0x10 and the 16 image bytes; the last block sits
    // at 0x3F0 = 1008.
    first.insert(first.end(), image.begin(), image.begin() + 16);
    std::vector<std::uint8_t> last{0x77, 0x03, 0xF0, 0x10};
    last.insert(last.end(), image.end() - 16, image.end());
    EXPECT_EQ(writes.front(), first);
    EXPECT_EQ(writes.back(), last);

    // The last block acknowledged (progress 100), then a second's pause.
    auto lastBlock = std::find_if(samples.begin(), samples.end(), [](const Sample& s) {
        return s.state == LinkWriteProgress && s.progress == 100;
    });
    ASSERT_NE(lastBlock, samples.end());
    // Measured from the sample where progress reached 100 to the sample taken after Join.
    EXPECT_GE(duration_cast<milliseconds>(samples.back().at - lastBlock->at).count(), 990);
}

TEST_F(LinkSessionTest, SearchFindsTheRadioOnCom3AndStoresThePort) {
    WriteSettings(1, "1");
    // searchcom 1 turns the search on; COM1 and COM2 stay silent, so only COM3 completes the
    // handshake.
    StartRadio(1, kBlank, {"--no-answer"});
    StartRadio(2, kBlank, {"--no-answer"});
    const auto radio = PatternImage(3);
    StartRadio(3, radio);
    auto samples = Run(Direction::Read, kBlank);

    EXPECT_EQ(session_.state, LinkReadDone);
    EXPECT_EQ(SessionImage(), radio);
    EXPECT_EQ(SearchedPorts(samples), (std::vector<int>{1, 2, 3}));
    // After a successful search foundPort is back at -1, and the port is kept in setting.ini
    // instead.
    EXPECT_EQ(session_.foundPort, -1);
    EXPECT_EQ(ReadProfileInt("setup", "com", 0, settings()), 3);
    // COM1 in pass 1 and again in pass 2, COM2 in pass 3, COM3 answers at once.
    EXPECT_EQ(WakeUps(ReadFrameLog(RadioLog(1))), 20);
    EXPECT_EQ(WakeUps(ReadFrameLog(RadioLog(2))), 10);
    EXPECT_EQ(WakeUps(ReadFrameLog(RadioLog(3))), 1);
}

TEST_F(LinkSessionTest, SearchSkipsPortsThatDoNotOpen) {
    // COM1 is configured but missing, COM2 does not answer, COM3 is no
    // terminal at all, COM4 is the radio.
    WriteSettings(1, "yes");
    StartRadio(2, kBlank, {"--no-answer"});
    test::WriteBytes(portDir() / "com3", {0});
    StartRadio(4, PatternImage(4));
    auto samples = Run(Direction::Read, kBlank);

    EXPECT_EQ(session_.state, LinkReadDone);
    // Ports that fail to open never show up as search progress, so only COM2 and COM4 appear.
    EXPECT_EQ(SearchedPorts(samples), (std::vector<int>{2, 4}));
    EXPECT_EQ(ReadProfileInt("setup", "com", 0, settings()), 4);
}

TEST_F(LinkSessionTest, WithoutSearchASilentRadioGivesPortErrorAfterTenWakeUps) {
    WriteSettings(1, "0");
    const auto before = test::ReadBytes(settings());
    StartRadio(1, kBlank, {"--no-answer"});
    const auto start = steady_clock::now();
    auto samples = Run(Direction::Read, kBlank);
    const auto elapsed = duration_cast<milliseconds>(steady_clock::now() - start).count();

    EXPECT_EQ(session_.state, LinkPortError);
    EXPECT_EQ(WakeUps(ReadFrameLog(RadioLog(1))), 10);
    // Without a search nothing is written back to setting.ini, byte for byte.
    EXPECT_EQ(test::ReadBytes(settings()), before);
    EXPECT_TRUE(SearchedPorts(samples).empty());
    EXPECT_GE(elapsed, 600); // 100 ms after opening, then 10 waits of 50 ms
    // A failed handshake leaves the starting image untouched.
    EXPECT_EQ(SessionImage(), kBlank);
}

TEST_F(LinkSessionTest, SearchSwitchFollowsTheFirstCharacter) {
    struct Case {
        const char* value;
        bool on;
    };
    // Each case expected off has 0 as its first non-blank character; the empty value counts as on.
    for (Case c : {Case{"1", true}, Case{"yes", true}, Case{"", true}, Case{"0", false},
                   Case{"00", false}, Case{"0ff", false}, Case{" 0", false}}) {
        WriteSettings(1, c.value);
        EXPECT_EQ(clone::SearchEnabled(settings()), c.on) << "searchcom=" << c.value;
    }
    std::filesystem::remove(settings());
    // Without setting.ini the search defaults to on and the configured port to COM1.
    EXPECT_TRUE(clone::SearchEnabled(settings()));
    EXPECT_EQ(clone::ConfiguredPort(settings()), 1);
}

TEST_F(LinkSessionTest, ARadioOfAnotherModelGivesIdentError) {
    WriteSettings(1, "0");
    StartRadio(1, kBlank, {"--wrong-ident"});
    Run(Direction::Read, kBlank);

    EXPECT_EQ(session_.state, LinkIdentError);
    auto log = ReadFrameLog(RadioLog(1));
    // No key is sent to a radio that named the wrong model.
    EXPECT_EQ(
        log, (std::vector<std::vector<std::uint8_t>>{{'P', 'R', 'O', 'G', 'R', 'A', 'M'}, {0x02}}));
    EXPECT_EQ(SessionImage(), kBlank);
}

TEST_F(LinkSessionTest, AnUnacknowledgedKeyGivesIdentErrorAndKeepsTheSettings) {
    // The search finds the radio on COM1, but it does not take the key: the
    // found port is not stored.
    WriteSettings(2, "1");
    const auto before = test::ReadBytes(settings());
    StartRadio(1, kBlank, {"--no-key-ack"});
    Run(Direction::Read, kBlank);

    EXPECT_EQ(session_.state, LinkIdentError);
    // Unlike a successful search, foundPort keeps the found port when the key is not acknowledged.
    EXPECT_EQ(session_.foundPort, 1);
    EXPECT_EQ(test::ReadBytes(settings()), before);
    auto log = ReadFrameLog(RadioLog(1));
    // Wake-up, 0x02 and the key: nothing follows the unacknowledged key.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].size(), 1u);
}

// A short block, or a wrong echo (the frames are out of step), ends the read
// at that block rather than report an image with holes as read; nothing of
// that block or after it reaches the image.
TEST_F(LinkSessionTest, AShortBlockOrAWrongEchoEndsTheReadWithReadFailed) {
    struct Case {
        const char* fault;
        std::uint16_t block;
    };
    // 0x120 is block 18, so 19 read frames are expected; 0x200 is block 32, giving 33.
    for (const Case& c : {Case{"--short-block", 0x120}, Case{"--wrong-echo", 0x200}}) {
        SCOPED_TRACE(c.fault);
        WriteSettings(1, "0");
        StartRadio(1, PatternImage(5), {c.fault, std::to_string(c.block)});
        Run(Direction::Read, kBlank);

        EXPECT_EQ(session_.state, LinkReadFailed);
        auto reads = FramesOf(ReadFrameLog(RadioLog(1)), 0x52);
        ASSERT_EQ(reads.size(), c.block / 0x10 + 1u); // blocks 0x000..block, nothing after
        EXPECT_EQ(reads.back()[1], c.block >> 8);
        EXPECT_EQ(reads.back()[2], c.block & 0xFF);
        // Only bytes before the faulty block's address may have been filled from the radio.
        EXPECT_TRUE(std::all_of(session_.image.begin() + c.block, session_.image.end(),
                                [](std::uint8_t b) { return b == 0xEE; }));
        // Removing the log lets the second case count only its own frames.
        std::filesystem::remove(RadioLog(1));
    }
}

TEST_F(LinkSessionTest, AMissingWriteAcknowledgeEndsTheWriteWithWriteFailed) {
    WriteSettings(1, "0");
    // With no acknowledge for address 0x50, block 5, six write frames go out, and progress stays
    // at block 4, the last acknowledged one.
    StartRadio(1, std::vector<std::uint8_t>(1024, 0xFF), {"--no-write-ack", "0x50"});
    Run(Direction::Write, PatternImage(7));

    EXPECT_EQ(session_.state, LinkWriteFailed);
    EXPECT_EQ(FramesOf(ReadFrameLog(RadioLog(1)), 0x77).size(), 6u);
    EXPECT_EQ(session_.progress, clone::BlockProgress(4));
}

// The simulator's weak memory cell: the write goes through unnoticed, and
// only reading the radio back shows the damage.
TEST_F(LinkSessionTest, ACorruptedWriteIsAcknowledgedAndStoredWrongly) {
    WriteSettings(1, "0");
    StartRadio(1, std::vector<std::uint8_t>(1024, 0xFF), {"--corrupt-write", "0x50"});
    const auto image = PatternImage(9);
    Run(Direction::Write, image);

    EXPECT_EQ(session_.state, LinkWriteDone);
    auto expected = image;
    // Only the byte at 0x50 reaches the radio inverted.
    expected[0x50] ^= 0xFF;
    EXPECT_EQ(test::ReadBytes(RadioImage(1)), expected);
}

TEST_F(LinkSessionTest, CancelStopsAfterTheBlockInProgressWithoutAFinalState) {
    WriteSettings(1, "0");
    // Delaying each answer keeps the transfer slow enough for the cancel to land mid-read.
    StartRadio(1, PatternImage(8), {"--answer-delay", "5"});
    int progressAtCancel = -1;
    Run(Direction::Read, kBlank, [&](LinkSession& s) {
        if (progressAtCancel < 0 && s.progress >= 20 && s.state == LinkReadProgress) {
            s.cancelRequested = 1;
            progressAtCancel = s.progress; // read after the request: no block is missed
        }
    });

    ASSERT_GE(progressAtCancel, 20);
    // Cancelling leaves the in-progress state, not a final one.
    EXPECT_EQ(session_.state, LinkReadProgress);
    // Progress grows by about 100/64 per block, so progress 20 gives 20*1024/1600 = 12 blocks
    // done.
    const int blocksAtCancel = progressAtCancel * 1024 / 1600;
    const auto reads = FramesOf(ReadFrameLog(RadioLog(1)), 0x52).size();
    EXPECT_GE(reads, static_cast<std::size_t>(blocksAtCancel));
    // The block in progress still completes, so a small surplus of requests is allowed.
    EXPECT_LE(reads, static_cast<std::size_t>(blocksAtCancel) + 2);
    EXPECT_LT(reads, 64u);
}

TEST_F(LinkSessionTest, AHangUpMidTransferEndsInAFailureState) {
    struct Case {
        Direction direction;
        LinkState expected;
    };
    for (Case c :
         {Case{Direction::Read, LinkReadFailed}, Case{Direction::Write, LinkWriteFailed}}) {
        WriteSettings(1, "0");
        // One radio setup serves both directions; the blank image is what the write sends.
        StartRadio(1, PatternImage(9), {"--hang-up-after", "10"});
        const auto start = steady_clock::now();
        Run(c.direction, kBlank);
        EXPECT_EQ(session_.state, c.expected);
        // Within the block time-out, and the worker has ended.
        EXPECT_LT(duration_cast<milliseconds>(steady_clock::now() - start).count(), 3000);
        EXPECT_FALSE(session_.Running());
    }
}

TEST_F(LinkSessionTest, TeardownStopsASearchPromptly) {
    // One silent radio answers to 40 port numbers: a search that would run
    // for half a minute.
    WriteSettings(1, "1");
    auto& radio = StartRadio(1, kBlank, {"--no-answer"});
    // The symlinks com2..com40 all reach the one silent radio's terminal.
    for (int n = 2; n <= 40; ++n) {
        std::filesystem::create_symlink(radio.pty(), portDir() / ("com" + std::to_string(n)));
    }
    const std::array<std::uint8_t, kLinkImageSize> image{};
    // The session is started directly rather than through Run, so the test can stop it mid-search.
    StartLinkSession(session_, {port_, settings(), Direction::Read, image});
    Sleep(1500);
    ASSERT_EQ(session_.state, LinkSearchingPort);
    const auto start = steady_clock::now();
    // Stop has to end the worker within a second, although the search still has many ports left.
    session_.Stop();
    EXPECT_LT(duration_cast<milliseconds>(steady_clock::now() - start).count(), 1000);
    EXPECT_FALSE(session_.Running());
    EXPECT_FALSE(IsTerminalLinkState(session_.state));
    port_.Close();
}

} // namespace
} // namespace qx418
