"""Drives the real candlework_basic_lighting binary as a person would.

Every test gets its own Xvfb server, so tests can run in parallel without
stealing each other's keyboard focus. The program runs in a scratch copy of
its run directory (the binary with its shaders and resources), which a test
may change before start to stage missing or broken files.
"""

import atexit
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

BIN_DIR = os.environ.get("CANDLEWORK_BIN_DIR", "")
CLOSE_WINDOW = os.environ.get("CANDLEWORK_CLOSE_WINDOW", "")
# Libraries to preload into the program only (sanitizer runs), never into
# the X server or the tools that drive it.
PROGRAM_PRELOAD = os.environ.get("CANDLEWORK_PROGRAM_PRELOAD", "")
# Only the sanitizer build preloads anything into the program.
SANITIZED = bool(PROGRAM_PRELOAD)
PROGRAM = "candlework_basic_lighting"
# The program's window as app/window.h defines it; tests/window_settings_test.cpp
# checks that these copies agree with it.
TITLE = "Candlework_Basic_Lighting"
WINDOW_SIZE = (800, 600)
CLEAR_COLOUR = (51, 76, 76)  # (0.2, 0.3, 0.3) in 8-bit channels


def near(colour, expected, tolerance=2):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


class XServer:
    """A private Xvfb display."""

    def __init__(self, width=1280, height=1024):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display)

    def run(self, *args, check=True, timeout=20, full=False):
        """Runs a client of this display; its output, or with full the whole result."""
        result = subprocess.run(list(args), env=self.env, check=check, timeout=timeout,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        return result if full else result.stdout

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def read_ppm(data):
    """Parses a binary PPM (P6, 8-bit) into (width, height, rows of RGB tuples)."""
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    at += 1
    assert fields[0] == b"P6" and fields[3] == b"255", fields
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at:at + width * height * 3]
    rows = [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]
    return Picture(width, height, rows)


class Picture:
    """A captured window: rows[y][x] is (r, g, b), y growing downwards."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def pixel(self, x, y):
        return self.rows[y][x]

    def pixels(self):
        for row in self.rows:
            yield from row

    def share_of(self, colour, tolerance=3, box=None):
        """The share of pixels near colour, in the whole picture or in box (x0, y0, x1, y1)."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        found = sum(1 for row in self.rows[y0:y1] for p in row[x0:x1] if near(p, colour, tolerance))
        return found / ((x1 - x0) * (y1 - y0))

    def differs_from(self, other, tolerance=8):
        """The share of pixels that differ by more than tolerance in a channel."""
        changed = sum(1 for a, b in zip(self.pixels(), other.pixels())
                      if any(abs(x - y) > tolerance for x, y in zip(a, b)))
        return changed / (self.width * self.height)

    def mean_brightness(self, box=None):
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        total = 0
        for y in range(y0, y1):
            for x in range(x0, x1):
                total += sum(self.rows[y][x])
        return total / (3 * (x1 - x0) * (y1 - y0))


# A command prefix that runs the program as nobody (the test must run as root).
UNPRIVILEGED = ("setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--")


def open_to_everyone(directory):
    """Lets every user read and run everything in a run directory, so that the
    program can run as another user; only its owner may write there."""
    for root, dirs, files in os.walk(directory):
        for entry in dirs + files:
            path = os.path.join(root, entry)
            os.chmod(path, os.stat(path).st_mode | 0o755)
    os.chmod(directory, 0o755)


_program_copy = None


def program_copy():
    """The one copy of the program that every run directory links to.

    Copying the binary into each run directory fails when runs start from
    several threads: a child forked by another thread while the copy is open
    for writing keeps it open, and starting that copy then fails with
    ETXTBSY. A hard link writes nothing. Call this before starting such
    threads; the copy lives until the test process ends.
    """
    global _program_copy
    if _program_copy is None:
        stage = tempfile.mkdtemp(prefix="candlework_program_")
        atexit.register(shutil.rmtree, stage, True)
        _program_copy = shutil.copy2(os.path.join(BIN_DIR, PROGRAM), stage)
    return _program_copy


class ProgramRun:
    """One run of the program in its own display and run directory."""

    def __init__(self, xserver, prepare=None, command_prefix=(), env=None, args=()):
        """command_prefix runs the program through another command (for
        example one that drops to another user); env adds variables; args
        are the program's command line."""
        self.x = xserver
        self.dir = tempfile.mkdtemp(prefix="candlework_run_")
        shutil.copytree(BIN_DIR, self.dir, dirs_exist_ok=True, ignore=shutil.ignore_patterns(PROGRAM))
        os.link(program_copy(), os.path.join(self.dir, PROGRAM))
        if prepare is not None:
            prepare(self.dir)
        self.lines = []
        self._lock = threading.Lock()
        program_env = dict(self.x.env, **(env or {}))
        if PROGRAM_PRELOAD:
            program_env["LD_PRELOAD"] = PROGRAM_PRELOAD
        self.process = subprocess.Popen(
            [*command_prefix, os.path.join(self.dir, PROGRAM), *args], cwd=self.dir, env=program_env,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.errors = []
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self._error_reader = threading.Thread(target=self._read_errors, daemon=True)
        self._error_reader.start()
        self.window = None

    def _read(self):
        for raw in self.process.stdout:
            with self._lock:
                self.lines.append(raw.decode("utf-8", "replace").rstrip("\n"))

    def _read_errors(self):
        for raw in self.process.stderr:
            with self._lock:
                self.errors.append(raw.decode("utf-8", "replace").rstrip("\n"))

    def output(self):
        with self._lock:
            return list(self.lines)

    def wait_for_lines(self, count, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if len(self.output()) >= count:
                return self.output()
            time.sleep(0.05)
        raise AssertionError(f"expected {count} lines, got {self.output()}")

    def wait_for_window(self, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError(f"program ended with {self.process.returncode}: {self.output()}")
            found = self.x.run("xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$",
                               check=False).split()
            if found:
                self.window = found[0]
                return self.window
            time.sleep(0.1)
        raise AssertionError("the window did not appear")

    def wait_for_drawing(self, timeout=60):
        """Waits until frames reach the window: its corners show the clear
        colour. Start-up may take a while on a slow or busy machine."""
        deadline = time.monotonic() + timeout
        while True:
            picture = self.capture()
            corners = [picture.pixel(x, y) for x in (1, picture.width - 2) for y in (1, picture.height - 2)]
            if all(near(corner, CLEAR_COLOUR) for corner in corners) or time.monotonic() > deadline:
                return picture
            time.sleep(0.2)

    def focus(self, timeout=10):
        # The window can be found by its name a moment before it is mapped,
        # and an unmapped window cannot take the focus: try until it can.
        deadline = time.monotonic() + timeout
        while self.x.run("xdotool", "windowfocus", "--sync", self.window, check=False, full=True).returncode:
            if time.monotonic() > deadline:
                raise AssertionError("the window did not take the focus")
            time.sleep(0.1)

    def key(self, *names):
        self.x.run("xdotool", "key", "--delay", "30", *names)

    def key_down(self, name):
        self.x.run("xdotool", "keydown", name)

    def key_up(self, name):
        self.x.run("xdotool", "keyup", name)

    def scroll(self, notches, modifiers=()):
        """Turns the wheel: positive notches away from the user."""
        for m in modifiers:
            self.key_down(m)
        button = "4" if notches > 0 else "5"
        for _ in range(abs(notches)):
            self.x.run("xdotool", "click", button)
            time.sleep(0.03)
        for m in reversed(modifiers):
            self.key_up(m)

    def settle(self, seconds=0.4):
        """Gives the program time to handle what was sent and draw it."""
        time.sleep(seconds)

    def capture(self, path=None):
        """Takes a picture of the window (its client area)."""
        data = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"], env=self.x.env,
                              check=True, stdout=subprocess.PIPE, timeout=20).stdout
        if path:
            subprocess.run(["import", "-window", self.window, path], env=self.x.env, check=True, timeout=20)
        return read_ppm(data)

    def close_by_window_manager(self):
        subprocess.run([CLOSE_WINDOW, self.window], env=self.x.env, check=True, timeout=10)

    def wait_exit(self, timeout=20):
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise AssertionError("the program did not exit")
        self._reader.join(timeout=5)
        self._error_reader.join(timeout=5)
        return code

    def error_output(self):
        with self._lock:
            return list(self.errors)

    def cleanup(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self._reader.join(timeout=5)
        self._error_reader.join(timeout=5)
        self.process.stdout.close()
        self.process.stderr.close()
        # Whatever the program wrote to its error stream (a sanitizer report,
        # say) goes with the test's output.
        for line in self.error_output():
            print("program stderr:", line, file=sys.stderr)
        shutil.rmtree(self.dir, ignore_errors=True)


class ProgramTestCase(unittest.TestCase):
    """Gives each test a fresh X server; self.start() runs the program in it."""

    def setUp(self):
        if not BIN_DIR or not os.path.isdir(BIN_DIR):
            self.fail("CANDLEWORK_BIN_DIR must name the build's bin directory")
        self.x = XServer()
        self.addCleanup(self.x.stop)

    def start(self, prepare=None, wait_window=True, command_prefix=(), env=None, window_timeout=30, args=()):
        run = ProgramRun(self.x, prepare, command_prefix=command_prefix, env=env, args=args)
        self.addCleanup(run.cleanup)
        if wait_window:
            run.wait_for_window(timeout=window_timeout)
        return run

    def start_ready(self, args=()):
        """Starts the program, gives its window the keyboard and waits until it
        has printed its version line and drawn for a moment."""
        run = self.start(args=args)
        run.focus()
        run.wait_for_lines(1)
        run.wait_for_drawing()
        run.settle(0.5)
        return run
