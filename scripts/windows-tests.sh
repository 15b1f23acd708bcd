#!/usr/bin/env bash
# The Windows build of the Qt-free libraries, qx418-cli and their unit tests
# (preset windows-core, MinGW-w64) into the given folder (default
# build-windows-core), tested under Wine:
#   1. the unit tests, through CTest (the build runs them with Wine);
#   2. the Windows qx418-cli end to end against the Linux qx418-sim, whose
#      pseudo-terminal Wine offers as COM1: the port list, a read, a read
#      into a file named in Chinese, a verified write, two faults of the
#      line, and a port another program holds.
# Exits non-zero on the first failure. Wine runs in a prefix of its own under
# /tmp, made afresh and removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dir=$(realpath -m "${1:-build-windows-core}")

scripts/install-deps.sh windows

fail() {
    echo "windows-tests: $*" >&2
    exit 1
}

echo "== cross-building into $dir"
cmake --preset windows-core -B "$dir" >/dev/null
cmake --build "$dir"

# The simulator is a Linux program: a small host build of it alone.
host="$dir/host-sim"
cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQX418_BUILD_UI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$host" --target qx418-sim >/dev/null
sim="$host/bin/qx418-sim"

work=$(mktemp -d /tmp/qx418-windows-tests.XXXXXX)
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEARCH=win64
sim_pid=
stop_sim() {
    if [ -n "$sim_pid" ]; then
        kill -TERM "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
        sim_pid=
    fi
}
cleanup() {
    stop_sim
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

echo "== Wine prefix $WINEPREFIX"
wineboot -i >/dev/null 2>&1
wineserver -w

echo "== unit tests under Wine"
ctest --test-dir "$dir" --output-on-failure -j2

# A radio on a fresh pseudo-terminal, offered to Windows programs as COM1.
# Wine maps its COM ports from the registry when its server starts.
start_sim() {
    stop_sim
    : >"$work/sim.out"
    "$sim" --image "$work/radio.img" --log "$work/sim.log" "$@" >"$work/sim.out" 2>>"$work/sim.err" &
    sim_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/sim.out" ] && break
        sleep 0.05
    done
    local pts
    pts=$(head -n1 "$work/sim.out")
    [ -c "$pts" ] || fail "the simulator gave no pseudo-terminal"
    wine reg add 'HKLM\Software\Wine\Ports' /v COM1 /d "$pts" /f >/dev/null
    wineserver -k >/dev/null 2>&1
    wineserver -w
}

# qx418-cli.exe from its build folder, which holds setting.ini (COM1).
cli() {
    (cd "$dir/bin" && wine ./qx418-cli.exe "$@")
}

# A path of this machine as Windows programs under Wine see it.
winpath() {
    local path=${1//\//\\}
    echo "Z:$path"
}

# The 1024 bytes of a radio's memory: a pattern of its own for each seed,
# with a calibration block that is not erased.
pattern() {
    python3 -c "import sys; sys.stdout.buffer.write(bytes((i * $1 + 11) % 251 for i in range(1024)))"
}

image_of() {
    tail -c 1024 "$1"
}

echo "== the port list names the simulator's port"
pattern 7 >"$work/radio.img"
start_sim
cli ports >"$work/ports.out"
grep -q '^COM1 .*Can be opened\.' "$work/ports.out" || fail "ports: $(cat "$work/ports.out")"

echo "== a read brings the radio's bytes"
cli read "$(winpath "$work/read.pgm")" >/dev/null 2>"$work/cli.err" || fail "read: $(cat "$work/cli.err")"
cmp <(image_of "$work/read.pgm") "$work/radio.img" || fail "the read file differs from the radio"

echo "== a file name Windows' ANSI code page cannot hold is kept whole"
named="$work/车队-é.pgm"
cli read "$(winpath "$named")" >"$work/cli.out" 2>"$work/cli.err" || fail "read into $named: $(cat "$work/cli.err")"
cmp <(image_of "$named") "$work/radio.img" || fail "the read into $named differs from the radio"
grep -qF "车队-é.pgm: " "$work/cli.out" || fail "the read names its file wrongly: $(cat "$work/cli.out")"

echo "== a verified write puts the file's bytes into the radio"
pattern 13 >"$work/new.img"
{ head -c 48 "$work/read.pgm"; cat "$work/new.img"; } >"$work/new.pgm"
cli write --verify "$(winpath "$work/new.pgm")" >"$work/cli.out" 2>"$work/cli.err" ||
    fail "write: $(cat "$work/cli.err")"
stop_sim # the simulator keeps its memory in radio.img
cmp "$work/radio.img" "$work/new.img" || fail "the radio does not hold the written bytes"

echo "== a byte spoiled on the line fails the verified read, and no file is written"
# The radio's answers: the wake-up acknowledge, 6 identification bytes, the
# key acknowledge, then 20 bytes per block; byte 10 of block 33 is flipped.
start_sim --spoil $((8 + 20 * 33 + 10)):flip
if cli read "$(winpath "$work/spoiled.pgm")" >/dev/null 2>"$work/cli.err"; then
    fail "a read with a spoiled byte passed"
fi
grep -q 'block 33 (0x210) came different in two readings' "$work/cli.err" ||
    fail "spoiled read: $(cat "$work/cli.err")"
[ ! -e "$work/spoiled.pgm" ] || fail "a failed read wrote its file"

echo "== a radio that stores a byte wrongly fails the verified write"
start_sim --corrupt-write 0x100
if cli write --verify "$(winpath "$work/new.pgm")" >/dev/null 2>"$work/cli.err"; then
    fail "a write the radio stored wrongly passed its verification"
fi
grep -q 'block 16 (0x100) differs from what was written' "$work/cli.err" || fail "corrupt write: $(cat "$work/cli.err")"

echo "== a port another program holds is refused with its reason"
# A slow radio keeps the first read on the port while the list is made.
start_sim --pace --answer-delay 30
: >"$work/sim.log"
cli read "$(winpath "$work/slow.pgm")" >/dev/null 2>"$work/slow.err" &
reader=$!
for _ in $(seq 200); do
    [ -s "$work/sim.log" ] && break
    sleep 0.05
done
[ -s "$work/sim.log" ] || fail "the first read never reached the radio"
cli ports >"$work/ports.out"
wait "$reader" || fail "the read holding the port failed: $(cat "$work/slow.err")"
grep -q '^COM1 .*Another program is using this port' "$work/ports.out" ||
    fail "busy port: $(cat "$work/ports.out")"
cmp <(image_of "$work/slow.pgm") "$work/radio.img" || fail "the slow read differs from the radio"

echo "windows-tests: all passed"
