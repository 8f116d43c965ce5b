# Source this file in a script of set -e. A command that fails where nothing checks it ends
# such a script without a word: this says which one, where, so that a test ended that way reads
# as what it is. A command substitution is a subshell, whose failures its caller weighs, so only
# the script's own shell tells; and only a script that such a failure ends.
say_unchecked_failure() {  # STATUS COMMAND FILE LINE
    [[ $- == *e* ]] && [ "$BASH_SUBSHELL" -eq 0 ] &&
        echo "ENDED by a command that failed unchecked, status $1: $2 ($3, line $4)" >&2
}
set -o errtrace
trap 'say_unchecked_failure $? "$BASH_COMMAND" "${BASH_SOURCE[0]##*/}" "$LINENO"' ERR
