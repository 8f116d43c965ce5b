#!/usr/bin/env bash
# linux_look_test.sh PROGRAM SCALE: the Linux program on a screen with SCALE screen pixels to a
# 96-dpi pixel (QT_SCALE_FACTOR), as a desktop scaled to 125, 150, 175 or 200 % shows it, on a
# real X server: both pages of C major and then of G7, picked with real keys, pixel for pixel
# as the rules paint them at that density, every key, dot, string, fret line and outline, and
# the page's background between them. Kavlo.exe's look test holds it to the same pictures.
set -euo pipefail
program=$1
scale=$2
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
work=$(mktemp -d)
trap 'stop_virtual_display; rm -rf "$work"' EXIT

checks=0
fail() {
    echo "FAIL: $*"
    echo "$checks checks, 1 failed"
    exit 1
}

dpi=$(python3 -c "print(round(96 * $scale))")
# A place in 96-dpi pixels, on this screen.
at() { python3 -c "print(int($1 * $scale + 0.5))"; }

start_virtual_display 1280x1024
QT_SCALE_FACTOR=$scale start_kavlo "$program" "$work/kavlo.log"
eval "$(xdotool getwindowgeometry --shell "$KAVLO_WINDOW")"
left=$X
top=$Y

source "$(dirname "$0")/rules_pictures.sh"
import -window root -depth 8 -crop "1x1+$((left + $(at 320)))+$((top + $(at 220)))" txt:- >"$work/pixel"
background=$(grep -o '([0-9]*,[0-9]*,[0-9]*' "$work/pixel" | head -n 1 | tr -d '(')
page_crop=$(rules_page_crop "$dpi" "$left" $((top + $(at 40))))
tab() { xdotool mousemove $((left + $(at "$1"))) $((top + $(at 57))) click 1; }
expect_pages() {  # ROOT SUFFIX
    tab 65
    await_rules_page "$1$2 at $dpi dpi" "$page_crop" guitar "$1" "$2" "$dpi" "$background" 0,0,0
    tab 20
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
echo "$checks checks at $dpi dpi, 0 failed"
