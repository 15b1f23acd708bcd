#pragma once

#include <iosfwd>

namespace qx418::cli {

// Output to a full disk, a closed stream or a pipe nobody reads any more is
// lost; a command must not report success after that.
//
// Call first in main(): a broken pipe becomes an error of the write instead
// of ending the program silently, and a standard stream that was closed at
// start is held by a descriptor that refuses every write, so no file the
// program opens can take its number and receive the output meant for it.
void GuardStandardStreams();

// Flushes standard output and tells whether everything written to it
// arrived. When not, says so in one line on `err`.
bool StandardOutputDelivered(std::ostream& err);

} // namespace qx418::cli
