#include "link/transfer.h"

#include "link/clone_protocol.h"
#include "link/stoppable_port.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qx418 {

namespace {

using namespace clone;

using Image = std::array<std::uint8_t, kLinkImageSize>;

bool EndRequested(const TransferObserver& observer) {
    return observer.CancelRequested() || observer.StopRequested();
}

// One pass over the 64 blocks into `image`. Every answer must be the one
// asked for, whole: command, address and length echoed. An answer for
// another block means the line lost or gained a byte, and every later frame
// would be shifted; the read fails and the owner's image and files stay as
// they were. The last pass also fails when any byte follows its last answer.
ReadPass ReadImagePass(StoppablePort& line, std::span<std::uint8_t> image, bool last,
                       TransferObserver& observer) {
    for (int block = 0; block < kBlockCount; ++block) {
        const auto address = static_cast<std::uint16_t>(block * kBlockSize);
        ReadRequest request = MakeReadRequest(address);
        line.Write(request.data(), static_cast<int>(request.size()), kWritePauseMs,
                   WritePacing::AllAtOnce);
        std::array<std::uint8_t, kReadAnswerSize> answer{};
        if (line.ReadBytes(answer.data(), kReadAnswerSize, kAnswerTimeoutMs) < kReadAnswerSize)
            return line.Stopped() ? ReadPass::Stopped : ReadPass::Failed;
        if (!std::equal(request.begin(), request.end(), answer.begin()))
            return ReadPass::Failed;
        std::copy(answer.begin() + 4, answer.end(), image.begin() + address);
        observer.StateChanged(LinkReadProgress, BlockProgress(block));
        if (block + 1 < kBlockCount && EndRequested(observer))
            return ReadPass::Stopped;
    }
    if (last && line.ReadByte(kAckTimeoutMs) >= 0)
        return ReadPass::Failed;
    return line.Stopped() ? ReadPass::Stopped : ReadPass::Done;
}

// The blocks of a read into `image`: its state, and the block in which two
// passes differed.
LinkEnd ReadBlocks(StoppablePort& line, std::span<std::uint8_t, kLinkImageSize> image, bool twice,
                   TransferObserver& observer) {
    const CheckedRead read = ReadChecked(
        image, twice,
        [&](std::span<std::uint8_t> into, bool last) {
            return ReadImagePass(line, into, last, observer);
        },
        [&observer] { observer.Checking(); });
    LinkEnd end;
    switch (read.pass) {
    case ReadPass::Done:
        end.state = LinkReadDone;
        break;
    case ReadPass::Failed:
        end.state = LinkReadFailed;
        if (read.firstDifference >= 0)
            end.differingBlock = static_cast<int>(read.firstDifference) / kBlockSize;
        break;
    case ReadPass::Stopped:
        end.state = LinkReadProgress;
        break;
    }
    return end;
}

// The blocks of a write; the state reached (a progress state when the
// owner ended it between blocks).
LinkState WriteBlocks(StoppablePort& line, std::span<const std::uint8_t, kLinkImageSize> image,
                      TransferObserver& observer, int& blocksSent) {
    for (int block = 0; block < kBlockCount; ++block) {
        const auto address = static_cast<std::uint16_t>(block * kBlockSize);
        BlockFrame frame =
            MakeBlockFrame(kWriteCommand, address,
                           std::span<const std::uint8_t, kBlockSize>(&image[address], kBlockSize));
        line.Write(frame.data(), static_cast<int>(frame.size()), kWritePauseMs,
                   WritePacing::AllAtOnce);
        blocksSent = block + 1;
        observer.BlocksSent(blocksSent);
        // The acknowledge is waited for whole even when a stop comes: it
        // tells whether the block went in, above all the last one.
        if (line.Inner().ReadByte(kWriteAckTimeoutMs) != kAck)
            return LinkWriteFailed;
        observer.StateChanged(LinkWriteProgress, BlockProgress(block));
        if (block + 1 < kBlockCount && EndRequested(observer))
            return LinkWriteProgress;
    }
    // The radio stores the last block in its own memory after acknowledging
    // it; give it that time before the owner closes the port. Every block
    // is in: a stop meanwhile only cuts the pause short.
    line.Pause(kWriteDonePauseMs);
    return LinkWriteDone;
}

// Wakes and identifies the radio; the state after it (LinkIdle when the
// radio answered; a state that is not final when a stop came) and the port
// it answered on.
LinkState ConnectRadio(LinkPort& port, const TransferRequest& request, TransferObserver& observer,
                       LinkEnd& end, int& answeredOn) {
    int lastSearched = 0;
    ConnectHooks hooks;
    hooks.searching = [&](int n) {
        lastSearched = n;
        observer.Searching(n);
    };
    hooks.portStored = [&observer] { observer.PortStored(); };
    hooks.openFailed = [&](int n, PortOpenError error) {
        end.openFailure = {n, error};
        observer.OpenFailed(n, error);
    };
    hooks.stop = [&observer] { return observer.StopRequested(); };
    const int configured =
        request.fixedPort > 0 ? request.fixedPort : ConfiguredPort(request.settingsPath);
    const ConnectResult connected = request.fixedPort > 0
                                        ? ConnectOn(port, request.fixedPort, hooks)
                                        : Connect(port, request.settingsPath, hooks);
    switch (connected) {
    case ConnectResult::Connected:
        answeredOn = lastSearched > 0 ? lastSearched : configured;
        return LinkIdle;
    case ConnectResult::PortError:
        return LinkPortError;
    case ConnectResult::IdentError:
        return LinkIdentError;
    case ConnectResult::Stopped:
        break;
    }
    return lastSearched > 0 ? LinkSearchingPort : LinkIdle;
}

// Connects and moves the blocks one way; the result's end, port and blocks.
TransferResult RunOnce(LinkPort& port, const TransferRequest& request,
                       std::span<std::uint8_t, kLinkImageSize> image, TransferObserver& observer) {
    TransferResult result;
    result.end.state = ConnectRadio(port, request, observer, result.end, result.port);
    if (result.end.state != LinkIdle || result.port == 0)
        return result;
    StoppablePort line(port, [&observer] { return observer.StopRequested(); });
    if (request.direction == Direction::Read) {
        const LinkEnd read = ReadBlocks(line, image, request.verify, observer);
        result.end.state = read.state;
        result.end.differingBlock = read.differingBlock;
    } else {
        result.end.state = WriteBlocks(line, image, observer, result.blocksSent);
        result.writeCompleted = result.end.state == LinkWriteDone;
    }
    return result;
}

} // namespace

bool IsTerminalLinkState(LinkState state) {
    switch (state) {
    case LinkPortError:
    case LinkIdentError:
    case LinkReadFailed:
    case LinkReadDone:
    case LinkWriteFailed:
    case LinkWriteDone:
        return true;
    default:
        return false;
    }
}

CheckedRead ReadChecked(std::span<std::uint8_t> into, bool twice,
                        const std::function<ReadPass(std::span<std::uint8_t>, bool last)>& pass,
                        const std::function<void()>& beforeSecond) {
    std::vector<std::uint8_t> first(into.begin(), into.end());
    CheckedRead read;
    read.pass = pass(first, !twice);
    if (read.pass != ReadPass::Done)
        return read;
    if (twice) {
        if (beforeSecond)
            beforeSecond();
        std::vector<std::uint8_t> second(into.begin(), into.end());
        read.pass = pass(second, true);
        if (read.pass != ReadPass::Done)
            return read;
        const auto differs = std::mismatch(first.begin(), first.end(), second.begin());
        if (differs.first != first.end()) {
            read.pass = ReadPass::Failed;
            read.firstDifference = differs.first - first.begin();
            return read;
        }
    }
    std::copy(first.begin(), first.end(), into.begin());
    return read;
}

TransferResult RunTransfer(LinkPort& port, const TransferRequest& request,
                           std::span<std::uint8_t, kLinkImageSize> image,
                           TransferObserver& observer) {
    port.SetBaudRate(kBaudRate);
    TransferResult result = RunOnce(port, request, image, observer);
    if (request.direction != Direction::Write || !request.verify || !result.writeCompleted)
        return result;
    // An acknowledge only says the radio received a frame, not that its
    // memory holds it: the whole image is read back over the same
    // connection (the radio is still awake on it) and compared with what
    // was sent.
    observer.StateChanged(LinkWriteDone, -1);
    observer.Verifying();
    if (observer.StopRequested()) {
        // Stopped before the read-back began: cut short like one stopped
        // on its way.
        result.readBack = LinkEnd{};
        return result;
    }
    Image readBack = write_verification::ReadBackSeed(image);
    TransferRequest back = request;
    back.direction = Direction::Read;
    back.verify = false;
    back.fixedPort = result.port;
    const TransferResult read = RunOnce(port, back, readBack, observer);
    result.readBack = read.end;
    if (read.end.state == LinkReadDone)
        result.verification = write_verification::Compare(image, readBack);
    else if (IsTerminalLinkState(read.end.state))
        result.verification = write_verification::Result{};
    return result;
}

} // namespace qx418
