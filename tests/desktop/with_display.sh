#!/usr/bin/env bash
# with_display.sh COMMAND...: runs a command on a private X server of its own.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
trap stop_virtual_display EXIT
start_virtual_display
status=0
"$@" || status=$?
# A Wine program's server (of the prefix in WINEPREFIX) goes with the display it used.
wineserver -k 2>/dev/null || true
exit "$status"
