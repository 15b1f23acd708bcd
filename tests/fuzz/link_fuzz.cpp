// The clone protocol client, through a whole transfer of LinkSession, against
// a radio whose answers are the fuzz input.
//
// Input: one byte whose lowest bit chooses the direction (0 read, 1 write),
// then the radio's answers, each a length byte and that many bytes. Every
// write of the program is answered with the next answer: it is all the radio
// sends until the program writes again, and once the input is used up the
// radio stays silent. Time is virtual, so pauses and time-outs pass at once.
//
// Properties:
// - a read that ends in LinkReadDone holds exactly the image the radio sent:
//   every block came in an answer that echoed its request (command and
//   address), and the image holds those blocks' bytes;
// - a write that ends in LinkWriteDone sent every block, in order, with the
//   image's bytes, and the radio acknowledged each.
#include "fuzz_support.h"
#include "link/clone_protocol.h"
#include "link/link_port.h"
#include "link/link_session.h"
#include "platform/ticks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace qx418 {

// Virtual time for the protocol's pauses and time-outs. These stand in for
// the platform's, which this program therefore does not link.
namespace {
std::atomic<std::uint32_t> virtualNow{0};
} // namespace

std::uint32_t GetTickCount() {
    return virtualNow.load();
}

void Sleep(std::uint32_t milliseconds) {
    virtualNow += milliseconds;
}

} // namespace qx418

namespace {

using namespace qx418;
using Image = std::array<std::uint8_t, kLinkImageSize>;

class ScriptedRadio : public LinkPort {
public:
    explicit ScriptedRadio(std::span<const std::uint8_t> answers) : answers_(answers) {}

    bool Open(int, int) override {
        open_ = true;
        return true;
    }
    PortOpenError LastOpenError() const override { return PortOpenError::None; }
    void SetBaudRate(int) override {}
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }

    int Write(const std::uint8_t* bytes, int count, int, WritePacing) override {
        if (!open_)
            return 0;
        EndExchange();
        request_.assign(bytes, bytes + count);
        NextAnswer();
        return count;
    }
    int WriteByte(int value, int pauseMs) override {
        const auto byte = static_cast<std::uint8_t>(value);
        return Write(&byte, 1, pauseMs, WritePacing::AllAtOnce);
    }
    // A silent line lets the whole time-out pass, as a real port does; a
    // caller that waits in slices until its own deadline then gets there.
    int ReadByte(int timeoutMs) override {
        if (!open_ || pending_.empty()) {
            Sleep(static_cast<std::uint32_t>(std::max(timeoutMs, 0)));
            return -1;
        }
        const int byte = pending_.front();
        pending_.pop_front();
        received_.push_back(static_cast<std::uint8_t>(byte));
        return byte;
    }
    int ReadBytes(std::uint8_t* buffer, int count, int timeoutMs) override {
        int got = 0;
        for (int byte; got < count && (byte = ReadByte(timeoutMs)) >= 0; ++got)
            buffer[got] = static_cast<std::uint8_t>(byte);
        return got;
    }

    // Settles the last exchange; call once the transfer has ended.
    void Finish() { EndExchange(); }

    // Blocks the program received in an answer that echoed its read request.
    const std::bitset<clone::kBlockCount>& BlocksSent() const { return blocksSent_; }
    const Image& ImageSent() const { return imageSent_; }

    // Block frames the radio acknowledged, in order.
    const std::vector<clone::BlockFrame>& FramesAcknowledged() const { return framesAcked_; }

private:
    void NextAnswer() {
        if (answers_.empty())
            return;
        const std::size_t length = std::min<std::size_t>(answers_[0], answers_.size() - 1);
        pending_.insert(pending_.end(), answers_.begin() + 1, answers_.begin() + 1 + length);
        answers_ = answers_.subspan(1 + length);
    }

    // What the program received since its last write, read against what it
    // asked for. A block answer echoes the command and the address; its
    // fourth byte is not part of the echo.
    void EndExchange() {
        const bool readRequest =
            request_.size() == 4 && request_[0] == clone::kReadCommand && request_[2] % 16 == 0;
        if (readRequest && received_.size() >= clone::kReadAnswerSize &&
            std::equal(request_.begin(), request_.begin() + 3, received_.begin())) {
            const std::size_t address = request_[1] * 256 + request_[2];
            if (address < kLinkImageSize) {
                std::copy_n(received_.begin() + 4, clone::kBlockSize, imageSent_.begin() + address);
                blocksSent_.set(address / clone::kBlockSize);
            }
        }
        if (request_.size() == clone::kWriteFrameSize && request_[0] == clone::kWriteCommand &&
            !received_.empty() && received_[0] == clone::kAck) {
            clone::BlockFrame frame;
            std::copy(request_.begin(), request_.end(), frame.begin());
            framesAcked_.push_back(frame);
        }
        request_.clear();
        received_.clear();
    }

    std::span<const std::uint8_t> answers_;
    bool open_ = false;
    std::deque<std::uint8_t> pending_;
    std::vector<std::uint8_t> request_;
    std::vector<std::uint8_t> received_;
    std::bitset<clone::kBlockCount> blocksSent_;
    Image imageSent_{};
    std::vector<clone::BlockFrame> framesAcked_;
};

void CheckWrite(const ScriptedRadio& radio, const Image& image) {
    const auto& frames = radio.FramesAcknowledged();
    FUZZ_REQUIRE(frames.size() >= clone::kBlockCount);
    for (int block = 0; block < clone::kBlockCount; ++block) {
        const auto address = static_cast<std::uint16_t>(block * clone::kBlockSize);
        const std::span<const std::uint8_t, clone::kBlockSize> data(&image[address],
                                                                    clone::kBlockSize);
        FUZZ_REQUIRE(frames[block] == clone::MakeBlockFrame(clone::kWriteCommand, address, data));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const Direction direction = (data[0] & 1) != 0 ? Direction::Write : Direction::Read;
    // The configured port, without the search over every other one.
    const auto settings = fuzz::Scratch().Write("setting.ini", "[setup]\ncom=1\nsearchcom=0\n");

    Image image;
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 13 + 5);

    ScriptedRadio radio({data + 1, size - 1});
    LinkState end;
    Image result;
    {
        LinkSession session;
        StartLinkSession(session, {radio, settings, direction, image});
        session.Join();
        end = session.state.load();
        result = session.image;
    }
    radio.Finish();

    FUZZ_REQUIRE(IsTerminalLinkState(end));
    if (end == LinkReadDone) {
        FUZZ_REQUIRE(direction == Direction::Read);
        FUZZ_REQUIRE(radio.BlocksSent().all());
        FUZZ_REQUIRE(result == radio.ImageSent());
    }
    if (end == LinkWriteDone) {
        FUZZ_REQUIRE(direction == Direction::Write);
        CheckWrite(radio, image);
    }
    return 0;
}
