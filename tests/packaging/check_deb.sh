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
    "./usr/share/icons/hicolor/32x32/apps/$app_id.png" "./usr/share/man/man1/kavlo.1.gz" \
    "./usr/share/doc/kavlo/copyright" "./usr/share/doc/kavlo/changelog.gz" \
    "./usr/share/doc/kavlo/README.md"; do
    grep -q " $file\$" <<<"$contents" || { echo "the package lacks $file"; exit 1; }
done

# What a distribution's checker says: no error and no warning. Info and pedantic notes are
# printed for reading.
lintian --info --display-experimental --pedantic --tag-display-limit 0 "$deb" 2>/dev/null \
    >"$work/lintian.txt" || true
cat "$work/lintian.txt"
if grep -qE '^[EW]: ' "$work/lintian.txt"; then
    echo "lintian finds errors or warnings"
    exit 1
fi

dpkg-deb -x "$deb" "$work/root"
# The copyright file is machine-readable and grants the MIT licence.
head -n 1 "$work/root/usr/share/doc/kavlo/copyright" |
    grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    { echo "the copyright file is not in the machine-readable format"; exit 1; }
grep -qx 'License: Expat' "$work/root/usr/share/doc/kavlo/copyright" ||
    { echo "the copyright file does not grant the MIT (Expat) licence"; exit 1; }
# It carries the licence's whole text, word for word as LICENSE has it, in a paragraph of its own.
words() { tr -s ' \n\t' '   ' | sed 's/^ //; s/ $//'; }
awk '/^License: Expat$/ && !files { text = 1; next }
     /^Files:/ { files = 1 } /^$/ { files = 0; text = 0 }
     text { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }' \
    "$work/root/usr/share/doc/kavlo/copyright" | words >"$work/licence-shipped.txt"
sed -n '/^Permission is hereby granted/,$p' "$(dirname "$0")/../../LICENSE" | words \
    >"$work/licence-source.txt"
[ -s "$work/licence-source.txt" ] && cmp -s "$work/licence-shipped.txt" "$work/licence-source.txt" ||
    { echo "the copyright file does not carry the MIT licence's text"; exit 1; }
# The manual page reads without a warning.
man --warnings -l "$work/root/usr/share/man/man1/kavlo.1.gz" 2>&1 >/dev/null | tee "$work/man.txt"
[ ! -s "$work/man.txt" ] || { echo "the manual page has warnings"; exit 1; }
lexgrog "$work/root/usr/share/man/man1/kavlo.1.gz" | grep -q 'kavlo - ' ||
    { echo "the manual page has no NAME line"; exit 1; }
# The manual says what the program does: typing alone changes nothing, and the message for a
# missing display is the one the program prints.
MANWIDTH=400 man -l "$work/root/usr/share/man/man1/kavlo.1.gz" 2>/dev/null | col -b | words \
    >"$work/manual.txt"
grep -qF 'Typing alone changes nothing: the window is drawn anew only when an item is picked' \
    "$work/manual.txt" || { echo "the manual does not say that typing alone changes nothing"; exit 1; }
said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/root/usr/bin/kavlo" 2>&1 | words || true)
[ -n "$said" ] && grep -qF "$said" "$work/manual.txt" ||
    { echo "the manual does not give the message the program prints: $said"; exit 1; }
start_virtual_display
start_kavlo "$work/root/usr/bin/kavlo" "$work/kavlo.log" ||
    { echo "the packaged program showed no window"; cat "$work/kavlo.log"; exit 1; }
echo "the packaged program starts and shows its window"
