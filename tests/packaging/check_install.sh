#!/usr/bin/env bash
# Installs into a fresh prefix and validates what a desktop finds there.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/unchecked_failure.sh"
build=$1
app_id=$2
icon_dir=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
    "bin/kavlo"
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    "share/icons/hicolor/16x16/apps/$app_id.png"
    "share/icons/hicolor/32x32/apps/$app_id.png"
)
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -x "$prefix/bin/kavlo" ] || { echo "bin/kavlo is not executable"; exit 1; }

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$app_id.metainfo.xml"
# As a software centre reads the installed tree: the listing leads to the desktop entry and
# the icon that were installed beside it.
appstreamcli validate-tree --no-net "$prefix" ||
    { echo "the installed tree does not validate as a software centre reads it"; exit 1; }

# The installed icons are the window's icon, pixel for pixel.
for size in 16 32; do
    cmp "$icon_dir/kavlo-$size.png" "$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png"
    file "$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png" | grep -q "$size x $size" ||
        { echo "the ${size}px icon has the wrong size"; exit 1; }
done
# The metadata names the licence and the developer, and says true things of the chord types.
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
grep -qx '  <project_license>MIT</project_license>' "$metainfo" ||
    { echo "the metainfo does not name the MIT licence"; exit 1; }
grep -q '<developer_name>.\+</developer_name>' "$metainfo" ||
    { echo "the metainfo names no developer"; exit 1; }
if grep -q 'flat five' "$metainfo"; then
    echo "the metainfo says the chord types end on the minor seventh flat five"
    exit 1
fi
grep -q '"1+2+5"' "$metainfo" || { echo "the metainfo does not name the last chord type"; exit 1; }
# The manual page and the documents, with the licence in the copyright file.
for file in share/man/man1/kavlo.1.gz share/doc/kavlo/copyright share/doc/kavlo/changelog.gz \
    share/doc/kavlo/README.md; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

# The desktop entry, each key with its value and nothing more.
diff -u - "$prefix/share/applications/$app_id.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Kavlo
GenericName=Chord Viewer
Comment=See how a chord lies on a piano keyboard and a guitar fretboard
Exec=kavlo
Icon=$app_id
Terminal=false
Categories=Education;Music;
Keywords=chord;piano;guitar;keyboard;fretboard;music;
StartupWMClass=kavlo
ENTRY
echo "installed files validate"
