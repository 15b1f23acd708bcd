#pragma once

#include "link/direction.h"
#include "link/link_port.h"
#include "link/link_state.h"
#include "link/write_verification.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>

namespace qx418 {

// What the owner of a transfer learns while it runs, and how it asks it to
// end. Every call comes on the thread that runs the transfer.
class TransferObserver {
public:
    virtual ~TransferObserver() = default;

    // The port search opened COM n: it is now the port being tried.
    virtual void Searching(int /*n*/) {}
    // The port the search found has been stored as the configured one.
    virtual void PortStored() {}
    // The first port tried could not be opened, for the reason given.
    virtual void OpenFailed(int /*n*/, PortOpenError /*error*/) {}
    // A state was reached: a block moved (`percent` done, 1..100), or a
    // phase ended (`percent` -1). The final state of the whole transfer is
    // not told here: it is in the result.
    virtual void StateChanged(LinkState /*state*/, int /*percent*/) {}
    // Write frames put on the wire so far.
    virtual void BlocksSent(int /*count*/) {}
    // The second pass of a checked read begins.
    virtual void Checking() {}
    // The write is complete and its read-back begins. The owner may hold
    // the transfer here (while it asks the user something); a stop ends it.
    virtual void Verifying() {}

    // Looked at between blocks only.
    virtual bool CancelRequested() const { return false; }
    // Looked at between blocks, in every wait (within a slice), in the pauses
    // and in the port search.
    virtual bool StopRequested() const { return false; }
};

// What one transfer needs.
struct TransferRequest {
    std::filesystem::path settingsPath;
    Direction direction = Direction::Read;
    // 0: the configured port of settingsPath, with its port search. n > 0:
    // COM n only: no search, and setting.ini is neither read nor written.
    int fixedPort = 0;
    // A read is made twice and kept only when both passes agree; a completed
    // write is read back and compared with what was sent.
    bool verify = false;
};

// How a transfer ended.
struct TransferResult {
    // The transfer asked for: for a write, the write's end also when its
    // read-back failed.
    LinkEnd end;
    // Write frames put on the wire, and whether the last was acknowledged.
    int blocksSent = 0;
    bool writeCompleted = false;
    // The port the radio answered on; 0 when none did.
    int port = 0;
    // A verified write whose read-back ran: how it ended (a state that is
    // not final when it was stopped), and, unless it was stopped, whether the
    // radio holds what was sent.
    std::optional<LinkEnd> readBack;
    std::optional<write_verification::Result> verification;

    // A write that put at least one block into the radio without completing:
    // the radio holds part new and part old data.
    bool PartlyWritten() const { return blocksSent > 0 && !writeCompleted; }
};

// The one place the clone protocol runs for the whole image, on the calling
// thread: connects (wake-up, identification, the port search unless a port
// is fixed), then moves the 64 blocks. `image` is the source of a write;
// a read starts from it (what a block keeps when the radio does not deliver
// it) and receives the radio's memory once the read is complete. The port
// is opened when closed and left open: the caller closes it.
TransferResult RunTransfer(LinkPort& port, const TransferRequest& request,
                           std::span<std::uint8_t, kLinkImageSize> image,
                           TransferObserver& observer);

// How one pass of a checked read ended.
enum class ReadPass { Done, Failed, Stopped };

// How a checked read ended: Done only when every pass completed and, read
// twice, both agreed; `firstDifference` is then -1, else the first byte
// index in which the passes differed.
struct CheckedRead {
    ReadPass pass = ReadPass::Failed;
    std::ptrdiff_t firstDifference = -1;
};

// Reads `into` once, or twice when `twice`, with `pass` (which fills the
// buffer given and is told whether it is the last pass) and keeps what was
// read only when the two passes agree. The line carries no checksum: a
// flipped bit is read as data, and two passes that agree are what this
// program can check. `beforeSecond` is called before the second pass.
CheckedRead ReadChecked(std::span<std::uint8_t> into, bool twice,
                        const std::function<ReadPass(std::span<std::uint8_t>, bool last)>& pass,
                        const std::function<void()>& beforeSecond = {});

} // namespace qx418
