#!/usr/bin/env bash
# check_exe.sh KAVLO.EXE MANIFEST EPOCH: Kavlo.exe's headers as Windows reads them: the version
# record and icon, the manifest, imports from Windows' own DLLs only, and the time stamp of the
# build's source (EPOCH, seconds since 1970), not of the moment it was linked.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/unchecked_failure.sh"
exe=$1
manifest=$2
epoch=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$(dirname "$0")/check_version_record.sh" "$exe"

# The manifest, read back from the resource exactly as written.
x86_64-w64-mingw32-windres -i "$exe" -O rc |
    sed -n '/^1 24 \/\* RT_MANIFEST \*\//,/^END/p' | sed '1,2d;$d' |
    sed 's/^ *"//; s/"$//; s/""/"/g; s/\\n$//' >"$work/manifest.xml"
diff -u "$manifest" "$work/manifest.xml" || { echo "the manifest differs"; exit 1; }
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$work/manifest.xml"
grep -q '<dpiAwareness[^>]*>PerMonitorV2</dpiAwareness>' "$work/manifest.xml"

# A 64-bit Windows program for the desktop, not the console.
x86_64-w64-mingw32-objdump -p "$exe" >"$work/headers.txt"
grep -qE '^Magic[[:space:]]+020b' "$work/headers.txt" || { echo "not a 64-bit program"; exit 1; }
grep -qE '^Subsystem[[:space:]]+00000002' "$work/headers.txt" ||
    { echo "not a Windows desktop program"; exit 1; }

# The PE header's time stamp is the source's, so that two builds of one commit are one file.
stamp=$(python3 -c 'import struct, sys
data = open(sys.argv[1], "rb").read()
pe = struct.unpack_from("<I", data, 0x3C)[0]
print(struct.unpack_from("<I", data, pe + 8)[0])' "$exe")
[ "$stamp" = "$epoch" ] || { echo "the PE time stamp is $stamp, not the source's $epoch"; exit 1; }

# Imports: only DLLs that every Windows ships.
sed -n 's/^[[:space:]]*DLL Name: //p' "$work/headers.txt" | tr '[:upper:]' '[:lower:]' | sort -u \
    >"$work/imports.txt"
cat "$work/imports.txt"
allowed='^(kernel32|user32|gdi32|comctl32|msvcrt|advapi32|shell32|ole32|oleaut32|oleacc|uxtheme)\.dll$'
if grep -vE "$allowed" "$work/imports.txt"; then
    echo "Kavlo.exe needs a DLL that Windows does not ship"
    exit 1
fi
size=$(stat -c %s "$exe")
echo "Kavlo.exe: $size bytes, manifest and imports as Windows expects"
[ "$size" -le $((2 * 1024 * 1024)) ] || { echo "Kavlo.exe is larger than 2 MiB"; exit 1; }
