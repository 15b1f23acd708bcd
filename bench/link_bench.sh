#!/usr/bin/env bash
# Reads and writes the whole radio image with qx418-cli (--no-verify: one
# transfer each) against qx418-sim paced at 9600 baud, and prints each run's
# wall time beside its floor (the bytes on the wire at 9600 baud plus the
# pauses the protocol prescribes) and the processor time the program used.
#
#   bench/link_bench.sh [BUILD_DIR] [RUNS]      (defaults: build, 3)
#
# Goals: wall time within 5% of the floor; processor time below 5% of the wall
# time. Run it on an otherwise idle machine: the answers travel through
# pseudo-terminals, whose delivery waits for the scheduler.
source "$(dirname "$0")/radio_bench.sh"
start_radios 1

# One byte is 10 bits on the wire (start, 8 data, stop).
byte_ms=$(awk 'BEGIN { printf "%.6f", 10 * 1000 / 9600 }')
# Pauses: 100 ms after opening the port, 1 ms before each of the 67 writes
# (wake-up, identification, key, 64 blocks); a write ends with 1000 ms.
# Bytes: wake-up 7+1, identification 1+6, key 1+1, then per block a 4-byte
# request and a 20-byte answer (read) or a 20-byte frame and an acknowledge
# (write).
read_floor=$(awk -v b="$byte_ms" 'BEGIN { printf "%.1f", 100 + 67 + (17 + 64 * 24) * b }')
write_floor=$(awk -v b="$byte_ms" 'BEGIN { printf "%.1f", 100 + 67 + 1000 + (17 + 64 * 21) * b }')

measure() { # command file -> "wall_ms cpu_ms"
    local TIMEFORMAT='%R %U %S' t
    t=$({ time "$bin/qx418-cli" "$1" "$2" >/dev/null 2>"$work/cli.err"; } 2>&1) ||
        { cat "$work/cli.err" >&2; return 1; }
    awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$t"
}

printf '%-8s %4s %10s %10s %8s %9s %8s  %s\n' \
    transfer run "wall ms" "floor ms" "over %" "cpu ms" "cpu %" goals
"$bin/qx418-cli" new "$work/image.pgm" >/dev/null
for run in $(seq "$runs"); do
    for op in read write; do
        floor=$read_floor
        [[ $op == write ]] && floor=$write_floor
        read -r wall cpu < <(time_cli "$op" --no-verify "$work/image.pgm") ||
            { echo "qx418-cli $op failed" >&2; exit 1; }
        awk -v op="$op" -v run="$run" -v w="$wall" -v f="$floor" -v c="$cpu" 'BEGIN {
            over = (w - f) * 100 / f; share = c * 100 / w
            goals = (over <= 5 ? "wall ok" : "wall SLOW") ", " (share < 5 ? "cpu ok" : "cpu HIGH")
            printf "%-8s %4d %10.1f %10.1f %8.1f %9.1f %8.2f  %s\n", op, run, w, f, over, c, share, goals
        }'
    done
done
