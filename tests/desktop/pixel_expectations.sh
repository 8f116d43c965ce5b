# Expectations of a desktop test, pixel by pixel: expect_pixel WHAT X Y COLOUR adds one, and
# await_expected takes screenshots until every one of them holds, then reports those that still
# fail after thirty seconds. The screen is never read after a fixed pause: a check passes as
# soon as the window shows what it must. Source this file; the test gives pixel X Y (the colour
# at a place of its own counting in the last screenshot, as "r,g,b"), fail and checks, and a
# folder $work for the screenshots.

expected=()
expect_pixel() {  # what x y colour
    expected+=("$1|$2|$3|$4")
}

take_shot() {
    import -window root -depth 8 "rgb:$work/shot.rgb"
}

await_expected() {
    local deadline=$((SECONDS + 30)) wrong line what x y colour got
    while :; do
        take_shot
        wrong=()
        for line in "${expected[@]}"; do
            IFS='|' read -r what x y colour <<<"$line"
            got=$(pixel "$x" "$y")
            [ "$got" = "$colour" ] || wrong+=("$what: expected $colour, got $got")
        done
        if [ ${#wrong[@]} -eq 0 ] || [ $SECONDS -ge $deadline ]; then
            break
        fi
        sleep 0.05
    done
    checks=$((checks + ${#expected[@]}))
    for line in "${wrong[@]}"; do fail "$line"; done
    expected=()
}
