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

if [ ! -f "$WINEPREFIX/.kavlo-ready" ]; then
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.kavlo-ready" ]; then
            "$wine" wineboot --init >/dev/null 2>&1
            "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' \
                /d 'Liberation Serif' /f >/dev/null 2>&1
            wineserver -w
            touch "$WINEPREFIX/.kavlo-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
exec "$wine" "$@"
