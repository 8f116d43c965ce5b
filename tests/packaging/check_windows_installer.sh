#!/usr/bin/env bash
# check_windows_installer.sh BUILD WINDOW_TEXTS: the Windows installer and ZIP, built by CPack,
# used under Wine in a fresh prefix as a Windows user uses them: the installer's licence page
# shows the MIT licence; an install into a folder of the user's choice, then a second install
# into the default folder, leaves one Kavlo, version "1.00" in the list of installed programs;
# the Start-menu entry starts it; uninstalling leaves no file, folder or registry key.
set -euo pipefail
build=$1
window_texts=$2
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
run=$(dirname "$0")/../../scripts/lib/wine_run.sh
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
trap 'stop_virtual_display; rm -rf "$work"' EXIT

fail() {
    echo "$*"
    exit 1
}

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G "NSIS;ZIP" -B "$work/out" \
    >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
installer=$(ls "$work"/out/Kavlo-*-win64.exe)
zip=$(ls "$work"/out/Kavlo-*-win64.zip)

# The portable ZIP: the program, its licence and the notices of the runtimes linked into it.
unzip -Z1 "$zip" | sed 's|^[^/]*/||' | grep -v '/$' | sort >"$work/zip.txt"
printf '%s\n' Kavlo.exe LICENSE.txt notices/gcc-runtime.txt notices/mingw-w64-runtime.txt |
    diff -u - "$work/zip.txt"

start_virtual_display

# Registry keys, as Windows' own reg tool finds them.
has_key() {
    "$run" "$WINEPREFIX" reg query "$1" >/dev/null 2>&1
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kavlo'
vendor_key='HKLM\Software\The Kavlo developers'

# The prefix first, which takes Wine a while on a loaded machine, so that the waits below are
# for the installer alone. Each wait is for a time, not a count of looks: each look starts a
# Wine program, which a loaded machine makes slow. The look at the key that the making adds
# is asked again, twice at most: on a loaded machine a Wine program may meet the server as it
# shuts down, with nothing wrong in the prefix; what Wine said is kept for the failure.
started=$SECONDS
made=0
for _ in 1 2 3; do
    if "$run" "$WINEPREFIX" reg query 'HKCU\Software\Wine\Fonts\Replacements' >"$work/prefix.log" 2>&1; then
        made=1
        break
    fi
    sleep 1
done
[ "$made" -eq 1 ] || fail "Wine made no prefix: $(tail -n 5 "$work/prefix.log")"
echo "the prefix made in $((SECONDS - started)) s"

# The installer as a user starts it: its welcome page, then, after Next, the licence.
"$run" "$WINEPREFIX" "$installer" 2>"$work/setup.log" &
setup=$!
deadline=$((SECONDS + 120))
until "$run" "$WINEPREFIX" "$window_texts" "Kavlo" >"$work/welcome.txt" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || break
    sleep 0.1
done
grep -q 'Welcome' "$work/welcome.txt" || { cat "$work/welcome.txt" "$work/setup.log"; fail "no welcome page"; }
window=$(xdotool search --onlyvisible --name 'Kavlo' | head -n 1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" Return
licence_shown=no
deadline=$((SECONDS + 60))
while [ $SECONDS -lt $deadline ]; do
    "$run" "$WINEPREFIX" "$window_texts" "Kavlo" >"$work/licence.txt" 2>/dev/null || true
    if grep -q 'Permission is hereby granted, free of charge' "$work/licence.txt"; then
        licence_shown=yes
        break
    fi
    sleep 0.1
done
[ "$licence_shown" = yes ] || { cat "$work/licence.txt"; fail "the licence page shows no MIT licence"; }
grep -q 'Copyright (c) .* The Kavlo developers' "$work/licence.txt" ||
    fail "the licence page names no copyright holder"
echo "the licence page shows the MIT licence"
kill "$setup" 2>/dev/null || true
wineserver -k || true

# A first install into a folder of the user's choice.
other="$WINEPREFIX/drive_c/Apps/Kavlo"
"$run" "$WINEPREFIX" "$installer" /S '/D=C:\Apps\Kavlo'
wineserver -w
[ -f "$other/Kavlo.exe" ] || fail "not installed into the chosen folder"
"$run" "$WINEPREFIX" reg query "$uninstall_key" /v DisplayVersion >"$work/version.txt"
grep -q 'DisplayVersion.*REG_SZ *1\.00\s*$' "$work/version.txt" ||
    { cat "$work/version.txt"; fail "the list of installed programs shows another version"; }
echo "installed into C:\\Apps\\Kavlo as version 1.00"

# A second install, into the default folder, replaces the first.
"$run" "$WINEPREFIX" "$installer" /S
wineserver -w
root="$WINEPREFIX/drive_c/Program Files/Kavlo"
for file in Kavlo.exe Uninstall.exe LICENSE.txt notices/gcc-runtime.txt \
    notices/mingw-w64-runtime.txt; do
    [ -f "$root/$file" ] || { find "$WINEPREFIX/drive_c" -iname "*kavlo*"; fail "not installed: $file"; }
done
[ ! -e "$other" ] || { find "$other"; fail "the second install left the first one's folder"; }
cmp "$root/Kavlo.exe" "$(unzip -Z1 "$zip" | grep 'Kavlo.exe$' | xargs -I{} unzip -p "$zip" {} >"$work/zipped.exe"; echo "$work/zipped.exe")"
echo "a second install replaced the first"

# The Start-menu entry starts the installed program.
menu=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -iname 'Kavlo.lnk' | head -n 1)
[ -n "$menu" ] || fail "no Start-menu entry"
"$run" "$WINEPREFIX" start /unix "$menu" 2>"$work/start.log" &
KAVLO_PID=$!
await_kavlo_window || { cat "$work/start.log"; fail "the Start-menu entry started no program"; }
echo "the Start-menu entry ${menu#"$WINEPREFIX/"} starts Kavlo"
wineserver -k || true
KAVLO_PID=""

"$run" "$WINEPREFIX" "$root/Uninstall.exe" /S
wineserver -w
# The uninstaller runs a copy of itself and removes the folder when that copy ends, which a
# loaded machine may take a while to start: a minute by the clock.
deadline=$((SECONDS + 60))
while [ -e "$root" ] && [ $SECONDS -lt $deadline ]; do
    sleep 0.1
done
left=$(find "$WINEPREFIX/drive_c" -iname '*kavlo*' -not -path '*/windows/*')
[ -z "$left" ] || fail "the uninstaller left: $left$([ -d "$root" ] && printf ', holding: %s' "$(ls -A "$root" | paste -sd ' ')")"
! has_key "$uninstall_key" || fail "the uninstaller left $uninstall_key"
! has_key "$vendor_key" || fail "the uninstaller left $vendor_key"
echo "uninstalled silently, leaving no file, folder or key"
