#!/usr/bin/env bash
# Builds the Debian package, inspects it, and starts the packaged program from a scratch root.
set -euo pipefail
build=$1
app_id=$2
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
work=$(mktemp -d)
trap 'stop_virtual_display; rm -rf "$work"' EXIT

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log") ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/kavlo_*.deb)

info=$(dpkg-deb --info "$deb")
echo "$info" | grep -E '^ (Package|Version|Depends):'
depends=$(echo "$info" | sed -n 's/^ Depends: //p')
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-liberation qt6-qpa-plugins; do
    grep -q "$needed" <<<"$depends" || { echo "the package does not depend on $needed"; exit 1; }
done

contents=$(dpkg-deb --contents "$deb")
for file in "./usr/bin/kavlo" "./usr/share/applications/$app_id.desktop" \
    "./usr/share/metainfo/$app_id.metainfo.xml" \
    "./usr/share/icons/hicolor/16x16/apps/$app_id.png" \
    "./usr/share/icons/hicolor/32x32/apps/$app_id.png"; do
    grep -q " $file\$" <<<"$contents" || { echo "the package lacks $file"; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
start_virtual_display
start_kavlo "$work/root/usr/bin/kavlo" "$work/kavlo.log" ||
    { echo "the packaged program showed no window"; cat "$work/kavlo.log"; exit 1; }
echo "the packaged program starts and shows its window"
