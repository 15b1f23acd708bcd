#!/usr/bin/env bash
# The desktop program for Windows under Wine, in English and in Chinese: its
# window shows with its title, and a read from the demo radio it holds itself
# fills the document, so the read's backup appears in the user's local
# application data. A screenshot of each language after the read goes to
# SHOTS_FOLDER, for people to look at.
#
#   tests/windows/desktop_test.sh PORTABLE_FOLDER SHOTS_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$(cd "$1" && pwd)
mkdir -p "$2"
shots=$(cd "$2" && pwd)
. "$here/wine_session.sh"

fail() { echo "desktop under Wine: $*" >&2; import -window root "$shots/failure.png" 2>/dev/null; exit 1; }

for language in english chinese; do
    app=$WORK/app-$language
    cp -r "$folder" "$app"
    sed -i "s/^\[setup\]\r\?$/[setup]\nlanguage=$language/" "$app/setting.ini"
    title=$(sed -n 's/^IDS_WINDOWNAME=//p' "$app/$language.lang" | tr -d '\r')
    backups=$(find "$WINEPREFIX/drive_c/users" -maxdepth 4 -path '*/AppData/Local' | head -n 1)/qx418/backups
    rm -rf "$backups"

    (cd "$app" && wine qx418.exe --demo >"$WORK/$language.log" 2>&1 &)
    window=$(wait_window "^$title\$" 90) || fail "no window titled \"$title\" ($language)"
    # The read's dialog asks to start it. A window Wine has just shown may
    # not take keys yet, so Ctrl+R is pressed again until the dialog comes;
    # once it is there, it holds the keyboard and a late Ctrl+R does nothing.
    read_title=$(sed -n 's/^IDS_READDATA=//p' "$app/$language.lang" | tr -d '\r')
    dialog=
    for _ in 1 2 3 4 5 6; do
        press "$window" ctrl+r || continue
        dialog=$(wait_window "^$read_title\$" 10) && break
    done
    [ -n "$dialog" ] || fail "no \"$read_title\" dialog ($language)"
    press "$dialog" Return || fail "the \"$read_title\" dialog does not take the keyboard ($language)"
    deadline=$((SECONDS + 60))
    until compgen -G "$backups/*.pgm" >/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the demo read left no backup in $backups ($language)"
        sleep 0.5
    done
    backup=$(compgen -G "$backups/*.pgm" | head -n 1)
    [ "$(stat -c %s "$backup")" -eq 1072 ] || fail "the backup $backup is not a whole program data file"
    # The window with the channels read, once the dialog has gone.
    sleep 2
    import -window root "$shots/$language-demo-read.png"
    wineserver -k
    wineserver -w
done
echo "desktop under Wine: window, demo read and backup in English and Chinese; screenshots in $shots"
