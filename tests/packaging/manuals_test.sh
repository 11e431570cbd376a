#!/usr/bin/env bash
# The manual pages render cleanly, and qvmtool's manual and shell completion
# know exactly the commands and options that qvmtool --help lists.
set -u
tool=$1
packaging=$2
# shellcheck source=tests/support/failures.sh
source "$(dirname "$0")/../support/failures.sh"

render() {
    LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -E UTF-8 -l "$1"
}

for page in "$packaging"/man/*.1; do
    warnings=$(render "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page") renders with warnings: $warnings"
done

help=$("$tool" --help) || fail "qvmtool --help ends with status $?"
manual=$(render "$packaging/man/qvmtool.1" 2>/dev/null)
completion=$(<"$packaging/qvmtool.bash-completion")

long_options() {
    grep -oE -- '--[a-z0-9][a-z0-9-]*' | sort -u
}

# "rar list|test ARCHIVE" stands for two commands.
help_commands() {
    grep -E '^  [a-z]' | awk '{ if ($1 == "rar") { n = split($2, s, "|"); for (i = 1; i <= n; i++) print "rar " s[i] } else print $1 }' | sort -u
}

manual_commands() {
    sed -n '/^COMMANDS/,/^[A-Z]/p' | grep -E '^ {7}[a-z]' |
        awk '{ if ($1 == "rar") print "rar " $2; else print $1 }' | sort -u
}

same() {  # same WHAT EXPECTED ACTUAL
    [ "$2" == "$3" ] || fail "$1 differ:" $'\n' "$(diff <(echo "$2") <(echo "$3"))"
}

same "options of --help and the manual" "$(long_options <<<"$help")" "$(long_options <<<"$manual")"
same "commands of --help and the manual" "$(help_commands <<<"$help")" \
    "$(manual_commands <<<"$manual")"
same "options of --help and the completion" "$(long_options <<<"$help")" \
    "$(long_options <<<"$completion")"

# What the completion offers for the first word and after "rar".
complete_words() {
    # shellcheck disable=SC1090,SC1091
    source "$packaging/qvmtool.bash-completion"
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    _qvmtool
    printf '%s\n' "${COMPREPLY[@]}" | sort -u
}
expected=$(help_commands <<<"$help" | cut -d' ' -f1 && echo --help)
same "first words of --help and the completion" "$(sort -u <<<"$expected")" \
    "$(complete_words qvmtool "")"
same "rar commands of --help and the completion" \
    "$(help_commands <<<"$help" | sed -n 's/^rar //p')" "$(complete_words qvmtool rar "")"

[ "$failures" -eq 0 ] && echo "manual pages and completion agree with qvmtool --help"
exit $((failures > 0))
