# Shared set-up of the benchmarks that run qx418-cli against qx418-sim,
# sourced by them: the build folder and run count from the command line
# ([BUILD_DIR] [RUNS], defaults build and 3), the two programs, a working
# folder of its own that holds an installation (setting.ini and english.lang
# in English, COM1 configured, no port search) and the port folder, and
# simulators started on ports that are stopped again on exit.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-3}
bin=$(cd "$build/bin" && pwd)
for program in qx418-cli qx418-sim; do
    [[ -x $bin/$program ]] || { echo "missing $bin/$program: build first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/qx418-bench-XXXXXX")
sims=()
stop_radios() {
    for pid in "${sims[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    sims=()
}
cleanup() {
    stop_radios
    rm -rf "$work"
}
trap cleanup EXIT

cp dist/setting.ini dist/english.lang "$work/"
sed -i -e 's/^com=.*/com=1/' -e 's/^searchcom=.*/searchcom=0/' \
    -e 's/^language=.*/language=english/' "$work/setting.ini"
mkdir "$work/ports"
export QX418_HOME=$work QX418_PORT_DIR=$work/ports

# Starts paced radios on COM1 to COM<count> (memories radio<n>.bin) and waits
# until every port is there.
start_radios() { # count
    local n
    for n in $(seq "$1"); do
        "$bin/qx418-sim" --pace --image "$work/radio$n.bin" --link "$work/ports/com$n" \
            >/dev/null &
        sims+=($!)
    done
    for n in $(seq "$1"); do
        for _ in $(seq 100); do [[ -e $work/ports/com$n ]] && break; sleep 0.05; done
    done
}

# Runs qx418-cli with the given arguments and prints "wall_ms cpu_ms": its
# wall time and the processor time (user and system) it used. On failure its
# output goes to the error stream and the status is 1.
time_cli() { # arguments...
    local TIMEFORMAT='%R %U %S' t
    t=$({ time "$bin/qx418-cli" "$@" >"$work/cli.out" 2>"$work/cli.err"; } 2>&1) ||
        { cat "$work/cli.out" "$work/cli.err" >&2; return 1; }
    awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$t"
}
