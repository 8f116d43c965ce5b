#!/usr/bin/env bash
# A display that is missing or out of reach, or a display system that is not installed: the
# program says what failed in its own one sentence on stderr and exits with status 1, and
# never aborts.
set -uo pipefail
kavlo=$1
no_display='kavlo: no display could be opened; start it from a desktop session, or without one under a virtual X server: xvfb-run kavlo'
no_plugin='kavlo: QT_QPA_PLATFORM names the display system "no-such-platform", which is not installed; unset it, or name one of: '
failures=0
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
runtime=$(mktemp -d)
trap 'stop_virtual_display; rm -rf "$runtime"' EXIT

# A display number with no server behind it.
stale=:119
while [ -e "/tmp/.X11-unix/X${stale#:}" ]; do stale=":$((${stale#:} + 1))"; done

check() {  # what sentence env-arguments...: the sentence, or its start when it ends in a space
    local what=$1 sentence=$2 err status
    shift 2
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$kavlo" 2>&1 >/dev/null)
    status=$?
    local matches=no
    if [ "${sentence% }" != "$sentence" ]; then
        # The plugins Qt has follow; xcb, which Kavlo is built for, is among them.
        [[ $err == "$sentence"* ]] && [[ $err != *$'\n'* ]] && [[ $err == *xcb* ]] && matches=yes
    else
        [ "$err" = "$sentence" ] && matches=yes
    fi
    if [ "$status" -ne 1 ] || [ "$matches" != yes ]; then
        echo "FAIL: $what: status $status, stderr:"
        echo "$err" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok: $what"
    fi
}

check "no display at all" "$no_display"
check "a stale DISPLAY" "$no_display" DISPLAY="$stale"
check "a DISPLAY that names nothing" "$no_display" DISPLAY=bogus
check "a Wayland display that is not there" "$no_display" WAYLAND_DISPLAY=wayland-kavlo-none \
    XDG_SESSION_TYPE=wayland
# Wayland's plugin is installed, under the name "wayland" that its metadata gives, though its
# file is libqwayland-generic.so: with no compositor, it is the display that failed.
check "Wayland asked for by name, with no compositor" "$no_display" QT_QPA_PLATFORM=wayland \
    XDG_RUNTIME_DIR="$runtime"
check "a platform plugin that is not installed" "$no_plugin" QT_QPA_PLATFORM=no-such-platform
# With a display that works, the missing plugin is still what failed.
start_virtual_display
check "a platform plugin that is not installed, with a display" "$no_plugin" \
    DISPLAY="$DISPLAY" QT_QPA_PLATFORM=no-such-platform
[ "$failures" -eq 0 ]
