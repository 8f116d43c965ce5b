#!/usr/bin/env bash
# Compiles the Windows resource script with the cross tools and checks what it holds.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/unchecked_failure.sh"
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

x86_64-w64-mingw32-windres --preprocessor=cpp "$script" -O coff -o "$work/kavlo.o"
exec "$(dirname "$0")/check_version_record.sh" "$work/kavlo.o"
