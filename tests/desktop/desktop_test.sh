#!/usr/bin/env bash
# Kavlo as a user meets it: the real program on a real X server, driven by real key and mouse
# events, its screen read back pixel by pixel and compared with what the chord must look like.
# desktop_test.sh PROGRAM tests the Linux program; desktop_test.sh --wine KAVLO.EXE FORM_READER
# WINEVENT_LISTENER tests the Windows program under Wine, in a Wine prefix of the run's own.
set -euo pipefail
# In UTF-8, as every desktop session is, whatever the shell that started the test has: xdotool
# reads the Hebrew root it types in the locale's encoding, and Wine turns keys into text by it.
export LC_ALL=C.UTF-8

source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
work=$(mktemp -d)
trap 'stop_virtual_display; rm -rf "$work"' EXIT

start_virtual_display
# The right-to-left root is typed in Hebrew letters, each bound to a spare key of its own for
# the whole test, so that they are typed as any letter is. Otherwise xdotool binds each to a
# spare key for the moment of its press, and a program that reads a key's letter late, as
# Wine's does on a loaded machine, reads it once the key is bound back. They are bound before
# the program starts, as a user's keyboard layout is.
hebrew_letters=(hebrew_shin hebrew_lamed hebrew_waw hebrew_finalmem)
mapfile -t spare_keys < <(xmodmap -pke | awk 'NF == 3 && $2 > 8 { print $2 }')
for i in "${!hebrew_letters[@]}"; do
    xmodmap -e "keycode ${spare_keys[i]} = ${hebrew_letters[i]}"
done
[ "$(xmodmap -pke | grep -c ' = hebrew_')" -eq ${#hebrew_letters[@]} ] ||
    { echo "FAIL: the Hebrew letters could not be bound to keys"; exit 1; }

if [ "$1" = --wine ]; then
    export WINEPREFIX=$work/prefix
    # Wine's trace tells what the program asks of Windows' accessibility services.
    WINEDEBUG=-all,fixme+oleacc start_kavlo_exe "$WINEPREFIX" "$2" "$work/kavlo.log"
    form_reader=$3
    winevent_listener=$4
else
    start_kavlo "$1" "$work/kavlo.log"
fi
window=$KAVLO_WINDOW

# expect_texts "what=text"...: the form's texts as read from outside, where a reader is given,
# read again until they all hold or thirty seconds have passed.
expect_texts() {
    [ -n "${form_reader:-}" ] || return 0
    local deadline=$((SECONDS + 30)) missing
    while :; do
        "$(dirname "$0")/../../scripts/lib/wine_run.sh" "$WINEPREFIX" "$form_reader" 2>&1 |
            tr -d '\r' >"$work/texts" || true
        missing=()
        for wanted in "$@"; do
            grep -qxF "$wanted" "$work/texts" || missing+=("$wanted")
        done
        if [ ${#missing[@]} -eq 0 ] || [ $SECONDS -ge $deadline ]; then
            break
        fi
    done
    checks=$((checks + $#))
    for wanted in "${missing[@]}"; do
        fail "expected the form to read '$wanted'; it read: $(paste -sd '|' "$work/texts")"
    done
}
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X
top=$Y

# Where the user clicks, from the form's own places, on the screen.
source "$(dirname "$0")/form_points.sh"
root_click_x=$((left + root_field_x))
chord_click_x=$((left + chord_field_x))
arrow_click_x=$((left + chord_arrow_x))
click_y=$((top + field_y))
screen_width=$(xdpyinfo | awk '/dimensions:/ { split($2, size, "x"); print size[1] }')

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


# The colour of a pixel of the window in the last screenshot, as "r,g,b".
pixel() {
    local offset=$(((($top + $2) * screen_width + $left + $1) * 3))
    od -An -tu1 -j "$offset" -N3 "$work/shot.rgb" | awk '{ printf "%d,%d,%d", $1, $2, $3 }'
}

# What each page must show, painted afresh from the rules. The lines are black in both
# desktops' colours.
source "$(dirname "$0")/rules_pictures.sh"
line_colour=0,0,0
page_crop=$(rules_page_crop 96 "$left" $((top + tabs_top)))


expect_page() {  # NAME piano|guitar ROOT SUFFIX
    await_rules_page "$1" "$page_crop" "$2" "$3" "$4" 96 "$guitar_background" "$line_colour"
}

piano_tab() { xdotool mousemove $((left + $(tab_x 0))) $((top + tab_y)) click 1; }
guitar_tab() { xdotool mousemove $((left + $(tab_x 1))) $((top + tab_y)) click 1; }

# The page in front, below the tab strip, once two pictures of it in a row agree.
settled_page() {  # FILE
    local previous=$work/previous.rgb
    rm -f "$previous"
    for _ in $(seq 100); do
        import -window root -crop "345x150+$left+$((top + 78))" -depth 8 "rgb:$1"
        if [ -f "$previous" ] && cmp -s "$1" "$previous"; then
            return
        fi
        cp "$1" "$previous"
        sleep 0.05
    done
    fail "the page did not settle"
}

# What a pick repainted on the page in front is what the page shows when painted afresh:
# nothing of the previous chord is left behind. The page is painted afresh by showing the
# other page and then this one again.
expect_repaint_as_fresh() {  # name front-tab other-tab
    settled_page "$work/repainted.rgb"
    $3
    $2
    settled_page "$work/fresh.rgb"
    checks=$((checks + 1))
    cmp -s "$work/repainted.rgb" "$work/fresh.rgb" ||
        fail "$1: the repainted page differs from the page painted afresh"
}

# Both pages, each brought to the front by a click on its tab.
expect_chord() {  # NAME ROOT SUFFIX
    piano_tab
    expect_page "$1" piano "$2" "$3"
    guitar_tab
    expect_page "$1" guitar "$2" "$3"
}

# The chord list's popup shows every item; pick one with the mouse.
click_chord_item() {
    xdotool mousemove $arrow_click_x $click_y click 1
    local popup=""
    for _ in $(seq 400); do
        popup=$(xdotool search --onlyvisible --name '' | grep -vx "$window" | while read -r candidate; do
            eval "$(xdotool getwindowgeometry --shell "$candidate")"
            [ "$HEIGHT" -ge 180 ] && [ "$WIDTH" -lt 300 ] && echo "$candidate"
        done | tail -n 1 || true)
        [ -n "$popup" ] && break
        sleep 0.05
    done
    [ -n "$popup" ] || { fail "the chord list's popup did not open"; return; }
    # Wait for the popup to take its final place: tall enough for every item, and
    # where it was at the last look.
    local place="" previous=""
    for _ in $(seq 400); do
        eval "$(xdotool getwindowgeometry --shell "$popup")"
        place="$X $Y $WIDTH $HEIGHT"
        [ "$HEIGHT" -ge 180 ] && [ "$place" = "$previous" ] && break
        previous=$place
        sleep 0.02
    done
    local item_height=$(((HEIGHT - 2) / chord_count))
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 1 + item_height * $1 + item_height / 2)) click 1
}

echo "== opens on C major, Guitar page in front, the keyboard in the root list"
expect_texts "focus=root"
# The page's own colour, right of the fretboard, once the program has drawn it.
guitar_background=$(await_drawn_colour $((left + 320)) $((top + 220))) || fail "the program drew no page"
expect_page "start" guitar C ""
expect_chord "C" C ""
expect_texts "caption=C" "root=C" "chord=" "register=0"

# The Linux program's icon comes just after its first paint: by the time a user looks, the
# window holds the program's own images, 16 and then 32 pixels, as 0xAARRGGBB numbers.
# (Kavlo.exe's look test holds Wine's to the .ico.)
if [ -z "${form_reader:-}" ]; then
    echo "== the window shows the program's icon"
    icons=$(dirname "$0")/../../window/icon
    for size in 16 32; do
        echo "$size"
        echo "$size"
        convert "$icons/kavlo-$size.xpm" -depth 8 rgba:- | od -An -v -tu1 -w4 | awk '{
            if ($4 == 0) print 0; else printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }'
    done >"$work/file-icon.txt"
    for _ in $(seq 50); do
        xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' |
            tr ',' '\n' >"$work/shown-icon.txt"
        cmp -s "$work/shown-icon.txt" "$work/file-icon.txt" && break
        sleep 0.1
    done
    checks=$((checks + 1))
    cmp -s "$work/shown-icon.txt" "$work/file-icon.txt" ||
        fail "the window shows another icon than the program's, or none"
fi

if [ -n "${winevent_listener:-}" ]; then
    echo "== screen readers hear of each dot that changes, once: C major to C minor and back"
    "$(dirname "$0")/../../scripts/lib/wine_run.sh" "$WINEPREFIX" "$winevent_listener" 20 \
        >"$work/events" 2>/dev/null &
    listener=$!
    for _ in $(seq 200); do grep -qs listening "$work/events" && break; sleep 0.05; done
    # Hidden E dots 0, 12 and 24, shown E flat dots 11 and 23, and the lowest on the low and
    # high E strings, 3 and 27, now G: their child ids count in the reading order, string by
    # string from the low E (the G string's fret 4, dot 29, comes before the B string's).
    heard() {  # WHAT EXPECTED...
        local what=$1 got
        shift
        for _ in $(seq 200); do
            got=$(tr -d '\r' <"$work/events" | sed -n "s/^$what //p" | sort -n | tr '\n' ' ')
            [ "$got" = "$* " ] && break
            sleep 0.05
        done
        checks=$((checks + 1))
        [ "$got" = "$* " ] || fail "screen readers heard of $what changes of [${got% }], not [$*]"
    }
    # The chord name's label, a polite live region, tells of each chord that sounds new once,
    # its name then the chord in words.
    told() {  # EVENT NAME COUNT
        local got
        for _ in $(seq 200); do
            got=$(tr -d '\r' <"$work/events" | grep -c -x "$1 0 $2" || true)
            [ "$got" -ge "$3" ] && break
            sleep 0.05
        done
        sleep 0.3
        got=$(tr -d '\r' <"$work/events" | grep -c -x "$1 0 $2" || true)
        checks=$((checks + 1))
        [ "$got" -eq "$3" ] || fail "screen readers were told of \"$2\" $got times as $1, not $3"
    }
    click_chord_item 1
    expect_page "Cm" guitar C m
    heard description 1 4 12 13 25 26 29
    heard state 1 12 13 25 26
    told live "C minor" 1
    told name "C minor" 1
    click_chord_item 1
    told live "C minor" 1
    click_chord_item 0
    expect_page "C again" guitar C ""
    told live "C major" 1
    told name "C major" 1
    kill "$listener" 2>/dev/null || true
    wait "$listener" 2>/dev/null || true
fi

echo "== arrow keys on the root list: A#"
xdotool mousemove $root_click_x $click_y click 1
xdotool key --delay 30 Down Down Down Down Down Down Down Down Down Down Down
expect_chord "A#" A# ""
# The tab order: the root list, the chord list, the tabs.
xdotool mousemove $root_click_x $click_y click 1
expect_texts "focus=root"
xdotool key Tab
expect_texts "focus=chord"
xdotool key Tab
expect_texts "focus=SysTabControl32"

echo "== mouse pick in the chord list: A#m7-5"
click_chord_item 16
expect_repaint_as_fresh "A#m7-5 on the Guitar page" guitar_tab piano_tab
expect_chord "A#m7-5" A# m7-5
expect_texts "caption=A#m7-5" "root=A#" "chord=m7-5" "register=10"

echo "== typing G into the root list changes nothing until a pick"
xdotool mousemove $root_click_x $click_y click 1
xdotool key Home shift+End
xdotool type --delay 30 "G"
xdotool key Tab
expect_chord "typed G" A# m7-5
expect_texts "caption=A#m7-5" "root=G" "register=10"
# Return after a typed chord type is no pick either, even where the text is an item's.
xdotool mousemove $chord_click_x $click_y click 1
xdotool key Home shift+End
xdotool type --delay 30 "dim"
xdotool key Return
expect_chord "typed dim" A# m7-5
expect_texts "caption=A#m7-5" "root=G" "chord=dim" "register=10"
click_chord_item 3
expect_chord "G7" G 7
expect_texts "caption=G7" "root=G" "chord=7" "register=7"

# typed_step LIST TYPED KEY...: TYPED ("-" for nothing) over the root or chord list's text,
# then the keys, all real.
typed_step() {
    local x=$root_click_x
    [ "$1" = chord ] && x=$chord_click_x
    xdotool mousemove $x $click_y click 1
    xdotool key Home shift+End BackSpace
    [ "$2" = - ] || xdotool type --delay 30 "$2"
    shift 2
    xdotool key --delay 50 "$@"
}

echo "== an arrow key after typing picks as Windows' own list does"
typed_step root f# Down
expect_chord "f# typed, then Down" F# 7
typed_step root X Down
expect_chord "X typed, then Down" C 7
typed_step chord m7- Down
expect_chord "m7- typed, then Down" C m7-5
if [ -n "${form_reader:-}" ]; then
    # Every case of the rules, read back as the form's texts: Kavlo.exe's lists are Windows'
    # own, the reference for the other programs.
    # Rules whose steps this reads as none would leave nothing checked.
    [ "$(jq '.typedSteps | length' "$rules_data")" -gt 0 ] || fail "the rules give no typed step"
    # An empty text as "-", which a read of fields apart by tabs cannot lose.
    while IFS=$'\t' read -r list typed keys picked; do
        [ "$picked" = - ] && picked=""
        # The chord list by the mouse: under Wine, after the empty item's pick, the next text
        # typed into the emptied field tells the list of no change.
        typed_step root G Down
        click_chord_item 3
        expect_texts "caption=G7"
        typed_step "$list" "$typed" $keys
        if [ "$list" = root ]; then
            expect_texts "caption=${picked}7" "root=$picked"
        else
            expect_texts "caption=G$picked" "chord=$picked"
        fi
    done < <(jq -r '.typedSteps[] | [.list, .typed, (.keys | join(" ")), .picked]
        | map(if . == "" then "-" else . end) | @tsv' "$rules_data")
fi
typed_step root G Down
click_chord_item 3
expect_chord "G7 again" G 7

echo "== a pick while the Piano page is in front redraws the keys at once: G7 to G9"
piano_tab
expect_page "G7" piano G 7
click_chord_item 8
expect_page "G9 without a tab click" piano G 9
expect_repaint_as_fresh "G9 on the Piano page" piano_tab guitar_tab
guitar_tab
expect_page "G9" guitar G 9
click_chord_item 3

echo "== the wheel over the chord list: G7 to Gm6"
# Windows sends the wheel to the control that has the focus: click into the field first.
xdotool mousemove $chord_click_x $click_y click 1 click 5
expect_chord "Gm6" G m6

echo "== an unknown typed root draws on C"
xdotool mousemove $root_click_x $click_y click 1
xdotool key Home shift+End
xdotool type --delay 30 "Bb"
click_chord_item 13
expect_chord "Bb69, drawn on C" C 69
expect_texts "caption=Bb69" "root=Bb" "chord=69" "register=0"

if [ -n "${form_reader:-}" ]; then
    echo "== the lists are named for screen readers: Root and Chord type"
    "$(dirname "$0")/../../scripts/lib/wine_run.sh" "$WINEPREFIX" "$form_reader" names 2>&1 |
        tr -d '\r' >"$work/names"
    # Windows' dynamic annotation of each list's own accessible object and of its field's,
    # which holds the keyboard, as Wine traces it. Wine keeps the names to its trace: what a
    # screen reader then hears cannot be read here.
    for list in "root Root" "chord Chord type" "root_field Root" "chord_field Chord type"; do
        read -r which name <<<"$list"
        handle=$(sed -n "s/^${which/_/ } window=//p" "$work/names")
        checks=$((checks + 1))
        grep -qF "SetHwndPropStr ($handle 4294967292 0 {608d3df8-8128-4aa7-a428-f55e49267291} L\"$name\")" \
            "$work/kavlo.log" || fail "the $which list is not named \"$name\" for screen readers"
    done

    echo "== the keyboard stays with the chord list through minimising and restoring"
    xdotool mousemove $chord_click_x $click_y click 1
    xdotool key Up
    expect_texts "caption=Bbsus4" "focus=chord"
    "$(dirname "$0")/../../scripts/lib/wine_run.sh" "$WINEPREFIX" "$form_reader" minimize \
        >/dev/null 2>&1
    "$(dirname "$0")/../../scripts/lib/wine_run.sh" "$WINEPREFIX" "$form_reader" restore \
        >/dev/null 2>&1
    expect_texts "focus=chord"
    xdotool key Down
    expect_texts "caption=Bb69" "chord=69"
fi

echo "== a right-to-left root keeps its place: the suffix follows it on its right"
xdotool mousemove $root_click_x $click_y click 1
xdotool key Home shift+End
xdotool type --delay 50 "שלום"
# The caption's place in the window, and the background right of any text.
caption_crop="${caption_width}x${caption_height}+$((left + caption_left))+$((top + caption_top))"
# The caption once it differs from what it was before a pick and two pictures of it agree.
settled_caption() {  # FILE BEFORE
    local previous=$work/previous-caption.png
    rm -f "$previous"
    for _ in $(seq 200); do
        import -window root -crop "$caption_crop" +repage "$1"
        if [ "$(compare -metric AE "$1" "$2" null: 2>&1)" != 0 ] && [ -f "$previous" ] &&
            [ "$(compare -metric AE "$1" "$previous" null: 2>&1)" = 0 ]; then
            return
        fi
        cp "$1" "$previous"
        sleep 0.05
    done
    fail "the caption did not settle on a new picture"
}
import -window root -crop "$caption_crop" +repage "$work/before.png"
click_chord_item 0
expect_texts "caption=שלום"
settled_caption "$work/root-alone.png" "$work/before.png"
click_chord_item 2
expect_texts "caption=שלום6"
settled_caption "$work/root-six.png" "$work/root-alone.png"
# Where ink lies, as width+x of the box around everything that is not the background.
ink() {
    convert "$1" -bordercolor "$(convert "$1" -format '%[pixel:p{144,32}]' info:)" -border 1 \
        -trim -format '%w %X' info: | awk '{ print $1, $2 - 1 }'
}
read -r root_width root_x <<<"$(ink "$work/root-alone.png")"
root_end=$((root_x + root_width))
read -r both_width both_x <<<"$(ink "$work/root-six.png")"
checks=$((checks + 2))
for picture in root-alone root-six; do
    convert "$work/$picture.png" -crop "${root_end}x33+0+0" +repage "$work/$picture-left.png"
done
moved=$(compare -metric AE "$work/root-alone-left.png" "$work/root-six-left.png" null: 2>&1 ||
    true)
[ "$root_width" -gt 4 ] && [ "$moved" = 0 ] ||
    fail "the root moved when the suffix came (ink ${root_width}+${root_x}, ${moved} pixels changed)"
[ $((both_x + both_width)) -gt $((root_end + 3)) ] ||
    fail "the suffix is not right of the root (root ends at $root_end, ink ${both_width}+${both_x})"

kill -0 "$KAVLO_PID" || fail "the program is no longer running"

if [ -n "${form_reader:-}" ]; then
    echo "== every item shows in full in its field; enlarging only adds space; closing ends it"
    expect_texts "root items fit=yes" "chord items fit=yes" "client=346x233" \
        "root place=8,8 41x21" "chord place=56,8 57x21" "caption place=144,8 145x33" \
        "tabs place=0,40 345x193"
    "$(dirname "$0")/../../scripts/lib/wine_run.sh" "$WINEPREFIX" "$form_reader" resize 700 500 \
        >/dev/null 2>&1
    expect_texts "root place=8,8 41x21" "chord place=56,8 57x21" "caption place=144,8 145x33" \
        "tabs place=0,40 345x193"
    grep -q '^client=346x233$' "$work/texts" && fail "the window did not grow"
    "$(dirname "$0")/../../scripts/lib/wine_run.sh" "$WINEPREFIX" "$form_reader" close >/dev/null 2>&1
    checks=$((checks + 1))
    timeout 10 tail --pid="$KAVLO_PID" -f /dev/null || fail "closing the window did not end the program"
fi
echo "$checks checks, $failures failed"
[ "$failures" -eq 0 ]
