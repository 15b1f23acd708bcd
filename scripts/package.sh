#!/usr/bin/env bash
# Builds the Debian package of the programs into the build folder (default:
# build), reusing what is built there: build/qx418_<version>-1_<arch>.deb.
# Install it with: sudo apt install ./build/qx418_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
scripts/build.sh "$dir"
cd "$dir"
cpack -G DEB -B "$PWD" | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p'
