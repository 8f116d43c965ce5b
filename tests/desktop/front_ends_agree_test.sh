#!/usr/bin/env bash
# front_ends_agree_test.sh LINUX_PROGRAM exe KAVLO.EXE | LINUX_PROGRAM web SITE_FOLDER
# The Linux program and another front end, Kavlo.exe under Wine or the web page in Chromium's
# app mode, draw the same pictures: for the same picks, made with the same real mouse clicks
# and keys, every key, dot and line of both pages is the same pixel for pixel. Only the pages'
# own backgrounds, which follow each desktop, and their frames differ; both are left out of
# the comparison.
set -euo pipefail
linux_program=$1
other=$2
target=$3
[ -x "$linux_program" ] || { echo "no Linux program at $linux_program: build the dev preset first"; exit 1; }
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
source "$(dirname "$0")/form_points.sh"
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
trap 'stop_virtual_display; rm -rf "$work"' EXIT

# The page in front, inside its frame, with the page's background made white; once its
# background is drawn (not the bare screen's black), two pictures of it in a row agree, and,
# where the clicks and keys before it change the page, once it differs from the picture before
# them (a loaded machine may not have shown their change yet).
page_picture() {  # FILE [PICTURE_BEFORE]
    local previous=$work/previous.png
    rm -f "$previous"
    for _ in $(seq 200); do
        import -window root -crop "339x150+$((X + 3))+$((Y + 78))" +repage "$work/raw.png"
        local background
        background=$(convert "$work/raw.png" -format '%[pixel:p{336,145}]' info:)
        convert "$work/raw.png" -fill white -opaque "$background" "$1"
        if [ "$(convert "$work/raw.png" -format '%[fx:p{336,145}.r + p{336,145}.g + p{336,145}.b > 0]' info:)" = 1 ] &&
            [ -f "$previous" ] && [ "$(compare -metric AE "$1" "$previous" null: 2>&1)" = 0 ] &&
            { [ -z "${2:-}" ] || [ "$(compare -metric AE "$1" "$2" null: 2>&1)" != 0 ]; }; then
            return
        fi
        cp "$1" "$previous"
        sleep 0.05
    done
}

# C major as the program opens, then G7 picked, the root with the arrow keys and the chord type
# with three quick notches of the wheel (a spun wheel's, which the page may get joined), on both
# pages.
pictures() {  # PREFIX
    eval "$(xdotool getwindowgeometry --shell "$KAVLO_WINDOW")"
    page_picture "$work/$1-c-guitar.png"
    xdotool mousemove $((X + $(tab_x 0))) $((Y + tab_y)) click 1
    page_picture "$work/$1-c-piano.png" "$work/$1-c-guitar.png"
    xdotool mousemove $((X + root_field_x)) $((Y + field_y)) click 1
    xdotool key --delay 30 Down Down Down Down
    xdotool mousemove $((X + chord_field_x)) $((Y + field_y)) click 1
    xdotool click --repeat 3 --delay 1 5
    page_picture "$work/$1-g7-piano.png" "$work/$1-c-piano.png"
    xdotool mousemove $((X + $(tab_x 1))) $((Y + tab_y)) click 1
    page_picture "$work/$1-g7-guitar.png" "$work/$1-g7-piano.png"
}

start_virtual_display
start_kavlo "$linux_program" "$work/linux.log"
pictures linux
stop_virtual_display
start_virtual_display
if [ "$other" = exe ]; then
    start_kavlo_exe "$WINEPREFIX" "$target" "$work/exe.log"
    pictures exe
else
    start_kavlo_web "$target" "$work/web.log" || { cat "$work/web.log"; exit 1; }
    pictures web
fi

failures=0
for picture in c-guitar c-piano g7-piano g7-guitar; do
    differing=$(compare -metric AE "$work/linux-$picture.png" "$work/$other-$picture.png" null: 2>&1 || true)
    if [ "$differing" != 0 ]; then
        echo "FAIL: $picture: $differing pixels differ"
        failures=$((failures + 1))
    else
        echo "ok: $picture"
    fi
done
[ "$failures" -eq 0 ]
