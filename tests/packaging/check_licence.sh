#!/usr/bin/env bash
# Kavlo is under the MIT licence: the licence at the top of the source, the README saying so.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/unchecked_failure.sh"
source_dir=$1
head -n 1 "$source_dir/LICENSE" | grep -qx 'MIT License' || { echo "LICENSE is not the MIT licence"; exit 1; }
grep -q 'Permission is hereby granted, free of charge' "$source_dir/LICENSE" ||
    { echo "LICENSE lacks the MIT grant"; exit 1; }
grep -q 'MIT licence' "$source_dir/README.md" || { echo "the README does not name the licence"; exit 1; }
echo "MIT licence at the top, named in the README"
