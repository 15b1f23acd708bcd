#!/usr/bin/env bash
# Writes one image with qx418-cli to 1, 4 and 8 radios at once, each a
# qx418-sim paced at 9600 baud on a port of its own, and prints each run's
# wall time beside the time one radio alone takes, and the processor time the
# program used.
#
#   bench/fleet_bench.sh [BUILD_DIR] [RUNS]      (defaults: build, 3)
#
# Goals: 8 radios at once within 1.15 times the time of one; processor time
# below 5% of the wall time. Run it on an otherwise idle machine: the answers
# travel through pseudo-terminals, whose delivery waits for the scheduler.
source "$(dirname "$0")/radio_bench.sh"

"$bin/qx418-cli" new "$work/image.pgm" >/dev/null
printf '%6s %4s %10s %10s %7s %9s %8s  %s\n' \
    radios run "wall ms" "one ms" ratio "cpu ms" "cpu %" goals
single=
for count in 1 4 8; do
    start_radios "$count"
    for run in $(seq "$runs"); do
        ports=()
        for n in $(seq "$count"); do ports+=(--port "COM$n"); done
        read -r wall cpu < <(time_cli write "$work/image.pgm" "${ports[@]}") ||
            { echo "qx418-cli write to $count radios failed" >&2; exit 1; }
        # The time of one radio alone: the fastest single run.
        if [[ $count == 1 ]] && { [[ -z $single ]] || awk -v w="$wall" -v s="$single" \
            'BEGIN { exit !(w < s) }'; }; then
            single=$wall
        fi
        awk -v n="$count" -v run="$run" -v w="$wall" -v s="$single" -v c="$cpu" 'BEGIN {
            ratio = w / s; share = c * 100 / w
            goals = (n < 8 ? "" : (ratio <= 1.15 ? "time ok, " : "time SLOW, ")) \
                    (share < 5 ? "cpu ok" : "cpu HIGH")
            printf "%6d %4d %10.1f %10.1f %7.3f %9.1f %8.2f  %s\n", n, run, w, s, ratio, c, share, goals
        }'
    done
    stop_radios
done
