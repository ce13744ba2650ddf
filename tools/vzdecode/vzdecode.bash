# Bash completion for vzdecode. The views, their subcommands and options are
# read from the inspector's own help at the point the command line has
# reached, so every view it has is offered without a list kept here; where
# no subcommand is left, files are offered.
_vzdecode() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD-1]}
    local -a path=()
    local i
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -* ]] || path+=("${COMP_WORDS[i]}")
    done
    local help
    help=$("${COMP_WORDS[0]}" "${path[@]}" --help 2>/dev/null)
    local section
    _vzdecode_section() {
        awk -v want="$1" '/^[A-Z][A-Za-z ]*:/ { on = ($0 == want); next } on && /^  [^ ]/ { print $1 }' <<<"$help"
    }
    # An option that takes a value: a file for the record and dump options
    # and the report's HTML page.
    case $prev in
        --caps|--limits|--config|--status|--settings|--fru|--battery|--html) COMPREPLY=($(compgen -f -- "$cur")); return ;;
        --settings-dir) COMPREPLY=($(compgen -d -- "$cur")); return ;;
        # Status codes separated by commas, or none.
        --battery-status) COMPREPLY=($(compgen -W "none" -- "$cur")); return ;;
        # The report's colour, and a bundle file's kind (FILE=KIND).
        --color) COMPREPLY=($(compgen -W "auto always never" -- "$cur")); return ;;
        --kind) COMPREPLY=(); return ;;
    esac
    # An option that takes a number: no file to offer.
    case $prev in
        --stamp-offset|--location|--id) COMPREPLY=(); return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_vzdecode_section Options: | tr ',' ' ') --json --all" -- "$cur"))
        return
    fi
    local subs
    subs=$(_vzdecode_section Subcommands:)
    if [[ -n $subs ]]; then
        COMPREPLY=($(compgen -W "$subs" -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}
complete -o filenames -F _vzdecode vzdecode
