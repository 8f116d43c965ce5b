#!/usr/bin/env bash
# linux_look_test.sh PROGRAM SCALE [wayland]: the Linux program on a screen with SCALE screen
# pixels to a 96-dpi pixel (QT_SCALE_FACTOR), as a desktop scaled to 125, 150, 175 or 200 %
# shows it, on a real X server, or with "wayland" on Weston (drawn into a window of that X
# server, which passes it the mouse and keys): both pages of C major and then of G7, picked
# with real keys, pixel for pixel as the rules paint them at that density, every key, dot,
# string, fret line and outline, and the page's background between them. Kavlo.exe's look test
# holds it to the same pictures.
set -euo pipefail
program=$1
scale=$2
platform=${3:-x11}
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
work=$(mktemp -d)
compositor=""
trap '[ -z "$compositor" ] || kill "$compositor" 2>/dev/null; stop_virtual_display; rm -rf "$work"' EXIT

checks=0
fail() {
    echo "FAIL: $*"
    echo "$checks checks, 1 failed"
    exit 1
}

dpi=$(python3 -c "print(round(96 * $scale))")
# A place in 96-dpi pixels, on this screen.
at() { python3 -c "print(int($1 * $scale + 0.5))"; }

# start_on_weston: Weston's kiosk shell, which shows the program's window at the top-left
# corner of its output, in an X window at the top-left corner of the screen; then the program
# as a Wayland client of it, telling what it asks of the compositor.
start_on_weston() {
    mkdir -m 700 "$work/runtime"
    XDG_RUNTIME_DIR=$work/runtime weston --backend=x11-backend.so --shell=kiosk-shell.so \
        --use-pixman --width=800 --height=600 --socket=kavlo --idle-time=0 --no-config \
        >"$work/weston.log" 2>&1 &
    compositor=$!
    for _ in $(seq 200); do
        [ -S "$work/runtime/kavlo" ] && break
        sleep 0.05
    done
    [ -S "$work/runtime/kavlo" ] || fail "Weston did not start: $(tail -n 3 "$work/weston.log")"
    env -u DISPLAY XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=kavlo QT_QPA_PLATFORM=wayland \
        QT_SCALE_FACTOR="$scale" WAYLAND_DEBUG=client "$program" >/dev/null 2>"$work/kavlo.log" &
    KAVLO_PID=$!
    # Until the program has drawn Line2 along its top edge.
    for _ in $(seq 300); do
        kill -0 "$KAVLO_PID" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$work/kavlo.log" | tail -n 3)"
        import -window root -depth 8 -crop "1x1+$(at 100)+0" txt:- 2>/dev/null | grep -q '(0,0,0' && return
        sleep 0.1
    done
    fail "the program drew nothing on Weston"
}

start_virtual_display 1280x1024
if [ "$platform" = wayland ]; then
    start_on_weston
    left=0
    top=0
else
    QT_SCALE_FACTOR=$scale start_kavlo "$program" "$work/kavlo.log"
    eval "$(xdotool getwindowgeometry --shell "$KAVLO_WINDOW")"
    left=$X
    top=$Y
fi

source "$(dirname "$0")/rules_pictures.sh"
import -window root -depth 8 -crop "1x1+$((left + $(at 320)))+$((top + $(at 220)))" txt:- >"$work/pixel"
background=$(grep -o '([0-9]*,[0-9]*,[0-9]*' "$work/pixel" | head -n 1 | tr -d '(')
page_crop=$(rules_page_crop "$dpi" "$left" $((top + $(at 40))))
tab() { xdotool mousemove $((left + $(at "$(tab_x "$1")"))) $((top + $(at "$tab_y"))) click 1; }
expect_pages() {  # ROOT SUFFIX
    tab 1
    await_rules_page "$1$2 at $dpi dpi" "$page_crop" guitar "$1" "$2" "$dpi" "$background" 0,0,0
    tab 0
    await_rules_page "$1$2 at $dpi dpi" "$page_crop" piano "$1" "$2" "$dpi" "$background" 0,0,0
}

echo "== C major, as the program starts, at $dpi dpi"
expect_pages C -
echo "== G7, picked with the arrow keys"
xdotool mousemove $((left + $(at 20))) $((top + $(at 18))) click 1
xdotool key --delay 50 Down Down Down Down
xdotool mousemove $((left + $(at 80))) $((top + $(at 18))) click 1
xdotool key --delay 50 Down Down Down
expect_pages G 7
if [ "$platform" = wayland ]; then
    # A client knows nothing of its window's place on the output: a list opened near the bottom
    # stays on it only where the compositor moves it. Each list asks to be slid or flipped
    # (xdg_positioner's slide_y 2 and flip_y 8); Weston 10 does neither, so that is what the
    # program can do here.
    echo "== the open chord list asks the compositor to keep it on the output"
    checks=$((checks + 1))
    xdotool mousemove $((left + $(at 108))) $((top + $(at 18))) click 1
    for _ in $(seq 100); do
        grep -q 'xdg_popup@[0-9]*\.configure' "$work/kavlo.log" && break
        sleep 0.05
    done
    adjustment=$(grep -o 'set_constraint_adjustment([0-9]*)' "$work/kavlo.log" | tail -n 1 | tr -dc 0-9)
    [ -n "$adjustment" ] || fail "the open list was not shown as a popup"
    [ $((adjustment & 2)) -ne 0 ] && [ $((adjustment & 8)) -ne 0 ] ||
        fail "the open list does not ask to be slid and flipped onto the output ($adjustment)"
    xdotool key Escape
fi
echo "$checks checks at $dpi dpi, 0 failed"
