#!/usr/bin/env bash
# The bash completions offer what each place of a command line takes. Each case is the words
# typed (the last one being completed) and the completions expected, in order.
set -u
source "$1/irx900-cli.bash"
source "$1/irx900.bash"
failures=0
expect() {
    local want="$1" function="$2"
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function"
    local got="${COMPREPLY[*]}"
    if [[ "$got" != "$want" ]]; then
        echo "FAIL: ${COMP_WORDS[*]} -> '$got', expected '$want'"
        failures=$((failures + 1))
    fi
}
expect "history" _irx900_cli irx900-cli hi
expect "capture convert chart" _irx900_cli irx900-cli c
expect "add" _irx900_cli irx900-cli history a
expect "--machine" _irx900_cli irx900-cli history add x.xls --ma
expect "pdf html text csv" _irx900_cli irx900-cli report in.xls --format ""
expect "text xml csv xlsx" _irx900_cli irx900-cli --quiet convert in.xls --format ""
expect "jsonl" _irx900_cli irx900-cli record --stream j
expect "form random old" _irx900_cli irx900-cli tests in.xls --machine ""
expect "text csv json" _irx900_cli irx900-cli history list --format ""
expect "--demo" _irx900 irx900 --de
# Files only where a file goes: no completion for a number.
expect "" _irx900_cli irx900-cli record --seconds ""
exit $((failures > 0))
