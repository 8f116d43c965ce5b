#!/usr/bin/env bash
# exe_look_test.sh KAVLO.EXE DPI ICON.ICO: Kavlo.exe as it looks on a screen of DPI dots per
# inch under a colour scheme in which every role has a colour of its own. The window is the
# form's size in twips at that density; every key and dot of C major is at its scaled place on
# pages that show them all; the form, the label and the pages take the menu colour, the
# caption, Line2 and the strings the window-text colour, the outlines stay black; the chord
# name is Times New Roman 18 point bold at that density; the window shows the program's icon.
set -euo pipefail
exe=$1
dpi=$2
ico=$3
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
run=$(dirname "$0")/../../scripts/lib/wine_run.sh
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
trap 'stop_virtual_display; rm -rf "$work"' EXIT

failures=0
checks=0
# A failure ends the test at once: what follows would only wait out its time for a form in
# an unknown state. The trap cleans up.
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
    echo "$checks checks, $failures failed"
    exit 1
}

# Every role of Windows' colour scheme a colour of its own, none of them the default ones.
menu="231 229 214" window_text="20 40 90"
roles=(
    "ActiveBorder 181 180 171" "ActiveTitle 10 36 106" "AppWorkSpace 128 129 130"
    "Background 58 110 165" "ButtonAlternateFace 181 181 182" "ButtonDkShadow 64 65 66"
    "ButtonFace 212 208 201" "ButtonHilight 254 253 252" "ButtonLight 223 224 225"
    "ButtonShadow 129 128 127" "ButtonText 200 0 0" "GradientActiveTitle 166 202 240"
    "GradientInactiveTitle 192 193 194" "GrayText 120 121 122" "Hilight 11 37 107"
    "HilightText 253 252 251" "HotTrackingColor 0 0 210" "InactiveBorder 182 183 184"
    "InactiveTitle 130 131 132" "InactiveTitleText 211 212 213" "InfoText 1 2 3"
    "InfoWindow 255 255 225" "Menu $menu" "MenuBar 232 230 215" "MenuHilight 12 38 108"
    "MenuText 2 3 4" "Scrollbar 213 214 215" "TitleText 252 251 250" "Window 250 250 250"
    "WindowFrame 3 4 5" "WindowText $window_text"
)
# The scheme and the density as one registry file, read by one Wine program.
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Control Panel\\Colors]\r\n'
    for role in "${roles[@]}"; do
        read -r name red green blue <<<"$role"
        printf '"%s"="%s %s %s"\r\n' "$name" "$red" "$green" "$blue"
    done
    printf '\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:%08x\r\n' "$dpi"
} >"$work/scheme.reg"
"$run" "$WINEPREFIX" reg import "Z:$work/scheme.reg"
wineserver -w
as_pixel() { tr ' ' ','; }
menu=$(as_pixel <<<"$menu")
window_text=$(as_pixel <<<"$window_text")

start_virtual_display 1024x768
start_kavlo_exe "$WINEPREFIX" "$exe" "$work/kavlo.log"
eval "$(xdotool getwindowgeometry --shell "$KAVLO_WINDOW")"

px() { echo $((($1 * dpi + 720) / 1440)); }
checks=$((checks + 1))
[ "$WIDTH x $HEIGHT" = "$(px 5190) x $(px 3495)" ] ||
    fail "the window is $WIDTH x $HEIGHT, not $(px 5190) x $(px 3495)"

source "$(dirname "$0")/pixel_expectations.sh"
# A place in twips, or in twips and then whole screen pixels further: 960 or 960+2.
at() {
    case $1 in
        *+*) echo $(($(px "${1%+*}") + ${1#*+})) ;;
        *) px "$1" ;;
    esac
}
# The colour of the pixel at a place of the client area given as at() reads it, as "r,g,b".
pixel() {
    local x=$((X + $(at "$1"))) y=$((Y + $(at "$2")))
    od -An -tu1 -j $(((y * 1024 + x) * 3)) -N3 "$work/shot.rgb" | awk '{ printf "%d,%d,%d", $1, $2, $3 }'
}

tab_top=600
click_tab() {  # LEFT_TWIPS: a tab is 900 twips wide
    xdotool mousemove $((X + $(px "$1"))) $((Y + $(px $((tab_top + 260))))) click 1
}

teal=0,127,127 white=255,255,255 bright=0,255,16 black=0,0,0

# Outlines are one 96-dpi pixel wide, and at least one screen pixel: from X Y on, the edge's
# pixels are the outline's, the next one the fill, and the one before it what lies outside.
outline=$((dpi < 192 ? 1 : dpi / 96))
expect_outline() {  # WHAT X Y FILL x|y OUTSIDE: an edge crossed along x or y
    local i
    for i in $(seq 0 $((outline - 1))); do
        if [ "$5" = x ]; then
            expect_pixel "$1, outline pixel $i" "$2+$i" "$3" "$black"
        else
            expect_pixel "$1, outline pixel $i" "$2" "$3+$i" "$black"
        fi
    done
    if [ "$5" = x ]; then
        expect_pixel "$1, inside the outline" "$2+$outline" "$3" "$4"
        expect_pixel "$1, outside the outline" "$2+-1" "$3" "$6"
    else
        expect_pixel "$1, inside the outline" "$2" "$3+$outline" "$4"
        expect_pixel "$1, outside the outline" "$2" "$3+-1" "$6"
    fi
}

# The page in front shows C major as the rules paint it at this density, on the menu colour
# with the lines in the window-text colour.
source "$(dirname "$0")/rules_pictures.sh"
page_crop=$(rules_page_crop "$dpi" "$X" $((Y + $(px $tab_top))))
expect_rules_page() {  # piano|guitar
    await_rules_page "C major at $dpi dpi" "$page_crop" "$1" C - "$dpi" "$menu" "$window_text"
}

echo "== the Guitar page: C major's dots, the strings, the colours of the form"
expect_rules_page guitar
expect_pixel "the form's background" 4800 300 "$menu"
expect_pixel "the label's background" 4200 500 "$menu"
expect_pixel "the page's background" 4700 $((tab_top + 2600)) "$menu"
expect_pixel "Line2" 2500 0 "$window_text"
# Line2 is one 96-dpi pixel high, scaled as the Linux program scales it: its rows in the
# window-text colour, the row below in the form's, and its right end where it ends there.
line2_rows=$(((dpi + 48) / 96))
for i in $(seq 0 $((line2_rows - 1))); do
    expect_pixel "Line2, row $i" 2500 "0+$i" "$window_text"
done
expect_pixel "below Line2" 2500 "0+$line2_rows" "$menu"
line2_end=$(((337 * dpi + 48) / 96))
expect_pixel "Line2's last pixel" "0+$((line2_end - 1))" 0 "$window_text"
expect_pixel "right of Line2" "0+$line2_end" 0 "$menu"
expect_pixel "the high E string" 4300 $((tab_top + 960)) "$window_text"
expect_pixel "fret 4" 3840 $((tab_top + 1800)) "$window_text"
expect_pixel "the outline of an open string's dot" 480 $((tab_top + 1380)) "$black"
# The open dot's left edge, across its middle row.
dot_middle=$(($(px 255) / 2))
expect_outline "the open high E dot's left edge" 480 "$((tab_top + 840))+$dot_middle" "$bright" \
    x "$menu"
# Every string and fret line as thick as an outline at any density: its pixels in the
# window-text colour, the rows beside a string and the columns beside a fret line the page's.
for y in 960 1200 1440 1680 1920 2160; do
    for i in $(seq 0 $((outline - 1))); do
        expect_pixel "the string at $y, row $i" 4300 "$((tab_top + y))+$i" "$window_text"
    done
    expect_pixel "above the string at $y" 4300 "$((tab_top + y))+-1" "$menu"
    expect_pixel "below the string at $y" 4300 "$((tab_top + y))+$outline" "$menu"
done
for x in 1680 2400 3120 3840; do
    for i in $(seq 0 $((outline - 1))); do
        expect_pixel "the fret line at $x, column $i" "$x+$i" $((tab_top + 1800)) "$window_text"
    done
    expect_pixel "left of the fret line at $x" "$x+-1" $((tab_top + 1800)) "$menu"
    expect_pixel "right of the fret line at $x" "$x+$outline" $((tab_top + 1800)) "$menu"
done
await_expected

echo "== the Piano page: every key of C major"
click_tab 300
expect_rules_page piano
expect_pixel "the outline of the lowest C" 960 $((tab_top + 1860)) "$black"
# The keys' left and top edges.
expect_outline "the lowest C's left edge" 960 $((tab_top + 1860)) "$teal" x "$menu"
expect_outline "the lowest C's top edge" 1020 $((tab_top + 1320)) "$teal" y "$menu"
expect_outline "the lowest C sharp's left edge" 1080 $((tab_top + 1140)) "$white" x "$menu"
expect_outline "the lowest D's left edge" 1200 $((tab_top + 1860)) "$white" x "$teal"
await_expected
click_tab 1200

echo "== the chord name: Times New Roman 18 point bold at $dpi dpi"
caption_box="$(px 2175)x$(px 495)+$((X + $(px 2160)))+$((Y + $(px 120)))"
# The box around what is drawn darker than halfway to the background, as "width height".
ink() { convert "$1" -colorspace Gray -threshold 50% -negate -trim -format '%w %h' info:; }
# C's width, once the caption shows ink of the same width in two pictures in a row.
root_width=0 previous_width=""
for _ in $(seq 150); do
    import -window root -crop "$caption_box" +repage "$work/caption.png"
    read -r width _ <<<"$(ink "$work/caption.png")"
    [ "$width" = "$previous_width" ] && [ "$width" -gt 1 ] && [ "$width" -lt "$(px 2175)" ] &&
        root_width=$width && break
    previous_width=$width
    sleep 0.1
done
[ "$root_width" -gt 0 ] || fail "the caption shows no C"
# mM7: wide letters, where bold and regular differ the most.
xdotool mousemove $((X + $(px 1200))) $((Y + $(px 270))) click 1
xdotool key --delay 50 Down Down Down Down Down Down Down
# The keys pass through other chord types on the way: the caption counts once it is wide and
# the same in three pictures in a row.
same=0
for _ in $(seq 150); do
    import -window root -crop "$caption_box" +repage "$work/caption.png"
    read -r width height <<<"$(ink "$work/caption.png")"
    if [ -f "$work/previous-caption.png" ] &&
        [ "$(compare -metric AE "$work/caption.png" "$work/previous-caption.png" null: 2>&1)" = 0 ]; then
        same=$((same + 1))
    else
        same=0
    fi
    cp "$work/caption.png" "$work/previous-caption.png"
    [ "$width" -gt $((3 * root_width)) ] && [ "$same" -ge 2 ] && break
    sleep 0.1
done
reference() {  # FONT: the same text drawn in that font at the same size and density
    convert -background white -fill black -font "$1" -pointsize 18 -density "$dpi" \
        label:CmM7 "$work/reference.png"
    ink "$work/reference.png"
}
read -r bold_width bold_height <<<"$(reference Liberation-Serif-Bold)"
read -r regular_width _ <<<"$(reference Liberation-Serif)"
distance() { local d=$(($1 - $2)); echo ${d#-}; }
checks=$((checks + 2))
[ "$(distance "$width" "$bold_width")" -le 2 ] &&
    [ "$(distance "$width" "$bold_width")" -lt "$(distance "$width" "$regular_width")" ] &&
    [ "$(distance "$height" "$bold_height")" -le 2 ] ||
    fail "the caption is ${width} x ${height} pixels; in Times New Roman 18 point at $dpi dpi," \
        "bold is ${bold_width} x ${bold_height}, regular ${regular_width} wide"
convert "$work/caption.png" -depth 8 txt:- >"$work/caption.txt"
grep -q "srgb($window_text)" "$work/caption.txt" ||
    fail "the caption is not drawn in the window-text colour"

# Windows gives the X window the icon's images, 32 and then 16 pixels, as 0xAARRGGBB numbers;
# on a denser screen it gives them scaled, which leaves nothing to compare pixel for pixel.
if [ "$dpi" -eq 96 ]; then
    echo "== the window shows the program's icon"
    xprop -id "$KAVLO_WINDOW" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' |
        tr ',' '\n' >"$work/shown-icon.txt"
    for image in 1 0; do
        size=$(identify -format '%w' "$ico[$image]")
        echo "$size"
        echo "$size"
        convert "$ico[$image]" -depth 8 rgba:- | od -An -v -tu1 -w4 | awk '{
            if ($4 == 0) print 0; else printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }'
    done >"$work/file-icon.txt"
    checks=$((checks + 1))
    cmp -s "$work/shown-icon.txt" "$work/file-icon.txt" ||
        fail "the window shows another icon than the program's"
fi

echo "$checks checks at $dpi dpi, $failures failed"
[ "$failures" -eq 0 ]
