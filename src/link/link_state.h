#pragma once

#include "link/link_port.h"

#include <cstddef>

namespace qx418 {

// The phases and results of a transfer of the whole image. Values 3 and 10
// are not used; the numbers are the radio link's long-standing codes.
enum LinkState : int {
    LinkIdle = 0,
    LinkPortError = 1,
    LinkIdentError = 2,
    LinkReadProgress = 4,
    LinkReadFailed = 5,
    LinkReadDone = 6,
    LinkWriteFailed = 7,
    LinkWriteProgress = 8,
    LinkWriteDone = 9,
    LinkSearchingPort = 11,
};

// True for the states in which a transfer ends.
bool IsTerminalLinkState(LinkState state);

inline constexpr std::size_t kLinkImageSize = 1024;

// The first port an exchange tried when it could not be opened (port 0 when
// it opened), and why.
struct OpenFailure {
    int port = 0;
    PortOpenError error = PortOpenError::None;
};

// How an exchange ended: its final state (or a state that is not final when
// it was stopped), the first port when it could not be opened, and for a
// checked read whose two passes differed the first block that differed.
struct LinkEnd {
    LinkState state = LinkIdle;
    OpenFailure openFailure;
    int differingBlock = -1;
};

} // namespace qx418
