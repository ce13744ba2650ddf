#!/usr/bin/env bash
# The bash completion offers what the inspector's help lists: every view
# after "vzdecode", the subcommands of a group, and a view's options.
#   completion.sh <inspector> <completion script>
set -euo pipefail
inspector=$1
source "$2"
offered() {
  COMP_WORDS=("$inspector" "$@")
  COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
  COMPREPLY=()
  _vzdecode
  echo "${COMPREPLY[*]}"
}
expect() {
  local want=$1; shift
  local got
  got=$(offered "$@")
  [[ " $got " == *" $want "* ]] || { echo "vzdecode $*<TAB>: offers \"$got\", not $want" >&2; exit 1; }
}
for view in array convert ctrl explain ld pd spares; do expect "$view" ""; done
expect raid-level explain r
expect --settings ld x.bin --
expect --json pd --
for view in iscsi net; do expect "$view" ""; done
expect node-info iscsi n
expect --flags-at iscsi tcpip x.bin --
expect --entry net x.bin --
echo "completion offers the views, subcommands and options"
