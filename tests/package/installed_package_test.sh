#!/usr/bin/env bash
# Checks a built Debian package as a user meets it: the package and its
# desktop files pass the Debian and freedesktop validators, and the programs
# unpacked into a temporary root (dpkg-deb -x, so no root rights and no change
# to this machine) run from there with a fresh per-user folder. The first
# start fills ~/.config/qx418 from the installed data; later starts use the
# user's settings there and never overwrite them.
#
#   tests/package/installed_package_test.sh build/qx418_<version>_<arch>.deb
set -euo pipefail
deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin
data=$root/usr/share/qx418

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "-- $*"; }

step "validators"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml
lintian --fail-on error "$deb"

step "a program data file is told from a graymap image of the same extension"
mkdir -p "$work/share/mime/packages"
cp "$root"/usr/share/mime/packages/*.xml "$work/share/mime/packages/"
XDG_DATA_DIRS=$work/share update-mime-database "$work/share/mime"
printf 'P5\n2 2\n255\n\001\002\003\004' >"$work/image.pgm"
printf 'QX418 Radio Program data v1.06' >"$work/program.pgm"
content_type() {
    XDG_DATA_HOME=$work/none XDG_DATA_DIRS=$work/share:/usr/share \
        gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
[ "$(content_type "$work/program.pgm")" = application/x-qx418-program ] ||
    fail "a program data file is taken for $(content_type "$work/program.pgm")"
[ "$(content_type "$work/image.pgm")" = image/x-portable-graymap ] ||
    fail "a graymap image is taken for $(content_type "$work/image.pgm")"

# Nothing from this machine's own settings or the build tree may leak in.
unset QX418_HOME QX418_PORT_DIR LC_ALL LC_MESSAGES
export LANG=C.UTF-8 HOME=$work/home QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"

step "the command line fills the per-user folder on its first start"
export XDG_CONFIG_HOME=$work/cli-config
user=$XDG_CONFIG_HOME/qx418
"$bin/qx418-cli" new "$work/new.pgm" >/dev/null
cmp "$user/setting.ini" "$data/setting.ini" || fail "setting.ini was not copied for the user"
[ "$(ls "$user")" = setting.ini ] || fail "only setting.ini belongs in the user's folder: $(ls "$user")"
"$bin/qx418-cli" dump "$work/new.pgm" | grep -q "^Frequency Range *400-480MHz" ||
    fail "dump did not show the installed English texts"

step "a changed setting.ini in the per-user folder is used and kept"
sed -i 's/^\[setup\]$/[setup]\nlanguage=chinese/' "$user/setting.ini"
cp "$user/setting.ini" "$work/changed.ini"
"$bin/qx418-cli" dump "$work/new.pgm" | grep -q "400-480MHz" || fail "dump failed"
"$bin/qx418-cli" dump "$work/new.pgm" | grep -q "^Frequency Range" &&
    fail "the user's language=chinese was not used"
cmp "$user/setting.ini" "$work/changed.ini" || fail "the user's setting.ini was overwritten"

step "the desktop program fills the per-user folder on its first start"
export XDG_CONFIG_HOME=$work/gui-config
user=$XDG_CONFIG_HOME/qx418
start_and_quit() {
    # The start-up report quits the program once its window is shown.
    QX418_BENCH_T0=$(date +%s%N) timeout 120 "$bin/qx418" >"$work/gui.out" 2>"$work/gui.err" ||
        fail "qx418 did not start and quit: $(cat "$work/gui.err")"
    grep -q '^shown_ms=' "$work/gui.out" || fail "qx418 showed no window"
}
start_and_quit
cmp "$user/setting.ini" "$data/setting.ini" || fail "qx418 did not copy setting.ini for the user"

step "the desktop program uses and keeps the user's changed setting.ini"
sed -i 's/^com=1$/com=3/' "$user/setting.ini"
cp "$user/setting.ini" "$work/changed.ini"
start_and_quit
cmp "$user/setting.ini" "$work/changed.ini" || fail "qx418 overwrote the user's setting.ini"

step "without any setting.ini to find or make, the fixed message and a failure"
export XDG_CONFIG_HOME=$work/blocked
touch "$XDG_CONFIG_HOME"
if "$bin/qx418-cli" dump "$work/new.pgm" 2>"$work/cli.err"; then
    fail "qx418-cli ran without setting.ini"
fi
grep -q "Can not find the file setting.ini!" "$work/cli.err" || fail "no start-up message: $(cat "$work/cli.err")"

echo "installed package: all checks passed"
