# Sourced by the checks of the Windows build: a Wine prefix of the check's own
# (64-bit, a Chinese font, no downloads of Mono or Gecko asked for), an X server
# with a window manager, and everything removed again when the check ends.
# Sets WORK (a scratch folder), WINEPREFIX and DISPLAY; `win_path FILE` gives
# the Windows name of a file, `wait_window TITLE SECONDS` the id of a window
# once it shows, and `press WINDOW KEYS...` types into a window once it has
# the focus.

WORK=$(mktemp -d)
xvfb_pid=
end_session() {
    wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$WORK"
}
trap end_session EXIT

export WINEPREFIX=$WORK/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1
wineserver -w
# Windows in China has a font for Chinese; Wine's prefix has none of its own.
cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$WINEPREFIX/drive_c/windows/Fonts/"

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 -u "$display_fd" display_number
export DISPLAY=:$display_number
openbox >/dev/null 2>&1 &
# Keys go to the active window, and only a running window manager makes one.
for _ in $(seq 150); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.2
done

win_path() { winepath -w "$1" 2>/dev/null; }

# Waits up to $2 seconds for a window whose title matches $1; prints its id.
wait_window() {
    local deadline=$((SECONDS + $2)) id
    while [ $SECONDS -lt $deadline ]; do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.5
    done
    return 1
}

# Brings window $1 to the front and, once it has the focus, types the keys
# that follow. Fails when the window does not take the focus in 20 seconds.
press() {
    local window=$1 deadline=$((SECONDS + 20))
    shift
    until [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        xdotool windowactivate "$window" 2>/dev/null || true
        sleep 0.3
    done
    xdotool key "$@"
}
