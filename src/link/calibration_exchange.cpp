#include "link/calibration_exchange.h"

#include "link/link_outcome.h"
#include "link/stoppable_port.h"
#include "link/transfer.h"
#include "link/write_verification.h"
#include "platform/message_box.h"

#include <algorithm>

namespace qx418 {

using namespace clone;

namespace {

constexpr std::size_t kCalibEnd = kCalibAddress + kBlockSize;

using Block = std::array<std::uint8_t, kBlockSize>;

// Asks for the calibration block and takes only the whole answer to that
// request: command, address and length echoed, and no byte after it (a
// doubled or inserted byte would shift the block by one).
bool ReadCalibrationAnswer(LinkPort& line, Block& block) {
    const ReadRequest request = MakeReadRequest(kCalibAddress);
    line.Write(request.data(), static_cast<int>(request.size()), kWritePauseMs,
               WritePacing::AllAtOnce);
    std::array<std::uint8_t, kReadAnswerSize> answer{};
    if (line.ReadBytes(answer.data(), kReadAnswerSize, kAnswerTimeoutMs) < kReadAnswerSize ||
        !std::equal(request.begin(), request.end(), answer.begin()) ||
        line.ReadByte(kAckTimeoutMs) >= 0) {
        return false;
    }
    std::copy(answer.begin() + 4, answer.end(), block.begin());
    return true;
}

} // namespace

CalibrationExchange::CalibrationExchange(LinkPort& port, std::filesystem::path settingsPath,
                                         MessageBoxService& messages, const LanguageTable& language,
                                         ShowPortFn showPort, ExchangeRunner* runner)
    : port_(port), settingsPath_(std::move(settingsPath)), messages_(messages), language_(language),
      showPort_(std::move(showPort)), runner_(runner),
      verifyReads_(write_verification::Enabled(settingsPath_)) {}

// Connects to the radio and runs `transfer`, on the runner when there is one.
// Returns the state the exchange ended in: LinkPortError, LinkIdentError,
// LinkIdle when the runner gave up, or what `transfer` returned.
LinkState CalibrationExchange::Exchange(const std::function<LinkState(LinkPort& line)>& transfer) {
    searched_ = false;
    openFailure_ = {};
    LinkState end = LinkIdle;
    auto work = [&] {
        StoppablePort line(port_, [this] { return runner_ && runner_->StopRequested(); });
        ConnectHooks hooks;
        hooks.openFailed = [this](int n, PortOpenError error) { openFailure_ = {n, error}; };
        if (runner_) {
            hooks.searching = [this](int n) {
                searched_ = true;
                runner_->Searching(n);
            };
            hooks.stop = [this] { return runner_->StopRequested(); };
        }
        switch (Connect(port_, settingsPath_, hooks)) {
        case ConnectResult::Connected:
            end = transfer(line);
            if (line.Stopped())
                end = LinkIdle;
            break;
        case ConnectResult::PortError:
            end = LinkPortError;
            break;
        case ConnectResult::IdentError:
            end = LinkIdentError;
            break;
        case ConnectResult::Stopped:
            break;
        }
    };
    if (runner_) {
        runner_->Run(work);
    } else {
        work();
    }
    return end;
}

// A failed or abandoned exchange: the port is closed first, then the message
// is shown. When the port is not known to answer, or the search moved the
// status-bar pane away from it, the pane returns to the configured port.
void CalibrationExchange::Report(LinkState end) {
    port_.Close();
    const LinkOutcome outcome = DescribeLinkEnd({end, openFailure_}, language_, surface_);
    if (!outcome.text.empty()) {
        messages_.Show(outcome.text, outcome.caption, MbButtons::Ok, MbIcon::Stop);
    }
    if (showPort_ && (end == LinkPortError || end == LinkIdle || searched_)) {
        showPort_(ConfiguredPort(settingsPath_));
    }
}

bool CalibrationExchange::ReadCalibrationBlock(std::span<std::uint8_t> image, PortAfterRead after) {
    if (image.size() < kCalibEnd) {
        return false;
    }
    Block block{};
    const LinkState end = Exchange([&](LinkPort& line) {
        const CheckedRead read =
            ReadChecked(block, verifyReads_, [&line](std::span<std::uint8_t> into, bool) {
                Block answer{};
                if (!ReadCalibrationAnswer(line, answer))
                    return ReadPass::Failed;
                std::copy(answer.begin(), answer.end(), into.begin());
                return ReadPass::Done;
            });
        return read.pass == ReadPass::Done ? LinkReadDone : LinkReadFailed;
    });
    if (end != LinkReadDone) {
        Report(end);
        return false;
    }
    std::copy(block.begin(), block.end(), image.begin() + kCalibAddress);
    if (after == PortAfterRead::Close) {
        port_.Close();
    }
    return true;
}

bool CalibrationExchange::WriteCalibrationBlock(std::span<const std::uint8_t> image) {
    if (image.size() < kCalibEnd) {
        return false;
    }
    const BlockFrame frame = MakeBlockFrame(
        kCalibWriteCommand, kCalibAddress,
        std::span<const std::uint8_t, kBlockSize>(image.data() + kCalibAddress, kBlockSize));
    const LinkState end = Exchange([&](LinkPort& line) {
        line.Write(frame.data(), static_cast<int>(frame.size()), kWritePauseMs,
                   WritePacing::AllAtOnce);
        line.ReadByte(kAckTimeoutMs);
        // The radio's acknowledge says little: the block is read back, and
        // only the same 16 bytes in a whole answer count as written.
        Block readBack{};
        const bool same = ReadCalibrationAnswer(line, readBack) &&
                          std::equal(frame.begin() + 4, frame.end(), readBack.begin());
        return same ? LinkWriteDone : LinkWriteFailed;
    });
    if (end != LinkWriteDone) {
        Report(end);
        return false;
    }
    port_.Close();
    return true;
}

void CalibrationExchange::SendAdjustFrame(const AdjustRecord& record) {
    AdjustFrame frame = MakeAdjustFrame(record);
    port_.Write(frame.data(), static_cast<int>(frame.size()), kWritePauseMs,
                WritePacing::AllAtOnce);
    port_.ReadByte(kAckTimeoutMs);
}

} // namespace qx418
