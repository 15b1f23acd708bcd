#!/usr/bin/env bash
# Configures with the preset "default" of CMakePresets.json and builds, into
# the given folder (default: build, the preset's own). Extra arguments go to
# CMake's configure step. The other configurations have presets of their own:
# cmake --preset asan|tsan|fuzz, then cmake --build --preset <the same>.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake --preset default -B "$dir" "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
