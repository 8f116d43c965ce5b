#!/usr/bin/env bash
# with_display.sh COMMAND...: runs a command on a private X server of its own.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
trap stop_virtual_display EXIT
start_virtual_display
"$@"
