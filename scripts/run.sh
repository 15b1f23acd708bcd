#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop program in demo mode
# (a simulated radio on COM1). Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found. To run the program without a desktop, start it under a virtual one:"
    echo "    xvfb-run -a build/bin/qx418 --demo"
    exit 1
fi
exec build/bin/qx418 --demo "$@"
