#!/usr/bin/env bash
# Start-up of qx418 against a minimal Qt Widgets program: the time from launch
# to the first shown window and the peak memory, the median of several runs
# each. Goal: qx418 within 1.5 times the minimal program on both.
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

measure() { # program -> "median_ms median_kb"
    local times=() mems=()
    for _ in $(seq "$runs"); do
        line=$(QX418_HOME="$home" XDG_CONFIG_HOME="$home" QX418_BENCH_T0=$(date +%s%N) "$@" 2>/dev/null |
            grep shown_ms)
        times+=("$(sed -E 's/.*shown_ms=([0-9.]+).*/\1/' <<<"$line")")
        mems+=("$(sed -E 's/.*peak_rss_kb=([0-9]+).*/\1/' <<<"$line")")
    done
    local mid=$(((runs + 1) / 2))
    echo "$(printf '%s\n' "${times[@]}" | sort -n | sed -n "${mid}p")" \
        "$(printf '%s\n' "${mems[@]}" | sort -n | sed -n "${mid}p")"
}

read -r q_ms q_kb < <(measure "$build/bin/qx418")
read -r m_ms m_kb < <(measure "$build/bench/startup_minimal_window")
echo "platform: ${QT_QPA_PLATFORM:-desktop}, median of $runs runs"
printf '%-26s %12s %14s\n' "" "shown (ms)" "peak RSS (KB)"
printf '%-26s %12s %14s\n' "qx418" "$q_ms" "$q_kb"
printf '%-26s %12s %14s\n' "minimal Qt window" "$m_ms" "$m_kb"
awk -v a="$q_ms" -v b="$m_ms" -v c="$q_kb" -v d="$m_kb" \
    'BEGIN { printf "%-26s %12.2f %14.2f   (goal: <= 1.50)\n", "ratio", a / b, c / d }'
