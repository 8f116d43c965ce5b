#!/usr/bin/env bash
# A packager's build: tests off, then build and stage the install under DESTDIR. It must need
# Qt alone, so the configured cache names no test or benchmark package.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/unchecked_failure.sh"
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
if grep -v '^KAVLO_' "$work/build/CMakeCache.txt" |
    grep -iE '^[^#/]*(gtest|gmock|benchmark|xcb.?damage|clang.?format)'; then
    echo "a build with tests off looked for a test or benchmark package"
    exit 1
fi
cmake --build "$work/build" >"$work/build.log" || { tail -n 30 "$work/build.log"; exit 1; }
DESTDIR="$work/stage" cmake --install "$work/build" >/dev/null

prefix="$work/stage/usr/local"
for file in bin/kavlo share/man/man1/kavlo.1.gz share/doc/kavlo/copyright \
    share/doc/kavlo/changelog.gz share/doc/kavlo/README.md \
    share/applications/io.github.kavlo.Kavlo.desktop \
    share/metainfo/io.github.kavlo.Kavlo.metainfo.xml; do
    [ -f "$prefix/$file" ] || { echo "not staged under DESTDIR: $file"; exit 1; }
done
# Nothing landed outside the staging folder's prefix.
[ -z "$(find "$work/stage" -mindepth 1 -maxdepth 1 ! -name usr)" ] ||
    { echo "the install wrote outside its prefix"; exit 1; }
echo "tests off: built with Qt alone and staged under DESTDIR"
