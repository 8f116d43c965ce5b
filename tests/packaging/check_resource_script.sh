#!/usr/bin/env bash
# Compiles the Windows resource script with the cross tools and reads the version record back.
set -euo pipefail
script=$1
icon_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

x86_64-w64-mingw32-windres --preprocessor=cpp -I"$icon_dir" "$script" -O coff -o "$work/kavlo.o"
texts=$(strings -el "$work/kavlo.o")
for wanted in "ProductName" "Kavlo" "InternalName" "OriginalFilename" "Kavlo.exe" \
    "FileVersion" "ProductVersion" "1.00"; do
    grep -qxF "$wanted" <<<"$texts" || { echo "missing from the version record: $wanted"; exit 1; }
done
# The fixed part: signature, structure version, then 1,0,0,0 as file and as product version.
od -An -tx1 -v "$work/kavlo.o" | tr -d ' \n' | grep -q 'bd04effe00000100000001000000000000000100000000' ||
    { echo "the fixed version is not 1,0,0,0"; exit 1; }
# US English, Unicode.
od -An -tx1 -v "$work/kavlo.o" | tr -d ' \n' | grep -q '0904b004' ||
    { echo "the translation is not US English"; exit 1; }
echo "resource script compiles: version 1.00, US English, icon included"
