#!/usr/bin/python3
"""Builds Kavlo's site: one index.html that carries everything its first paint needs, and
beside it the files for installing it and using it offline.

  build_site.py SOURCES EARLY_SCRIPT SCRIPT PROGRAM CONTROLS FORM_START CAPTION_FONT FIELD_FONT
                ICON ICON192 ICON512 OUT
      SOURCES holds index.html (the page, with {{...}} where the build puts its parts),
      starting.css (what the page needs while it arrives), kavlo.css, manifest.webmanifest and
      sw.js; EARLY_SCRIPT and SCRIPT are the page's scripts as esbuild joined them, the early
      one for the page's head and the page's own with the compiled form's glue inside; PROGRAM
      is the compiled form's program (form.wasm), carried as base64 in a block of data, which
      the page's script decodes and the browser's script compiler never reads; CONTROLS is the
      form's list of controls (form_controls.json), which the markup and the style are checked
      against; FORM_START is what the form's Load leaves on the page (prerender.mjs);
      CAPTION_FONT and FIELD_FONT the WOFF2 fonts of the caption and of the other controls, and
      ICON the .ico, all carried as data: URLs. Writes OUT/index.html, OUT/manifest.webmanifest,
      OUT/kavlo-192.png, OUT/kavlo-512.png and OUT/sw.js.
  build_site.py --stamp OUT
      Writes into the worker the digests of what OUT now holds, and names its cache by them,
      as a new build does.
"""
import base64
import hashlib
import html.parser
import json
import pathlib
import re
import shutil
import sys

# What the worker keeps, as the site names them.
KEPT = ["index.html", "manifest.webmanifest", "kavlo-192.png", "kavlo-512.png"]
# The page's own elements, which are no control of the form: the loading notice, the sentences
# that the markup and its style say without a script, and the chord in words for screen readers.
PAGE_OWN = {"arriving", "starting", "hostBlocks", "scriptsChanged", "chordSpoken", "kavloProgram"}


class Ids(html.parser.HTMLParser):
    """Every id of a page's markup, in the order they stand."""

    def __init__(self):
        super().__init__()
        self.ids = []

    def handle_starttag(self, tag, attributes):
        self.ids += [value for name, value in attributes if name == "id"]


def markup_ids(text):
    parser = Ids()
    parser.feed(text)
    return parser.ids


def style_ids(text):
    """The ids that a style's selectors name, outside its comments, strings and declarations."""
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.DOTALL)
    text = re.sub(r'"(?:[^"\\]|\\.)*"|\'(?:[^\'\\]|\\.)*\'', '""', text)
    ids = []
    for prelude in re.findall(r"([^{};]+)\{", text):
        if not prelude.strip().startswith("@"):
            ids += re.findall(r"#(-?[A-Za-z_][\w-]*)", prelude)
    return ids


def check_controls(controls, markup, styles):
    """The markup holds every control of the form, in its tab order, and the markup and style
    name nothing else: a control, a part of one (a list's popup, "<id>-list"), or the page's own element."""
    ids = set(controls["ids"].values())
    found = markup_ids(markup)

    def known(name):
        return name in ids or name in PAGE_OWN or any(name.startswith(f"{id}-") for id in ids)

    faults = [f"index.html lacks the control {id}" for id in sorted(ids - set(found))]
    faults += [f"index.html names {name}, which the form's list lacks" for name in dict.fromkeys(found) if not known(name)]
    for where, style in styles.items():
        faults += [f"{where} names #{name}, which the form's list lacks" for name in dict.fromkeys(style_ids(style)) if not known(name)]
    order = [id for id in found if id in controls["tabOrder"]]
    if not faults and order != controls["tabOrder"]:
        faults.append(f"index.html holds the controls in the order {', '.join(order)}, not in the form's tab order {', '.join(controls['tabOrder'])}")
    if faults:
        sys.exit("build_site.py: " + "; ".join(faults))


def data_url(path, media_type):
    return f"data:{media_type};base64," + base64.b64encode(path.read_bytes()).decode("ascii")


def csp_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def inline_safe(text, where):
    """Text that an HTML parser leaves whole inside its element."""
    lowered = text.lower()
    for bad in (f"</{where}", "<!--"):
        if bad in lowered:
            sys.exit(f"build_site.py: the page's {where} holds {bad!r}, which would end it early")
    return text


def page(sources, early_script, script, program, controls, form_start, caption_font, field_font, icon):
    form = json.loads(form_start.read_text(encoding="utf-8"))
    html_text = (sources / "index.html").read_text(encoding="utf-8")
    kavlo_css = (sources / "kavlo.css").read_text(encoding="utf-8")
    early_style = inline_safe((sources / "starting.css").read_text(encoding="utf-8"), "style")
    check_controls(json.loads(controls.read_text(encoding="utf-8")), html_text,
                   {"kavlo.css": kavlo_css, "starting.css": early_style, "the form's style": form["style"]})
    # The form's places, shapes and first picture come after the form's own rules, which they
    # refine.
    style = kavlo_css + "\n" + form.pop("style") + "\n"
    for name, font in (("caption.woff2", caption_font), ("field.woff2", field_font)):
        if style.count(f'url("{name}")') != 1:
            sys.exit(f"build_site.py: kavlo.css must take {name} once")
        style = style.replace(f'url("{name}")', f'url("{data_url(font, "font/woff2")}")')
    style = inline_safe(style, "style")
    # What shows and watches while the rest of the page arrives: small, and first in the file.
    early_script = inline_safe(early_script.read_text(encoding="utf-8"), "script")
    script = inline_safe(script.read_text(encoding="utf-8"), "script")
    values = {
        "{{starting.css}}": early_style,
        "{{early-script}}": early_script,
        "{{kavlo.css}}": style,
        "{{script}}": script,
        "{{program}}": base64.b64encode(program.read_bytes()).decode("ascii"),
        "{{style-hashes}}": f"{csp_hash(early_style)} {csp_hash(style)}",
        "{{script-hashes}}": f"{csp_hash(early_script)} {csp_hash(script)}",
        "{{kavlo.ico}}": data_url(icon, "image/x-icon"),
        **{f"{{{{form:{name}}}}}": value for name, value in form.items()},
    }
    for marker in values:
        if html_text.count(marker) != 1:
            sys.exit(f"build_site.py: index.html must hold {marker} once")
    # In one pass, so that no part is read for markers once it is in.
    return re.sub("|".join(map(re.escape, values)), lambda found: values[found.group(0)], html_text)


def stamp(out):
    digests = {name: hashlib.sha256((out / name).read_bytes()).hexdigest() for name in KEPT}
    version = hashlib.sha256("".join(f"{name}\0{digests[name]}\n" for name in KEPT).encode("utf-8"))
    text = (out / "sw.js").read_text(encoding="utf-8")
    for pattern, value in ((r'^const version = "[^"]*";$', f'const version = "{version.hexdigest()[:16]}";'),
                           (r'^const digests = \{[^\n]*\};$', f"const digests = {json.dumps(digests)};")):
        text, count = re.subn(pattern, lambda _: value, text, flags=re.MULTILINE)
        if count != 1:
            sys.exit(f"build_site.py: sw.js must match {pattern} once")
    (out / "sw.js").write_text(text, encoding="utf-8")


def main(argv):
    if len(argv) == 3 and argv[1] == "--stamp":
        stamp(pathlib.Path(argv[2]))
        return
    if len(argv) != 13:
        sys.exit(__doc__)
    sources, early_script, script, program, controls, form_start, caption_font, field_font, icon, icon192, icon512, out = map(pathlib.Path, argv[1:])
    out.mkdir(parents=True, exist_ok=True)
    (out / "index.html").write_text(page(sources, early_script, script, program, controls, form_start, caption_font, field_font, icon), encoding="utf-8")
    shutil.copyfile(sources / "manifest.webmanifest", out / "manifest.webmanifest")
    shutil.copyfile(icon192, out / "kavlo-192.png")
    shutil.copyfile(icon512, out / "kavlo-512.png")
    shutil.copyfile(sources / "sw.js", out / "sw.js")
    stamp(out)


main(sys.argv)
