#!/usr/bin/env bash
# linux_look_test.sh PROGRAM SCALE [wayland|sway|weston-desktop]: the Linux program on a screen with SCALE
# screen pixels to a 96-dpi pixel (QT_SCALE_FACTOR), as a desktop scaled to 125, 150, 175 or
# 200 % shows it, on a real X server, or on Wayland as Weston or sway shows it (drawn into a
# window of that X server, which passes it the mouse and keys): both pages of C major and then
# of G7, picked with real keys, pixel for pixel as the rules paint them at that density, every
# key, dot, string, fret line and outline, and the page's background between them. Kavlo.exe's
# look test holds it to the same pictures. On sway, whose output is as small as a phone's
# (480 x 320), only this: the chord list opened low on the output stays on it. On Weston's
# desktop at that size, with its panel, where the compositor places the window itself, only
# this: the open list's last item shows on the output.
set -euo pipefail
program=$1
scale=$2
platform=${3:-x11}
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
source "$(dirname "$0")/form_points.sh"
work=$(mktemp -d)
compositor=""
trap '[ -z "$compositor" ] || kill "$compositor" 2>/dev/null || true; stop_virtual_display; rm -rf "$work"' EXIT

checks=0
fail() {
    echo "FAIL: $*"
    echo "$checks checks, 1 failed"
    exit 1
}

dpi=$(python3 -c "print(round(96 * $scale))")
# A place in 96-dpi pixels, on this screen.
at() { python3 -c "print(int($1 * $scale + 0.5))"; }

# start_on_wayland COMPOSITOR: the compositor, drawing into an X window at the top-left corner
# of the screen, with the program's window at the top-left corner of its output; then the
# program as a Wayland client of it, telling what it asks of the compositor. Weston's kiosk
# shell shows an 800 x 600 output; sway one of 480 x 320; Weston's desktop shell one of 480 x
# 320, with its panel, the window where Weston puts it.
start_on_wayland() {
    mkdir -m 700 "$work/runtime"
    if [ "$1" = weston ] || [ "$1" = weston-desktop ]; then
        local shell=kiosk-shell.so size=(--width=800 --height=600)
        [ "$1" = weston-desktop ] && shell=desktop-shell.so size=(--width=480 --height=320)
        XDG_RUNTIME_DIR=$work/runtime weston --backend=x11-backend.so --shell=$shell \
            --use-pixman "${size[@]}" --socket=kavlo --idle-time=0 --no-config \
            >"$work/compositor.log" 2>&1 &
    else
        printf '%s\n' "output * resolution 480x320 position 0,0" "default_border none" \
            "xwayland disable" >"$work/sway.config"
        # sway will not run as root. As root, it runs as a user of a namespace of its own, or
        # where no such namespace may be made, as nobody.
        local as_user=()
        if [ "$(id -u)" -eq 0 ]; then
            as_user=(unshare --user --map-user=1000 --map-group=1000)
            if ! "${as_user[@]}" true 2>/dev/null; then
                as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
                chmod 711 "$work"
                chown nobody:nogroup "$work/runtime" "$work/sway.config"
            fi
        fi
        XDG_RUNTIME_DIR=$work/runtime WLR_BACKENDS=x11 WLR_RENDERER=pixman \
            WLR_X11_OUTPUTS=1 "${as_user[@]}" sway --config "$work/sway.config" \
            >"$work/compositor.log" 2>&1 &
    fi
    compositor=$!
    # Weston takes the socket's name; sway names its own.
    local socket=""
    for _ in $(seq 200); do
        socket=$(find "$work/runtime" -name 'kavlo' -o -name 'wayland-[0-9]' -type s | head -n 1)
        [ -n "$socket" ] && break
        sleep 0.05
    done
    [ -n "$socket" ] || fail "$1 did not start: $(tail -n 3 "$work/compositor.log")"
    env -u DISPLAY XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY="${socket##*/}" QT_QPA_PLATFORM=wayland \
        QT_SCALE_FACTOR="$scale" WAYLAND_DEBUG=client "$program" >/dev/null 2>"$work/kavlo.log" &
    KAVLO_PID=$!
    # Where Weston places the window, until the program has shown its first frame: the page's
    # first picture is only waited for on the output's corner.
    if [ "$1" = weston-desktop ]; then
        for _ in $(seq 300); do
            kill -0 "$KAVLO_PID" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$work/kavlo.log" | tail -n 3)"
            grep -q 'xdg_toplevel@[0-9]*\.configure' "$work/kavlo.log" &&
                grep -A1000 'xdg_toplevel@[0-9]*\.configure' "$work/kavlo.log" | grep -q 'wl_surface@[0-9]*\.commit' &&
                return
            sleep 0.1
        done
        fail "the program showed no window on $1"
    fi
    # Until the program has drawn Line2 along its top edge.
    for _ in $(seq 300); do
        kill -0 "$KAVLO_PID" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$work/kavlo.log" | tail -n 3)"
        import -window root -depth 8 -crop "1x1+$(at 100)+0" txt:- 2>/dev/null | grep -q '(0,0,0' && return
        sleep 0.1
    done
    fail "the program drew nothing on $1"
}

# How many times the compositor has placed an open list.
popups_placed() { grep -c 'xdg_popup@[0-9]*\.configure' "$work/kavlo.log" || true; }
# Pixels of the list's highlight (the style's blue) on the output, in a picture of it.
highlighted_pixels() {  # PICTURE
    convert "$1" -depth 8 txt:- | grep -o '([0-9]*,[0-9]*,[0-9]*' | tr -d '(' |
        awk -F, '$3 > $1 + 60 && $3 > $2 + 20 { n++ } END { print n + 0 }'
}
# The output's picture, once two looks in a row agree.
steady_output() {  # FILE
    local previous="$work/previous.png"
    for _ in $(seq 100); do
        import -window root -crop 480x320+0+0 +repage "$1"
        [ -f "$previous" ] && cmp -s "$1" "$previous" && return
        cp "$1" "$previous"
        sleep 0.1
    done
    fail "the output does not settle"
}
# On Weston's desktop the window lies where Weston puts it (below its panel), which the program
# cannot know, and Weston moves no open list that would run off its output. Opened and taken
# to its last item with the keys, the chord list shows that item on the output.
weston_desktop_list_test() {
    echo "== on Weston's 480 x 320 desktop, the open chord list's last item shows on the output"
    checks=$((checks + 1))
    # The keys go to Weston's window on the X server while the pointer is on it.
    xdotool mousemove 470 310
    local before
    before=$(popups_placed)
    xdotool key --delay 100 Tab alt+Down
    for _ in $(seq 100); do
        [ "$(popups_placed)" -gt "$before" ] && break
        sleep 0.05
    done
    [ "$(popups_placed)" -gt "$before" ] || fail "the open list was not shown as a popup"
    steady_output "$work/opened.png"
    xdotool key End
    local shown=0
    for _ in $(seq 100); do
        steady_output "$work/last.png"
        cmp -s "$work/opened.png" "$work/last.png" || { shown=1; break; }
        sleep 0.05
    done
    [ "$shown" -eq 1 ] || fail "End in the open list changed nothing on the output"
    local pixels
    pixels=$(highlighted_pixels "$work/last.png")
    [ "$pixels" -gt 100 ] ||
        fail "the list's last item, highlighted, is not on the output ($pixels highlighted pixels)"
    xdotool key Escape
    echo "$checks checks, 0 failed"
}

start_virtual_display 1280x1024
if [ "$platform" = weston-desktop ]; then
    start_on_wayland weston-desktop
    weston_desktop_list_test
    exit 0
elif [ "$platform" = wayland ] || [ "$platform" = sway ]; then
    start_on_wayland "$([ "$platform" = wayland ] && echo weston || echo sway)"
    left=0
    top=0
else
    QT_SCALE_FACTOR=$scale start_kavlo "$program" "$work/kavlo.log"
    eval "$(xdotool getwindowgeometry --shell "$KAVLO_WINDOW")"
    left=$X
    top=$Y
fi

source "$(dirname "$0")/rules_pictures.sh"
# The page's own colour, right of the fretboard, once the program has drawn it.
background=$(await_drawn_colour $((left + $(at 320))) $((top + $(at 220)))) ||
    fail "the program drew no page"
page_crop=$(rules_page_crop "$dpi" "$left" $((top + $(at "$tabs_top"))))
tab() { xdotool mousemove $((left + $(at "$(tab_x "$1")"))) $((top + $(at "$tab_y"))) click 1; }
expect_pages() {  # ROOT SUFFIX
    tab 1
    await_rules_page "$1$2 at $dpi dpi" "$page_crop" guitar "$1" "$2" "$dpi" "$background" 0,0,0
    tab 0
    await_rules_page "$1$2 at $dpi dpi" "$page_crop" piano "$1" "$2" "$dpi" "$background" 0,0,0
}

# On sway the pages are not looked at again: Weston's run shows them on Wayland.
if [ "$platform" != sway ]; then
    echo "== C major, as the program starts, at $dpi dpi"
    expect_pages C -
    echo "== G7, picked with the arrow keys"
    xdotool mousemove $((left + $(at "$root_field_x"))) $((top + $(at "$field_y"))) click 1
    xdotool key --delay 50 Down Down Down Down
    xdotool mousemove $((left + $(at "$chord_field_x"))) $((top + $(at "$field_y"))) click 1
    xdotool key --delay 50 Down Down Down
    expect_pages G 7
fi
# open_chord_list WINDOW_TOP: opens the chord list with a click and sets placed to where the
# compositor placed it, relative to the window: "X Y WIDTH HEIGHT".
open_chord_list() {
    local before
    before=$(popups_placed)
    xdotool mousemove $((left + $(at "$chord_arrow_x"))) $(($1 + $(at "$field_y"))) click 1
    for _ in $(seq 100); do
        [ "$(popups_placed)" -gt "$before" ] && break
        sleep 0.05
    done
    [ "$(popups_placed)" -gt "$before" ] || fail "the open list was not shown as a popup"
    placed=$(grep -o 'xdg_popup@[0-9]*\.configure([-0-9, ]*)' "$work/kavlo.log" | tail -n 1 |
        sed 's/.*(//; s/)//; s/,//g')
}
if [ "$platform" = wayland ]; then
    # A client knows nothing of its window's place on the output: a list opened near the bottom
    # stays on it only where the compositor moves it. Each list asks to be slid or flipped
    # (xdg_positioner's slide_y 2 and flip_y 8); Weston 10 does neither, so that is what the
    # program can do here.
    echo "== the open chord list asks the compositor to keep it on the output"
    checks=$((checks + 1))
    open_chord_list "$top"
    adjustment=$(grep -o 'set_constraint_adjustment([0-9]*)' "$work/kavlo.log" | tail -n 1 | tr -dc 0-9)
    [ $((adjustment & 2)) -ne 0 ] && [ $((adjustment & 8)) -ne 0 ] ||
        fail "the open list does not ask to be slid and flipped onto the output ($adjustment)"
    xdotool key Escape
elif [ "$platform" = sway ]; then
    # sway honours what the list asks: opened with the window low on the small output, where
    # the list would run off its foot, the list is moved up to stay whole on the output, and
    # it shows there.
    echo "== the chord list opened low on a 480 x 320 output stays on it"
    checks=$((checks + 1))
    window_top=110
    # The window's top strip right of the fields (Line2 and the caption; the root field's caret
    # blinks), drawn at its new place: the page that showed there before the move is no sign
    # that the window has moved.
    strip="$(at 220)x$(at 40)+$(at 120)"
    import -window root -depth 8 -crop "$strip+0" "rgb:$work/strip.rgb"
    SWAYSOCK=$(find "$work/runtime" -name 'sway-ipc.*.sock' | head -n 1) swaymsg \
        "[app_id=\".*\"] floating enable, move position 0 $window_top" >/dev/null
    moved=0
    for _ in $(seq 200); do
        import -window root -depth 8 -crop "$strip+$window_top" "rgb:$work/moved.rgb"
        cmp -s "$work/strip.rgb" "$work/moved.rgb" && moved=1 && break
        sleep 0.05
    done
    [ "$moved" -eq 1 ] || fail "the window's top strip does not show at $window_top after the move"
    open_chord_list "$window_top"
    read -r _ popup_y _ popup_height <<<"$placed"
    list_top=$((window_top + popup_y))
    list_bottom=$((list_top + popup_height))
    [ "$list_top" -ge 0 ] && [ "$list_bottom" -le 320 ] ||
        fail "the open list runs from $list_top to $list_bottom, off the output's 0 to 320"
    [ $((window_top + $(at 40) + popup_height)) -gt 320 ] ||
        fail "the list would have fitted below its field: the check shows nothing"
    # The list's highlighted item (the chord type picked), drawn inside the place given.
    highlighted=$(import -window root -depth 8 \
        -crop "1x${popup_height}+$((left + $(at 80)))+$list_top" txt:- |
        grep -o '([0-9]*,[0-9]*,[0-9]*' | tr -d '(' |
        awk -F, '$3 > $1 + 60 { n++ } END { print n + 0 }')
    [ "$highlighted" -gt 0 ] ||
        fail "no highlighted item between the open list's top ($list_top) and foot ($list_bottom)"
    xdotool key Escape
fi
echo "$checks checks at $dpi dpi, 0 failed"
