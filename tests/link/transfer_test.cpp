// The transfer on the calling thread, as the command line and each port of a
// fleet run it: what its observer is told, and the checks it makes.

#include "link/link_fixture.h"
#include "link/serial_port.h"
#include "link/transfer.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

using test::PatternImage;

// Two passes over a four-byte buffer; each pass writes `value` into it.
struct CheckedCase {
    const char* name;
    bool twice;
    std::vector<ReadPass> passes; // what each pass answers
    std::vector<std::uint8_t> firstValues, secondValues;
    ReadPass expected;
    std::ptrdiff_t firstDifference;
    bool kept; // the buffer holds the first pass's bytes
};

TEST(ReadCheckedTest, KeepsWhatWasReadOnlyWhenEveryPassCompletedAndTheyAgree) {
    const std::vector<std::uint8_t> a = {1, 2, 3, 4}, b = {1, 2, 9, 4};
    const CheckedCase cases[] = {
        {"once", false, {ReadPass::Done}, a, {}, ReadPass::Done, -1, true},
        {"twice, equal", true, {ReadPass::Done, ReadPass::Done}, a, a, ReadPass::Done, -1, true},
        {"twice, differ", true, {ReadPass::Done, ReadPass::Done}, a, b, ReadPass::Failed, 2, false},
        {"first fails", true, {ReadPass::Failed}, a, {}, ReadPass::Failed, -1, false},
        {"second stopped",
         true,
         {ReadPass::Done, ReadPass::Stopped},
         a,
         a,
         ReadPass::Stopped,
         -1,
         false},
    };
    for (const CheckedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> buffer(4, 0xEE);
        std::size_t pass = 0;
        std::vector<bool> lastFlags;
        int seconds = 0;
        const CheckedRead read = ReadChecked(
            buffer, c.twice,
            [&](std::span<std::uint8_t> into, bool last) {
                const auto& values = pass == 0 ? c.firstValues : c.secondValues;
                std::copy(values.begin(), values.end(), into.begin());
                lastFlags.push_back(last);
                return c.passes.at(pass++);
            },
            [&seconds] { ++seconds; });
        EXPECT_EQ(read.pass, c.expected);
        EXPECT_EQ(read.firstDifference, c.firstDifference);
        EXPECT_EQ(buffer, c.kept ? c.firstValues : std::vector<std::uint8_t>(4, 0xEE));
        EXPECT_EQ(pass, c.passes.size());
        EXPECT_EQ(seconds, c.passes.size() > 1 ? 1 : 0);
        // Only the last pass looks for bytes after its last answer.
        EXPECT_EQ(lastFlags.back(), !c.twice || pass == 2);
    }
}

// Records what a transfer tells its observer.
struct RecordingObserver : TransferObserver {
    void Searching(int n) override { searched.push_back(n); }
    void StateChanged(LinkState state, int percent) override {
        if (state == LinkWriteDone)
            writeDoneAt = progressCalls;
        if (percent > 0)
            ++progressCalls;
    }
    void Verifying() override {
        ++verifying;
        verifyingAfter = progressCalls;
    }
    std::vector<int> searched;
    int progressCalls = 0;
    int writeDoneAt = -1;
    int verifying = 0;
    int verifyingAfter = -1;
};

class TransferTest : public ::testing::Test, public test::LinkFixture {
protected:
    TransferResult Write(const std::vector<std::uint8_t>& image, RecordingObserver& observer) {
        std::array<std::uint8_t, kLinkImageSize> bytes{};
        std::copy(image.begin(), image.end(), bytes.begin());
        TransferRequest request;
        request.settingsPath = settings();
        request.direction = Direction::Write;
        request.verify = true;
        const TransferResult result = RunTransfer(port_, request, bytes, observer);
        port_.Close();
        StopRadios();
        return result;
    }

    SerialPort port_;
};

// The search finds the radio on COM3: the result names the port it answered
// on, and the write is read back there once, after its 64 blocks.
TEST_F(TransferTest, AVerifiedWriteIsReadBackOnThePortTheRadioAnsweredOn) {
    WriteSettings(1, "1");
    StartRadio(3, std::vector<std::uint8_t>(1024, 0xFF));
    const auto image = PatternImage(7);
    RecordingObserver observer;
    const TransferResult result = Write(image, observer);
    EXPECT_EQ(result.end.state, LinkWriteDone);
    EXPECT_EQ(result.port, 3);
    EXPECT_TRUE(result.writeCompleted);
    EXPECT_FALSE(result.PartlyWritten());
    ASSERT_TRUE(result.readBack.has_value());
    EXPECT_EQ(result.readBack->state, LinkReadDone);
    ASSERT_TRUE(result.verification.has_value());
    EXPECT_EQ(result.verification->kind, write_verification::Result::Kind::Verified);
    ASSERT_FALSE(observer.searched.empty());
    EXPECT_EQ(observer.searched.back(), 3);
    EXPECT_EQ(observer.verifying, 1);
    EXPECT_EQ(observer.writeDoneAt, 64);
    EXPECT_EQ(observer.verifyingAfter, 64);
    EXPECT_EQ(observer.progressCalls, 128);
    EXPECT_EQ(test::ReadBytes(RadioImage(3)), image);
}

// A block the radio acknowledges but keeps wrongly fails the verification
// and is named; the write itself completed.
TEST_F(TransferTest, ABlockKeptWronglyIsNamedByTheVerification) {
    WriteSettings(1, "0");
    StartRadio(1, std::vector<std::uint8_t>(1024, 0xFF), {"--corrupt-write", "0x120"});
    RecordingObserver observer;
    const TransferResult result = Write(PatternImage(8), observer);
    EXPECT_EQ(result.port, 1);
    EXPECT_TRUE(result.writeCompleted);
    ASSERT_TRUE(result.verification.has_value());
    EXPECT_EQ(result.verification->kind, write_verification::Result::Kind::Differs);
    EXPECT_EQ(result.verification->block, 0x12);
}

} // namespace
} // namespace qx418
