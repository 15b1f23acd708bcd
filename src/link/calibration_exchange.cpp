#include "link/calibration_exchange.h"

#include "link/link_outcome.h"
#include "platform/message_box.h"

#include <algorithm>

namespace qx418 {

using namespace clone;

namespace {

constexpr std::size_t kCalibEnd = kCalibAddress + kBlockSize;

} // namespace

CalibrationExchange::CalibrationExchange(SerialPort& port, std::filesystem::path settingsPath,
                                         MessageBoxService& messages, const LanguageTable& language,
                                         ShowPortFn showPort, ExchangeRunner* runner)
    : port_(port), settingsPath_(std::move(settingsPath)), messages_(messages), language_(language),
      showPort_(std::move(showPort)), runner_(runner) {}

// Connects to the radio and runs `transfer`, on the runner when there is one.
// Returns the state the exchange ended in: LinkPortError, LinkIdentError,
// LinkIdle when the runner gave up, or what `transfer` returned.
LinkState CalibrationExchange::Exchange(const std::function<LinkState()>& transfer) {
    searched_ = false;
    openFailure_ = {};
    LinkState end = LinkIdle;
    auto work = [&] {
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
            end = transfer();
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
    const LinkOutcome outcome = DescribeLinkEnd(end, language_, openFailure_);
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
    std::array<std::uint8_t, kReadAnswerSize> answer{};
    const LinkState end = Exchange([&] {
        ReadRequest request = MakeReadRequest(kCalibAddress);
        port_.Write(request.data(), static_cast<int>(request.size()), kWritePauseMs,
                    WritePacing::AllAtOnce);
        // The echoed header of this answer is not examined: any 20 bytes count.
        return port_.ReadBytes(answer.data(), kReadAnswerSize, kAnswerTimeoutMs) < kReadAnswerSize
                   ? LinkReadFailed
                   : LinkReadDone;
    });
    if (end != LinkReadDone) {
        Report(end);
        return false;
    }
    std::copy(answer.begin() + 4, answer.end(), image.begin() + kCalibAddress);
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
    const LinkState end = Exchange([&] {
        port_.Write(frame.data(), static_cast<int>(frame.size()), kWritePauseMs,
                    WritePacing::AllAtOnce);
        port_.ReadByte(kAckTimeoutMs);
        // The radio's acknowledge says little: the block is read back, and
        // only the same 16 bytes under the same address count as written.
        ReadRequest request = MakeReadRequest(kCalibAddress);
        port_.Write(request.data(), static_cast<int>(request.size()), kWritePauseMs,
                    WritePacing::AllAtOnce);
        std::array<std::uint8_t, kReadAnswerSize> answer{};
        const bool answered =
            port_.ReadBytes(answer.data(), kReadAnswerSize, kAnswerTimeoutMs) == kReadAnswerSize;
        const bool same = answered &&
                          std::equal(request.begin(), request.begin() + 3, answer.begin()) &&
                          std::equal(frame.begin() + 4, frame.end(), answer.begin() + 4);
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
