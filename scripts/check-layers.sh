#!/usr/bin/env bash
# Fails when a source file includes from a folder above its own. The folders
# of src/ form layers, lowest first; a folder may include from its own layer's
# folders only when they are listed as its peers below, and from every lower
# layer. res/ holds the resources (templates, menu, toolbar, ids) that any
# layer may use, and it may itself use only platform/ and text/.
#
#   platform
#   text  radio
#   link  grid
#   editor  factory
#   shell
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A level=(
    [platform]=0
    [text]=1 [radio]=1
    [link]=2 [grid]=2
    [editor]=3 [factory]=3
    [shell]=4
    [res]=1
)
# Same-layer includes that are allowed (from -> to).
declare -A peer=([radio:text]=1 [res:text]=1)

# Every include of a folder's header under folder $1, as file:line:text with
# the file named from $1 on.
includes_under() {
    grep -rnE '^#include "[a-z_]+/' --include='*.h' --include='*.cpp' "$1" | sed "s#^$1/##"
}

# The folder an include line names.
included_folder() {
    sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$1"
}

status=0
while IFS=: read -r file line text; do
    from=${file%%/*}
    to=$(included_folder "$text")
    [ "$from" = "$to" ] && continue
    [ -n "${level[$to]+x}" ] || continue
    if [ "$to" = res ] && [ "$from" != platform ] && [ "$from" != text ]; then
        continue
    fi
    if (( level[$to] > level[$from] )) ||
       { (( level[$to] == level[$from] )) && [ -z "${peer[$from:$to]+x}" ]; }; then
        echo "src/$file:$line: $from/ must not include from $to/: $text"
        status=1
    fi
done < <(includes_under .)

# The simulator is the radio's side of the line: it has its own statement of
# the protocol and takes only the radio's memory code (radio/, platform/ and
# what they use) from the program, never the program's link.
while IFS=: read -r file line text; do
    to=$(included_folder "$text")
    case $to in
        radio | platform) ;;
        *) echo "tools/sim/$file:$line: the simulator must not include from $to/: $text"
           status=1 ;;
    esac
done < <(includes_under ../tools/sim)
exit $status
