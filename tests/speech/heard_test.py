#!/usr/bin/env python3
"""What a blind user hears of Kavlo through Orca, pressing real keys.

    heard_test.py linux PROGRAM
    heard_test.py page firefox|chromium|webkit SITE

Run it through `alone.sh`, in a process namespace and session bus of its own. Each step presses keys and waits for speech to go quiet,
then compares what Orca said with the chord that the rules file names: every pick is heard
once as a chord, in words; no list value is heard as its bare symbols; nothing is said twice
in one step; no noise.
"""
import os
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "rules"))
import chord_rules  # noqa: E402
from orca_session import OrcaSession  # noqa: E402

RULES = chord_rules.load()
SUFFIXES = [suffix for suffix, _, _ in RULES["chords"]]
# What Orca says of a key pressed, before what the key did.
KEY_ECHO = {"tab", "left shift", "left alt", "left control", "return", "escape", "backspace",
            "number", "end", "home"}
# A role said of each of many shapes read through is no repetition.
ROLE_NAMES = {"image", "page tab", "editable combo box"}
NOISE = {"selection deleted", "text unselected", "opens listbox"}
failures = []

PITCHES = {pitch: chord_rules.pitch_said(root) for root, pitch in RULES["roots"]}
KEY_STATES = {"key-at-rest": "not lit", "tone": "chord tone",
              "tone-octave": "octave partner of a chord tone", "paler-tone": "auxiliary tone",
              "paler-octave": "octave partner of an auxiliary tone"}


def keys_heard(root, suffix):
    """The 24 keys in pitch order, each with its state: "E, octave 1, chord tone"."""
    return [f"{PITCHES[k % 12]}, octave {k // 12 + 1}, {KEY_STATES[colour]}"
            for k, colour in enumerate(chord_rules.key_colours(RULES, root, suffix))]


def dots_heard(root, suffix):
    """The shown dots string by string from the low E, each open then fret by fret, with their
    pitch: "low E string, fret 3, G, lowest on its string"."""
    colours = chord_rules.dot_colours(RULES, root, suffix)
    heard = []
    for string in reversed(RULES["strings"]):
        for fret, dot in enumerate(string["positions"]):
            if colours[dot] is None:
                continue
            where = "open" if fret == 0 else f"fret {fret}"
            lowest = ", lowest on its string" if colours[dot] == "lowest-dot" else ""
            heard.append(f"{string['name']} string, {where}, "
                         f"{PITCHES[(string['open'] + fret) % 12]}{lowest}")
    return heard


def check_read_through(step, utterances, shapes):
    """A page read through: each shape heard once, in its reading order, with its state."""
    heard = [u for u in clean(utterances) if u in shapes]
    report(step, utterances, [] if heard == shapes else [f"heard {heard}, not {shapes}"])


def flat_review_lines(page, root, suffix):
    """What Orca's flat review reads of a page in front, line by line from the top: the
    keyboard's 24 keys in pitch order on one line; the shown dots, a string's to a line from
    the high E, each by its place."""
    if page == "Piano":
        return [" ".join(f"{PITCHES[k % 12]}, octave {k // 12 + 1}" for k in range(24))]
    places = [dot.split(", ")[:2] for dot in dots_heard(root, suffix)]
    lines = []
    for string in RULES["strings"]:
        on_string = [", ".join(place) for place in places if place[0] == f"{string['name']} string"]
        if on_string:
            lines.append(" ".join(on_string))
    return lines


def check_flat_review(session, page, root, suffix):
    """Flat review from the tab in front, line by line down to the end, then out again."""
    step = f"flat review of the {page} page"
    session.key("KP_Subtract", awaited="Entering flat review")
    heard, problems = [], []
    for line in [*flat_review_lines(page, root, suffix), None]:
        said_now = session.key("KP_9") if line is None else session.key("KP_9", awaited=line[-12:])
        # Orca's echo of the key (and of the number lock that xdotool may turn on for it); a
        # long line comes in pieces of one utterance.
        text = "".join(u for u in said_now
                       if u.strip() != "9" and not u.startswith("num lock")).strip()
        heard.append(text)
        if text != (line or ""):
            problems.append(f"read {text!r}, not {line or 'nothing (the end)'!r}")
    session.key("KP_Subtract", awaited="Leaving flat review")
    report(step, heard, problems)


def check_flat_review_of_lists(session, root, suffix):
    """Flat review from the lists: their line reads what each shows, in words, then the
    caption's line the chord."""
    step = "flat review of the lists"
    session.key("KP_Subtract", awaited="Entering flat review")
    lines = [f"{chord_rules.pitch_said(root)} {RULES['said'][suffix]}", said(root, suffix)]
    heard = [" ".join(u.strip() for u in session.key(key, awaited=line)
                      if u.strip() not in ("8", "9") and not u.startswith("num lock")).strip()
             for key, line in zip(("KP_8", "KP_9"), lines)]
    session.key("KP_Subtract", awaited="Leaving flat review")
    report(step, heard, [f"read {text!r}, not {line!r}" for text, line in zip(heard, lines)
                         if text != line])


class HeardWrong(Exception):
    """A step heard wrong ends the test: every later step starts from a program in an unknown
    state, and would only wait out its time for words that can no longer come."""


def report(step, utterances, problems):
    verdict = "ok  " if not problems else "FAIL"
    print(f"{verdict} {step}: {utterances}", flush=True)
    for problem in problems:
        print(f"       {problem}")
        failures.append(f"{step}: {problem}")
    if problems:
        raise HeardWrong(step)


def said(root, suffix):
    return chord_rules.chord_said(RULES, root, suffix)


def spelt(text):
    """A symbol text as Speech Dispatcher spells it out ("m7 dash 5")."""
    return text.replace("-", " dash ").replace("+", " plus ").replace("#", " number")


def symbol_forms(text):
    """A symbol text as it stands and as Speech Dispatcher spells it out."""
    return {text, spelt(text)}


BARE = set().union(*(symbol_forms(suffix) for suffix in SUFFIXES[1:]),
                   *(symbol_forms(root) for root, _ in RULES["roots"] if "#" in root))


def without_frames(utterances):
    """Without the browser's window, announced as it is activated (a window manager may do so
    twice): that is the browser's, not the page's."""
    return [u for u in utterances if not u.rstrip(". ").endswith(" frame")]


def clean(utterances):
    """The step's utterances without Orca's echo of the keys pressed and its full stops."""
    spoken = [u.strip().rstrip(".").strip() for u in utterances]
    return [u for u in spoken if u and u.lower() not in KEY_ECHO]


def check(step, utterances, *, chord=None, also=(), echoed=None, in_order=False, known=()):
    """chord: the chord that must be heard exactly once; also: what must be heard besides, with
    in_order, in that order; echoed: the one symbol text that may be heard, where a browser
    reads out the text that a pick puts into the focused field (a page's field is a text field,
    its value its text); known: noise known and left in this step alone."""
    heard = clean(utterances)
    problems = []
    if chord is not None and heard.count(chord) != 1:
        problems.append(f"{chord!r} heard {heard.count(chord)} times")
    if in_order:
        # Orca may say them in one utterance or in several.
        read, place = " ".join(heard), 0
        for text in also:
            place = read.find(text, place)
            if place < 0:
                problems.append(f"{text!r} not heard, in the order {list(also)}")
                break
            place += len(text)
    else:
        problems += [f"{text!r} not heard" for text in also if text not in heard]
    repeated = sorted({u for u in heard if heard.count(u) > 1 and u not in ROLE_NAMES})
    if repeated:
        problems.append(f"said more than once: {repeated}")
    noise = [u for u in heard if u.lower() in NOISE and u.lower() not in known]
    if noise:
        problems.append(f"noise: {noise}")
    allowed = symbol_forms(echoed) if echoed else set()
    bare = [u for u in heard if u in BARE and u not in allowed]
    if bare:
        problems.append(f"symbols said as they stand: {bare}")
    report(step, utterances, problems)


class Steps:
    """Presses keys in an Orca session and checks each step's speech."""

    def __init__(self, session):
        self.session = session

    def __call__(self, name, keys, *, chord=None, also=(), echoed=None, in_order=False, known=()):
        # What the step must say is awaited; the rest is read once speech is quiet.
        awaited = [text for text in (chord, *also) if text]
        check(name, self.session.key(*keys.split(), awaited=awaited), chord=chord, also=also,
              echoed=echoed, in_order=in_order, known=known)


def linux(program):
    session = OrcaSession()
    session.start()
    try:
        session.spawn([program], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        step = Steps(session)
        # The window opens with the focus in the root list, on C major.
        check("start", session.heard(awaited=said("C", "")), chord=said("C", ""),
              also=["Root editable combo box"])
        step("Down in the root list", "Down", chord=said("D", ""))
        step("Up in the root list", "Up", chord=said("C", ""))
        step("Tab into the chord list", "Tab", chord=said("C", ""),
             also=["Chord type editable combo box"])
        # Every chord type, heard in words, down the whole list.
        for suffix in SUFFIXES[1:]:
            step(f"Down to {suffix!r}", "Down", chord=said("C", suffix))
        step("Home in the field", "Home")
        step("Up from the last type", "Up", chord=said("C", SUFFIXES[-2]))
        # Opened, the list is heard on the item it points at, in words.
        step("the list opened", "alt+Down", also=[RULES["said"][SUFFIXES[-2]]])
        step("Down in the open list", "Down", also=[RULES["said"][SUFFIXES[-1]]])
        step("Return in the open list", "Return", chord=said("C", SUFFIXES[-1]),
             also=["Chord type editable combo box"])
        step("Shift+Tab to the root list", "shift+Tab", chord=said("C", SUFFIXES[-1]),
             also=["Root editable combo box"])
        # Typed text is heard as typed; the arrow key after it picks the typed root.
        session.key("F", "numbersign")
        step("Down after typing F#", "Down", chord=said("F#", SUFFIXES[-1]))
        step("Tab into the chord list again", "Tab", chord=said("F#", SUFFIXES[-1]))
        step("where am I in the chord list", "KP_Enter", chord=said("F#", SUFFIXES[-1]),
             also=["Chord type editable combo box"])
        # Flat review reads the lists by what they show, in words.
        check_flat_review_of_lists(session, "F#", SUFFIXES[-1])
        # The tabs: each heard as the tab that it is, not as the strip that holds them.
        step("Tab to the tabs", "Tab", also=["Guitar page tab"])
        # Flat review reads what each page draws after the picks: every shown dot and no other.
        check_flat_review(session, "Guitar", "F#", SUFFIXES[-1])
        step("Left to the Piano tab", "Left", also=["Piano page tab"])
        check_flat_review(session, "Piano", "F#", SUFFIXES[-1])
        step("Right to the Guitar tab", "Right", also=["Guitar page tab"])
    finally:
        session.stop()


FIREFOX_PREFERENCES = """\
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("browser.startup.page", 0);
user_pref("browser.newtabpage.enabled", false);
user_pref("browser.startup.firstrunSkipsHomepage", true);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
"""


def serve(session, site):
    """The site's address, served from a folder for the session's time."""
    address = Path(tempfile.mkdtemp(dir=session.folder)) / "address"
    with address.open("w") as answer:
        server = Path(__file__).resolve().parents[2] / "scripts/lib/serve_folder.py"
        session.spawn([sys.executable, str(server), site], stdout=answer)
    session.wait_for(lambda: "port" in address.read_text(), "the page's server")
    return f"http://127.0.0.1:{address.read_text().split()[1]}/"


def open_page(session, browser, site):
    url = serve(session, site)
    profile = Path(tempfile.mkdtemp(dir=session.folder))
    if browser == "chromium":
        sandbox = ["--no-sandbox", "--test-type"] if os.getuid() == 0 else []
        command = ["chromium", *sandbox, f"--user-data-dir={profile}", "--no-first-run",
                   "--disable-gpu", "--force-renderer-accessibility", "--window-size=800,600",
                   "--disable-background-networking", "--disable-component-update", url]
    else:
        (profile / "user.js").write_text(FIREFOX_PREFERENCES)
        command = ["firefox-esr", "--no-remote", "--new-instance", "--profile", str(profile), url]
    session.spawn(command, env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1"))
    # Orca reads the page through once it has loaded.
    session.wait_for(lambda: "Finished loading Kavlo" in session.speech.read_text(), "the page",
                     seconds=60)


def page(browser, site):
    # The page's Orca tests run on a machine left to them (they come last), where Orca goes
    # quiet sooner; something said late falls into the next step and fails it there.
    session = OrcaSession(quiet_seconds=0.6)
    session.start()
    try:
        open_page(session, browser, site)
        step = Steps(session)
        # Read through to its last dot, the high E string's.
        loaded = session.heard(awaited="high E string", seconds=60)
        # Orca reads the page through on arrival, where the program may not have started yet.
        loaded = without_frames(loaded)
        check("the page read on arrival",
              loaded if browser != "chromium" else list(dict.fromkeys(loaded)))
        # Tab selects the field's text, which is said after the field's name and role; an
        # arrow key then picks, and the text it replaces is not heard of.
        step("Tab into the root list", "Tab", also=["Root editable combo box", "C", "selected"],
             in_order=True)
        step("Down in the root list", "Down", chord=said("D", ""), echoed="D")
        # Browse mode, from the top, reads the chord shown now, not the one read on arrival.
        step("browse mode", "Insert+a", also=["Browse mode"])
        step("browse mode from the top after a pick", "ctrl+Home", chord=said("D", ""))
        # From there the keyboard goes on from the top of the page.
        step("Tab from the top of the page", "Tab",
             also=["Root editable combo box", "D", "selected"], in_order=True)
        step("Tab into the chord list", "Tab", also=["Chord type editable combo box"])
        for suffix in SUFFIXES[1:]:
            step(f"Down to {suffix!r}", "Down", chord=said("D", suffix), echoed=suffix)
        step("Up from the last type", "Up", chord=said("D", SUFFIXES[-2]), echoed=SUFFIXES[-2])
        step("the list opened", "alt+Down",
             also=[f"List with {len(SUFFIXES)} items", RULES["said"][SUFFIXES[-2]]], in_order=True)
        step("Down in the open list", "Down", also=[RULES["said"][SUFFIXES[-1]]])
        step("Escape", "Escape", echoed=SUFFIXES[-2])
        step("Shift+Tab to the root list", "shift+Tab",
             also=["Root editable combo box", "D", "selected"], in_order=True)
        # Firefox tells, once the focus has moved on, that the root's text left selected is
        # unselected, and Orca says so.
        step("Tab into the chord list again", "Tab",
             also=["Chord type editable combo box", spelt(SUFFIXES[-2]), "selected"], in_order=True,
             echoed=SUFFIXES[-2], known={"text unselected"} if browser == "firefox" else ())
        # The tabs, then the page in front, which takes the focus as a tab panel does.
        step("Tab to the tabs", "Tab", also=["Guitar page tab"])
        step("Tab to the page", "Tab", also=[RULES["pages"]["Guitar"]])
        # Read through from the page in front, as say-all does: each dot with its pitch.
        chord = ("D", SUFFIXES[-2])
        dots = dots_heard(*chord)
        check_read_through("say all on the Guitar page", session.key("KP_Add", awaited=dots[-1]),
                           dots)
        # The other page, in front by the arrow key on the tabs, read through: each key in pitch
        # order, with its state.
        step("Shift+Tab to the tabs", "shift+Tab", also=["Guitar page tab"])
        step("Left to the Piano tab", "Left", also=["Piano page tab"])
        step("Tab to the keyboard", "Tab", also=[RULES["pages"]["Piano"]])
        keys = keys_heard(*chord)
        check_read_through("say all on the Piano page", session.key("KP_Add", awaited=keys[-1]),
                           keys)
        # In browse mode, from the top: the chord name, in words, readable again at any time.
        step("browse mode from the top", "ctrl+Home", chord=said(*chord),
             echoed=SUFFIXES[-2])
        # Say-all from the top reads both tabs, each once, the page in front with its shapes.
        heard = session.key("KP_Add", awaited=keys[-1])
        read = " ".join(clean(heard))
        report("say all from the top", heard,
               [f"{tab!r} not read" for tab in ("Piano page tab", "Guitar page tab")
                if read.count(tab) != 1])
    finally:
        session.stop()


# WebKitGTK's own browser, as small as a browser comes; Debian ships it with the engine.
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


def webkit_page(site):
    """The page in WebKitGTK, the engine of GNOME's Web. Orca 43 reads it through its older
    script for WebKitGTK, which reads no page through on arrival and leaves every live region
    unsaid: the fields and the text that a pick puts into them are what is heard."""
    session = OrcaSession(quiet_seconds=0.6)
    session.start()
    try:
        session.spawn([MINIBROWSER, serve(session, site)])
        session.wait_for(lambda: "Kavlo" in session.speech.read_text(), "the page", seconds=60)
        check("the page on arrival", without_frames(session.heard()))
        step = Steps(session)
        step("Tab into the root list", "Tab", also=["Root editable combo box", "C", "selected"],
             in_order=True)
        # That script takes a pick's new text for the deletion of the selected text, though the
        # page has put the caret at the text's end first.
        step("Down in the root list", "Down", also=["D"], echoed="D", known={"selection deleted"})
        step("Tab into the chord list", "Tab", also=["Chord type editable combo box"])
        step("Down to 'm'", "Down", also=["m"], echoed="m")
        step("Shift+Tab to the root list", "shift+Tab",
             also=["Root editable combo box", "D", "selected"], in_order=True)
    finally:
        session.stop()


def main():
    try:
        if sys.argv[1:2] == ["linux"]:
            linux(sys.argv[2])
        elif sys.argv[1:2] == ["page"] and sys.argv[2] in ("firefox", "chromium"):
            page(sys.argv[2], sys.argv[3])
        elif sys.argv[1:2] == ["page"] and sys.argv[2] == "webkit":
            webkit_page(sys.argv[3])
        else:
            sys.exit(__doc__)
    except HeardWrong as wrong:
        print(f"the test ends at the step heard wrong: {wrong}")
    if failures:
        print(f"{len(failures)} problems heard")
        sys.exit(1)


if __name__ == "__main__":
    main()
