# A private X server for scripts and tests: start_virtual_display points DISPLAY at a new Xvfb,
# start_kavlo runs the program on it (start_kavlo_exe runs Kavlo.exe under Wine),
# stop_virtual_display ends them all. Source this file; it runs
# nothing by itself.

source "$(dirname "${BASH_SOURCE[0]}")/unchecked_failure.sh"

start_virtual_display() {  # [WIDTHxHEIGHT]
    local number_file
    number_file=$(mktemp)
    # -noreset: the server keeps what a test set up (its keys) when no client is left, as a
    # user's does between the programs of a session.
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 3>"$number_file" \
        2>/dev/null &
    VIRTUAL_DISPLAY_PID=$!
    for _ in $(seq 200); do
        [ -s "$number_file" ] && break
        sleep 0.05
    done
    [ -s "$number_file" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(cat "$number_file")"
    rm -f "$number_file"
    unset WAYLAND_DISPLAY
}

# await_drawn_colour X Y: the colour of the screen at X, Y as "r,g,b", once a program has drawn
# there. Xvfb's bare root is black, as is a compositor's output before its client draws, and a
# sign such as Line2 turning black may show before the rest of the window: so only a colour
# other than black counts, once two looks in a row agree. Returns 1 after thirty seconds.
await_drawn_colour() {
    local deadline=$((SECONDS + 30)) colour previous=""
    while [ $SECONDS -lt $deadline ]; do
        colour=$(import -window root -depth 8 -crop "1x1+$1+$2" txt:- 2>/dev/null |
            grep -o '([0-9]*,[0-9]*,[0-9]*' | head -n 1 | tr -d '(')
        if [ -n "$colour" ] && [ "$colour" != 0,0,0 ] && [ "$colour" = "$previous" ]; then
            echo "$colour"
            return 0
        fi
        previous=$colour
        sleep 0.05
    done
    echo "nothing drawn at $1, $2: still ${colour:-unreadable}" >&2
    return 1
}

# await_kavlo_window [PID]: waits for the program's window and sets KAVLO_WINDOW, once the same
# window is found twice in a row and answers: a toolkit may replace the first window it maps.
# Returns 2 at once when the process PID ends before its window shows.
await_kavlo_window() {
    local found previous=""
    KAVLO_WINDOW=""
    for _ in $(seq 600); do
        if [ -n "${1:-}" ] && ! kill -0 "$1" 2>/dev/null; then
            return 2
        fi
        found=$(xdotool search --onlyvisible --name '^Kavlo$' 2>/dev/null | head -n 1 || true)
        if [ -n "$found" ] && [ "$found" = "$previous" ] &&
            xdotool getwindowgeometry "$found" >/dev/null 2>&1; then
            KAVLO_WINDOW=$found
            return 0
        fi
        previous=$found
        sleep 0.1
    done
    return 1
}

# start_until_window WHAT LOG COMMAND...: runs the command in the background, its stderr in LOG,
# and waits for its window; sets KAVLO_PID and KAVLO_WINDOW. A start is now and then lost on a
# loaded machine or under Wine (the program ends before its window shows): it is made again,
# twice at most, each time said with what the program said, and then reported as "COULD NOT
# START", apart from any test's "FAIL" of what a started program shows.
start_until_window() {
    local what=$1 log=$2 attempt status
    shift 2
    for attempt in 1 2 3; do
        "$@" 2>"$log" &
        KAVLO_PID=$!
        status=0
        await_kavlo_window "$KAVLO_PID" || status=$?
        [ "$status" -eq 0 ] && return 0
        if [ "$status" -eq 1 ]; then
            echo "$what showed no window within a minute: $(cat "$log")" >&2
            return 1
        fi
        echo "$what ended before its window showed (start $attempt of 3): $(cat "$log")" >&2
        sleep 1
    done
    echo "COULD NOT START: $what ended before its window showed, three times" >&2
    return 1
}

# start_kavlo PROGRAM LOG: the Linux program, on X.
start_kavlo() {
    start_until_window "the program" "$2" env QT_QPA_PLATFORM=xcb "$1"
}

# start_kavlo_exe PREFIX PROGRAM LOG: Kavlo.exe under Wine in its own prefix.
start_kavlo_exe() {
    start_until_window "Kavlo.exe" "$3" "$(dirname "${BASH_SOURCE[0]}")/wine_run.sh" "$1" "$2"
}

# start_kavlo_web SITE LOG: serves the page's folder on localhost and opens it in Chromium's
# app mode, a window of its own with no browser frame, so the page's viewport is the
# window's client area; sets KAVLO_WEB_BROWSER, KAVLO_WEB_PIDS and KAVLO_WINDOW.
start_kavlo_web() {
    local port_file profile
    port_file=$(mktemp)
    profile=$(mktemp -d)
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/serve_folder.py" "$1" >"$port_file" 2>>"$2" &
    KAVLO_WEB_PIDS=$!
    for _ in $(seq 100); do
        [ -s "$port_file" ] && break
        sleep 0.05
    done
    local port
    port=$(awk '$1 == "port" { print $2; exit }' "$port_file")
    rm -f "$port_file"
    local sandbox=()
    # Chromium's sandbox cannot start as root; --test-type keeps it from saying so in a bar.
    [ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox --test-type)
    # A session of its own, so that stopping it stops every process the browser started.
    setsid chromium "${sandbox[@]}" --user-data-dir="$profile" --no-first-run --disable-gpu \
        --disable-background-networking --disable-component-update --disable-sync \
        --hide-scrollbars --window-position=0,0 --window-size=400,300 \
        --app="http://127.0.0.1:$port/" >>"$2" 2>&1 &
    KAVLO_WEB_BROWSER=$!
    KAVLO_WEB_PROFILE=$profile
    await_kavlo_window
}

stop_virtual_display() {
    if [ -n "${KAVLO_PID:-}" ]; then
        kill "$KAVLO_PID" 2>/dev/null || true
        wait "$KAVLO_PID" 2>/dev/null || true
        KAVLO_PID=""
    fi
    if [ -n "${KAVLO_WEB_BROWSER:-}" ]; then
        kill -- "-$KAVLO_WEB_BROWSER" 2>/dev/null || true
        # The browser's helpers may still write into its profile for a moment.
        for _ in $(seq 100); do
            kill -0 -- "-$KAVLO_WEB_BROWSER" 2>/dev/null || break
            sleep 0.05
        done
        kill -9 -- "-$KAVLO_WEB_BROWSER" 2>/dev/null || true
        KAVLO_WEB_BROWSER=""
        rm -rf "$KAVLO_WEB_PROFILE" || true
    fi
    if [ -n "${KAVLO_WEB_PIDS:-}" ]; then
        kill $KAVLO_WEB_PIDS 2>/dev/null || true
        KAVLO_WEB_PIDS=""
    fi
    # A Wine program's server goes with the display it drew on.
    if [ -n "${WINEPREFIX:-}" ]; then
        WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null || true
    fi
    if [ -n "${VIRTUAL_DISPLAY_PID:-}" ]; then
        kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
        wait "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
        VIRTUAL_DISPLAY_PID=""
    fi
}
