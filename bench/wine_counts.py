#!/usr/bin/python3
"""Counts what Kavlo.exe and its floor program ask of Wine and of the X server while they start,
run after run, Kavlo and the floor in turn (ABBA), and writes the samples for figures.py.

  wine_counts.py PREFIX RUNS KAVLO_EXE FLOOR_EXE SAMPLES.json

PREFIX is a Wine prefix made ready by scripts/lib/wine_run.sh.

DISPLAY must name a running X server. Counted, of the program's own process only:
  - Wine server requests up to its first paint (the first BeginPaint) and up to its last paint
    in the first two seconds;
  - X requests on its own connections, through xtrace, up to the last image it put.
Neither moves with the machine's speed, as long as nothing else starts on the way: a keeper
program holds Wine's desktop open the whole time and the wineserver stays up, so that no run
has to start them again (which would cost thousands of requests in another process, or not,
depending on how long after the last program's exit the next one starts).
"""
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

WINE = "/usr/lib/wine/wine64"
BEGIN_PAINT = "flags=0000002f"  # what BeginPaint asks of get_update_region
SETTLE_SECONDS = 2.0
REQUEST = re.compile(r"^([0-9a-f]{4}): (\w+)\( ")
NEW_THREAD = re.compile(r"^([0-9a-f]{4}): new_thread\(\) = 0 \{ tid=([0-9a-f]{4})")
FIRST_THREAD = re.compile(r"^([0-9a-f]{4}): init_first_thread\( unix_pid=(\d+),")
X_REQUEST = re.compile(r"^\d{3}:<:[0-9a-f]{4}: *\d+: (?:[\w-]+-)?Request\(\d+(?:,\d+)?\): (\w+)")
X_IMAGES = {"PutImage", "ShmPutImage"}


def server_counts(log_lines, unix_pid):
    """The program's requests up to its first and its last BeginPaint."""
    threads = set()
    requests = 0
    first_paint = last_paint = None
    for line in log_lines:
        started = FIRST_THREAD.match(line)
        if started and int(started.group(2)) == unix_pid:
            threads.add(started.group(1))
        born = NEW_THREAD.match(line)
        if born and born.group(1) in threads:
            threads.add(born.group(2))
        asked = REQUEST.match(line)
        if asked and asked.group(1) in threads:
            requests += 1
            if asked.group(2) == "get_update_region" and BEGIN_PAINT in line:
                first_paint = first_paint or requests
                last_paint = requests
    return first_paint, last_paint


def x_counts(trace):
    requests = 0
    last_image = 0
    for line in trace:
        asked = X_REQUEST.match(line)
        if asked:
            requests += 1
            if asked.group(1) in X_IMAGES:
                last_image = requests
    return last_image


class Wine:
    def __init__(self, prefix, work):
        self.env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        self.work = work
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL, check=False)
        time.sleep(0.5)
        self.log_path = os.path.join(work, "wineserver.log")
        self.log = open(self.log_path, "w", encoding="utf-8")
        self.server = subprocess.Popen(["wineserver", "-f", "-p", "-d1"], env=self.env, stderr=self.log, stdout=subprocess.DEVNULL)
        self.keeper = None

    def lines_since(self, offset):
        self.log.flush()
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            log.seek(offset)
            return log.read().split("\n")

    def offset(self):
        self.log.flush()
        return os.path.getsize(self.log_path)

    def keep_desktop(self, program):
        mark = self.offset()
        self.keeper = subprocess.Popen([WINE, program], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.await_paint(mark, self.keeper.pid, 60)
        time.sleep(SETTLE_SECONDS)

    def await_paint(self, mark, unix_pid, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            first, _ = server_counts(self.lines_since(mark), unix_pid)
            if first is not None:
                return
            time.sleep(0.1)
        raise SystemExit(f"wine_counts.py: process {unix_pid} did not paint within {seconds} s")

    def count(self, program, start):
        """One start of the program: its server requests and X requests."""
        trace = os.path.join(self.work, f"x-{start}.log")
        display = os.environ["DISPLAY"]
        fake = f":{200 + start}"
        mark = self.offset()
        xtrace = subprocess.Popen(["xtrace", "-n", "-d", display, "-D", fake, "-o", trace, "--", WINE, program],
                                  env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        unix_pid = None
        deadline = time.monotonic() + 60
        while unix_pid is None and time.monotonic() < deadline:
            for line in self.lines_since(mark):
                started = FIRST_THREAD.match(line)
                if started:
                    unix_pid = int(started.group(2))
                    break
            time.sleep(0.05)
        self.await_paint(mark, unix_pid, 60)
        time.sleep(SETTLE_SECONDS)
        first, last = server_counts(self.lines_since(mark), unix_pid)
        os.killpg(xtrace.pid, signal.SIGKILL)
        try:
            os.kill(unix_pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        xtrace.wait()
        time.sleep(1.0)
        with open(trace, encoding="utf-8", errors="replace") as file:
            images = x_counts(file)
        return first, last, images

    def close(self):
        if self.keeper is not None:
            self.keeper.kill()
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL, check=False)
        self.server.wait(timeout=30)
        self.log.close()


def main(argv):
    if len(argv) != 6:
        sys.exit(__doc__)
    prefix, runs, kavlo, floor, out = argv[1], int(argv[2]), *map(os.path.abspath, argv[3:6])
    with tempfile.TemporaryDirectory(prefix="kavlo-wine-counts-") as work:
        wine = Wine(prefix, work)
        try:
            wine.keep_desktop(floor)
            samples = {"kavlo": [], "floor": []}
            for run in range(runs):
                order = ["kavlo", "floor"] if run % 2 == 0 else ["floor", "kavlo"]
                for which in order:
                    start = sum(map(len, samples.values()))
                    samples[which].append(wine.count(kavlo if which == "kavlo" else floor, start))
        finally:
            wine.close()

    def series(measure, index, goal=None):
        entry = {"front": "Kavlo.exe", "measure": measure, "unit": "",
                 "kavlo": [s[index] for s in samples["kavlo"]], "floor": [s[index] for s in samples["floor"]]}
        if goal is not None:
            entry["goal"] = goal
        return entry

    with open(out, "w", encoding="utf-8") as file:
        json.dump({"counts": [
            series("Wine server requests to the first paint", 0, 1.10),
            series("Wine server requests to the last paint", 1),
            series("X requests to the last image", 2, 1.10),
        ]}, file, indent=1)


if __name__ == "__main__":
    main(sys.argv)
