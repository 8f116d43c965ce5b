"""Runs Orca over AT-SPI on a private X display, with a Speech Dispatcher whose one voice
writes every utterance into a file, so that a test hears what a blind user hears.

Use it through `alone.sh`: in a process namespace and a session bus of the test's own, Orca's
one-per-user check sees no other Orca, and the session bus, the accessibility bus and the
screen reader go with the test.
"""

import ctypes
import fcntl
import os
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

CAPTURE_MODULE = """\
GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> \\"$KAVLO_SPEECH\\""
AddVoice "en" "male1" "capture"
GenericLanguage "en" "english" "utf-8"
"""

# Symbols are read out as Orca's users hear them; audio goes nowhere (libao's null driver).
SPEECHD_CONF = """\
AudioOutputMethod "libao"
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
LanguageDefaultModule "en" "capture"
DefaultLanguage "en"
SymbolsPreproc "char"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
"""


def _end_with_the_test():
    """Every process of the session ends with the test, however the test ends."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class OrcaSession:
    def __init__(self, quiet_seconds=1.2):
        self.quiet_seconds = quiet_seconds
        self.folder = Path(tempfile.mkdtemp(prefix="kavlo-orca-"))
        self.speech = self.folder / "said.txt"
        self.speech.write_text("")
        self.orca_log = self.folder / "orca.log"
        self.processes = []
        self.read_to = 0

    def start(self):
        """The desktop, its speech and Orca."""
        self.start_desktop()
        conf = self.folder / "speechd"
        (conf / "modules").mkdir(parents=True)
        (conf / "speechd.conf").write_text(SPEECHD_CONF)
        (conf / "modules" / "capture.conf").write_text(CAPTURE_MODULE)
        socket = self.folder / "speechd.sock"
        os.environ.update(KAVLO_SPEECH=str(self.speech), SPEECHD_ADDRESS=f"unix_socket:{socket}")
        self.spawn(["speech-dispatcher", "-s", "-t", "0", "-C", str(conf), "-S", str(socket),
                    "-L", str(self.folder), "-m", "/usr/lib/speech-dispatcher-modules"])
        self.wait_for(socket.exists, "speech-dispatcher")
        self.spawn(["orca", f"--debug-file={self.orca_log}"])
        # Orca runs once per user: outside a namespace of its own it will not start beside
        # another one.
        self.wait_for(lambda: "Screen reader on." in self.speech.read_text() and
                      self.orca_log.exists(), "Orca (run the test through alone.sh)")
        self.heard()

    def start_desktop(self):
        """A private display with a window manager and the accessibility bus, no screen reader."""
        home = self.folder / "home"
        home.mkdir()
        (home / ".libao").write_text("default_driver=null\n")
        runtime = self.folder / "run"
        runtime.mkdir(mode=0o700)
        os.environ.update(
            HOME=str(home),
            XDG_RUNTIME_DIR=str(runtime),
            XDG_CONFIG_HOME=str(home / ".config"),
            XDG_DATA_HOME=str(home / ".local/share"),
        )
        self.start_display()
        self.spawn(["openbox", "--sm-disable"])
        # A window mapped before the window manager runs is not given the keyboard, and asking
        # for it to be activated would wait for no one.
        self.wait_for(self._window_manager_runs, "openbox")
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

    def start_display(self):
        """An Xvfb on a display that no other server holds. Xvfb's own choice of a free
        display (-displayfd) trusts the process id in each display's lock file; a server of
        another test's process namespace wrote its id as that namespace counts, which names no
        process here, so Xvfb would take that test's display as well. The number is chosen
        here instead, one test at a time, among those that no lock or socket names, above the
        ones that servers outside these tests choose from the bottom up."""
        with open("/tmp/.kavlo-orca-display.lock", "a") as choosing:
            fcntl.flock(choosing, fcntl.LOCK_EX)
            number = next(n for n in range(100, 1000) if not Path(f"/tmp/.X{n}-lock").exists()
                          and not Path(f"/tmp/.X11-unix/X{n}").exists())
            os.environ["DISPLAY"] = f":{number}"
            # A server that resets as its last client leaves turns away the clients that come
            # just then, the check below being one.
            server = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                 "-noreset"], stderr=subprocess.DEVNULL, preexec_fn=_end_with_the_test)
            self.processes.append(server)
            # The choice is held until the server has made its lock and answers.
            self.wait_for(lambda: server.poll() is not None or self._display_answers(), "Xvfb")
        if server.poll() is not None:
            raise RuntimeError("Xvfb did not start")

    @staticmethod
    def _display_answers():
        return subprocess.run(["xprop", "-root"], capture_output=True).returncode == 0

    @staticmethod
    def _window_manager_runs():
        check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                               capture_output=True, text=True)
        return "window id" in check.stdout

    def spawn(self, command, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        kwargs.setdefault("preexec_fn", _end_with_the_test)
        # A group of its own, so that what it starts (the accessibility bus's daemon, a
        # browser's helpers) goes with it.
        kwargs.setdefault("start_new_session", True)
        process = subprocess.Popen(command, **kwargs)
        self.processes.append(process)
        return process

    def wait_for(self, ready, what, seconds=30):
        deadline = time.monotonic() + seconds
        while not ready():
            if time.monotonic() > deadline:
                raise RuntimeError(f"{what} did not start")
            time.sleep(0.05)

    def heard(self, awaited=None, seconds=30):
        """What was said since the last call, once speech is quiet and Orca has no event left
        to work through (its log stands still too), so that a slow machine only waits longer;
        where something is awaited (a text, or several), not before all of it has been said
        (or the time is up)."""
        awaited = [awaited] if isinstance(awaited, str) else list(awaited or [])
        deadline = time.monotonic() + seconds
        while awaited and time.monotonic() < deadline:
            unread = self._unread()
            if all(text in unread for text in awaited):
                break
            time.sleep(0.02)
        sizes = None
        quiet_since = time.monotonic()
        while True:
            now = (self.speech.stat().st_size, self.orca_log.stat().st_size)
            if now != sizes:
                sizes = now
                quiet_since = time.monotonic()
            elif time.monotonic() - quiet_since >= self.quiet_seconds:
                break
            time.sleep(0.02)
        with self.speech.open("rb") as said:
            said.seek(self.read_to)
            text = said.read().decode()
            self.read_to = said.tell()
        return [line for line in text.split("\n") if line]

    def _unread(self):
        with self.speech.open("rb") as said:
            said.seek(self.read_to)
            return said.read().decode(errors="replace")

    def key(self, *keys, awaited=None):
        subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True)
        return self.heard(awaited)

    def stop(self):
        for process in reversed(self.processes):
            self._signal(process, signal.SIGTERM)
        for process in reversed(self.processes):
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                pass
            self._signal(process, signal.SIGKILL)
        if not os.environ.get("KAVLO_KEEP_SPEECH"):
            shutil.rmtree(self.folder, ignore_errors=True)

    @staticmethod
    def _signal(process, number):
        try:
            os.killpg(process.pid, number)
        except (ProcessLookupError, PermissionError):
            pass
