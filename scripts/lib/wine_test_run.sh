#!/usr/bin/env bash
# wine_test_run.sh PREFIX PROGRAM [ARGUMENT...]: runs a test program under Wine (wine_run.sh).
# Now and then Wine loses a start, and the program is started again, twice at most, and then
# said as "could not start":
# - its first request meets the prefix's server as it shuts down ("wine client error:0:
#   recvmsg: Connection reset by peer");
# - the fixed place of its shared data in its address space is taken ("failed to map the
#   shared user data");
# - it ends at once with no word at all, having run nothing (Wine's own words switched off);
# - before its first test it finds that Wine can make it no window, and ends with status 75.
# A failure of what the program tested always says something, and is not started again.
set -uo pipefail
errors=$(mktemp)
output=$(mktemp)
trap 'rm -f "$errors" "$output"' EXIT
for attempt in 1 2 3; do
    "$(dirname "${BASH_SOURCE[0]}")/wine_run.sh" "$@" 2>"$errors" | tee "$output"
    status=${PIPESTATUS[0]}
    cat "$errors" >&2
    if [ "$status" -eq 0 ]; then
        exit 0
    fi
    lost='^wine client error\|failed to map the shared user data'
    if [ "$status" -ne 75 ] && ! grep -q "$lost" "$errors" &&
        { [ -s "$errors" ] || [ -s "$output" ]; }; then
        exit "$status"
    fi
    echo "Wine lost the start of $2 (start $attempt of 3, status $status)" >&2
done
echo "COULD NOT START: Wine lost the start of $2 three times" >&2
exit 1
