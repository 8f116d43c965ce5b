#!/usr/bin/python3
"""Builds Kavlo's site: one index.html that carries everything its first paint needs, and
beside it the files for installing it and using it offline.

  build_site.py SOURCES PROGRAM FONT ICON ICON192 ICON512 OUT
      SOURCES holds index.html (the page, with {{...}} where the build puts its parts),
      kavlo.css, the scripts combobox.js, tabs.js and kavlo.js, manifest.webmanifest and
      sw.js; PROGRAM is the compiled form (form.js, its WebAssembly inside); FONT the caption's
      WOFF2 and ICON the .ico, both carried as data: URLs. Writes OUT/index.html,
      OUT/manifest.webmanifest, OUT/kavlo-192.png, OUT/kavlo-512.png and OUT/sw.js.
  build_site.py --stamp OUT
      Names the worker's cache again by what OUT now holds, as a new build does.
"""
import base64
import hashlib
import pathlib
import re
import shutil
import sys

# The scripts in the order they run: the controls, the compiled form, then the page's side.
SCRIPTS = ["combobox.js", "tabs.js", "{program}", "kavlo.js"]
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


def page(sources, program, font, icon):
    style = (sources / "kavlo.css").read_text(encoding="utf-8")
    style = style.replace('url("caption.woff2")', f'url("{data_url(font, "font/woff2")}")')
    style = inline_safe(style, "style")
    parts = []
    for name in SCRIPTS:
        path = program if name == "{program}" else sources / name
        parts.append(f"// {path.name}\n" + path.read_text(encoding="utf-8"))
    # One classic script, run where it stands, with nothing of it left in the page's globals.
    script = inline_safe("(() => {\n" + "\n".join(parts) + "\n})();\n", "script")
    html = (sources / "index.html").read_text(encoding="utf-8")
    values = {
        "{{kavlo.css}}": style,
        "{{script}}": script,
        "{{style-hash}}": csp_hash(style),
        "{{script-hash}}": csp_hash(script),
        "{{kavlo.ico}}": data_url(icon, "image/x-icon"),
    }
    for marker in values:
        if html.count(marker) != 1:
            sys.exit(f"build_site.py: index.html must hold {marker} once")
    # In one pass, so that no part is read for markers once it is in.
    return re.sub("|".join(map(re.escape, values)), lambda found: values[found.group(0)], html)


def stamp(out):
    digest = hashlib.sha256()
    for name in KEPT:
        digest.update(name.encode("utf-8") + b"\0" + (out / name).read_bytes())
    worker = out / "sw.js"
    text, count = re.subn(r'^const version = "[^"]*";$', f'const version = "{digest.hexdigest()[:16]}";',
                          worker.read_text(encoding="utf-8"), flags=re.MULTILINE)
    if count != 1:
        sys.exit("build_site.py: sw.js must set its version once")
    worker.write_text(text, encoding="utf-8")


def main(argv):
    if len(argv) == 3 and argv[1] == "--stamp":
        stamp(pathlib.Path(argv[2]))
        return
    if len(argv) != 8:
        sys.exit(__doc__)
    sources, program, font, icon, icon192, icon512, out = map(pathlib.Path, argv[1:])
    out.mkdir(parents=True, exist_ok=True)
    (out / "index.html").write_text(page(sources, program, font, icon), encoding="utf-8")
    shutil.copyfile(sources / "manifest.webmanifest", out / "manifest.webmanifest")
    shutil.copyfile(icon192, out / "kavlo-192.png")
    shutil.copyfile(icon512, out / "kavlo-512.png")
    shutil.copyfile(sources / "sw.js", out / "sw.js")
    stamp(out)


main(sys.argv)
