#pragma once

namespace qx418 {

// Makes SIGTERM and SIGHUP (a session that logs out, a closed terminal, a
// `kill`) end the event loop as the Exit command does, so the objects of
// main() are destroyed and leave nothing behind. Call once, after the
// application object exists.
void QuitOnTermination();

} // namespace qx418
