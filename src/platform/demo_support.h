#pragma once

namespace qx418 {

// Whether this system has pseudo-terminals: the demo mode then runs the
// simulated radio as a program of its own (qx418-sim) on one that stands as
// COM1, as the cable would; without them the radio runs inside the program,
// behind the link's port.
bool HasPseudoTerminals();

} // namespace qx418
