"""Drives the real candlework_basic_lighting binary as a person would.

Every test gets its own Xvfb server, so tests can run in parallel without
stealing each other's keyboard focus. The program runs in a scratch copy of
its run directory (the binary with its shaders and resources), which a test
may change before start to stage missing or broken files.
"""

import atexit
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import numpy

BIN_DIR = os.environ.get("CANDLEWORK_BIN_DIR", "")
CLOSE_WINDOW = os.environ.get("CANDLEWORK_CLOSE_WINDOW", "")
# Libraries to preload into the program only (sanitizer runs), never into
# the X server or the tools that drive it.
PROGRAM_PRELOAD = os.environ.get("CANDLEWORK_PROGRAM_PRELOAD", "")
# Only the sanitizer build preloads anything into the program.
SANITIZED = bool(PROGRAM_PRELOAD)
# Seconds between the first drawing and a test's first input: the objects
# spin with the program's clock, so a test run with other delays shows that
# its checks hold whatever the objects' angles are.
START_DELAY = float(os.environ.get("CANDLEWORK_E2E_START_DELAY") or 0)
PROGRAM = "candlework_basic_lighting"
# The program's window as decisions/window_place.h defines it; tests/window_settings_test.cpp
# checks that these copies agree with it.
TITLE = "Candlework_Basic_Lighting"
WINDOW_SIZE = (800, 600)
CLEAR_COLOUR = (51, 76, 76)  # (0.2, 0.3, 0.3) in 8-bit channels
# The program's first line on standard output: its version.
VERSION_LINE = re.compile(r"^\d+\.\d+.*\S$")


def near(colour, expected, tolerance=2):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


class XServer:
    """A private Xvfb display."""

    def __init__(self, width=1280, height=1024, key_repeat=True):
        """key_repeat=False: a held key sends no repeats (the server's first
        one comes after a day), so only the program's own polling sees it."""
        read_end, write_end = os.pipe()
        repeat = [] if key_repeat else ["-ardelay", str(24 * 3600 * 1000)]
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset", *repeat],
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

    def start_window_manager(self):
        """Starts twm on this display, so that windows can be minimised and
        restored; it ends with the server. A window is managed once its
        WM_STATE is set (ProgramRun.window_state)."""
        config = tempfile.NamedTemporaryFile("w", prefix="candlework_twmrc_", delete=False)
        atexit.register(os.remove, config.name)
        # No title bars, windows placed where they ask, and the server's own
        # font, since Xvfb has no other.
        config.write('NoTitle\nRandomPlacement\nUsePPosition "on"\n'
                     + "".join(f'{kind}Font "fixed"\n' for kind in ("Title", "Resize", "Menu", "Icon", "IconManager")))
        config.close()
        self.window_manager = subprocess.Popen(["twm", "-f", config.name], env=dict(self.env, LC_ALL="C"),
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop(self):
        window_manager = getattr(self, "window_manager", None)
        if window_manager is not None:
            window_manager.terminate()
            window_manager.wait(timeout=10)
        self.process.terminate()
        self.process.wait(timeout=10)


def read_ppm(data):
    """Parses a binary PPM (P6, 8-bit) into a Picture."""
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
    pixels = numpy.frombuffer(data, dtype=numpy.uint8, count=width * height * 3, offset=at)
    return Picture(width, height, array=pixels.reshape(height, width, 3))


def read_png(path):
    """A PNG file's pixels, through ImageMagick, as a Picture."""
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, stdout=subprocess.PIPE,
                          timeout=30).stdout
    return read_ppm(data)


class Picture:
    """A captured window: array[y, x] is (r, g, b), y growing downwards.

    The measures work on the whole array at once."""

    def __init__(self, width, height, array):
        self.width, self.height = width, height
        self.array = numpy.asarray(array, dtype=numpy.uint8).reshape(height, width, 3)

    def pixel(self, x, y):
        return tuple(int(c) for c in self.array[y, x])

    def cut(self, box):
        """The part of the picture in box (x0, y0, x1, y1)."""
        x0, y0, x1, y1 = box
        return Picture(x1 - x0, y1 - y0, array=self.array[y0:y1, x0:x1])

    def _region(self, box):
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        return self.array[y0:y1, x0:x1].astype(numpy.int16)

    def near_mask(self, colour, tolerance=3, box=None):
        """Whether each pixel (of box, when given) is within tolerance of colour in every channel."""
        region = self._region(box)
        return (numpy.abs(region - numpy.array(colour, dtype=numpy.int16)) <= tolerance).all(axis=2)

    def share_of(self, colour, tolerance=3, box=None):
        """The share of pixels near colour, in the whole picture or in box (x0, y0, x1, y1)."""
        return float(self.near_mask(colour, tolerance, box).mean())

    def differs_from(self, other, tolerance=8):
        """The share of pixels that differ by more than tolerance in a channel."""
        difference = numpy.abs(self.array.astype(numpy.int16) - other.array.astype(numpy.int16))
        return float((difference > tolerance).any(axis=2).mean())

    def mean_brightness(self, box=None):
        region = self._region(box)
        return float(region.mean())

    def lamp_mask(self, box=None, tolerance=3):
        """Whether each pixel (of box, when given) is the light's colour at some
        brightness, as the marker's glowing faces are: from full in the middles
        of its faces to 0.4 of it in their corners."""
        region = self._region(box).astype(numpy.float64)
        share = region[:, :, 0] / MARKER_COLOUR[0]
        expected = share[:, :, None] * numpy.array(MARKER_COLOUR, dtype=numpy.float64)
        return (share > 0.3) & (numpy.abs(region - expected) <= tolerance).all(axis=2)

    def lamp_box(self, least=30):
        """The smallest box around the pixels of the marker's glow, as box_of
        gives it; None when fewer than least pixels glow (a few pixels of the
        objects can happen to have the light's hue)."""
        ys, xs = numpy.nonzero(self.lamp_mask())
        if len(xs) < least:
            return None
        return int(xs.min()), int(ys.min()), int(xs.max()) + 1, int(ys.max()) + 1

    def box_of(self, colour, tolerance=3):
        """The smallest box (x0, y0, x1, y1), x1 and y1 exclusive, around the
        pixels near colour; None when there are none."""
        ys, xs = numpy.nonzero(self.near_mask(colour, tolerance))
        if len(xs) == 0:
            return None
        return int(xs.min()), int(ys.min()), int(xs.max()) + 1, int(ys.max()) + 1


def frames_counted(rates_file):
    """The frames the GL driver counted so far, when the program runs with
    GALLIUM_HUD=fps and GALLIUM_HUD_DUMP_DIR: it writes one rate a second to
    the file "fps" there, so the count is their sum."""
    try:
        with open(rates_file) as f:
            return sum(float(line) for line in f if line.strip())
    except FileNotFoundError:
        return 0.0


# --- Where the scene's one still thing lands --------------------------------
#
# The light marker is a unit cube at the light's position, never rotated and
# glowing in the light's colour, unlit: unlike the ten spinning objects it looks
# the same at every moment, so its place in a picture follows from the camera
# and the window alone.

LIGHT_POSITION = (1.15493691, 0.95955354, 1.95715129)
MARKER_COLOUR = (253, 244, 242)  # the light's colour in 8-bit channels
START_POSITION = (0.0, 0.0, 5.0)
START_YAW = 4.712
START_ZOOM = 45.0
MOUSE_SENSITIVITY = 0.001745329  # radians a pixel of cursor travel


def projection_aspect(width, height):
    """The aspect the program projects with: 1.333333 for 4:3 windows, else width / height."""
    return 1.333333 if width * 3 == height * 4 else width / height


def marker_box(width=WINDOW_SIZE[0], height=WINDOW_SIZE[1], zoom=START_ZOOM, position=START_POSITION, yaw=START_YAW,
               pitch=0.0):
    """Where the light marker should show in a window of width x height
    pixels: the box (x0, y0, x1, y1) of its pixels as box_of gives it,
    before clipping to the window, worked out from the camera."""
    front = numpy.array([math.cos(yaw) * math.cos(pitch), math.sin(pitch), math.sin(yaw) * math.cos(pitch)])
    right = numpy.cross(front, [0.0, 1.0, 0.0])
    right /= numpy.linalg.norm(right)
    up = numpy.cross(right, front)
    f = 1.0 / math.tan(math.radians(zoom) / 2)
    xs, ys = [], []
    for corner in [(dx, dy, dz) for dx in (-0.5, 0.5) for dy in (-0.5, 0.5) for dz in (-0.5, 0.5)]:
        offset = numpy.add(LIGHT_POSITION, corner) - position
        depth = offset @ front
        assert depth > 0.1, "the marker is behind the camera"
        x_ndc = f * (offset @ right) / depth
        y_ndc = f * projection_aspect(width, height) * (offset @ up) / depth
        xs.append((x_ndc + 1) * width / 2)
        ys.append((1 - y_ndc) * height / 2)
    # A pixel is drawn when its centre lies inside.
    return (math.ceil(min(xs) - 0.5), math.ceil(min(ys) - 0.5), math.floor(max(xs) - 0.5) + 1,
            math.floor(max(ys) - 0.5) + 1)


# Compare mode labels each half at the top of the picture, on a plate
# beside the divider: the rows the labels may take at 800 x 600, and the
# labels' text colour.
COMPARE_LABEL_ROWS = 28
COMPARE_LABEL_COLOUR = (242, 242, 242)


# The probe's marks at 800 x 600: the ring about the point, white, from 5 to
# 8 pixels out (the point's pixel and those around it left as drawn); the
# arrows reach about 160 pixels from it, their letters a little further;
# and the box of the side view and the legend, with its border, in the
# bottom left corner, or the right one when the point lies in the left.
PROBE_RING_RADII = (5, 8)
PROBE_MARKS_REACH = 185
PROBE_LEGEND_BOXES = ((6, 434, 272, 594), (528, 434, 794, 594))


def probe_marks_region(point, shape=(WINDOW_SIZE[1], WINDOW_SIZE[0])):
    """Where a probe's marks may change the picture: near the point, and in
    either corner box; a boolean array of the picture's shape."""
    ys, xs = numpy.mgrid[0:shape[0], 0:shape[1]]
    region = numpy.hypot(xs - point[0], ys - point[1]) < PROBE_MARKS_REACH
    for x0, y0, x1, y1 in PROBE_LEGEND_BOXES:
        region[y0:y1, x0:x1] = True
    return region


def compare_halves(picture):
    """The boxes (x0, y0, x1, y1) of compare mode's two halves as each is
    drawn, below the labels and either side of the divider."""
    half = picture.width // 2
    return ((0, COMPARE_LABEL_ROWS, half - 1, picture.height),
            (half + 1, COMPARE_LABEL_ROWS, picture.width, picture.height))


def compare_labels(picture):
    """The boxes where each half's label stands: the top rows of each half."""
    half = picture.width // 2
    return (0, 0, half - 1, COMPARE_LABEL_ROWS), (half + 1, 0, picture.width, COMPARE_LABEL_ROWS)


def boxes_match(found, expected, tolerance=2):
    return found is not None and all(abs(a - b) <= tolerance for a, b in zip(found, expected))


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
        _program_copy = shutil.copy2(os.path.join(BIN_DIR, PROGRAM), _program_stage())
    return _program_copy


_stage = None
_preload = None
# Runs start from several threads at once (test_bad_run_dirs): the first
# to stage the libraries copies them while the others wait, since a
# library copied over while another run maps it crashes that run (SIGBUS,
# or a jump to a garbage address, before its first line).
_preload_lock = threading.Lock()


def _program_stage():
    """A directory every user may read, for the copies runs share."""
    global _stage
    if _stage is None:
        _stage = tempfile.mkdtemp(prefix="candlework_program_")
        os.chmod(_stage, 0o755)
        atexit.register(shutil.rmtree, _stage, True)
    return _stage


def program_preload():
    """LD_PRELOAD for the program, with the libraries built here copied out
    of the build tree: a run as nobody must load them, and the tree may sit
    in a directory only its owner can enter (a fresh clone in mktemp -d)."""
    global _preload
    with _preload_lock:
        if _preload is None:
            paths = []
            for path in PROGRAM_PRELOAD.split(":"):
                # The run directory (bin/) sits in the build directory.
                if os.path.realpath(path).startswith(os.path.realpath(os.path.dirname(BIN_DIR)) + os.sep):
                    path = shutil.copy2(path, _program_stage())
                paths.append(path)
            _preload = ":".join(paths)
        return _preload


class ProgramRun:
    """One run of the program in its own display and run directory."""

    def __init__(self, xserver, prepare=None, command_prefix=(), env=None, executable=None, args=()):
        """command_prefix runs the program through another command (for
        example one that drops to another user); env adds variables.
        executable runs that file (an installed program, say) instead of the
        run directory's copy, from an empty working directory of its own;
        args are the program's command line."""
        self.x = xserver
        self.dir = tempfile.mkdtemp(prefix="candlework_run_")
        if executable is None:
            shutil.copytree(BIN_DIR, self.dir, dirs_exist_ok=True, ignore=shutil.ignore_patterns(PROGRAM))
            os.link(program_copy(), os.path.join(self.dir, PROGRAM))
            executable = os.path.join(self.dir, PROGRAM)
        if prepare is not None:
            prepare(self.dir)
        self.lines = []
        self._lock = threading.Lock()
        program_env = dict(self.x.env, **(env or {}))
        if PROGRAM_PRELOAD:
            program_env["LD_PRELOAD"] = program_preload()
        self.process = subprocess.Popen(
            [*command_prefix, executable, *args], cwd=self.dir, env=program_env,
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
        colour. Start-up may take a while on a slow or busy machine; when it
        takes longer than timeout, the test fails."""

        def corners(picture):
            return [picture.pixel(x, y) for x in (1, picture.width - 2) for y in (1, picture.height - 2)]

        return self.wait_for_picture(lambda p: all(near(c, CLEAR_COLOUR) for c in corners(p)), timeout=timeout,
                                     what="the window's corners show the clear colour", measure=corners)

    def wait_for_picture(self, holds, timeout=20, what="the picture is as expected", measure=None):
        """Captures the window until holds(picture) is true and returns that
        picture. Input is handled, and its effect drawn, a frame or more after
        it was sent, however busy the machine: this waits for the effect
        itself. When timeout runs out the test fails, naming what was awaited
        and, with measure, what the last picture showed instead."""
        deadline = time.monotonic() + timeout
        while True:
            if self.process.poll() is not None:
                raise AssertionError(f"the program ended with {self.process.returncode} while waiting until {what}")
            picture = self.capture()
            if holds(picture):
                return picture
            if time.monotonic() > deadline:
                shown = f"; the last picture gave {measure(picture)!r}" if measure else ""
                raise AssertionError(f"not within {timeout} s: {what}{shown}")
            time.sleep(0.05)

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
        command = ["xdotool"]
        for m in modifiers:
            command += ["keydown", m]
        if notches:
            command += ["click", "--repeat", str(abs(notches)), "--delay", "30", "4" if notches > 0 else "5"]
        for m in reversed(modifiers):
            command += ["keyup", m]
        if len(command) > 1:
            self.x.run(*command, timeout=20 + abs(notches) * 0.1)

    def settle(self, seconds=0.4):
        """Gives the program time to handle what was sent and draw it. Not a
        guard on its own: after input, wait for its effect (wait_for_picture,
        wait_for_lines)."""
        time.sleep(seconds)

    def sync(self, in_a_frame=lambda line: False):
        """Waits until the program has handled everything sent to it so far
        and has drawn a frame after that. A scroll sideways with Shift held
        changes nothing but prints the unchanged ambient intensity; the
        program handles events in order, at the end of a frame, so the
        second such line arrives only after a frame was drawn with all that
        came before. Call it once the lines of earlier input have arrived;
        lines that come with a frame rather than in the order of the events
        (in_a_frame: a held probe's reading again, say) may come between."""
        for _ in range(2):
            at = len(self.output())
            self.x.run("xdotool", "keydown", "Shift_L", "click", "6", "keyup", "Shift_L")
            line = self.wait_for_lines(at + 1)[at]
            while in_a_frame(line):
                at += 1
                line = self.wait_for_lines(at + 1)[at]
            if not line.startswith("Shift held, ambientIntensity "):
                raise AssertionError(f"{line!r} came before the line that marks the input handled")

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

    def window_state(self):
        """The window manager's state of the window: "Normal", "Iconic", or
        None while it is not managed."""
        found = re.search(r"window state: (\w+)", self.x.run("xprop", "-id", self.window, "WM_STATE", check=False))
        return found.group(1) if found else None

    def wait_for_window_state(self, state, timeout=20):
        deadline = time.monotonic() + timeout
        while self.window_state() != state:
            if time.monotonic() > deadline:
                raise AssertionError(f"the window is {self.window_state()}, not {state}")
            time.sleep(0.05)

    def minimise(self):
        self.x.run("xdotool", "windowminimize", "--sync", self.window)
        self.wait_for_window_state("Iconic")

    def restore(self):
        """Maps the minimised window again; the window manager restores it."""
        self.x.run("xdotool", "windowmap", "--sync", self.window)
        self.wait_for_window_state("Normal")

    def cpu_seconds(self):
        """The processor time the program has used, user and system."""
        with open(f"/proc/{self.process.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def wait_for_size(self, width, height, timeout=20):
        """Waits until the window's picture has the given size; returns it."""
        return self.wait_for_picture(lambda picture: (picture.width, picture.height) == (width, height),
                                     timeout=timeout, what=f"the window is {width}x{height}",
                                     measure=lambda picture: (picture.width, picture.height))

    def geometry(self):
        """The window's place and size on the screen: (x, y, width, height)."""
        shell = self.x.run("xdotool", "getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=") for line in shell.split())
        return tuple(int(values[name]) for name in ("X", "Y", "WIDTH", "HEIGHT"))

    def wait_for_held_cursor(self, timeout=20):
        """Waits until the program holds the cursor again: while it has the
        focus and holds the cursor, it keeps the pointer at the window's centre."""
        deadline = time.monotonic() + timeout
        while True:
            x, y, width, height = self.geometry()
            if self.pointer() == (x + width // 2, y + height // 2):
                return
            if time.monotonic() > deadline:
                raise AssertionError(f"the pointer is at {self.pointer()}, not held at the window's centre")
            time.sleep(0.05)

    def pointer(self):
        """The pointer's place on the screen, (x, y)."""
        found = dict(item.split(":") for item in self.x.run("xdotool", "getmouselocation").split())
        return int(found["x"]), int(found["y"])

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

    key_repeat = True  # whether the server repeats held keys (see XServer)

    def setUp(self):
        if not BIN_DIR or not os.path.isdir(BIN_DIR):
            self.fail("CANDLEWORK_BIN_DIR must name the build's bin directory")
        self.x = XServer(key_repeat=self.key_repeat)
        self.addCleanup(self.x.stop)

    def start(self, prepare=None, wait_window=True, command_prefix=(), env=None, window_timeout=30,
              executable=None, args=()):
        run = ProgramRun(self.x, prepare, command_prefix=command_prefix, env=env, executable=executable,
                         args=args)
        self.addCleanup(run.cleanup)
        if wait_window:
            run.wait_for_window(timeout=window_timeout)
        return run

    def start_ready(self, env=None, args=()):
        """Starts the program, gives its window the keyboard and waits until it
        has printed its version line and drawn."""
        run = self.start(env=env, args=args)
        run.focus()
        run.wait_for_lines(1)
        run.wait_for_drawing()
        time.sleep(START_DELAY)
        return run
