#include "link/calibration_exchange.h"

#include "platform/message_box.h"
#include "text/language_table.h"

#include <algorithm>

namespace qx418 {

using namespace clone;

namespace {

constexpr std::size_t kCalibEnd = kCalibAddress + kBlockSize;

} // namespace

CalibrationExchange::CalibrationExchange(SerialPort& port, std::filesystem::path settingsPath,
                                         MessageBoxService& messages, const LanguageTable& language,
                                         ShowPortFn showPort)
    : port_(port), settingsPath_(std::move(settingsPath)), messages_(messages), language_(language),
      showPort_(std::move(showPort)) {}

void CalibrationExchange::Fail(const char* key) {
    port_.Close();
    messages_.Show(language_.LookupString(key), language_.LookupString("IDS_ERROR"), MbButtons::Ok,
                   MbIcon::Stop);
}

bool CalibrationExchange::ConnectOrReport() {
    switch (Connect(port_, settingsPath_, {})) {
    case ConnectResult::Connected:
        return true;
    case ConnectResult::IdentError:
        Fail("IDS_ERROR_TYPE");
        return false;
    case ConnectResult::PortError:
    case ConnectResult::Stopped:
        break;
    }
    Fail("IDS_ERROR_PORTCONN");
    if (showPort_) {
        showPort_(ConfiguredPort(settingsPath_));
    }
    return false;
}

bool CalibrationExchange::ReadCalibrationBlock(std::span<std::uint8_t> image, PortAfterRead after) {
    if (image.size() < kCalibEnd || !ConnectOrReport()) {
        return false;
    }
    ReadRequest request = MakeReadRequest(kCalibAddress);
    port_.Write(request.data(), static_cast<int>(request.size()), kWritePauseMs,
                WritePacing::AllAtOnce);
    std::array<std::uint8_t, kReadAnswerSize> answer{};
    // The echoed header of this answer is not examined: any 20 bytes count.
    if (port_.ReadBytes(answer.data(), kReadAnswerSize, kAnswerTimeoutMs) < kReadAnswerSize) {
        Fail("IDS_PROMPT_READFAIL");
        return false;
    }
    std::copy(answer.begin() + 4, answer.end(), image.begin() + kCalibAddress);
    if (after == PortAfterRead::Close) {
        port_.Close();
    }
    return true;
}

bool CalibrationExchange::WriteCalibrationBlock(std::span<const std::uint8_t> image) {
    if (image.size() < kCalibEnd || !ConnectOrReport()) {
        return false;
    }
    BlockFrame frame = MakeBlockFrame(
        kCalibWriteCommand, kCalibAddress,
        std::span<const std::uint8_t, kBlockSize>(image.data() + kCalibAddress, kBlockSize));
    port_.Write(frame.data(), static_cast<int>(frame.size()), kWritePauseMs,
                WritePacing::AllAtOnce);
    port_.ReadByte(kAckTimeoutMs);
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
