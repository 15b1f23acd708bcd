#!/usr/bin/env bash
# Start-up of qx418 against two small Qt Widgets programs: the time from
# launch to the first shown window (median and fastest run) and the peak
# memory. The yardstick is a main window with a menu bar, a status bar and a
# label (fonts and text paid for, as in every real program); goal: qx418
# within 1.3 times its time and 1.2 times its memory. An empty main window is
# shown beside it for the cost of Qt alone.
#   bench/startup/run.sh [runs]        (default 15)
# Uses the display when there is one, otherwise Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
build=${BUILD_DIR:-build}
cmake --preset default -B "$build" >/dev/null
cmake --build "$build" -j2 --target qx418 startup_minimal_window >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
# Each run starts from a fresh settings copy, so nothing the program stores
# (recent files) carries over.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# -p keeps the files' times: an installed language file is not one just edited.
cp -p "$build"/bin/setting.ini "$build"/bin/*.lang "$home"/

run_once() { # program -> "ms kb"
    QX418_HOME="$home" XDG_CONFIG_HOME="$home" QX418_BENCH_T0=$(date +%s%N) "$@" 2>/dev/null |
        sed -nE 's/.*shown_ms=([0-9.]+) peak_rss_kb=([0-9]+).*/\1 \2/p'
}

# The programs take turns, so a busy machine weighs on all alike.
q_runs=() t_runs=() m_runs=()
for _ in $(seq "$runs"); do
    q_runs+=("$(run_once "$build/bin/qx418")")
    t_runs+=("$(run_once "$build/bench/startup_minimal_window" --text)")
    m_runs+=("$(run_once "$build/bench/startup_minimal_window")")
done

# column (1 time, 2 memory), statistic (median or min) of a list of runs
stat() {
    local column=$1 which=$2
    shift 2
    local sorted
    sorted=$(printf '%s\n' "$@" | awk -v c="$column" '{ print $c }' | sort -n)
    if [ "$which" = min ]; then
        head -1 <<<"$sorted"
    else
        sed -n "$((($# + 1) / 2))p" <<<"$sorted"
    fi
}

# label, list of runs -> one line of the table
row() {
    local label=$1
    shift
    printf '%-26s %12s %12s %15s\n' "$label" "$(stat 1 median "$@")" "$(stat 1 min "$@")" \
        "$(stat 2 median "$@")"
}

# label, goal for time, goal for memory, runs of qx418, --, runs of the other
ratio() {
    local label=$1 time_goal=$2 memory_goal=$3
    shift 3
    local mine=() other=()
    while [ "$1" != -- ]; do mine+=("$1"); shift; done
    shift
    other=("$@")
    awk -v a="$(stat 1 median "${mine[@]}")" -v b="$(stat 1 median "${other[@]}")" \
        -v e="$(stat 1 min "${mine[@]}")" -v f="$(stat 1 min "${other[@]}")" \
        -v c="$(stat 2 median "${mine[@]}")" -v d="$(stat 2 median "${other[@]}")" \
        -v l="$label" -v tg="$time_goal" -v mg="$memory_goal" \
        'BEGIN { printf "%-26s %12.2f %12.2f %15.2f   (goal: <= %s time, <= %s memory)\n",
                 l, a / b, e / f, c / d, tg, mg }'
}

echo "platform: ${QT_QPA_PLATFORM:-desktop}, $runs runs each"
printf '%-26s %12s %12s %15s\n' "" "shown (ms)" "fastest (ms)" "peak RSS (KB)"
row qx418 "${q_runs[@]}"
row "Qt window with text" "${t_runs[@]}"
row "empty Qt window" "${m_runs[@]}"
ratio "ratio to window with text" 1.30 1.20 "${q_runs[@]}" -- "${t_runs[@]}"
ratio "ratio to empty window" 1.50 1.50 "${q_runs[@]}" -- "${m_runs[@]}"
