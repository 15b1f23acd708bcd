#!/usr/bin/env bash
# What verification costs: reads and writes the whole radio image with
# qx418-cli against qx418-sim paced at 9600 baud, with verification (the
# default: a read made twice, a write read back) and without it
# (--no-verify), and prints the seconds of each and the difference.
#
#   bench/verify_bench.sh [BUILD_DIR] [RUNS]      (defaults: build, 3)
source "$(dirname "$0")/radio_bench.sh"
start_radios 1

"$bin/qx418-cli" new "$work/image.pgm" >/dev/null
# Backups of the reads go to the working folder.
export XDG_DATA_HOME=$work/data

seconds() { # arguments... -> wall seconds of the fastest of the runs
    local best="" wall cpu
    for _ in $(seq "$runs"); do
        read -r wall cpu < <(time_cli "$@") || { echo "qx418-cli $* failed" >&2; exit 1; }
        best=$(awk -v a="$best" -v b="$wall" 'BEGIN { print (a == "" || b < a) ? b : a }')
        rm -f "$work/read.pgm"
    done
    awk -v ms="$best" 'BEGIN { printf "%.2f", ms / 1000 }'
}

printf '%-6s %12s %12s %12s\n' transfer "verified s" "--no-verify s" "cost s"
for op in read write; do
    # A new file's calibration block is erased: the write needs --force.
    args=(write --force "$work/image.pgm")
    [[ $op == read ]] && args=(read "$work/read.pgm")
    with=$(seconds "${args[@]}")
    without=$(seconds "${args[@]}" --no-verify)
    awk -v op="$op" -v a="$with" -v b="$without" \
        'BEGIN { printf "%-6s %12.2f %12.2f %12.2f\n", op, a, b, a - b }'
done
