#!/usr/bin/python3
"""The site's build checks the page's markup and style against the form's list of controls:
a control that the markup lacks, a name that the list lacks, or the controls out of the form's
tab order fails the build, and says why.

  markup_check_test.py SOURCE_FOLDER WEB_BUILD_FOLDER
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

source, build = map(pathlib.Path, sys.argv[1:3])
site = source / "window/web/site"
icons = source / "window/icon"


def swapped(text, a, b):
    return text.replace(a, "\0").replace(b, a).replace("\0", b)


# Each fault as the file it is made in, how, and what the build must say of it.
FAULTS = [
    ("the two lists' ids swapped", "index.html", lambda t: swapped(t, 'id="cboRoot"', 'id="cboChord"'),
     "not in the form's tab order cboRoot, cboChord, SSTab1"),
    ("the caption missing", "index.html", lambda t: t.replace('<div id="lblChord" aria-hidden="true" translate="no">{{form:lblChord}}</div>', "{{form:lblChord}}"),
     "index.html lacks the control lblChord"),
    ("a tab's id misspelt", "index.html", lambda t: t.replace('id="SSTab1-tab1"', 'id="SSTab-tab1"'),
     "index.html lacks the control SSTab1-tab1; index.html names SSTab-tab1, which the form's list lacks"),
    ("a rule for a control that the form lacks", "kavlo.css", lambda t: t + "\n#cboRot {\n  color: red;\n}\n",
     "kavlo.css names #cboRot, which the form's list lacks"),
]


def build_site(sources, out):
    return subprocess.run(
        [sys.executable, str(source / "window/web/build_site.py"), str(sources), str(build / "bundles/early.js"),
         str(build / "bundles/page.js"), str(build / "generated/form.wasm"), str(build / "form_controls.json"),
         str(build / "form_start.json"),
         str(build / "caption.woff2"), str(build / "field.woff2"), str(icons / "kavlo.ico"),
         str(icons / "kavlo-192.png"), str(icons / "kavlo-512.png"), str(out)],
        capture_output=True, text=True)


failures = []
with tempfile.TemporaryDirectory() as work:
    work = pathlib.Path(work)
    whole = build_site(site, work / "whole")
    if whole.returncode != 0:
        failures.append(f"the page as it stands did not build: {whole.stderr.strip()}")
    for what, name, fault, said in FAULTS:
        sources = work / "sources"
        shutil.rmtree(sources, ignore_errors=True)
        shutil.copytree(site, sources)
        text = (sources / name).read_text(encoding="utf-8")
        faulty = fault(text)
        if faulty == text:
            failures.append(f"{what}: the fault could not be made in {name}")
            continue
        (sources / name).write_text(faulty, encoding="utf-8")
        built = build_site(sources, work / "faulty")
        if built.returncode == 0 or said not in built.stderr:
            failures.append(f"{what}: the build {'passed' if built.returncode == 0 else 'said ' + repr(built.stderr.strip())}, not {said!r}")
        else:
            print(f"ok: {what}: {built.stderr.strip()}")

for failure in failures:
    print(f"FAIL: {failure}")
print(f"{len(FAULTS) + 1 - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
