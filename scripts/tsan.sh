#!/usr/bin/env bash
# Builds the tests of the radio link's threads (the link's and the command
# line's, marked THREADS in tests/) with ThreadSanitizer into build-tsan and
# runs them (presets "tsan"): the link's worker thread, the owner that polls it
# and a Close from another thread must share nothing unguarded.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j"$(nproc)"
ctest --preset tsan
