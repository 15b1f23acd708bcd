#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once as shipped, once
# with AddressSanitizer and UndefinedBehaviorSanitizer; then the radio link
# under ThreadSanitizer and the fuzz targets for a bounded time; then the
# Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each stage's start with the time gone so far, so a slow stage shows in the log.
stage() { printf '== %s (%d:%02d)\n' "$1" $((SECONDS / 60)) $((SECONDS % 60)); }
stage "installing what is missing"
scripts/install-deps.sh windows

# Qt for Windows is built once into a cache (most of an hour the first time).
# It builds beside the Linux stages, at the lowest priority, so it takes the
# time the tests spend waiting for their simulated radios.
mkdir -p build-windows
setsid nice -n 19 scripts/windows-qt.sh >build-windows/qt.log 2>&1 &
windows_qt=$!
trap 'kill -- -"$windows_qt" 2>/dev/null || true' EXIT

# Every C++ source as clang-format 14 makes it, before anything is built.
stage "format"
scripts/check-format.sh

stage "build and tests"
scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The Debian package from the same build, checked as installed.
stage "Debian package"
tests/package/installed_package_test.sh "$(scripts/package.sh build | tail -n 1)"

# The sanitizers' options are in the test preset.
stage "AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"

# The radio link's threads under ThreadSanitizer.
stage "ThreadSanitizer"
scripts/tsan.sh

# Every fuzz target for a bounded time over its seed corpus; a fault fails the
# run and prints the path of the input that caused it.
stage "fuzzing"
scripts/fuzz.sh

# The Windows build under Wine: the core's unit tests and the command line
# against the simulator, the desktop program with its demo radio in both
# languages, and the installer.
stage "Windows core tests"
scripts/windows-tests.sh
stage "Qt for Windows"
wait "$windows_qt" || { tail -n 30 build-windows/qt.log; exit 1; }
stage "Windows build"
scripts/windows.sh
stage "Windows desktop and installer"
tests/windows/desktop_test.sh build-windows/qx418-*-windows/ build-windows/screenshots
tests/windows/installer_test.sh build-windows/qx418-*-setup.exe
stage "all passed"
