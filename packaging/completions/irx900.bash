# bash completion for irx900, the window: its options and the table files it opens.

_irx900() {
    local cur="${COMP_WORDS[COMP_CWORD]}" prev="${COMP_WORDS[COMP_CWORD - 1]}"
    COMPREPLY=()
    if [[ "$prev" == --replay ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
        return
    fi
    if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W "--demo --replay --help --help-all --version" -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -f -X '!*.@(xls|XLS|txt|TXT|xml|XML)' -- "$cur") $(compgen -d -- "$cur"))
}

complete -o filenames -F _irx900 irx900
