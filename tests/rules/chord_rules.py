#!/usr/bin/env python3
"""What a page of Kavlo must look like, painted afresh from chord_rules.txt alone.

    chord_rules.py region --dpi DPI
        the part of the tab control that holds every key, dot and line, in pixels from its
        top-left corner, as WIDTHxHEIGHT+LEFT+TOP
    chord_rules.py picture --page piano|guitar --root NAME --chord SUFFIX --dpi DPI
                           --background R,G,B --line R,G,B --out FILE.ppm
        that part of the page as the chord must show it, on the desktop's own background and
        line colour
    chord_rules.py compare EXPECTED.ppm SHOWN.ppm
        exits 0 when the two pictures are the same pixel for pixel, else says where they differ
    chord_rules.py json OUT.json --form LAYOUT.hpp
        the rules as data, with the form's controls' places from its layout: written by the
        build, and read by the tests in C++, JavaScript and the shell instead of the text

Each box's corner and size are rounded to the nearest pixel on their own; a round dot holds the
pixels whose centres lie within the circle inscribed in its box; every outline and line is one
96-dpi pixel wide and at least one screen pixel, in whole screen pixels.
"""
import argparse
import json
import pathlib
import re
import sys

RULES = pathlib.Path(__file__).with_name("chord_rules.txt")
# The part of the tab control below its strip that every key, dot and line lies in, in twips.
REGION = (45, 570, 5085, 2250)


def load(path=RULES):
    rules = {"roots": [], "chords": [], "colours": {}, "keys": [], "strings": [], "lines": [],
             "said": {}, "pages": {}, "steps": [], "list_keys": [], "linux_list_keys": []}
    text = lambda field: "" if field == "-" else field
    for raw in path.read_text(encoding="utf-8").splitlines():
        fields = raw.split()
        if not fields or fields[0].startswith("#"):
            continue
        kind, rest = fields[0], fields[1:]
        if kind == "root":
            rules["roots"].append((rest[0], int(rest[1])))
        elif kind == "chord":
            suffix = "" if rest[0] == "-" else rest[0]
            numbers = rest[1:]
            paler = []
            if "/" in numbers:
                cut = numbers.index("/")
                numbers, paler = numbers[:cut], numbers[cut + 1:]
            rules["chords"].append((suffix, [int(n) for n in numbers], [int(n) for n in paler]))
        elif kind == "colour":
            rules["colours"][rest[0]] = tuple(int(n) for n in rest[1:4])
        elif kind == "key-size":
            rules["key_size"] = (int(rest[0]), int(rest[1]))
        elif kind == "key":
            rules["keys"].append((int(rest[1]), int(rest[2])))
        elif kind == "dot-size":
            rules["dot_size"] = int(rest[0])
        elif kind == "fret-left":
            rules["fret_left"] = [int(n) for n in rest]
        elif kind == "string":
            rules["strings"].append({"open": int(rest[0]), "top": int(rest[1]),
                                     "positions": [int(n) for n in rest[2:7]],
                                     "name": " ".join(rest[7:])})
        elif kind == "line":
            rules["lines"].append(tuple(int(n) for n in rest))
        elif kind == "said":
            rules["said"]["" if rest[0] == "-" else rest[0]] = " ".join(rest[1:])
        elif kind == "step":
            cut = rest.index("=")
            rules["steps"].append({"list": rest[0], "typed": text(rest[1]), "keys": rest[2:cut],
                                   "picked": text(rest[cut + 1])})
        elif kind in ("keys", "linux-keys"):
            cut = rest.index("=")
            opened, field, caption, focus = rest[cut + 1:cut + 5]
            rules["list_keys" if kind == "keys" else "linux_list_keys"].append(
                {"list": rest[0], "keys": rest[1:cut], "open": opened == "open",
                 "field": text(field), "caption": caption, "focus": focus})
        elif kind == "page":
            rules["pages"][rest[0]] = " ".join(rest[1:])
        else:
            raise ValueError(f"{path}: unknown kind of line: {raw}")
    # A kind of line read as none would leave its table empty, and every test that loops over
    # it would pass on nothing.
    for table in ("roots", "chords", "keys", "strings", "lines", "steps", "list_keys"):
        if not rules[table]:
            raise ValueError(f"{path}: no line read for {table}")
    if len(rules["pages"]) != 2:
        raise ValueError(f"{path}: not two pages described")
    return rules


# A control's place in the form's layout, one a line: "inline constexpr Box cboRoot{120, ...};".
FORM_BOX = re.compile(r"^inline constexpr Box (\w+)\{\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\};$")
FORM_CONTROLS = ("tabControl", "txtRoot", "cmdShow", "cboChord", "cboRoot", "lblChord")
# The height of the tab control's strip of tabs: "inline constexpr int tabStripHeight = 520;".
FORM_STRIP = re.compile(r"^inline constexpr int tabStripHeight = (\d+);$")


def form_places(layout):
    """The form's controls' places in twips, by name, as its layout gives them."""
    places = {}
    for line in pathlib.Path(layout).read_text(encoding="utf-8").splitlines():
        found = FORM_BOX.match(line.strip())
        if found and found[1] in FORM_CONTROLS:
            left, top, width, height = (int(n) for n in found.groups()[1:])
            places[found[1]] = {"left": left, "top": top, "width": width, "height": height}
        strip = FORM_STRIP.match(line.strip())
        if strip and "tabControl" in places:
            places["tabControl"]["stripHeight"] = int(strip[1])
    missing = set(FORM_CONTROLS) - set(places)
    if missing:
        raise ValueError(f"{layout}: no place read for {', '.join(sorted(missing))}")
    if "stripHeight" not in places["tabControl"]:
        raise ValueError(f"{layout}: no height read for the tab strip")
    return places


def as_data(rules, controls):
    """The rules as the tests of every language read them, plain data with names."""
    said = rules["said"]
    return {
        "controls": controls,
        "roots": [{"name": name, "pitch": pitch} for name, pitch in rules["roots"]],
        "chords": [{"suffix": suffix, "tones": tones, "paler": paler, "said": said[suffix]}
                   for suffix, tones, paler in rules["chords"]],
        "colours": {name: list(rgb) for name, rgb in rules["colours"].items()},
        "keySize": {"width": rules["key_size"][0], "height": rules["key_size"][1]},
        "keys": [{"left": left, "top": top} for left, top in rules["keys"]],
        "dotSize": rules["dot_size"],
        "fretLeft": rules["fret_left"],
        "strings": rules["strings"],
        "lines": [list(line) for line in rules["lines"]],
        "pages": rules["pages"],
        "typedSteps": rules["steps"],
        "listKeys": rules["list_keys"],
        "linuxListKeys": rules["linux_list_keys"],
    }


def pitch_said(root):
    """A root or pitch name as screen readers say it: "C sharp"."""
    return root.replace("#", " sharp")


def chord_said(rules, root, suffix):
    """A chord's name as screen readers say it: "C sharp minor seven"."""
    return f"{pitch_said(root)} {rules['said'][suffix]}"


def chord_tones(rules, root, suffix):
    pitch = dict(rules["roots"])[root]
    tones, paler = next((t, p) for s, t, p in rules["chords"] if s == suffix)
    return pitch, tones, paler


def key_colours(rules, root, suffix):
    pitch, tones, paler = chord_tones(rules, root, suffix)
    want = ["key-at-rest"] * len(rules["keys"])
    for tone in tones:
        key = pitch + tone
        partner = key + 12 if key < 12 else key - 12
        want[key] = "paler-tone" if tone in paler else "tone"
        want[partner] = "paler-octave" if tone in paler else "tone-octave"
    return want


def dot_colours(rules, root, suffix):
    pitch, tones, _ = chord_tones(rules, root, suffix)
    sounding = {(pitch + tone) % 12 for tone in tones}
    want = [None] * 30
    for string in rules["strings"]:
        seen = False
        for fret, dot in enumerate(string["positions"]):
            if (string["open"] + fret) % 12 in sounding:
                want[dot] = "further-dot" if seen else "lowest-dot"
                seen = True
    return want


def px(twips, dpi):
    scaled = twips * dpi
    return (scaled + 720) // 1440


def box(left, top, width, height, dpi):
    x, y = px(left, dpi), px(top, dpi)
    return x, y, x + px(width, dpi), y + px(height, dpi)


def outline_width(dpi):
    ratio = dpi / 96
    return 1 if ratio < 2 else int(ratio)


def line_place(segment, dpi):
    """A line's place: at 96 dpi from one end point to the other, both in, scaled to the density
    as a whole, and as thick as an outline."""
    x1, y1, x2, y2 = segment
    ratio = dpi / 96
    nearest = lambda value: int(value + 0.5)
    left, top = px(min(x1, x2), 96), px(min(y1, y2), 96)
    width, height = px(max(x1, x2), 96) + 1 - left, px(max(y1, y2), 96) + 1 - top
    left, top = nearest(left * ratio), nearest(top * ratio)
    right, bottom = left + nearest(width * ratio), top + nearest(height * ratio)
    if x1 == x2:
        right = left + outline_width(dpi)
    if y1 == y2:
        bottom = top + outline_width(dpi)
    return left, top, right, bottom


def in_disc(size, x, y):
    return (2 * x + 1 - size) ** 2 + (2 * y + 1 - size) ** 2 <= size * size


class Picture:
    """A picture of the region, painted bottom first as the page is."""

    def __init__(self, dpi, background):
        self.dpi = dpi
        self.left, self.top, right, bottom = box(*REGION, dpi)
        self.width, self.height = right - self.left, bottom - self.top
        self.pixels = [[background] * self.width for _ in range(self.height)]

    def fill(self, x0, y0, x1, y1, colour, inside=None):
        for y in range(max(y0, self.top), min(y1, self.top + self.height)):
            for x in range(max(x0, self.left), min(x1, self.left + self.width)):
                if inside is None or inside(x - x0, y - y0):
                    self.pixels[y - self.top][x - self.left] = colour

    def shape(self, place, round_, fill, outline):
        x0, y0, x1, y1 = place
        w = outline_width(self.dpi)
        if round_:
            size = x1 - x0
            self.fill(x0, y0, x1, y1, outline, lambda x, y: in_disc(size, x, y))
            self.fill(x0 + w, y0 + w, x1 - w, y1 - w, fill,
                      lambda x, y: in_disc(size - 2 * w, x, y))
        else:
            self.fill(x0, y0, x1, y1, outline)
            self.fill(x0 + w, y0 + w, x1 - w, y1 - w, fill)

    def ppm(self):
        body = bytes(c for row in self.pixels for pixel in row for c in pixel)
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + body


def picture(rules, page, root, suffix, dpi, background, line):
    colours = rules["colours"]
    shown = Picture(dpi, background)
    if page == "piano":
        want = key_colours(rules, root, suffix)
        width, height = rules["key_size"]
        # The sharps first, then the naturals, each in index order over those before it.
        order = sorted(range(len(rules["keys"])), key=lambda k: k % 12 not in (1, 3, 6, 8, 10))
        for k in order:
            left, top = rules["keys"][k]
            shown.shape(box(left, top, width, height, dpi), False, colours[want[k]],
                        colours["outline"])
    else:
        for segment in rules["lines"]:
            shown.fill(*line_place(segment, dpi), line)
        want = dot_colours(rules, root, suffix)
        size = rules["dot_size"]
        places = {dot: (box(rules["fret_left"][fret], string["top"], size, size, dpi), fret > 0)
                  for string in rules["strings"]
                  for fret, dot in enumerate(string["positions"])}
        # In position order, each dot over those before it.
        for dot in sorted(places):
            if want[dot] is not None:
                place, round_ = places[dot]
                shown.shape(place, round_, colours[want[dot]], colours["outline"])
    return shown


def read_ppm(path):
    data = pathlib.Path(path).read_bytes()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:]


def compare(expected, shown):
    ew, eh, e = read_ppm(expected)
    sw, sh, s = read_ppm(shown)
    if (ew, eh) != (sw, sh):
        print(f"the picture is {sw} x {sh} pixels, not {ew} x {eh}")
        return 1
    wrong = [i for i in range(ew * eh) if e[3 * i:3 * i + 3] != s[3 * i:3 * i + 3]]
    if not wrong:
        return 0
    print(f"{len(wrong)} pixels differ from the rules' picture; the first ones, from the region's "
          "top-left corner:")
    for i in wrong[:8]:
        print(f"  ({i % ew}, {i // ew}): expected {tuple(e[3 * i:3 * i + 3])}, "
              f"shown {tuple(s[3 * i:3 * i + 3])}")
    return 1


def colour(text):
    return tuple(int(n) for n in text.split(","))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=["region", "picture", "compare", "json"])
    parser.add_argument("files", nargs="*")
    parser.add_argument("--dpi", type=int, default=96)
    parser.add_argument("--page", choices=["piano", "guitar"])
    parser.add_argument("--root")
    parser.add_argument("--chord", default="")
    parser.add_argument("--background", type=colour)
    parser.add_argument("--line", type=colour)
    parser.add_argument("--out")
    parser.add_argument("--form")
    options = parser.parse_args()
    if options.what == "region":
        left, top, right, bottom = box(*REGION, options.dpi)
        print(f"{right - left}x{bottom - top}+{left}+{top}")
        return 0
    if options.what == "compare":
        return compare(*options.files)
    if options.what == "json":
        written = json.dumps(as_data(load(), form_places(options.form)), ensure_ascii=False) + "\n"
        pathlib.Path(options.files[0]).write_text(written, encoding="utf-8")
        return 0
    suffix = "" if options.chord == "-" else options.chord
    shown = picture(load(), options.page, options.root, suffix, options.dpi, options.background,
                    options.line)
    pathlib.Path(options.out).write_bytes(shown.ppm())
    return 0


if __name__ == "__main__":
    sys.exit(main())
