#!/usr/bin/python3
"""Builds Kavlo's site: one index.html that carries everything its first paint needs, and
beside it the files for installing it and using it offline.

  build_site.py SOURCES PROGRAM FORM_START CAPTION_FONT FIELD_FONT ICON ICON192 ICON512 OUT
      SOURCES holds index.html (the page, with {{...}} where the build puts its parts),
      starting.css, starting.js and early_input.js (what the page needs while it arrives),
      kavlo.css, the scripts (SCRIPTS),
      manifest.webmanifest and sw.js; PROGRAM is the compiled form (form.js, its WebAssembly
      inside); CAPTION_FONT and FIELD_FONT the WOFF2 fonts of the caption and of the other
      controls, and ICON the .ico, all carried as data: URLs. Writes OUT/index.html, OUT/manifest.webmanifest, OUT/kavlo-192.png,
      OUT/kavlo-512.png and OUT/sw.js.
  build_site.py --stamp OUT
      Writes into the worker the digests of what OUT now holds, and names its cache by them,
      as a new build does.
"""
import base64
import hashlib
import json
import pathlib
import re
import shutil
import sys

# The scripts in the order they run: the controls, the compiled form, then the page's side:
# its link to the form, the checks on arrival, the controls as the form counts them, what the
# form asks of the page, the canvases at the screen's pixels, and the start.
SCRIPTS = ["combobox.js", "tabs.js", "{program}", "replay.js", "program_link.js", "arrival.js",
           "controls.js", "boundary.js", "screen_pixels.js", "kavlo.js"]
# What the worker keeps, as the site names them.
KEPT = ["index.html", "manifest.webmanifest", "kavlo-192.png", "kavlo-512.png"]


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


def script_of(paths):
    """One classic script, run where it stands, with nothing of it left in the page's globals."""
    parts = [f"// {path.name}\n" + path.read_text(encoding="utf-8") for path in paths]
    return inline_safe("(() => {\n" + "\n".join(parts) + "\n})();\n", "script")


def page(sources, program, form_start, caption_font, field_font, icon):
    form = json.loads(form_start.read_text(encoding="utf-8"))
    # The form's places, shapes and first picture come after the form's own rules, which they
    # refine.
    style = (sources / "kavlo.css").read_text(encoding="utf-8") + "\n" + form.pop("style") + "\n"
    for name, font in (("caption.woff2", caption_font), ("field.woff2", field_font)):
        if style.count(f'url("{name}")') != 1:
            sys.exit(f"build_site.py: kavlo.css must take {name} once")
        style = style.replace(f'url("{name}")', f'url("{data_url(font, "font/woff2")}")')
    style = inline_safe(style, "style")
    # What shows and watches while the rest of the page arrives: small, and first in the file.
    early_style = inline_safe((sources / "starting.css").read_text(encoding="utf-8"), "style")
    early_script = script_of([sources / "starting.js", sources / "early_input.js"])
    script = script_of([program if name == "{program}" else sources / name for name in SCRIPTS])
    html = (sources / "index.html").read_text(encoding="utf-8")
    values = {
        "{{starting.css}}": early_style,
        "{{starting.js}}": early_script,
        "{{kavlo.css}}": style,
        "{{script}}": script,
        "{{style-hashes}}": f"{csp_hash(early_style)} {csp_hash(style)}",
        "{{script-hashes}}": f"{csp_hash(early_script)} {csp_hash(script)}",
        "{{kavlo.ico}}": data_url(icon, "image/x-icon"),
        **{f"{{{{form:{name}}}}}": value for name, value in form.items()},
    }
    for marker in values:
        if html.count(marker) != 1:
            sys.exit(f"build_site.py: index.html must hold {marker} once")
    # In one pass, so that no part is read for markers once it is in.
    return re.sub("|".join(map(re.escape, values)), lambda found: values[found.group(0)], html)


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
    if len(argv) != 10:
        sys.exit(__doc__)
    sources, program, form_start, caption_font, field_font, icon, icon192, icon512, out = map(pathlib.Path, argv[1:])
    out.mkdir(parents=True, exist_ok=True)
    (out / "index.html").write_text(page(sources, program, form_start, caption_font, field_font, icon), encoding="utf-8")
    shutil.copyfile(sources / "manifest.webmanifest", out / "manifest.webmanifest")
    shutil.copyfile(icon192, out / "kavlo-192.png")
    shutil.copyfile(icon512, out / "kavlo-512.png")
    shutil.copyfile(sources / "sw.js", out / "sw.js")
    stamp(out)


main(sys.argv)
