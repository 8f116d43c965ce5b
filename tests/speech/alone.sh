#!/usr/bin/env bash
# alone.sh COMMAND...: runs a speech test in a world of its own. In a process namespace of its
# own, Orca's check for another Orca of the user, and anything that Orca or the test ends, see
# only the test's processes, so the user's own screen reader runs on beside it untouched; a
# session bus of its own carries the test's accessibility bus. When the test ends, however it
# ends (killed too), the namespace's first process goes and takes every process it started
# with it. The user's id stays as it is outside: the browsers' sandboxes work as for any user.
exec unshare --user --map-current-user --pid --fork --mount-proc --kill-child -- \
    dbus-run-session -- "$@"
