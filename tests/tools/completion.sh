#!/usr/bin/env bash
# The bash completion offers what the inspector's help lists: every view
# after "vzdecode", the subcommands of a group, and a view's options.
#   completion.sh <inspector> <completion script> [runner...]
# With a runner (the emulator of a cross build), the command word is
# "vzdecode", a function that runs the inspector through it, as the shell
# of the target would run the installed one.
set -euo pipefail
inspector=$1
source "$2"
shift 2
command=$inspector
if [[ $# -gt 0 ]]; then
  runner=("$@")
  vzdecode() { "${runner[@]}" "$inspector" "$@"; }
  command=vzdecode
fi
offered() {
  COMP_WORDS=("$command" "$@")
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
for view in array convert ctrl encl explain ld pd spares ups; do expect "$view" ""; done
expect raid-level explain r
for view in assn flash stats; do expect "$view" ""; done
expect lcd-mode explain l
expect --perf stats x.bin --
expect sas ""
expect fc-port explain f
expect running-mode explain scsi-port r
expect --settings ld x.bin --
expect --json pd --
expect --all ctrl x.bin --
expect --settings-dir encl x.bin --
expect --battery-status encl x.bin --
expect --battery encl x.bin --
[[ "$(offered encl x.bin --battery-status "")" == none ]] || { echo "--battery-status does not offer none" >&2; exit 1; }
expect hold-time explain h
for view in events progress; do expect "$view" ""; done
expect migration progress m
expect bga-state explain b
expect --stamp-offset events x.bin --
[[ -z "$(offered events x.bin --stamp-offset "")" ]] || { echo "a number option is offered files" >&2; exit 1; }
for view in iscsi net; do expect "$view" ""; done
expect node-info iscsi n
expect --flags-at iscsi tcpip x.bin --
expect --entry net x.bin --
expect report ""
expect --problems report b --
expect --color report b --
[[ "$(offered report b --color "")" == "auto always never" ]] || { echo "--color does not offer its values" >&2; exit 1; }
expect --html report b --
echo "completion offers the views, subcommands and options"
