#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once as shipped, once
# with AddressSanitizer and UndefinedBehaviorSanitizer; then the radio link
# under ThreadSanitizer and the fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# Every C++ source as clang-format 14 makes it, before anything is built.
scripts/check-format.sh

scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The Debian package from the same build, checked as installed.
tests/package/installed_package_test.sh "$(scripts/package.sh build | tail -n 1)"

# The sanitizers' options are in the test preset.
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"

# The radio link's threads under ThreadSanitizer.
scripts/tsan.sh

# Every fuzz target for a bounded time over its seed corpus; a fault fails the
# run and prints the path of the input that caused it.
scripts/fuzz.sh
