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

status=0
while IFS=: read -r file line text; do
    from=${file%%/*}
    to=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$text")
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
done < <(grep -rnE '^#include "[a-z_]+/' --include='*.h' --include='*.cpp' .  | sed 's#^\./##')
exit $status
