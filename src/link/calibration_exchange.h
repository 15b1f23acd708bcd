#pragma once

#include "link/clone_protocol.h"
#include "link/link_outcome.h"
#include "link/link_port.h"
#include "link/link_session.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace qx418 {

class LanguageTable;
class MessageBoxService;

// Where the part of a calibration exchange that talks to the radio runs. The
// port search can walk 255 ports; a window hands the exchange a runner that
// does this on a worker thread and stays live meanwhile.
class ExchangeRunner {
public:
    virtual ~ExchangeRunner() = default;
    // Runs `work` and returns once it has ended. `work` touches no window.
    virtual void Run(const std::function<void()>& work) = 0;
    // Called from `work` when the port search has opened port n.
    virtual void Searching(int n) = 0;
    // Asked from `work` in every wait of the exchange; true gives it up
    // without a message.
    virtual bool StopRequested() const = 0;
};

// The factory calibration exchanges with the radio: wake-up, port search and
// identification as for a whole-image transfer, then the one calibration
// block (image 0x3E0..0x3EF) or an adjust frame. Without a runner they run on
// the calling thread and block it while they last. Failures close the port
// and are reported through the message-box service on the calling thread;
// `showPort` stands for the main window's status-bar port display.
class CalibrationExchange {
public:
    using ShowPortFn = std::function<void(int port)>;

    CalibrationExchange(LinkPort& port, std::filesystem::path settingsPath,
                        MessageBoxService& messages, const LanguageTable& language,
                        ShowPortFn showPort, ExchangeRunner* runner = nullptr);

    enum class PortAfterRead { Close, KeepOpen };

    // Whether a read asks the radio twice and takes the block only when both
    // answers agree; from [setup] verify of setting.ini unless set here.
    void SetVerifyReads(bool on) { verifyReads_ = on; }
    // Where the failure texts are shown (a command line has no OK to press).
    void SetTextSurface(TextSurface surface) { surface_ = surface; }

    // Reads the radio's calibration block into image 0x3E0..0x3EF. Only an
    // answer of the expected command, address and length with no byte after
    // it counts. False on failure (the message has been shown, the image is
    // unchanged, the port is closed) and when the runner gave up (no
    // message). With KeepOpen a successful read leaves the port open for the
    // adjust frames that follow.
    bool ReadCalibrationBlock(std::span<std::uint8_t> image,
                              PortAfterRead after = PortAfterRead::Close);

    // Sends image 0x3E0..0x3EF with the calibration write command, then reads
    // the block back. True when the radio holds what was sent; false (message
    // shown) after a connection or identification failure, or when the radio
    // stops answering or gives other bytes back (the write failure text).
    bool WriteCalibrationBlock(std::span<const std::uint8_t> image);

    // Sends one adjust frame on the open port and waits up to 50 ms for the
    // radio's answer, which is not examined.
    void SendAdjustFrame(const clone::AdjustRecord& record);

private:
    LinkState Exchange(const std::function<LinkState(LinkPort& line)>& transfer);
    void Report(LinkState end);

    LinkPort& port_;
    std::filesystem::path settingsPath_;
    MessageBoxService& messages_;
    const LanguageTable& language_;
    ShowPortFn showPort_;
    ExchangeRunner* runner_;
    bool verifyReads_;
    TextSurface surface_ = TextSurface::Dialog;
    std::atomic<bool> searched_{false}; // the last search moved the port pane
    OpenFailure openFailure_;           // written by the work, read once it has ended
};

} // namespace qx418
