#!/usr/bin/env bash
# Builds the programs for Windows with Debian's MinGW-w64 and lays them out in
# build-windows/:
#   qx418-<version>-windows/          the portable folder: qx418.exe, qx418-cli.exe,
#                                     Qt's and the compiler's libraries, setting.ini,
#                                     the language files and the guides
#   qx418-<version>-windows.zip       the same folder zipped
#   qx418-<version>-setup.exe         the installer
# Qt for Windows comes from scripts/windows-qt.sh (built once into a cache).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows
qt=$(scripts/windows-qt.sh | tail -n 1)

out=build-windows
build=$out/build
QX418_WINDOWS_QT=$qt cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)"

version=$(sed -n 's/^project(qx418 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
folder=$out/qx418-$version-windows
rm -rf "$folder"
cmake --install "$build" --prefix "$folder" >/dev/null

# What Windows loads with the programs: the Qt libraries they and the plugins
# import, the plugins that draw the window (platform, native style, icons), and
# the MinGW runtime. Libraries of Windows itself are left to Windows.
mkdir -p "$folder/platforms" "$folder/styles" "$folder/imageformats"
cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
cp "$qt/plugins/imageformats/qico.dll" "$folder/imageformats/"
runtime_dirs=("$qt/bin" "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
              /usr/x86_64-w64-mingw32/lib)
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
pending=("$folder"/*.exe "$folder"/*/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    for dll in $(imports "$file"); do
        [ -e "$folder/$dll" ] && continue
        for dir in "${runtime_dirs[@]}"; do
            if [ -f "$dir/$dll" ]; then
                cp "$dir/$dll" "$folder/"
                pending+=("$folder/$dll")
                break
            fi
        done
    done
done
# Qt's own dialog texts (buttons of message boxes, the file dialog) in Chinese:
# the catalogue "qt" the program loads and the two it names.
mkdir -p "$folder/translations"
cp /usr/share/qt6/translations/{qt,qtbase,qtmultimedia}_zh_CN.qm "$folder/translations/"
# Tells Qt that its plugins and translations are in this folder, wherever the
# folder is.
printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' >"$folder/qt.conf"
x86_64-w64-mingw32-strip "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll

rm -f "$folder.zip"
(cd "$out" && zip -qr "$(basename "$folder").zip" "$(basename "$folder")")

# The uninstaller removes exactly the programs and libraries the installer put
# in place (the data folder is the installer's own as a whole).
to_windows() { sed 's|^\./||; s|/|\\|g'; }
(
    cd "$folder"
    find . -type f ! -name setting.ini ! -name '*.lang' ! -path './guide/*' | to_windows |
        sed 's|.*|Delete "$INSTDIR\\&"|'
    find . -mindepth 1 -type d ! -path './guide*' | sort -r | to_windows |
        sed 's|.*|RMDir "$INSTDIR\\&"|'
) >"$out/uninstall-files.nsh"
makensis -V2 -DVERSION="$version" -DSOURCE="$(realpath "$folder")" \
    -DFILE_LIST="$(realpath "$out")/uninstall-files.nsh" \
    -DOUTFILE="$(realpath "$out")/qx418-$version-setup.exe" packaging/windows/qx418.nsi
ls -1 "$folder.zip" "$out/qx418-$version-setup.exe"
