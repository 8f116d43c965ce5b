#!/usr/bin/env bash
# check_reproducible_exe.sh SOURCE KAVLO.EXE: Kavlo.exe built again from the same source, in a
# folder of its own, is the same file byte for byte, as anyone who checks a release rebuilds it.
set -euo pipefail
source=$1
exe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --preset windows -S "$source" -B "$work/build" >"$work/configure.log"
cmake --build "$work/build" --target kavlo >"$work/build.log"
again=$work/build/window/win32/Kavlo.exe
if ! cmp "$exe" "$again"; then
    echo "Kavlo.exe built twice differs: $(cmp -l "$exe" "$again" | wc -l) bytes"
    exit 1
fi
echo "Kavlo.exe built twice, in two folders: the same $(stat -c %s "$exe") bytes"
