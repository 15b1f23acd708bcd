#!/usr/bin/env bash
# Fails when a C++ source of the repository differs from what clang-format 14
# (Debian's clang-format-14, with the repository's .clang-format) makes of it,
# and names those files. The version is fixed because each clang-format
# release formats some constructs differently.
#   scripts/check-format.sh          check
#   scripts/check-format.sh --fix    format every source in place
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    "$format" -i "${files[@]}"
    exit 0
fi

# The files in batches, one per core; each batch names the files that differ.
export format
mapfile -t differ < <(printf '%s\0' "${files[@]}" | xargs -0 -n 25 -P "$(nproc)" sh -c \
    'for f; do "$format" "$f" | cmp -s - "$f" || echo "$f"; done' sh | sort)
if [ ${#differ[@]} -gt 0 ]; then
    printf 'not formatted: %s\n' "${differ[@]}"
    echo "${#differ[@]} file(s) differ from $format; run scripts/check-format.sh --fix"
    exit 1
fi
echo "all ${#files[@]} sources formatted"
