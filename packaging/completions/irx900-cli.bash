# bash completion for irx900-cli: its commands, each command's options, the words an option
# takes, and file names where a file goes.

_irx900_cli_words() {
    case "$1" in
        --format)
            case "$2" in
                record | convert) echo "text xml csv xlsx" ;;
                report) echo "pdf html text csv" ;;
                chart) echo "png svg bmp" ;;
                tests | list) echo "text csv json" ;;
            esac ;;
        --stream) echo "csv jsonl" ;;
        --machine) echo "form random old" ;;
        --class) echo "A B F H" ;;
        --dar) echo "30 15" ;;
        --store) echo "sqlite: postgresql://" ;;
    esac
}

_irx900_cli_options() {
    case "$1" in
        record) echo "--out --format --stream --demo --replay --fast --seconds --limit --interval --no-repeat -q --quiet --help" ;;
        capture) echo "--out --demo --replay --seconds -q --quiet --help" ;;
        devices | simulate) echo "--help" ;;
        convert) echo "--decimal-sep --format -q --quiet --help" ;;
        tests) echo "--temperature --machine --rated-kv --class --dar --format --decimal-sep --help" ;;
        report) echo "--decimal-sep --temperature --machine --rated-kv --class --format -q --quiet --help" ;;
        chart) echo "--page --per-page --size --decimal-sep --format -q --quiet --help" ;;
        decode) echo "--trace --no-repeat --decimal-sep --limit --help" ;;
        add) echo "--asset --test --description --location --temperature --ambient --humidity --operator --serial --note --machine --rated-kv --class --decimal-sep --store -q --quiet --help" ;;
        list) echo "--asset --format --store --help" ;;
        export) echo "--store -q --quiet --help" ;;
    esac
}

_irx900_cli() {
    local cur prev command i
    COMPREPLY=()
    cur="${COMP_WORDS[COMP_CWORD]}"
    prev="${COMP_WORDS[COMP_CWORD - 1]}"

    # The command, and for history its subcommand: the first words that are no option.
    command=""
    for ((i = 1; i < COMP_CWORD; i++)); do
        case "${COMP_WORDS[i]}" in
            -*) ;;
            *)
                if [[ -z "$command" ]]; then
                    command="${COMP_WORDS[i]}"
                elif [[ "$command" == history ]]; then
                    command="${COMP_WORDS[i]}"
                    break
                else
                    break
                fi ;;
        esac
    done

    if [[ -z "$command" ]]; then
        COMPREPLY=($(compgen -W "record capture devices convert tests history report chart decode simulate --help --version" -- "$cur"))
        return
    fi
    if [[ "$command" == history ]]; then
        COMPREPLY=($(compgen -W "add list export --help" -- "$cur"))
        return
    fi

    local words
    words="$(_irx900_cli_words "$prev" "$command")"
    if [[ -n "$words" ]]; then
        compopt -o nospace 2>/dev/null
        COMPREPLY=($(compgen -W "$words" -- "$cur"))
        [[ ${#COMPREPLY[@]} -eq 1 && "${COMPREPLY[0]}" != *: && "${COMPREPLY[0]}" != *// ]] &&
            compopt +o nospace 2>/dev/null
        return
    fi
    case "$prev" in
        --out | --replay)
            COMPREPLY=($(compgen -f -- "$cur"))
            return ;;
        --seconds | --limit | --interval | --temperature | --ambient | --humidity | --rated-kv | \
            --page | --per-page | --size | --decimal-sep | --asset | --test | --description | \
            --location | --operator | --serial | --note)
            return ;;
    esac
    if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W "$(_irx900_cli_options "$command")" -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -f -- "$cur"))
}

complete -o filenames -F _irx900_cli irx900-cli
