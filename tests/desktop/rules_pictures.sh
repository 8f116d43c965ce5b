# The pages as the chord rules paint them afresh, apart from the program, compared pixel for
# pixel with the screen: every key, dot and line, each outline, and the page's background
# around them. Source this file; the test gives fail, checks and a folder $work.
rules=$(dirname "${BASH_SOURCE[0]}")/../rules/chord_rules.py

# rules_page_crop DPI LEFT TOP: where the rules' region of a page lies on the screen, as import
# crops it, for a tab control whose top-left corner lies at LEFT, TOP.
rules_page_crop() {
    local width height left top
    IFS='x+' read -r width height left top <<<"$(python3 "$rules" region --dpi "$1")"
    echo "${width}x${height}+$(($2 + left))+$(($3 + top))"
}

# await_rules_page WHAT CROP PAGE ROOT SUFFIX DPI BACKGROUND LINE: the page in front, once it
# shows what the rules paint for the chord on that background with lines in that colour; a
# failure after thirty seconds, with where the pictures differ.
await_rules_page() {
    python3 "$rules" picture --page "$3" --root "$4" --chord "$5" --dpi "$6" --background "$7" \
        --line "$8" --out "$work/expected.ppm"
    local deadline=$((SECONDS + 30))
    checks=$((checks + 1))
    until import -window root -crop "$2" +repage -depth 8 "ppm:$work/shown.ppm" &&
        python3 "$rules" compare "$work/expected.ppm" "$work/shown.ppm" >"$work/differences"; do
        [ $SECONDS -lt $deadline ] || fail "$1 on the ${3^} page: $(cat "$work/differences")"
        sleep 0.05
    done
}
