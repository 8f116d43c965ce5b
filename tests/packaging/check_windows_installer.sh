#!/usr/bin/env bash
# The Windows installer and ZIP, built by CPack: the installer installs silently under Wine in a
# fresh prefix, with a Start-menu entry and an uninstaller; the installed program opens its
# window; the uninstaller removes it all again.
set -euo pipefail
build=$1
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
run=$(dirname "$0")/../../scripts/lib/wine_run.sh
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
trap 'stop_virtual_display; rm -rf "$work"' EXIT

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G "NSIS;ZIP" -B "$work/out" \
    >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
installer=$(ls "$work"/out/Kavlo-*-win64.exe)
zip=$(ls "$work"/out/Kavlo-*-win64.zip)

# The portable ZIP: the program, its licence and the notices of the runtimes linked into it.
unzip -Z1 "$zip" | sed 's|^[^/]*/||' | grep -v '/$' | sort >"$work/zip.txt"
printf '%s\n' Kavlo.exe LICENSE.txt notices/gcc-runtime.txt notices/mingw-w64-runtime.txt |
    diff -u - "$work/zip.txt"

start_virtual_display
"$run" "$WINEPREFIX" "$installer" /S
wineserver -w
root="$WINEPREFIX/drive_c/Program Files/Kavlo"
for file in Kavlo.exe Uninstall.exe LICENSE.txt notices/gcc-runtime.txt \
    notices/mingw-w64-runtime.txt; do
    [ -f "$root/$file" ] || { echo "not installed: $file"; find "$WINEPREFIX/drive_c" -iname "*kavlo*"; exit 1; }
done
menu=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -iname 'Kavlo.lnk' | head -n 1)
[ -n "$menu" ] || { echo "no Start-menu entry"; exit 1; }
cmp "$root/Kavlo.exe" "$(unzip -Z1 "$zip" | grep 'Kavlo.exe$' | xargs -I{} unzip -p "$zip" {} >"$work/zipped.exe"; echo "$work/zipped.exe")"
echo "installed with a Start-menu entry: ${menu#"$WINEPREFIX/"}"

start_kavlo_exe "$WINEPREFIX" "$root/Kavlo.exe" "$work/kavlo.log" ||
    { echo "the installed program showed no window"; exit 1; }
echo "the installed program opens its window"
kill "$KAVLO_PID"
wineserver -k || true

"$run" "$WINEPREFIX" "$root/Uninstall.exe" /S
wineserver -w
# The uninstaller runs a copy of itself and removes the folder when that copy ends.
for _ in $(seq 100); do
    [ ! -e "$root/Kavlo.exe" ] && break
    sleep 0.1
done
[ ! -e "$root/Kavlo.exe" ] || { echo "the uninstaller left Kavlo.exe"; exit 1; }
[ -z "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -iname 'Kavlo.lnk')" ] ||
    { echo "the uninstaller left the Start-menu entry"; exit 1; }
echo "uninstalled silently"
