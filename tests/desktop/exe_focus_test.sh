#!/usr/bin/env bash
# exe_focus_test.sh KAVLO.EXE FORM_READER: Kavlo.exe keeps the keyboard on the control that had
# it through a minimise and a restore made by a window manager, as a user makes them with the
# title bar's button and the task bar: openbox on a private X server, driven by xdotool.
set -euo pipefail
exe=$1
form_reader=$2
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
run=$(dirname "$0")/../../scripts/lib/wine_run.sh
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
wm=""
trap '[ -z "$wm" ] || kill "$wm" 2>/dev/null; stop_virtual_display; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# Waits until the form reads every given "what=text" line, for 30 seconds at most.
expect_texts() {
    local deadline=$((SECONDS + 30)) wanted missing
    while :; do
        "$run" "$WINEPREFIX" "$form_reader" 2>&1 | tr -d '\r' >"$work/texts" || true
        missing=""
        for wanted in "$@"; do
            grep -qxF "$wanted" "$work/texts" || missing="$missing '$wanted'"
        done
        [ -n "$missing" ] || return 0
        [ $SECONDS -lt $deadline ] || fail "expected the form to read$missing; it reads: $(tr '\n' ' ' <"$work/texts")"
        sleep 0.2
    done
}

# Waits until the window manager says the window is minimised, or no longer is.
await_hidden() {  # yes|no
    for _ in $(seq 150); do
        if xprop -id "$KAVLO_WINDOW" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN; then
            [ "$1" = yes ] && return 0
        else
            [ "$1" = no ] && return 0
        fi
        sleep 0.1
    done
    fail "the window manager did not $([ "$1" = yes ] && echo minimise || echo restore) the window"
}

start_virtual_display
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
start_kavlo_exe "$WINEPREFIX" "$exe" "$work/kavlo.log" || fail "Kavlo.exe did not show its window"

echo "== the chord list has the keyboard: Tab from the root list, then Down picks m"
xdotool windowactivate --sync "$KAVLO_WINDOW"
expect_texts "focus=root"
xdotool key Tab
expect_texts "focus=chord"
xdotool key Down
expect_texts "caption=Cm" "focus=chord"

# Minimised by the window manager, as the title bar's button does, and restored by activating
# the window, as the task bar does; twice, so that a restore that merely happens to work once
# shows.
expected=("C6" "C7")
for round in 0 1; do
    echo "== minimised and restored through the window manager, round $((round + 1))"
    xdotool windowminimize --sync "$KAVLO_WINDOW"
    await_hidden yes
    xdotool windowactivate --sync "$KAVLO_WINDOW"
    await_hidden no
    expect_texts "focus=chord"
    xdotool key Down
    expect_texts "caption=${expected[$round]}" "focus=chord"
done
echo "passed: the keyboard stays with the chord list through the window manager"
