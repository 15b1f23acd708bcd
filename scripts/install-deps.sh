#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, skipping
# those already present. With the argument "windows", also what the Windows
# build and its tests under Wine need.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    googletest libgtest-dev libgmock-dev
    qt6-base-dev libgl-dev
    qt6-translations-l10n
    xvfb xauth imagemagick fonts-wqy-microhei poppler-utils
    clang libclang-rt-14-dev clang-format-14
    dpkg-dev lintian desktop-file-utils appstream shared-mime-info libglib2.0-bin
    at-spi2-core python3-pyatspi dbus-x11 openbox xdotool x11-utils
)
if [ "${1:-}" = windows ]; then
    packages+=(g++-mingw-w64-x86-64-posix wine wine64 nsis zip xz-utils)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
