#!/usr/bin/env bash
# Builds and runs the channel editor benchmark offscreen and prints the median
# of repeated runs: a full view update (settings panel, tone list, 187 cells),
# the same with painting, and one cell commit. Goal: a full update well under
# one frame (16 ms).
#   bench/editor/run.sh [build dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${1:-build}
runs=${2:-200}
if [ ! -f "$dir/build.ninja" ]; then
    scripts/build.sh "$dir" >/dev/null
fi
cmake --build "$dir" --target editor_bench >/dev/null
QT_QPA_PLATFORM=offscreen "$dir/bench/editor_bench" dist "$runs" 2>/dev/null
