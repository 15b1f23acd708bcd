// The calibration exchanges end to end against qx418-sim, with the messages
// they show recorded by a scripted message box.

#include "link/calibration_exchange.h"
#include "link/link_fixture.h"
#include "link/serial_port.h"
#include "platform/profile.h"
#include "support/scripted_message_box.h"
#include "text/language_table.h"

#include <gtest/gtest.h>
#include <thread>

namespace qx418 {
namespace {

using test::FramesOf;
using test::PatternImage;
using test::ReadFrameLog;
using Frames = std::vector<std::vector<std::uint8_t>>;

// Each case starts its radios through the fixture. SetUp writes the base settings and a language
// file holding the four strings the exchange can show, so the checks can compare exact texts and
// captions.
class CalibrationExchangeTest : public ::testing::Test, public test::LinkFixture {
protected:
    void SetUp() override {
        WriteSettings(1, "0");
        dir().Write("test.lang", "[String]\nIDS_ERROR=Error caption\nIDS_ERROR_PORTCONN=No "
                                 "radio\nIDS_ERROR_TYPE=Wrong radio\nIDS_PROMPT_READFAIL=Read "
                                 "failed\n");
        language_.SetPath(dir() / "test.lang");
    }

    // A new exchange over the fixture's port, settings, message box and language. The callback
    // records every port number the exchange reports showing.
    CalibrationExchange Exchange() {
        return CalibrationExchange(port_, settings(), messages_, language_,
                                   [this](int n) { shownPorts_.push_back(n); });
    }

    // Exactly one message, with the error caption, an OK button and a stop icon, and the port
    // closed afterwards.
    void ExpectOneError(const std::string& text) {
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].text, text);
        EXPECT_EQ(messages_.shown()[0].caption, "Error caption");
        EXPECT_EQ(messages_.shown()[0].buttons, MbButtons::Ok);
        EXPECT_EQ(messages_.shown()[0].icon, MbIcon::Stop);
        EXPECT_FALSE(port_.IsOpen());
    }

    SerialPort port_;
    test::ScriptedMessageBox messages_;
    LanguageTable language_;
    std::vector<int> shownPorts_;
    // Filled with 0xEE so that any byte the exchange writes stands out.
    std::vector<std::uint8_t> image_ = std::vector<std::uint8_t>(1024, 0xEE);
};

// Verification on (the default) asks for the block twice; off, once.
TEST_F(CalibrationExchangeTest, ReadTakesTheCalibrationBlockAlone) {
    // The read copies only the 16 bytes from 0x3E0 up to 0x3F0, and every request frame carries
    // 0x03, 0xE0 and 0x10 to match that offset and length.
    for (const bool verify : {true, false}) {
        SCOPED_TRACE(verify ? "verified" : "not verified");
        WriteProfileString("setup", "verify", verify ? "1" : "0", settings());
        const auto radio = PatternImage(21);
        StartRadio(1, radio);
        image_.assign(1024, 0xEE);
        EXPECT_TRUE(Exchange().ReadCalibrationBlock(image_));
        EXPECT_FALSE(port_.IsOpen());
        StopRadios();

        auto expected = std::vector<std::uint8_t>(1024, 0xEE);
        std::copy(radio.begin() + 0x3E0, radio.begin() + 0x3F0, expected.begin() + 0x3E0);
        EXPECT_EQ(image_, expected);
        EXPECT_TRUE(messages_.shown().empty());
        const Frames one{{0x52, 0x03, 0xE0, 0x10}};
        const Frames two{{0x52, 0x03, 0xE0, 0x10}, {0x52, 0x03, 0xE0, 0x10}};
        EXPECT_EQ(FramesOf(ReadFrameLog(RadioLog(1)), 0x52), verify ? two : one);
        // Removes the radio's log so the next pass counts only its own frames.
        std::filesystem::remove(RadioLog(1));
    }
}

// Only the whole answer to the request counts: a wrong header, a byte
// doubled or added (the block would be shifted by one) or, with the block
// read twice, one flipped bit fail the read and leave the image as it was.
// The radio's output: the wake-up acknowledge, 6 identification bytes and
// the key acknowledge (bytes 0..7), then the 20-byte answer (8..27).
TEST_F(CalibrationExchangeTest, ReadRefusesAnAnswerThatIsNotWhole) {
    // Each pair is passed to the simulator as options. The offsets follow the byte layout above:
    // 9, 10, 12 and 20 fall inside the first answer, 27 is its last byte, and 30 lies beyond it.
    const std::vector<std::vector<std::string>> faults = {
        {"--wrong-echo", "0x3E0"}, {"--spoil", "9:twice"}, {"--spoil", "8:add"},
        {"--spoil", "27:twice"},   {"--spoil", "27:add"},  {"--spoil", "12:flip"},
        {"--spoil", "30:flip"},    {"--spoil", "20:drop"}, {"--spoil", "10:flip"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault[0] + " " + fault[1]);
        messages_.Clear();
        image_.assign(1024, 0xEE);
        StartRadio(1, PatternImage(22), fault);
        EXPECT_FALSE(Exchange().ReadCalibrationBlock(image_));
        StopRadios();
        ExpectOneError("Read failed");
        // A refused answer leaves every byte of the image as it was.
        EXPECT_EQ(image_, std::vector<std::uint8_t>(1024, 0xEE));
    }
}

TEST_F(CalibrationExchangeTest, AShortAnswerLeavesTheImageAndSaysReadFailed) {
    StartRadio(1, PatternImage(23), {"--short-block", "0x3E0"});
    EXPECT_FALSE(Exchange().ReadCalibrationBlock(image_));
    ExpectOneError("Read failed");
    EXPECT_EQ(image_, std::vector<std::uint8_t>(1024, 0xEE));
}

// The image holds 0 to 15 at 0x3E0. Exactly one 0x74 frame must carry the same three header bytes
// as the read request, followed by those 16 bytes.
TEST_F(CalibrationExchangeTest, WriteSendsTheBlockWithTheCalibrationCommand) {
    StartRadio(1, std::vector<std::uint8_t>(1024, 0xFF));
    for (int i = 0; i < 16; ++i) {
        image_[0x3E0 + i] = static_cast<std::uint8_t>(i);
    }
    EXPECT_TRUE(Exchange().WriteCalibrationBlock(image_));
    EXPECT_FALSE(port_.IsOpen());
    StopRadios();

    Frames writes = FramesOf(ReadFrameLog(RadioLog(1)), 0x74);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], (std::vector<std::uint8_t>{0x74, 0x03, 0xE0, 0x10, 0,  1,  2,  3,  4, 5, 6,
                                                    7,    8,    9,    10,   11, 12, 13, 14, 15}));
    EXPECT_TRUE(messages_.shown().empty());
}

// The write still reports success, with no message, when the radio sends no write acknowledge.
TEST_F(CalibrationExchangeTest, WriteReachesItsEndWhateverTheRadioAnswers) {
    StartRadio(1, std::vector<std::uint8_t>(1024, 0xFF), {"--no-write-ack", "0x3E0"});
    EXPECT_TRUE(Exchange().WriteCalibrationBlock(image_));
    EXPECT_TRUE(messages_.shown().empty());
}

// No answer gives "No radio" and reports showing port 1. A wrong identification or a missing key
// acknowledge gives "Wrong radio" and reports no port. In every case and in both directions, no
// read or write frame reaches the radio.
TEST_F(CalibrationExchangeTest, ConnectionFailuresAreReportedAndClosePort) {
    struct Case {
        std::vector<std::string> faults;
        const char* text;
        bool showsPort;
    };
    for (const Case& c :
         {Case{{"--no-answer"}, "No radio", true}, Case{{"--wrong-ident"}, "Wrong radio", false},
          Case{{"--no-key-ack"}, "Wrong radio", false}}) {
        for (bool write : {false, true}) {
            SCOPED_TRACE(c.faults[0] + (write ? " write" : " read"));
            messages_.Clear();
            shownPorts_.clear();
            StartRadio(1, PatternImage(24), c.faults);
            const bool ok = write ? Exchange().WriteCalibrationBlock(image_)
                                  : Exchange().ReadCalibrationBlock(image_);
            StopRadios();
            EXPECT_FALSE(ok);
            ExpectOneError(c.text);
            EXPECT_EQ(shownPorts_, c.showsPort ? std::vector<int>{1} : std::vector<int>{});
            EXPECT_TRUE(FramesOf(ReadFrameLog(RadioLog(1)), write ? 0x74 : 0x52).empty());
        }
    }
}

// The settings are rewritten for a search. The radio answers on port 2, and the exchange stores 2
// as the port.
TEST_F(CalibrationExchangeTest, SearchFindsTheRadioAndStoresItsPort) {
    WriteSettings(5, "1");
    StartRadio(2, PatternImage(25));
    EXPECT_TRUE(Exchange().ReadCalibrationBlock(image_));
    EXPECT_EQ(ReadProfileInt("setup", "com", 0, settings()), 2);
}

// Runs the radio part on a thread of its own, as a window's runner does, and
// gives the search up after `stopAfter` ports.
class ThreadRunner : public ExchangeRunner {
public:
    explicit ThreadRunner(int stopAfter) : stopAfter_(stopAfter) {}
    // Runs the work on a new thread and joins it, so Run returns only after the work has finished.
    void Run(const std::function<void()>& work) override {
        caller_ = std::this_thread::get_id();
        std::thread worker(work);
        worker.join();
    }
    // Each searched port must be reported from the worker thread, never from the caller's.
    void Searching(int n) override {
        EXPECT_NE(std::this_thread::get_id(), caller_);
        searched.push_back(n);
    }
    // Stops the search once stopAfter ports have been reported.
    bool StopRequested() const override { return static_cast<int>(searched.size()) >= stopAfter_; }
    std::vector<int> searched;

private:
    int stopAfter_;
    std::thread::id caller_;
};

TEST_F(CalibrationExchangeTest, ARunnerCarriesTheSearchAndTheReportStaysWithTheCaller) {
    WriteSettings(5, "1");
    StartRadio(3, PatternImage(27));
    ThreadRunner runner(1000);
    CalibrationExchange exchange(
        port_, settings(), messages_, language_, [this](int n) { shownPorts_.push_back(n); },
        &runner);
    EXPECT_TRUE(exchange.ReadCalibrationBlock(image_));
    // COM1 and COM2 do not exist: the search opens only COM3.
    EXPECT_EQ(runner.searched, std::vector<int>{3});
    EXPECT_EQ(ReadProfileInt("setup", "com", 0, settings()), 3);
    EXPECT_TRUE(messages_.shown().empty());
}

// Radios on ports 1 and 2 do not answer, and the runner stops after two ports. Both directions
// fail without a message but report showing port 1. Afterwards the port is closed, the image is
// unchanged and the stored port is still 1.
TEST_F(CalibrationExchangeTest, AGivenUpSearchSaysNothingAndShowsTheConfiguredPort) {
    WriteSettings(1, "1");
    StartRadio(1, PatternImage(28), {"--no-answer"});
    StartRadio(2, PatternImage(28), {"--no-answer"});
    ThreadRunner runner(2);
    CalibrationExchange exchange(
        port_, settings(), messages_, language_, [this](int n) { shownPorts_.push_back(n); },
        &runner);
    for (bool write : {false, true}) {
        SCOPED_TRACE(write ? "write" : "read");
        // The same runner serves both passes, so its list of ports is cleared each time.
        runner.searched.clear();
        shownPorts_.clear();
        EXPECT_FALSE(write ? exchange.WriteCalibrationBlock(image_)
                           : exchange.ReadCalibrationBlock(image_));
        EXPECT_EQ(runner.searched, (std::vector<int>{1, 2}));
        EXPECT_TRUE(messages_.shown().empty());
        EXPECT_EQ(shownPorts_, std::vector<int>{1});
        EXPECT_FALSE(port_.IsOpen());
        EXPECT_EQ(image_, std::vector<std::uint8_t>(1024, 0xEE));
    }
    EXPECT_EQ(ReadProfileInt("setup", "com", 0, settings()), 1);
}

// KeepOpen leaves the port open after the read. Each SendAdjustFrame payload of 8 bytes goes out
// as a 0x4B frame with the header bytes 0x03, 0xE0 and length 0x08. The test closes the port
// itself.
TEST_F(CalibrationExchangeTest, KeptOpenAfterTheReadForAdjustFrames) {
    StartRadio(1, PatternImage(26));
    CalibrationExchange exchange = Exchange();
    ASSERT_TRUE(
        exchange.ReadCalibrationBlock(image_, CalibrationExchange::PortAfterRead::KeepOpen));
    EXPECT_TRUE(port_.IsOpen());
    exchange.SendAdjustFrame({0x01, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF});
    exchange.SendAdjustFrame({0x02, 0x02, 0x01, 0x0A, 0x7F, 0xFF, 0xFF, 0xFF});
    port_.Close();
    StopRadios();

    EXPECT_EQ(FramesOf(ReadFrameLog(RadioLog(1)), 0x4B),
              (Frames{{0x4B, 0x03, 0xE0, 0x08, 0x01, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF},
                      {0x4B, 0x03, 0xE0, 0x08, 0x02, 0x02, 0x01, 0x0A, 0x7F, 0xFF, 0xFF, 0xFF}}));
}

} // namespace
} // namespace qx418
