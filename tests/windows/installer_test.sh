#!/usr/bin/env bash
# The Windows installer under Wine: a silent install puts the programs, their
# data, the Start-menu entry and the .pgm file type in place, the installed
# program fills the user's own folder on first start, and a silent uninstall
# removes what it installed while the user's settings stay.
#
#   tests/windows/installer_test.sh SETUP_EXE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
setup=$(realpath "$1")
. "$here/wine_session.sh"

fail() { echo "installer under Wine: $*" >&2; exit 1; }
drive_c=$WINEPREFIX/drive_c
target=$drive_c/QX418

wine "$setup" /S "/D=C:\\QX418" || fail "the installer failed: $?"
wineserver -w
for file in qx418.exe qx418-cli.exe Qt6Widgets.dll platforms/qwindows.dll \
    data/setting.ini data/english.lang data/chinese.lang data/guide/english.html uninstall.exe; do
    [ -f "$target/$file" ] || fail "$file was not installed"
done
[ -n "$(find "$drive_c" -path '*Start Menu*' -name 'QX418*.lnk')" ] || fail "no Start-menu entry"
wine reg query 'HKLM\Software\Classes\.pgm' /ve 2>/dev/null | grep -q QX418 ||
    fail ".pgm files are not given to the program"
wine reg query 'HKLM\Software\Classes\QX418.ProgramData\shell\open\command' /ve 2>/dev/null |
    grep -qi 'qx418.exe' || fail "the .pgm file type does not open the program"

# The first start of the installed program makes the user's settings from the
# installed ones.
wine "$target/qx418-cli.exe" new 'C:\first.pgm' >/dev/null 2>&1 || fail "the installed qx418-cli did not run"
settings=$(find "$drive_c/users" -ipath '*/AppData/Roaming/qx418/setting.ini' | head -n 1)
[ -n "$settings" ] || fail "the first start made no setting.ini in %APPDATA%\\qx418"
echo "; the user's own" >>"$settings"

wine "$target/uninstall.exe" /S
wineserver -w
[ ! -e "$target" ] || fail "the uninstaller left $(find "$target" | head -n 3)"
! wine reg query 'HKLM\Software\Classes\QX418.ProgramData' >/dev/null 2>&1 || fail "the file type stayed registered"
grep -q "the user's own" "$settings" || fail "the uninstaller removed the user's settings"
echo "installer under Wine: installed, first start, uninstalled with the user's settings kept"
