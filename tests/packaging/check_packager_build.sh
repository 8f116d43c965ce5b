#!/usr/bin/env bash
# A packager's build, as a distribution makes it from a release tarball: no git, no
# SOURCE_DATE_EPOCH, a normal user's umask (002), tests off. It must need Qt alone, so the
# configured cache names no test or benchmark package; it stages the install under DESTDIR;
# and its Debian package dates its files from the source and gives them a package's modes.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/unchecked_failure.sh"
checkout=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
umask 002
unset SOURCE_DATE_EPOCH

# The tarball that `git archive` makes, of the tracked files as they stand in the checkout.
source_dir=$work/source
mkdir "$source_dir"
if git -C "$checkout" rev-parse --git-dir >/dev/null 2>&1; then
    # Git 2.39's stash create fails, saying nothing, where the index's record of the files is
    # out of date (a checkout copied or given to another user): refreshed first, as `git stash`
    # itself does. Its commit needs a name, which a new machine's git may not have: it is kept
    # in no branch and leaves the checkout as it was.
    git -C "$checkout" update-index -q --refresh >/dev/null || true
    tree=$(git -C "$checkout" -c user.name=Kavlo -c user.email=kavlo@localhost stash create)
    git -C "$checkout" archive --format=tar "${tree:-HEAD}" | tar -x -C "$source_dir"
    source_time=$(git -C "$checkout" log -1 --format=%ct "${tree:-HEAD}")
else
    cp -a "$checkout/." "$source_dir"
fi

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

(cd "$work" && cpack --config "$work/build/CPackConfig.cmake" -G DEB -B "$work/out" \
    >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/kavlo_*.deb)
# dpkg-deb's listing: mode, owner, size, date, time, path.
listing=$(TZ=UTC dpkg-deb --contents "$deb")
ancient=$(awk '$4 < "2000-01-01"' <<<"$listing")
[ -z "$ancient" ] || { echo "files dated before the source was written:"; echo "$ancient"; exit 1; }
# From a git checkout, every file carries the time of the commit that the tarball holds.
if [ -n "${source_time:-}" ]; then
    dated=$(date -u -d "@$source_time" '+%Y-%m-%d %H:%M')
    otherwise=$(awk -v dated="$dated" '$4 " " $5 != dated' <<<"$listing")
    [ -z "$otherwise" ] || { echo "files not dated from the commit ($dated):"; echo "$otherwise"; exit 1; }
fi
wrong_modes=$(grep -vE '^(drwxr-xr-x|-rwxr-xr-x|-rw-r--r--) ' <<<"$listing" || true)
[ -z "$wrong_modes" ] || { echo "modes that the umask gave:"; echo "$wrong_modes"; exit 1; }
echo "tests off: built with Qt alone from the tarball, staged under DESTDIR, and packed with the"
echo "source's time ($(awk 'NR == 1 { print $4 }' <<<"$listing")) and a package's modes"

# A packager's own tarball, made without `git archive` (the tracked files copied as they stand,
# without .git): its source_date.txt holds no time, so the build's time is the changelog's newest
# entry, which a packager's changelog always has.
if [ -n "${source_time:-}" ]; then
    copy=$work/copy
    mkdir "$copy"
    git -C "$checkout" ls-files -z | (cd "$checkout" && tar --null -T - -c) | tar -x -C "$copy"
    grep -q 'Format:' "$copy/cmake/source_date.txt" ||
        { echo "the copy carries a time in source_date.txt: the check would show nothing"; exit 1; }
    cmake -S "$copy" -B "$work/copy-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        >"$work/copy-configure.log" || { cat "$work/copy-configure.log"; exit 1; }
    entry=$(sed -n 's/^ -- [^>]*>  //p' "$copy/packaging/changelog" | head -n 1)
    expected=$(date -u -d "$entry" +%s)
    got=$(sed -n 's/^set(CPACK_KAVLO_SOURCE_DATE_EPOCH "\(.*\)")$/\1/p' "$work/copy-build/CPackConfig.cmake")
    [ "$got" = "$expected" ] ||
        { echo "a tarball without git packs its files at ${got:-no time}, not the changelog's $entry ($expected)"; exit 1; }
    echo "a tarball without git takes its time from the changelog's newest entry ($entry)"
fi
