#!/usr/bin/env bash
# Runs the fuzzer for a bounded time; prints its closing figures, or all it said on a finding.
set -uo pipefail
fuzzer=$1
seconds=$2
dict=$3
log=$(mktemp)
trap 'rm -f "$log"' EXIT

"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -dict="$dict" >"$log" 2>&1
status=$?
if [ $status -ne 0 ]; then
    cat "$log"
    exit $status
fi
grep -E '^(Done|stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb))' "$log"
