#!/usr/bin/env bash
# A display that is missing or out of reach: the program says so in its own one sentence on
# stderr and exits with status 1, and never aborts.
set -uo pipefail
kavlo=$1
sentence='kavlo: no display could be opened; start it from a desktop session, or without one under a virtual X server: xvfb-run kavlo'
failures=0

# A display number with no server behind it.
stale=:119
while [ -e "/tmp/.X11-unix/X${stale#:}" ]; do stale=":$((${stale#:} + 1))"; done

check() {  # what env-arguments...
    local what=$1 err status
    shift
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$kavlo" 2>&1 >/dev/null)
    status=$?
    if [ "$status" -ne 1 ] || [ "$err" != "$sentence" ]; then
        echo "FAIL: $what: status $status, stderr:"
        echo "$err" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok: $what"
    fi
}

check "no display at all"
check "a stale DISPLAY" DISPLAY="$stale"
check "a DISPLAY that names nothing" DISPLAY=bogus
check "a Wayland display that is not there" WAYLAND_DISPLAY=wayland-kavlo-none XDG_SESSION_TYPE=wayland
check "a platform plugin that is not installed" QT_QPA_PLATFORM=no-such-platform
[ "$failures" -eq 0 ]
