#!/usr/bin/env bash
# Builds the radio link, its tests and the command line's link tests with
# ThreadSanitizer into build-tsan and runs them: the link's worker thread, the
# owner that polls it and a Close from another thread must share nothing
# unguarded.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=(serial_port_test link_session_test calibration_exchange_test link_parallel_sessions_test
       cli_link_test cli_fleet_test)

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX418_BUILD_UI=OFF \
    -DQX418_TSAN=ON >/dev/null
cmake --build build-tsan -j"$(nproc)" --target "${tests[@]}"

export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
ctest --test-dir build-tsan --output-on-failure -R "^($(IFS='|'; echo "${tests[*]}"))\$"
