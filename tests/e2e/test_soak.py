"""A soak of the real program under random input.

For a bounded time the program gets random keys (every bound one and many
that are not), wheel notches with random modifiers held, random mouse travel
and random window sizes, in batches. Between batches it must answer a probe
(Ctrl and one notch give a new specular line); at checkpoints, at its first
window size, its resident memory is read. In the end every console line must
be one the program knows, with its value inside its limits, the memory read
after the warm-up must not have grown beyond a small margin, and Escape must
close it with exit code 0.

CANDLEWORK_SOAK_SECONDS sets the length (60 by default);
CANDLEWORK_SOAK_START repeats a run from its printed random start value.
"""

import os
import random
import re
import sys
import time
import unittest

from harness import CLEAR_COLOUR, SANITIZED, ProgramTestCase

SECONDS = float(os.environ.get("CANDLEWORK_SOAK_SECONDS", "60"))
START = int(os.environ.get("CANDLEWORK_SOAK_START") or random.SystemRandom().randrange(2**32))

VERSION_LINE = re.compile(r"^\d+\.\d+.*\S$")
INTENSITY_LINE = re.compile(r"^(Shift held, ambientIntensity|Alt held, diffuseIntensity|"
                            r"Ctrl held, specularIntensity) (\S+)$")
SHININESS_LINE = re.compile(r"^Shift and Ctrl held, specularShiny_log (-?\d+), specularShinyness (\S+)$")

BOUND_KEYS = ["Up", "Down", "Left", "Right", "p", "r", "s", "Shift_L", "Shift_R", "Control_L", "Control_R",
              "Alt_L", "Alt_R"]
OTHER_KEYS = ["a", "w", "d", "q", "x", "z", "1", "9", "space", "Return", "BackSpace", "F1", "F12",
              "Home", "Page_Down", "Insert", "Delete", "KP_Add", "minus", "Super_L", "Caps_Lock", "Menu"]
MODIFIERS = ["Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L", "Alt_R"]

WARM_UP = min(15.0, SECONDS / 4)
CHECKPOINT_EVERY = 10.0
MEMORY_MARGIN_KIB = 8 * 1024


def known_line_problem(line):
    """None when line is a lighting echo with values in their limits, else why not."""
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


def random_batch(rng, window):
    """One batch of xdotool commands for the program's window; every key
    pressed in it is released in it."""
    commands = []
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
            for key in reversed(held):
                commands += ["keyup", key]
        elif kind < 0.85:
            commands += ["mousemove_relative", "--", str(rng.randint(-300, 300)), str(rng.randint(-300, 300))]
        elif kind < 0.92:
            # Tab lets the cursor go; it is taken back, by Tab or by a left
            # click in the window, before the batch ends, so that the probe's
            # wheel notch reaches the window.
            travel = [str(rng.randint(-300, 300)), str(rng.randint(-300, 300))]
            commands += ["key", "Tab", "mousemove_relative", "--", *travel]
            if rng.random() < 0.5:
                commands += ["key", "Tab"]
            else:
                commands += ["mousemove", "--window", window, "0", "0", "click", "1"]
        else:
            commands += ["click", "--delay", "1", rng.choice(["1", "2", "3", "6", "7"])]
        if rng.random() < 0.3:
            commands += ["sleep", f"{rng.uniform(0.0, 0.05):.3f}"]
    return commands


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS")


class SoakTest(ProgramTestCase):
    def test_random_input_for_a_while(self):
        print(f"soak: {SECONDS:g} s, random start value {START} "
              f"(repeat with CANDLEWORK_SOAK_START={START})", file=sys.stderr, flush=True)
        rng = random.Random(START)
        run = self.start()
        run.focus()
        run.wait_for_lines(1)
        window = run.window
        pid = run.process.pid
        context = f"random start value {START}"

        memory = []  # (seconds since start, KiB) at each checkpoint
        began = time.monotonic()
        next_checkpoint = 0.0
        batches = probes = 0
        while time.monotonic() - began < SECONDS:
            self.assertIsNone(run.process.poll(), f"the program ended: {context}")
            if rng.random() < 0.1:
                size = (rng.randint(1, 1200), rng.randint(1, 1000))
                run.x.run("xdotool", "windowsize", window, *map(str, size))
            run.x.run("xdotool", *random_batch(rng, window), timeout=30)
            batches += 1

            # Probe: the event loop still takes input and answers it. The
            # batch's own lines are out first, so only the probe can answer.
            run.settle(0.1)
            before = len(run.output())
            run.x.run("xdotool", "keydown", "Control_L", "click", "4", "keyup", "Control_L")
            lines = run.wait_for_lines(before + 1, timeout=10)
            self.assertTrue(any(line.startswith("Ctrl held, specularIntensity ") for line in lines[before:]),
                            f"no answer to the probe: {lines[before:]}, {context}")
            probes += 1

            elapsed = time.monotonic() - began
            if elapsed >= next_checkpoint:
                run.x.run("xdotool", "windowsize", window, "800", "600")
                run.settle(0.5)
                memory.append((elapsed, resident_kib(pid)))
                self.assert_drawing(run, context)
                next_checkpoint = elapsed + CHECKPOINT_EVERY

        run.x.run("xdotool", "windowsize", window, "800", "600")
        run.settle(0.5)
        memory.append((time.monotonic() - began, resident_kib(pid)))
        self.assert_drawing(run, context)

        run.focus()
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0, context)
        lines = run.output()
        print(f"soak: {batches} batches, {probes} probes, {len(lines)} lines; resident memory (s, KiB): "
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

    def assert_drawing(self, run, context):
        """Frames keep coming: the clear colour shows, or the spinning objects move."""
        first = run.capture()
        if first.share_of(CLEAR_COLOUR) > 0.01:
            return
        run.settle(0.3)
        self.assertGreater(run.capture().differs_from(first), 0.001, f"the window stands still: {context}")


class KnownLineTest(unittest.TestCase):
    """The line check itself, on lines it must accept and refuse."""

    def test_accepts_and_refuses(self):
        for line in ["Shift held, ambientIntensity 0.1", "Alt held, diffuseIntensity 1",
                     "Ctrl held, specularIntensity 0.7",
                     "Shift and Ctrl held, specularShiny_log 1, specularShinyness 2",
                     "Shift and Ctrl held, specularShiny_log 8, specularShinyness 256"]:
            self.assertIsNone(known_line_problem(line), line)
        for line in ["Shift held, ambientIntensity 0", "Alt held, diffuseIntensity 1.1",
                     "Ctrl held, specularIntensity nan", "Shift held, ambientIntensity",
                     "Shift and Ctrl held, specularShiny_log 9, specularShinyness 512",
                     "Shift and Ctrl held, specularShiny_log 0, specularShinyness 1",
                     "Shift and Ctrl held, specularShiny_log 5, specularShinyness 64",
                     "Failed to load texture 1", ""]:
            self.assertIsNotNone(known_line_problem(line), line)


if __name__ == "__main__":
    unittest.main()
