#!/usr/bin/env bash
# Kavlo.exe on a 144-dpi screen: the form's twips become pixels at the screen's density, so the
# window is half as large again and every dot of C major sits at its scaled place.
set -euo pipefail
exe=$1
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
trap 'stop_virtual_display; rm -rf "$work"' EXIT

"$(dirname "$0")/../../scripts/lib/wine_run.sh" "$WINEPREFIX" reg add \
    'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
wineserver -w
start_virtual_display 1024x768
start_kavlo_exe "$WINEPREFIX" "$exe" "$work/kavlo.log"
eval "$(xdotool getwindowgeometry --shell "$KAVLO_WINDOW")"
failures=0
# 5190 x 3495 twips at 144 dpi.
[ "$WIDTH x $HEIGHT" = "519 x 350" ] || { echo "FAIL: the window is $WIDTH x $HEIGHT"; failures=1; }

px() { echo $((($1 * 144 + 720) / 1440)); }
# Dots of C major (E, G and C) by string, high E to low E, as "fret:colour"; the others hidden.
bright=0,255,16 dark=0,128,16
declare -A lit=([840]="0:$bright 3:$dark" [1080]="1:$bright" [1320]="0:$bright"
    [1560]="2:$bright" [1800]="3:$bright" [2040]="0:$bright 3:$dark")
fret_left=(480 1200 1920 2640 3360)
for attempt in $(seq 50); do
    import -window root -depth 8 "rgb:$work/shot.rgb"
    wrong=0
    for top_twips in 840 1080 1320 1560 1800 2040; do
        for fret in 0 1 2 3 4; do
            x=$((X + $(px $((fret_left[fret] + 127)))))
            y=$((Y + $(px $((600 + top_twips + 60)))))
            got=$(od -An -tu1 -j $(((y * 1024 + x) * 3)) -N3 "$work/shot.rgb" |
                awk '{ printf "%d,%d,%d", $1, $2, $3 }')
            want=""
            for mark in ${lit[$top_twips]}; do
                [ "${mark%%:*}" = "$fret" ] && want=${mark#*:}
            done
            if [ -n "$want" ] && [ "$got" != "$want" ]; then
                wrong=$((wrong + 1)); message="dot at $top_twips fret $fret: $got, not $want"
            elif [ -z "$want" ] && { [ "$got" = "$bright" ] || [ "$got" = "$dark" ]; }; then
                wrong=$((wrong + 1)); message="dot at $top_twips fret $fret is shown"
            fi
        done
    done
    [ "$wrong" -eq 0 ] && break
    sleep 0.1
done
[ "$wrong" -eq 0 ] || { echo "FAIL: $wrong dots wrong, such as the $message"; failures=1; }
[ "$failures" -eq 0 ] && echo "at 144 dpi: a 519 x 350 window with C major's dots in place"
[ "$failures" -eq 0 ]
