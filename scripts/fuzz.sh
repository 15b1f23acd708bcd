#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) into build-fuzz and runs them, each starting from
# its seed corpus in tests/fuzz/corpus/<target>.
#
#   scripts/fuzz.sh                     every target for 20 s, as the tests do
#   scripts/fuzz.sh profile_fuzz 3600   one target for an hour
#
# Inputs that reach new code go to build-fuzz/fuzz-work/<target>, never into
# the checked-in corpus. An input that crashes, hangs or breaks a property is
# saved under build-fuzz/fuzz-crashes/<target>/, its path is printed and the
# script fails. Rerun it with build-fuzz/fuzz/<target> <file>; once the fault
# is fixed, copy it into the target's corpus so it stays tested.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-fuzz

all_targets=(document_fuzz profile_fuzz language_fuzz csv_fuzz link_fuzz)
if [ $# -gt 0 ]; then
    targets=("$1")
    seconds=${2:-600}
else
    targets=("${all_targets[@]}")
    seconds=${QX418_FUZZ_SECONDS:-20}
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The targets' scratch files stay inside the build folder.
export TMPDIR=$build/fuzz-tmp
mkdir -p "$TMPDIR"

# Runs one target; its log goes to build-fuzz/fuzz-logs/<target>.log.
run_target() {
    local target=$1 work=$build/fuzz-work/$1 crashes=$build/fuzz-crashes/$1
    mkdir -p "$work" "$crashes" "$build/fuzz-logs"
    "$build/fuzz/$target" "$work" "$root/tests/fuzz/corpus/$target" \
        -max_total_time="$seconds" -timeout=10 -max_len=4096 -rss_limit_mb=2048 \
        -artifact_prefix="$crashes/" -print_final_stats=1 \
        >"$build/fuzz-logs/$target.log" 2>&1
}

# Prints the target's figures, or on a fault its log and the reproducer.
report() {
    local target=$1 status=$2 log=$build/fuzz-logs/$1.log
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ "$status" -eq 0 ]; then
        echo "$target: ${runs:-?} runs in ${seconds} s, no fault"
        return 0
    fi
    tail -n 60 "$log"
    echo "$target: FAULT after ${runs:-?} runs; reproducer:"
    sed -n 's/.*Test unit written to \(.*\)$/    \1/p' "$log"
    return 1
}

# As many targets at once as there are cores.
failed=0
pids=()
names=()
for target in "${targets[@]}"; do
    run_target "$target" &
    pids+=($!)
    names+=("$target")
    if [ ${#pids[@]} -ge "$(nproc)" ]; then
        status=0
        wait "${pids[0]}" || status=$?
        report "${names[0]}" "$status" || failed=1
        pids=("${pids[@]:1}")
        names=("${names[@]:1}")
    fi
done
for i in "${!pids[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    report "${names[$i]}" "$status" || failed=1
done
exit $failed
