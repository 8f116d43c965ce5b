#!/usr/bin/env bash
# Reads the resources of a compiled Windows resource object or of Kavlo.exe back with the
# cross tools and checks the version record key by key and the icon image by image.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/unchecked_failure.sh"
compiled=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

x86_64-w64-mingw32-windres -i "$compiled" -O rc >"$work/resources.rc"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The fixed part: 1.0.0.0 as file and as product version.
for line in "FILEVERSION 1, 0, 0, 0" "PRODUCTVERSION 1, 0, 0, 0"; do
    grep -qxF " $line" "$work/resources.rc" || fail "the fixed version lacks '$line'"
done

# The strings, US English in Unicode, each key with its value and nothing else.
awk '/BLOCK "StringFileInfo"/ { inside = 1 } inside && /BLOCK "[0-9A-Fa-f]+"/ { print $2 }
     /BLOCK "VarFileInfo"/ { inside = 0 }' "$work/resources.rc" >"$work/languages"
[ "$(cat "$work/languages")" = '"040904B0"' ] ||
    fail "the string block is not US English alone: $(tr '\n' ' ' <"$work/languages")"
sed -n '/BLOCK "040904B0"/,/END/p' "$work/resources.rc" | sed -n 's/^ *VALUE //p' | sort \
    >"$work/strings"
sort >"$work/expected" <<'STRINGS'
"FileDescription", "Shows how a chord lies on a piano keyboard and a guitar fretboard"
"FileVersion", "1.00"
"InternalName", "Kavlo"
"OriginalFilename", "Kavlo.exe"
"ProductName", "Kavlo"
"ProductVersion", "1.00"
STRINGS
diff -u "$work/expected" "$work/strings" >"$work/diff" || fail "the strings differ: $(cat "$work/diff")"
grep -qE '^ *VALUE "Translation", 0x409, 1200$' "$work/resources.rc" ||
    fail "the translation is not US English in Unicode"

# The icon: a 16 x 16 and a 32 x 32 image of 16 colours, 4 bits a pixel.
sed -n 's/^ *"\(\\[0-7]*\)\(\\[0-7]*\)\(\\[0-7]*\)\\000", 1, \([0-9]*\),.*/\1 \2 \3 \4/p' \
    "$work/resources.rc" | sort >"$work/icons"
printf '%s\n' '\020 \020 \020 4' '\040 \040 \020 4' | sort >"$work/expected_icons"
diff -u "$work/expected_icons" "$work/icons" >"$work/diff" ||
    fail "the icon images differ (width height colours bits): $(cat "$work/diff")"

[ "$failures" -eq 0 ] || exit 1
echo "version record 1.00 in US English, and the 16 and 32 pixel icons of 16 colours"
