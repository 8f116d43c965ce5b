#!/usr/bin/env bash
# wine_run.sh PREFIX PROGRAM [ARGUMENT...]: runs a Windows program under Wine in a private
# prefix, made on first use with "Times New Roman" served by Liberation Serif, as on Linux.
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: Kavlo needs neither, and installing them would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)

# Makes the prefix, its output kept in a log. On a loaded machine Wine now and then loses a
# start (a program meets the server as it shuts down) and the making fails with nothing done
# wrong: it is made again, twice at most. A prefix that cannot be made is said, with the log,
# so that what the caller then fails on reads as what it is.
make_prefix() {
    local log=$WINEPREFIX.log attempt
    for attempt in 1 2 3; do
        if "$wine" wineboot --init >"$log" 2>&1 &&
            "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' \
                /d 'Liberation Serif' /f >>"$log" 2>&1 &&
            wineserver -w; then
            touch "$WINEPREFIX/.kavlo-ready"
            rm -f "$log"
            return 0
        fi
        echo "Wine could not make the prefix $WINEPREFIX (try $attempt of 3): $(cat "$log")" >&2
        wineserver -k 2>/dev/null || true
        sleep 1
    done
    echo "COULD NOT START: Wine could not make the prefix $WINEPREFIX" >&2
    return 1
}

if [ ! -f "$WINEPREFIX/.kavlo-ready" ]; then
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        [ -f "$WINEPREFIX/.kavlo-ready" ] || make_prefix
    ) 9>"$WINEPREFIX.lock"
fi
exec "$wine" "$@"
