#!/usr/bin/python3
"""What the Linux program tells screen readers of its pictures, heard as a screen reader hears
it: the AT-SPI events of a real session, while real keys make picks.

    told_test.py PROGRAM

Run it through `alone.sh`, with Debian's own Python (pyatspi). After each pick, the
keys and dots that the program tells of (a new description) must be exactly those whose
description or showing differs from before the pick, each told as itself, and each shape shown
or hidden must be told so (AT-SPI's "showing"), so that a screen reader says of each shape
what became of it, and its flat review reads what is drawn.
"""
import os
import sys
import time
import subprocess
from pathlib import Path

import pyatspi
from gi.repository import GLib

sys.path.insert(0, str(Path(__file__).resolve().parent))
from orca_session import OrcaSession  # noqa: E402

QUIET_SECONDS = 1.0
failures = []
told = []  # (kind, page, index) as events arrive


def pages_of(application):
    """The two pages, each with its shapes (children that are images), by the page's name."""
    found = {}

    def walk(node, depth=0):
        if node is None or depth > 12:
            return
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        if children and all(child is not None and child.getRole() == pyatspi.ROLE_IMAGE
                            for child in children):
            found[node.name] = node
            return
        for child in children:
            walk(child, depth + 1)

    walk(application)
    return found


def snapshot(pages):
    """Each shape's description and whether it shows, page by page."""
    return {name: [(page.getChildAtIndex(i).description,
                    page.getChildAtIndex(i).getState().contains(pyatspi.STATE_VISIBLE))
                   for i in range(page.childCount)]
            for name, page in pages.items()}


def pump(seconds):
    """Lets events arrive for a while."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def until_quiet(seconds=30):
    """Until no event has come for a while, or the time is up (then the check tells what is
    missing)."""
    deadline = time.monotonic() + seconds
    count = -1
    while count != len(told) and time.monotonic() < deadline:
        count = len(told)
        pump(QUIET_SECONDS)


def activated_program_window(seconds=90):
    """Whether the program's window came to be shown and active. Activation is asked for again
    until the window manager has given the window the keyboard: on a busy machine a request
    that comes while the window is still being taken in may be lost, and waiting on it would
    wait for nothing."""
    deadline = time.monotonic() + seconds
    seen = "no window named Kavlo shown"
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kavlo$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            asked = subprocess.run(["xdotool", "windowactivate", found[0]], capture_output=True,
                                   text=True)
            active = subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                                    text=True)
            if active.stdout.strip() == found[0]:
                return True
            seen = (f"windows {found}; activation said {asked.stderr.strip()!r}; the active "
                    f"window is {active.stdout.strip()!r} {active.stderr.strip()!r}")
        pump(0.5)
    print(f"after {seconds} s: {seen}")
    return False


def main(program):
    session = OrcaSession()
    session.start_desktop()
    pages = {}

    def on_event(event):
        source = event.source
        try:
            parent = source.parent
            page = next((name for name, node in pages.items() if node == parent), None)
            if page is None:
                return
            if event.type.startswith("object:state-changed:showing"):
                kind = "shown" if event.detail1 else "hidden"
            else:
                kind = "described"
            told.append((kind, page, source.getIndexInParent()))
        except Exception as error:  # an object gone by the time it is asked
            told.append(("unreadable", str(error), -1))

    try:
        # No screen reader runs: Qt is asked to talk to the accessibility bus all the same.
        session.spawn([program], env=dict(os.environ, QT_QPA_PLATFORM="xcb",
                                          QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        deadline = time.monotonic() + 30
        while len(pages) < 2 and time.monotonic() < deadline:
            desktop = pyatspi.Registry.getDesktop(0)
            for application in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
                if application is not None and application.name.lower() == "kavlo":
                    pages.update(pages_of(application))
            pump(0.2)
        if len(pages) < 2:
            print("FAIL: the program's two pages were not found on the accessibility bus")
            return 1
        print(f"found the pages {sorted(pages)} on the accessibility bus")
        pyatspi.Registry.registerEventListener(
            on_event, "object:property-change:accessible-description")
        pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing")
        # The keys go to the program's window once it is active.
        if not activated_program_window():
            print("FAIL: the program's window was not shown and activated")
            return 1
        pump(QUIET_SECONDS)
        # The focus is in the root list; then into the chord list, each pick by a real key.
        for step, keys in [("Down in the root list: D", ["Down"]),
                           ("Down again: E", ["Down"]),
                           ("Tab, Down in the chord list: Em", ["Tab", "Down"]),
                           ("Up in the chord list: E", ["Up"])]:
            before = snapshot(pages)
            told.clear()
            subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True, timeout=30)
            until_quiet()
            after = snapshot(pages)
            check(step, before, after)
        # The chord list opened and closed by keys: each heard as its list expanded, then
        # collapsed.
        expansions = []
        pyatspi.Registry.registerEventListener(
            lambda event: expansions.append((event.source.name, event.detail1)),
            "object:state-changed:expanded")
        for step, keys, want in [("Alt+Down opens the chord list", ["alt+Down"], 1),
                                 ("Escape closes it", ["Escape"], 0)]:
            expansions.clear()
            subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True, timeout=30)
            deadline = time.monotonic() + 30
            while not expansions and time.monotonic() < deadline:
                pump(0.1)
            pump(QUIET_SECONDS)
            told_right = expansions == [("Chord type", want)]
            print(f"{'ok  ' if told_right else 'FAIL'} {step}: {expansions}")
            if not told_right:
                failures.append(f"{step}: told {expansions}, not [('Chord type', {want})]")
    finally:
        session.stop()
    for failure in failures:
        print(f"FAIL {failure}")
    print(f"{len(failures)} steps told wrong")
    return 1 if failures else 0


def check(step, before, after):
    problems = []
    unreadable = [entry for entry in told if entry[0] == "unreadable"]
    if unreadable:
        problems.append(f"events whose shape could not be read: {unreadable}")
    for page in sorted(before):
        changed_description = {i for i, (b, a) in enumerate(zip(before[page], after[page]))
                               if b[0] != a[0]}
        changed_showing = {i for i, (b, a) in enumerate(zip(before[page], after[page]))
                           if b[1] != a[1]}
        described = {index for kind, name, index in told if name == page and kind == "described"}
        # A shape shown or hidden is told so, as its own object, for flat review to follow.
        showing = {index: kind for kind, name, index in told
                   if name == page and kind in ("shown", "hidden")}
        want_showing = {i: "shown" if after[page][i][1] else "hidden" for i in changed_showing}
        if showing != want_showing:
            problems.append(f"{page}: told shown or hidden {sorted(showing.items())}, "
                            f"not {sorted(want_showing.items())}")
        if not changed_description:
            problems.append(f"{page}: the pick changed no shape's description")
        # A dot that shows or hides says so in its description ("not shown"): Qt's bridge
        # passes no change of showing on.
        changed = changed_description | changed_showing
        if not changed <= described:
            problems.append(f"{page}: not told of {sorted(changed - described)}")
        if described - changed:
            problems.append(f"{page}: told of {sorted(described - changed)}, which did not change")
    verdict = "ok  " if not problems else "FAIL"
    print(f"{verdict} {step}: {len(told)} events")
    failures.extend(f"{step}: {problem}" for problem in problems)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
