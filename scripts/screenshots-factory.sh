#!/usr/bin/env bash
# Saves the test-mode entry, manual and automatic calibration dialogs in
# English and Chinese as PNG files (default folder: build/screenshots).
# Needs a built tree (scripts/build.sh build) and a CJK font for the Chinese
# texts (fonts-wqy-microhei on Debian).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/screenshots}
mkdir -p "$out"
cmake --build "$build" --target factory_dialogs_test qx418-sim >/dev/null
QT_QPA_PLATFORM=offscreen QX418_SCREENSHOT_DIR="$(realpath "$out")" \
    "$build/tests/factory_dialogs_test" screenshots >/dev/null
ls "$out"/factory-*.png
