"""A soak of the real program under random input.

For a bounded time the program gets random keys (every bound one and many
that are not), wheel notches with random modifiers held, random mouse travel
and random window sizes, in batches. Between batches it must answer a probe
(Ctrl and one notch): the lines of the batch's own notches, as many as the
modifiers held during them make, and then the probe's specular line with its
expected value. At checkpoints, at its first window size, its resident memory
is read and the frames the driver counts must have gone on. In the end every
console line must be one the program knows, with its value inside its limits,
the memory read after the warm-up must not have grown beyond a small margin,
and Escape must close it with exit code 0.

CANDLEWORK_SOAK_SECONDS sets the length (60 by default). The random start
value is fixed, so that every run tries the same input; CANDLEWORK_SOAK_START
gives another.
"""

import os
import random
import re
import shutil
import sys
import tempfile
import time
import unittest

from harness import SANITIZED, VERSION_LINE, ProgramTestCase, frames_counted

SECONDS = float(os.environ.get("CANDLEWORK_SOAK_SECONDS", "60"))
DEFAULT_START = 20261222
START = int(os.environ.get("CANDLEWORK_SOAK_START") or DEFAULT_START)

INTENSITY_LINE = re.compile(r"^(Shift held, ambientIntensity|Alt held, diffuseIntensity|"
                            r"Ctrl held, specularIntensity) (\S+)$")
SHININESS_LINE = re.compile(r"^Shift and Ctrl held, specularShiny_log (-?\d+), specularShinyness (\S+)$")
# The first click of a double click with the cursor free probes the point
# under it; its line comes with the next frame, not in event order.
POINT_PROBE_LINE = re.compile(r"^probe \d+,\d+: (object \d, ambient( \d+){3} \+ diffuse( \d+){3} \+ specular( \d+){3} "
                              r"= computed( \d+){3}|background|light marker), on screen( \d+){3}$")

# F11 and F12 stay out: fullscreen would undo the soak's own window sizes, and
# the line of an F12 picture comes with the next frame, not in event order.
BOUND_KEYS = ["Up", "Down", "Left", "Right", "p", "r", "s", "Shift_L", "Shift_R", "Control_L", "Control_R",
              "Alt_L", "Alt_R"]
OTHER_KEYS = ["a", "w", "d", "q", "x", "z", "1", "9", "space", "Return", "BackSpace", "F1", "F2",
              "Home", "Page_Down", "Insert", "Delete", "KP_Add", "minus", "Super_L", "Caps_Lock", "Menu"]
MODIFIERS = ["Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L", "Alt_R"]
SPECULAR_LINE = "Ctrl held, specularIntensity "

WARM_UP = min(15.0, SECONDS / 4)
CHECKPOINT_EVERY = 10.0
MEMORY_MARGIN_KIB = 8 * 1024


def known_line_problem(line):
    """None when line is a lighting echo with values in their limits, or a
    point probe's line, else why not."""
    if POINT_PROBE_LINE.match(line):
        return None
    match = INTENSITY_LINE.match(line)
    if match:
        value = float(match.group(2))
        return None if 0.1 - 1e-6 <= value <= 1.0 + 1e-6 else f"{value} outside 0.1..1"
    match = SHININESS_LINE.match(line)
    if match:
        exponent, shininess = int(match.group(1)), float(match.group(2))
        if not 1 <= exponent <= 8:
            return f"exponent {exponent} outside 1..8"
        return None if shininess == 2.0 ** exponent else f"shininess {shininess} is not 2^{exponent}"
    return "not a line the program prints"


def lines_of_a_notch(held):
    """How many lines one notch prints with the given modifier keys held."""
    shift, ctrl, alt = (any(key.startswith(kind) for key in held) for kind in ("Shift", "Control", "Alt"))
    if shift and ctrl:
        return 2 + alt  # the shininess line, diffuse with Alt, then specular
    return shift + ctrl + alt


def random_batch(rng, window):
    """One batch of xdotool commands for the program's window, every key
    pressed in it released in it, and the number of lines its notches print."""
    commands = []
    lines = 0
    for _ in range(rng.randint(5, 25)):
        kind = rng.random()
        if kind < 0.3:
            commands += ["key", "--delay", "0", rng.choice(BOUND_KEYS if rng.random() < 0.6 else OTHER_KEYS)]
        elif kind < 0.45:
            held = rng.choice(["Up", "Down", "Left", "Right", "p"] + OTHER_KEYS[:4])
            commands += ["keydown", held, "sleep", f"{rng.uniform(0.01, 0.2):.3f}", "keyup", held]
        elif kind < 0.7:
            held = rng.sample(MODIFIERS, rng.randint(0, 3))
            for key in held:
                commands += ["keydown", key]
            for _ in range(rng.randint(1, 4)):
                commands += ["click", "--delay", "1", rng.choice(["4", "5"])]
                lines += lines_of_a_notch(held)
            for key in reversed(held):
                commands += ["keyup", key]
        elif kind < 0.85:
            commands += ["mousemove_relative", "--", str(rng.randint(-300, 300)), str(rng.randint(-300, 300))]
        elif kind < 0.92:
            # Tab lets the cursor go and the mouse travels; back over the
            # window, Tab or a double click takes the cursor back, so that the
            # notches after it reach the window as before.
            travel = [str(rng.randint(-300, 300)), str(rng.randint(-300, 300))]
            commands += ["key", "Tab", "sleep", "0.004", "mousemove_relative", "--", *travel, "sleep", "0.004",
                         "mousemove", "--window", window, "0", "0", "sleep", "0.004"]
            commands += ["key", "Tab"] if rng.random() < 0.5 else ["click", "--repeat", "2", "--delay", "40", "1"]
        else:
            commands += ["click", "--delay", "1", rng.choice(["1", "2", "3", "6", "7"])]
        # The window library drops a key press stamped with the same
        # millisecond as the key's last press (as duplicated by an input
        # method), and xdotool presses Alt_L along with Alt_R: events of
        # one action and the next are kept a few milliseconds apart.
        pause = rng.uniform(0.0, 0.05) if rng.random() < 0.3 else 0.0
        commands += ["sleep", f"{max(pause, 0.004):.3f}"]
    return commands, lines


def echo_lines(run):
    """The lines the events print as they are handled: all but point probes'."""
    return [line for line in run.output() if not POINT_PROBE_LINE.match(line)]


def wait_for_echo_lines(run, count, timeout=10):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        lines = echo_lines(run)
        if len(lines) >= count:
            return lines
        time.sleep(0.05)
    return None


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS")


class SoakTest(ProgramTestCase):
    def test_random_input_for_a_while(self):
        print(f"soak: {SECONDS:g} s, random start value {START} "
              f"(another with CANDLEWORK_SOAK_START)", file=sys.stderr, flush=True)
        rng = random.Random(START)
        # The driver writes how many frames it swapped each second.
        hud_dir = tempfile.mkdtemp(prefix="candlework_soak_hud_")
        self.addCleanup(shutil.rmtree, hud_dir, True)
        frames_file = os.path.join(hud_dir, "fps")
        run = self.start(env={"GALLIUM_HUD": "fps", "GALLIUM_HUD_PERIOD": "1", "GALLIUM_HUD_DUMP_DIR": hud_dir})
        run.focus()
        run.wait_for_lines(1)
        window = run.window
        context = f"random start value {START}"

        memory = []  # (seconds since start, KiB) at each checkpoint
        frames = [0.0]  # counted at each checkpoint
        began = time.monotonic()
        next_checkpoint = 0.0
        batches = 0
        specular = 0.5
        while time.monotonic() - began < SECONDS:
            self.assertIsNone(run.process.poll(), f"the program ended: {context}")
            if rng.random() < 0.1:
                size = (rng.randint(1, 1200), rng.randint(1, 1000))
                run.x.run("xdotool", "windowsize", window, *map(str, size))
            before = len(echo_lines(run))
            commands, batch_lines = random_batch(rng, window)
            run.x.run("xdotool", *commands, timeout=30)
            batches += 1

            # Probe: the event loop still takes input and answers it. Events
            # are handled in order, so the batch's lines come first, and then
            # the probe's.
            run.x.run("xdotool", "keydown", "Control_L", "click", "4", "keyup", "Control_L")
            answer = before + batch_lines
            lines = wait_for_echo_lines(run, answer + 1)
            if lines is None:
                self.fail(f"the batch {commands} should print {batch_lines} lines, then the probe one: "
                          f"{echo_lines(run)[before:]}, {context}")
            for line in lines[before:answer]:
                if line.startswith(SPECULAR_LINE):
                    specular = float(line[len(SPECULAR_LINE):])
            self.assertTrue(lines[answer].startswith(SPECULAR_LINE),
                            f"no answer to the probe after {batch_lines} lines: {lines[before:]}, {context}")
            answered = float(lines[answer][len(SPECULAR_LINE):])
            self.assertAlmostEqual(answered, min(1.0, specular + 0.1), delta=1e-4,
                                   msg=f"the probe's answer after {lines[before:answer]}, {context}")
            specular = answered

            elapsed = time.monotonic() - began
            if elapsed >= next_checkpoint:
                self.checkpoint(run, memory, frames, frames_file, elapsed, context)
                next_checkpoint = elapsed + CHECKPOINT_EVERY

        self.checkpoint(run, memory, frames, frames_file, time.monotonic() - began, context)

        run.focus()
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0, context)
        lines = run.output()
        print(f"soak: {batches} batches, {len(lines)} lines, {frames[-1]:.0f} frames; resident memory (s, KiB): "
              + ", ".join(f"({t:.0f}, {kib})" for t, kib in memory), file=sys.stderr, flush=True)

        self.assertRegex(lines[0], VERSION_LINE)
        for number, line in enumerate(lines[1:], 1):
            self.assertIsNone(known_line_problem(line), f"line {number}: {line!r}, {context}")
        self.assertEqual(run.error_output(), [], context)

        if SANITIZED:
            # AddressSanitizer keeps freed memory in quarantine to catch late
            # uses, so resident memory climbs by design; the plain build's
            # soak checks growth.
            return
        after_warm_up = [kib for t, kib in memory if t >= WARM_UP]
        self.assertGreaterEqual(len(after_warm_up), 2, memory)
        growth = max(after_warm_up) - after_warm_up[0]
        self.assertLessEqual(growth, MEMORY_MARGIN_KIB, f"resident memory grew by {growth} KiB: {memory}, {context}")

    def checkpoint(self, run, memory, frames, frames_file, elapsed, context):
        """At the first window size: reads resident memory, and checks that
        frames go on being drawn: the driver's count of swapped frames grows."""
        run.x.run("xdotool", "windowsize", run.window, "800", "600")
        run.wait_for_picture(lambda p: (p.width, p.height) == (800, 600), what="the window is 800 x 600 again",
                             measure=lambda p: (p.width, p.height))
        memory.append((elapsed, resident_kib(run.process.pid)))
        deadline = time.monotonic() + 10
        while frames_counted(frames_file) <= frames[-1]:
            self.assertLess(time.monotonic(), deadline, f"no frame drawn since {frames[-1]:.0f}: {context}")
            self.assertIsNone(run.process.poll(), f"the program ended: {context}")
            time.sleep(0.2)
        frames.append(frames_counted(frames_file))


class KnownLineTest(unittest.TestCase):
    """The line check itself, on lines it must accept and refuse."""

    def test_accepts_and_refuses(self):
        for line in ["Shift held, ambientIntensity 0.1", "Alt held, diffuseIntensity 1",
                     "Ctrl held, specularIntensity 0.7",
                     "Shift and Ctrl held, specularShiny_log 1, specularShinyness 2",
                     "Shift and Ctrl held, specularShiny_log 8, specularShinyness 256",
                     "probe 0,0: background, on screen 51 76 76",
                     "probe 12,7: object 3, ambient 25 12 8 + diffuse 199 99 61 + specular 5 5 5 = computed 228 116 73, "
                     "on screen 228 116 73"]:
            self.assertIsNone(known_line_problem(line), line)
        for line in ["Shift held, ambientIntensity 0", "Alt held, diffuseIntensity 1.1",
                     "Ctrl held, specularIntensity nan", "Shift held, ambientIntensity",
                     "Shift and Ctrl held, specularShiny_log 9, specularShinyness 512",
                     "Shift and Ctrl held, specularShiny_log 0, specularShinyness 1",
                     "Shift and Ctrl held, specularShiny_log 5, specularShinyness 64",
                     "Failed to load texture 1", "probe 0,0: background", ""]:
            self.assertIsNotNone(known_line_problem(line), line)


if __name__ == "__main__":
    unittest.main()
