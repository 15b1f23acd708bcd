#!/usr/bin/env bash
# Start-up of qx418 against a minimal Qt Widgets program: the time from launch
# to the first shown window (median and fastest run) and the peak memory. Goal: qx418 within 1.5 times the minimal program on both.
#   bench/startup/run.sh [runs]        (default 15)
# Uses the display when there is one, otherwise Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target qx418 startup_minimal_window >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
# Each run starts from a fresh settings copy, so nothing the program stores
# (recent files) carries over.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cp "$build"/bin/setting.ini "$build"/bin/*.lang "$home"/

run_once() { # program -> "ms kb"
    QX418_HOME="$home" XDG_CONFIG_HOME="$home" QX418_BENCH_T0=$(date +%s%N) "$@" 2>/dev/null |
        sed -nE 's/.*shown_ms=([0-9.]+) peak_rss_kb=([0-9]+).*/\1 \2/p'
}

# The two programs take turns, so a busy machine weighs on both alike.
q_runs=() m_runs=()
for _ in $(seq "$runs"); do
    q_runs+=("$(run_once "$build/bin/qx418")")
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

echo "platform: ${QT_QPA_PLATFORM:-desktop}, $runs runs each"
printf '%-22s %12s %12s %15s\n' "" "shown (ms)" "fastest (ms)" "peak RSS (KB)"
for name in qx418 minimal; do
    if [ $name = qx418 ]; then list=("${q_runs[@]}"); label=qx418; else list=("${m_runs[@]}"); label="minimal Qt window"; fi
    printf '%-22s %12s %12s %15s\n' "$label" "$(stat 1 median "${list[@]}")" \
        "$(stat 1 min "${list[@]}")" "$(stat 2 median "${list[@]}")"
done
awk -v a="$(stat 1 median "${q_runs[@]}")" -v b="$(stat 1 median "${m_runs[@]}")" \
    -v e="$(stat 1 min "${q_runs[@]}")" -v f="$(stat 1 min "${m_runs[@]}")" \
    -v c="$(stat 2 median "${q_runs[@]}")" -v d="$(stat 2 median "${m_runs[@]}")" \
    'BEGIN { printf "%-22s %12.2f %12.2f %15.2f   (goal: <= 1.50)\n", "ratio", a / b, e / f, c / d }'
