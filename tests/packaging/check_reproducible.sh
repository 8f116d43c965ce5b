#!/usr/bin/env bash
# check_reproducible.sh SOURCE PRESET BUILD TARGETS PROGRAM GENERATORS: a build of the same
# commit again, in a folder of its own, gives the same program and the same packages byte for
# byte, as anyone who checks a release rebuilds it: Kavlo.exe with its installer and ZIP, or
# the Linux program with its Debian package. The second build runs under the umask that Debian
# gives a normal user (002), which must leave no trace in what it packs.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/unchecked_failure.sh"
source=$1 preset=$2 build=$3 targets=$4 program=$5 generators=$6
work=$(mktemp -d)
# Beside the first build, as deep in the tree: the code generators name the sources by their
# path from the build folder.
again_build=$(dirname "$build")/again-$(basename "$build")
trap 'rm -rf "$work" "$again_build"' EXIT
rm -rf "$again_build"
umask_of_first=$(umask)
umask 002
cmake --preset "$preset" -S "$source" -B "$again_build" >"$work/configure.log"
# shellcheck disable=SC2086 # the targets, one word each
cmake --build "$again_build" --target $targets >"$work/build.log"
umask "$umask_of_first"
again=$again_build/${program#"$build"/}
if ! cmp "$program" "$again"; then
    echo "$(basename "$program") built twice differs: $(cmp -l "$program" "$again" | wc -l) bytes"
    exit 1
fi
echo "$(basename "$program") built twice, in two folders: the same $(stat -c %s "$program") bytes"
# Each build packs its own program, at another moment.
status=0
for from in first:022:"$build" again:002:"$again_build"; do
    mask=${from#*:} && mask=${mask%%:*}
    (umask "$mask" && cd "$work" && cpack --config "${from##*:}/CPackConfig.cmake" -G "$generators" \
        -B "$work/${from%%:*}" >>"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
    sleep 1
done
for package in "$work"/first/*.{exe,zip,deb}; do
    [ -e "$package" ] || continue
    other="$work/again/$(basename "$package")"
    if cmp -s "$package" "$other"; then
        echo "$(basename "$package") packed from both builds: the same $(stat -c %s "$package") bytes"
    else
        echo "$(basename "$package") packed from the two builds differs: $(cmp -l "$package" "$other" | wc -l) bytes"
        status=1
    fi
done
exit "$status"
