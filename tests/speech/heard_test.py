#!/usr/bin/env python3
"""What a blind user hears of Kavlo through Orca, pressing real keys.

    heard_test.py linux PROGRAM

Run it inside `dbus-run-session`. Each step presses keys and waits for speech to go quiet,
then compares what Orca said with the chord that the rules file names: every pick is heard
once as a chord, in words; no list value is heard as its bare symbols; nothing is said twice
in one step.
"""
import os
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "rules"))
import chord_rules  # noqa: E402
from orca_session import OrcaSession  # noqa: E402

RULES = chord_rules.load()
ROOTS = [name for name, _ in RULES["roots"]]
SUFFIXES = [suffix for suffix, _, _ in RULES["chords"]]
# What Orca says of a key pressed, before what the key did.
KEY_ECHO = {"tab", "left shift", "left alt", "return", "backspace", "number", "end", "home"}
failures = []


def said(root, suffix):
    return chord_rules.chord_said(RULES, root, suffix)


def clean(utterances):
    """The step's utterances without Orca's echo of the keys pressed and its full stops."""
    spoken = [u.strip().rstrip(".").strip() for u in utterances]
    return [u for u in spoken if u and u.lower() not in KEY_ECHO]


def check(step, utterances, *, chord=None, also=()):
    """chord: the chord that must be heard exactly once; also: what must be heard besides."""
    heard = clean(utterances)
    problems = []
    if chord is not None and heard.count(chord) != 1:
        problems.append(f"{chord!r} heard {heard.count(chord)} times")
    for text in also:
        if text not in heard:
            problems.append(f"{text!r} not heard")
    repeated = sorted({u for u in heard if heard.count(u) > 1})
    if repeated:
        problems.append(f"said more than once: {repeated}")
    # A value said as its symbols: "m7-5", "M7", "69", or a root's "C#".
    bare = [u for u in heard if u in SUFFIXES[1:] or "#" in u]
    if bare:
        problems.append(f"symbols said as they stand: {bare}")
    verdict = "ok  " if not problems else "FAIL"
    print(f"{verdict} {step}: {utterances}")
    for problem in problems:
        print(f"       {problem}")
        failures.append(f"{step}: {problem}")


def linux(program):
    session = OrcaSession()
    session.start()
    try:
        session.spawn([program], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        # The window opens with the focus in the root list, on C major.
        check("start", session.heard(), chord=said("C", ""), also=["Root editable combo box"])
        check("Down in the root list", session.key("Down"), chord=said("D", ""))
        check("Up in the root list", session.key("Up"), chord=said("C", ""))
        check("Tab into the chord list", session.key("Tab"), chord=said("C", ""),
              also=["Chord type editable combo box"])
        # Every chord type, heard in words, down the whole list and back to its start.
        for suffix in SUFFIXES[1:]:
            check(f"Down to {suffix!r}", session.key("Down"), chord=said("C", suffix))
        check("Home in the field, then Up", session.key("Home"))
        check("Up from the last type", session.key("Up"), chord=said("C", SUFFIXES[-2]))
        check("the list opened", session.key("alt+Down"))
        check("Down in the open list", session.key("Down"), also=[RULES["said"][SUFFIXES[-1]]])
        check("Return in the open list", session.key("Return"), chord=said("C", SUFFIXES[-1]),
              also=["Chord type editable combo box"])
        check("Shift+Tab to the root list", session.key("shift+Tab"),
              chord=said("C", SUFFIXES[-1]), also=["Root editable combo box"])
        # Typed text is heard as typed; the arrow key after it picks the typed root.
        session.key("F", "numbersign")
        check("Down after typing F#", session.key("Down"), chord=said("F#", SUFFIXES[-1]))
    finally:
        session.stop()


def main():
    if sys.argv[1:2] == ["linux"]:
        linux(sys.argv[2])
    else:
        sys.exit(__doc__)
    if failures:
        print(f"{len(failures)} steps heard wrong")
        sys.exit(1)


if __name__ == "__main__":
    main()
