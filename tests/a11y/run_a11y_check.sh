#!/usr/bin/env bash
# Runs the accessibility check (a11y_check.py) the way a screen reader meets
# the program: in an X server of its own with a window manager, a session
# bus and the accessibility bus, on a program data file made for the check.
#
#   tests/a11y/run_a11y_check.sh BIN_DIR [english|chinese] [walk]
#
# BIN_DIR holds qx418, qx418-cli, setting.ini and the language files. With
# "walk" it runs keyboard_walk.py instead: the main job with the keyboard
# alone against the demo radio, printing what a screen reader is told.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb dbus-run-session openbox xdotool /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (scripts/install-deps.sh)"; exit 77; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "skipped: python3-pyatspi is missing"; exit 77; }
bin=$(cd "$1" && pwd)
language=${2:-english}
mode=${3:-check}

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A program folder of its own: the chosen language, no port search, and no
# settings, backups or recent files of the user's touched.
cp "$bin/setting.ini" "$bin"/*.lang "$work/"
sed -i "s/^\[setup\]$/[setup]\nlanguage=$language/" "$work/setting.ini"
export QX418_HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export QX418_PORT_DIR=$work/ports
mkdir -p "$QX418_PORT_DIR"

# Three channels whose texts the check expects in the grid.
cat >"$work/channels.csv" <<'CSV'
Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment
1,,446.006250,,0.000000,,88.5,88.5,023,NN,FM,12.50,,
3,,435.250000,+,5.000000,Tone,100.0,88.5,023,NN,NFM,12.50,,
CSV
"$bin/qx418-cli" new "$work/check.pgm" >/dev/null
"$bin/qx418-cli" import "$work/channels.csv" "$work/check.pgm" --partial >/dev/null
cat >"$work/expected.csv" <<'CSV'
1,1,446.00625
3,1,435.25000
3,3,440.25000
16,1,
CSV

# A free display number, chosen by the X server itself.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 -u "$display_fd" display_number
export DISPLAY=:$display_number
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
# The walk imports the check; no byte code is left in the source tree.
export PYTHONDONTWRITEBYTECODE=1
unset SESSION_MANAGER

if [ "$mode" = walk ]; then
    set -- "$here/keyboard_walk.py" "$bin/qx418"
else
    set -- "$here/a11y_check.py" "$bin/qx418" "$work/check.pgm" "$work/$language.lang" \
        "$work/expected.csv"
fi
dbus-run-session -- bash -c '
    openbox >/dev/null 2>&1 &
    /usr/bin/python3 "$@"
    status=$?
    kill %1 2>/dev/null
    exit $status
' bash "$@" 2> >(grep -v -e "fd limit" -e "Activating service" -e "Successfully activated" \
    -e "SpiRegistry" -e "XDG_RUNTIME_DIR" -e "X connection to" -e "XIO:" -e "after 0 requests" >&2)
