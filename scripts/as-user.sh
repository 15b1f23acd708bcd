#!/usr/bin/env bash
# Runs a test program as an ordinary user: as it stands when the caller is
# one, as the user "nobody" when the caller is the superuser, whom file and
# device permissions do not bind. The program is run from a copy in a fresh
# temporary folder, so that it need not be reachable by that user where it was
# built (a checkout under /root, for instance).
#   scripts/as-user.sh <program> [arguments...]
set -euo pipefail
[ "$(id -u)" -ne 0 ] && exec "$@"

program=$1
shift
copy_dir=$(mktemp -d)
trap 'rm -rf "$copy_dir"' EXIT
cp "$program" "$copy_dir/"
chown -R nobody:nogroup "$copy_dir"
cd "$copy_dir"
unset XDG_CONFIG_HOME XDG_DATA_HOME
HOME=$copy_dir setpriv --reuid=nobody --regid=nogroup --clear-groups \
    "$copy_dir/$(basename "$program")" "$@"
