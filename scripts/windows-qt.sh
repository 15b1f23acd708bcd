#!/usr/bin/env bash
# Builds Qt for Windows from Debian's own source of the Qt the Linux build uses,
# with Debian's MinGW-w64, into a cache folder outside the work tree, and prints
# the folder Qt is installed in. A cache of the same version and options is used
# as it is; anything else is built anew (about three quarters of an hour on two
# cores). The cache folder is $QX418_WINDOWS_CACHE, by default
# ~/.cache/qx418-windows.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${QX418_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/qx418-windows}

# The Qt the Linux build has: its tools (moc, rcc, uic) serve the cross-build,
# so the Windows Qt must be the very same version.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[+~-].*//')

# Only what the programs use: Core, Gui, Widgets, PrintSupport and Test with the
# windows platform plugin and the native style. Tablet events are left out
# because Debian's source lacks one of their headers; the windows plugin of this
# version does not build without OpenGL, so that stays on.
options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_freetype=OFF
    -DFEATURE_fontconfig=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_sessionmanager=OFF
)
prefix=$cache/qt-$version
stamp="$version ${options[*]} $(sha256sum "$repo/cmake/mingw-w64.cmake" | cut -c1-16)"
if [ -f "$prefix/.qx418-stamp" ] && [ "$(cat "$prefix/.qx418-stamp")" = "$stamp" ]; then
    echo "$prefix"
    exit 0
fi

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

# apt-get source needs a deb-src entry. It is made from the machine's own
# Debian entry with its type changed, so no archive address is written here.
if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    src_list=/etc/apt/sources.list.d/qx418-deb-src.sources
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            "${as_root[@]}" tee "$src_list" >/dev/null
    else
        grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            "${as_root[@]}" tee /etc/apt/sources.list.d/qx418-deb-src.list >/dev/null
    fi
    "${as_root[@]}" apt-get update -qq
fi

rm -rf "$prefix" "$cache/src" "$cache/build-qt"
mkdir -p "$cache/src" "$cache/build-qt"
(cd "$cache/src" && apt-get source --download-only "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev)" >/dev/null 2>&1 \
    && tar xf qt6-base_*.orig.tar.xz)
cp "$repo/cmake/mingw-w64.cmake" "$cache/mingw-w64.cmake"
cmake -S "$cache"/src/qtbase-everywhere-src-* -B "$cache/build-qt" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$cache/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -print-multiarch)/cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$cache/configure.log"
cmake --build "$cache/build-qt" -j"$(nproc)" >"$cache/build.log"
cmake --install "$cache/build-qt" >/dev/null
echo "$stamp" >"$prefix/.qx418-stamp"
rm -rf "$cache/src" "$cache/build-qt"
echo "$prefix"
