#!/usr/bin/env bash
# Builds and runs the grid benchmark offscreen: the median time of one full
# paint and of one line scroll for grids of 17, 10 000 and 1 000 000 rows,
# and the number of cells one paint draws (that of the cells on view).
#   bench/grid/run.sh [build dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${1:-build}
runs=${2:-100}
if [ ! -f "$dir/build.ninja" ]; then
    scripts/build.sh "$dir" >/dev/null
fi
cmake --build "$dir" --target grid_bench >/dev/null
QT_QPA_PLATFORM=offscreen "$dir/bench/grid_bench" "$runs" 2>/dev/null
