#!/usr/bin/python3
"""Counts the instructions that the Linux program and its floor program run from their first one
to the first image they hand to the X server (the first QBackingStore::flush), with valgrind's
callgrind, run after run, Kavlo and the floor in turn (ABBA), and writes the samples for
figures.py.

  callgrind_counts.py RUNS KAVLO FLOOR SAMPLES.json

DISPLAY must name a running X server. An instruction count does not move with the machine's
speed; what is left to move it is the order of what the X server sends, which a server with no
window manager and nothing else connected keeps the same.
"""
import glob
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

TOTALS = re.compile(r"^totals: (\d+)", re.MULTILINE)


def instructions_to_first_flush(program, work, run):
    out = os.path.join(work, f"callgrind-{run}")
    child = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}.%p",
                              "--dump-before=QBackingStore::flush*", program],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            # The first dump holds everything up to the first flush; its totals line comes last.
            for dump in glob.glob(f"{out}.*.1"):
                with open(dump, encoding="utf-8", errors="replace") as file:
                    found = TOTALS.search(file.read())
                if found:
                    return int(found.group(1))
            if child.poll() is not None:
                break
            time.sleep(0.1)
        raise SystemExit(f"callgrind_counts.py: {program} showed nothing to count")
    finally:
        if child.poll() is None:
            os.killpg(child.pid, signal.SIGKILL)
        child.wait()


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    runs = int(argv[1])
    kavlo, floor, out = argv[2], argv[3], argv[4]
    samples = {"kavlo": [], "floor": []}
    with tempfile.TemporaryDirectory(prefix="kavlo-callgrind-") as work:
        for run in range(runs):
            for which in (["kavlo", "floor"] if run % 2 == 0 else ["floor", "kavlo"]):
                start = sum(map(len, samples.values()))
                samples[which].append(instructions_to_first_flush(kavlo if which == "kavlo" else floor, work, start))
    with open(out, "w", encoding="utf-8") as file:
        json.dump({"counts": [{"front": "Linux", "measure": "instructions to the first flush", "unit": "M",
                               "kavlo": samples["kavlo"], "floor": samples["floor"], "goal": 1.02}]}, file, indent=1)


if __name__ == "__main__":
    main(sys.argv)
