#!/usr/bin/env bash
# Takes pictures of the main window, its menus and every dialog, in English
# and in Chinese, into docs/screenshots/<language>/ (used by the README).
# Needs no display: the widgets are drawn offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake --preset default -B "$build" >/dev/null
cmake --build "$build" -j2 --target qx418 shell_screenshots
for language in english chinese; do
    out=docs/screenshots/$language
    mkdir -p "$out"
    QT_QPA_PLATFORM=offscreen "$build/tests/shell_screenshots" "$build/bin" "$language" "$out"
    echo "$out: $(ls "$out" | wc -l) pictures"
done
