"""A soak of the real program under random input.

For a bounded time the program gets random keys (every key the table of
controls binds, as the program's --help lists them, and many that are not
bound), wheel notches with random modifiers held, random mouse travel,
clicks on the open control panel and random window sizes, in batches.
Between batches it must answer a probe (Ctrl and one notch): the lines of
the batch's own notches, as many as the modifiers held during them make,
and then the probe's specular line with its expected value; the panel's own
lines may come in between. At checkpoints, at its first window size, its
resident memory is read and the frames the driver counts must have gone on.
In the end every console line must be one the program knows, with its
values inside their limits; the highest memory reading of the run's second
half must lie within a small margin of the highest before it; and Escape
must close it with exit code 0.

Before the random input a warm-up takes the program through everything it
makes the first time it is needed (each build of the shader pair, the round
surfaces, compare mode, a probe's marks, the open panel's picture) and many
window sizes with the panel closed and open, so that the second half
measures only what grows. The C library's allocator runs with its threshold
for mapping large blocks fixed: left to itself it raises the threshold, and
then the buffers made again at every window size (the driver's, and the
open panel's picture as large as the window) come from its heap, whose top
wanders by more than the margin. See docs/reliability.md.

CANDLEWORK_SOAK_SECONDS sets the length (60 by default). The random start
value is fixed, so that every run tries the same input; CANDLEWORK_SOAK_START
gives another.
"""

import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from harness import BIN_DIR, PROGRAM, SANITIZED, VERSION_LINE, ProgramTestCase, frames_counted
from test_panel_mouse import (AWAY_FROM_PANEL, COMPARE_BOX, COMPARE_BOX_IN_COMPARE, LIGHT_HEADER, PIXEL_CHOICE,
                              QUADS_CHOICE, ROW, SCENE_HEADER, SPHERE_CHOICE, TORUS_CHOICE, VERTEX_CHOICE)

SECONDS = float(os.environ.get("CANDLEWORK_SOAK_SECONDS", "60"))
DEFAULT_START = 20261222
START = int(os.environ.get("CANDLEWORK_SOAK_START") or DEFAULT_START)

INTENSITY_LINE = re.compile(r"^(Shift held, ambientIntensity|Alt held, diffuseIntensity|"
                            r"Ctrl held, specularIntensity) (\S+)$")
SHININESS_LINE = re.compile(r"^(Shift and Ctrl held|Panel), specularShiny_log (-?\d+), specularShinyness (\S+)$")
# The first click of a double click with the cursor free probes the point
# under it; its line comes with the next frame, not in event order.
# Its object's part names what the picture shows: the terms, the vertex
# colour, one term alone, the normal, or per vertex the corners and weights;
# in linear light the values as linear ones, their sum and its encoding.
TERM = r"(ambient|diffuse|specular|vertex colour)"
BYTES = r"( \d+){3}"
LINEAR = r"( \d+\.\d{4}){3}"
WEIGHTS = r" weighted \d\.\d\d \d\.\d\d \d\.\d\d"
# With several lights, the ambient term and each light's two terms, with
# its falloff and spot factors.
LIGHT = (r" \+ light [1-8] diffuse( \d+){3} \+ specular( \d+){3}"
         r"( \((falloff \d\.\d{3}|spot \d\.\d{3}|falloff \d\.\d{3}, spot \d\.\d{3})\))?")
SHOWN = (rf"(ambient{BYTES} \+ diffuse{BYTES} \+ specular{BYTES}|ambient{BYTES}({LIGHT})+|vertex colour{BYTES}|{TERM} alone{BYTES}|"
         rf"normal \(-?\d\.\d{{3}}, -?\d\.\d{{3}}, -?\d\.\d{{3}}\) as colour{BYTES}|"
         rf"per vertex: ({TERM} alone at the )?corners{BYTES},{BYTES},{BYTES}{WEIGHTS}) = computed{BYTES}")
SHOWN_LINEAR = (rf"(in linear light: (ambient{LINEAR} \+ diffuse{LINEAR} \+ specular{LINEAR} ={LINEAR}|"
                rf"{TERM} alone{LINEAR})|"
                rf"per vertex in linear light: ({TERM} alone at the )?corners{LINEAR},{LINEAR},{LINEAR}{WEIGHTS}"
                rf"( ={LINEAR})?), encoded = computed{BYTES}")
POINT_PROBE_LINE = re.compile(rf"^probe \d+,\d+: (object \d, ({SHOWN}|{SHOWN_LINEAR})|background|light marker), "
                              rf"on screen{BYTES}$")
OBJECT_PROBE_LINE = re.compile(r"^probe \d+,\d+: object ")
PANEL_LINE = re.compile(r"^Panel, (\w+)(?: (.*))?$")
SPECULAR_LINES = ("Ctrl held, specularIntensity ", "Panel, specularIntensity ")
START_SPECULAR = 0.5

# Controls of the table that the soak leaves out, by the name --help gives them.
LEFT_OUT = {
    "Escape": "it ends the run",
    "F11": "fullscreen would undo the soak's own window sizes",
    "F12": "every picture is a file, and its line comes with the next frame, not in event order",
}
# Keys of no control, of which those the table binds are left out.
UNBOUND_CANDIDATES = ["a", "w", "d", "q", "x", "z", "1", "9", "space", "Return", "BackSpace", "F1", "F2",
                      "Home", "Page_Down", "Insert", "Delete", "KP_Add", "minus", "Super_L", "Caps_Lock", "Menu"]
MODIFIER_KEYS = {"Shift": ["Shift_L", "Shift_R"], "Ctrl": ["Control_L", "Control_R"], "Alt": ["Alt_L", "Alt_R"]}
ARROW_KEYS = ["Up", "Down", "Left", "Right"]
CURSOR_KEY = "Tab"
# Where the control panel opens, in window pixels, well inside it; at 800 x 600.
PANEL_AREA = (20, 30, 200, 300)

WARM_UP_SIZES = 200
# The warm-up's sizes come in runs, the panel closed and open by turns.
WARM_UP_SIZES_A_PANEL_STATE = 25
# The C library's allocator maps every block of 128 KiB or more (its
# starting threshold) and unmaps it when freed, instead of raising the
# threshold as such blocks are freed and taking later ones from its heap:
# the window's buffers and the open panel's picture, made again at each
# window size, then come and go whole, and the heap holds only what is
# smaller. See docs/reliability.md.
FIXED_MMAP_THRESHOLD = {"MALLOC_MMAP_THRESHOLD_": "131072"}
# Where the warm-up clicks to probe an object, in turn, at 800 x 600: the
# squares near the middle of the window, whatever their angle.
PROBED_POINTS = [(400, 300), (380, 280), (420, 320), (400, 250), (400, 350)]
# A part of the open panel, at 800 x 600, below where the driver draws its
# count of frames and above the panel's end with every section folded.
PANEL_SECTIONS_BOX = (10, 130, 262, 205)
TERM_VIEWS = ("all", "ambient", "diffuse", "specular", "normals", "lights")
CHECKPOINT_EVERY = 10.0
MEMORY_MARGIN_KIB = 8 * 1024


def keysym_of(name):
    """The X key name of a key as the table of controls names it, or None."""
    if re.fullmatch(r"[A-Z]", name):
        return name.lower()
    if re.fullmatch(r"F\d+|Tab|Escape", name):
        return name
    return {"Space": "space"}.get(name)


def program_controls():
    """The table of controls as the program's --help prints it: (input, what it does)."""
    usage = subprocess.run([os.path.join(BIN_DIR, PROGRAM), "--help"], check=True, stdout=subprocess.PIPE,
                           text=True, timeout=30).stdout
    section = usage.split("\nControls:\n", 1)[1]
    return [(match.group(1), match.group(2)) for match in re.finditer(r"^  (\S.*?)\s{2,}(\S.*)$", section, re.M)]


class SoakKeys:
    """The keys the soak presses, from the table of controls: every bound key
    but those LEFT_OUT, the held ones and the modifiers of the wheel's rows;
    keys of no control make up the rest. Tab, which lets the cursor go, has
    its own action, which takes the cursor back at its end: notches sent
    with a free cursor over the open panel would scroll the panel."""

    def __init__(self, controls):
        self.taps, self.holds, self.modifiers, self.left_out = [], [], [], []
        for control, _ in controls:
            name = control.removesuffix(" (held)")
            if name in LEFT_OUT:
                self.left_out.append(name)
            elif name == CURSOR_KEY:
                continue
            elif name == "Arrow keys":
                self.taps += ARROW_KEYS
                self.holds += ARROW_KEYS
            elif name.endswith(" + wheel"):
                for modifier in name.removesuffix(" + wheel").split(" + "):
                    for key in MODIFIER_KEYS[modifier]:
                        if key not in self.modifiers:
                            self.modifiers.append(key)
                            self.taps.append(key)
            elif keysym_of(name):
                self.taps.append(keysym_of(name))
                if control.endswith(" (held)"):
                    self.holds.append(keysym_of(name))
        self.unbound = [key for key in UNBOUND_CANDIDATES if key not in self.taps]


def known_line_problem(line):
    """None when line is a lighting echo or a panel line with values in their
    limits, or a point probe's line, else why not."""
    if POINT_PROBE_LINE.match(line):
        return None
    match = INTENSITY_LINE.match(line)
    if match:
        value = float(match.group(2))
        return None if 0.1 - 1e-6 <= value <= 1.0 + 1e-6 else f"{value} outside 0.1..1"
    match = SHININESS_LINE.match(line)
    if match:
        exponent, shininess = int(match.group(2)), float(match.group(3))
        if not 1 <= exponent <= 8:
            return f"exponent {exponent} outside 1..8"
        return None if shininess == 2.0 ** exponent else f"shininess {shininess} is not 2^{exponent}"
    match = PANEL_LINE.match(line)
    if match:
        return panel_line_problem(match.group(1), (match.group(2) or "").split())
    return "not a line the program prints"


def light_line_problem(values):
    """None when a panel line of light N's names a setting it has, with
    values in the setting's limits."""
    if not values or not values[0].isdigit() or not 1 <= int(values[0]) <= 8:
        return f"light {values} is not light 1 to 8"
    setting, rest = (values[1:2] or [""])[0], values[2:]
    limits = {"position": (3, -10, 10), "color": (3, 0, 1), "direction": (3, -1, 1), "cone": (2, 0, 90)}
    if setting in ("off", "point", "directional", "spot"):
        return None if not rest else f"light kind {setting} with values {rest}"
    if setting == "falloff":
        kind, terms = (rest[:1] or [""])[0], rest[1:]
        ranges = {"7", "13", "20", "32", "50", "100", "200", "3250"}
        if kind == "none" and not terms or kind == "range" and len(terms) == 1 and terms[0] in ranges:
            return None
        if kind == "own" and len(terms) == 3 and all(0 <= float(t) <= 2 for t in terms):
            return None
        return f"light falloff {rest} is not one it can take"
    if setting not in limits:
        return f"light {values[0]} has no setting {setting}"
    count, low, high = limits[setting]
    if len(rest) != count or not all(low - 1e-6 <= float(v) <= high + 1e-6 for v in rest):
        return f"light {values[0]} {setting} {rest} outside {low}..{high}"
    return None


def panel_line_problem(name, values):
    """None when a panel line's values are those its control can take."""
    def numbers(count, low, high):
        if len(values) != count:
            return f"{name} has {len(values)} values, not {count}"
        try:
            outside = [v for v in map(float, values) if not low - 1e-6 <= v <= high + 1e-6]
        except ValueError:
            return f"{name} values {values} are not numbers"
        return f"{name} {outside} outside {low}..{high}" if outside else None

    limits = {
        "renderingType": (1, 1, 7), "compareType": (1, 1, 7), "cubeMeshSelected": (1, 0, 1),
        "paused": (1, 0, 1), "compare": (1, 0, 1),
        "ambientIntensity": (1, 0.1, 1), "diffuseIntensity": (1, 0.1, 1), "specularIntensity": (1, 0.1, 1),
        "lightPos": (3, -10, 10), "lightColor": (3, 0, 1), "surfaceDetail": (1, 8, 256), "lightGuides": (1, 0, 1),
    }
    # Controls whose line names a choice, and what it may name.
    choices = {
        "shownTerm": {"all", "ambient", "diffuse", "specular", "normals", "lights"},
        "surface": {"quads or cubes", "sphere", "torus", "model"},
        "shading": {"pixel", "vertex"}, "compareShading": {"pixel", "vertex"},
        "colorSpace": {"stored", "linear"}, "compareColorSpace": {"stored", "linear"},
    }
    if name == "reset":
        return None if not values else f"reset with values {values}"
    if name == "ambientColor":
        return None if values == ["light", "1's"] else numbers(3, 0, 1)
    if name == "light":
        return light_line_problem(values)
    if name in choices:
        return None if " ".join(values) in choices[name] else f"{name} {values} is not a choice it has"
    if name not in limits:
        return f"no panel control {name}"
    return numbers(*limits[name])


def lines_of_a_notch(held):
    """How many lines one notch prints with the given modifier keys held."""
    shift, ctrl, alt = (any(key.startswith(kind) for key in held) for kind in ("Shift", "Control", "Alt"))
    if shift and ctrl:
        return 2 + alt  # the shininess line, diffuse with Alt, then specular
    return shift + ctrl + alt


class SoakState:
    """What the soak knows of the program from what it sent it."""

    def __init__(self):
        self.panel_open = False


def random_batch(rng, window, keys, state):
    """One batch of xdotool commands for the program's window, every key
    pressed in it released in it, and the number of lines its notches print."""
    commands = []
    lines = 0
    for _ in range(rng.randint(5, 25)):
        kind = rng.random()
        if kind < 0.3:
            key = rng.choice(keys.taps if rng.random() < 0.6 else keys.unbound)
            commands += ["key", "--delay", "0", key]
            state.panel_open ^= key == "h"
        elif kind < 0.45:
            held = rng.choice(keys.holds + keys.unbound[:4])
            commands += ["keydown", held, "sleep", f"{rng.uniform(0.01, 0.2):.3f}", "keyup", held]
        elif kind < 0.7:
            held = rng.sample(keys.modifiers, rng.randint(0, 3))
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
            # window, Tab or a left click takes the cursor back, so that the
            # notches after it reach the window as before. With the panel
            # open only Tab: a click could land on the panel.
            travel = [str(rng.randint(-300, 300)), str(rng.randint(-300, 300))]
            commands += ["key", "Tab", "sleep", "0.004", "mousemove_relative", "--", *travel, "sleep", "0.004",
                         "mousemove", "--window", window, "0", "0", "sleep", "0.004"]
            commands += (["key", "Tab"] if state.panel_open or rng.random() < 0.5 else
                         ["click", "--repeat", "2", "--delay", "40", "1"])
        else:
            commands += ["click", "--delay", "1", rng.choice(["1", "2", "3", "6", "7"])]
        # The window library drops a key press stamped with the same
        # millisecond as the key's last press (as duplicated by an input
        # method), and xdotool presses Alt_L along with Alt_R: events of
        # one action and the next are kept a few milliseconds apart.
        pause = rng.uniform(0.0, 0.05) if rng.random() < 0.3 else 0.0
        commands += ["sleep", f"{max(pause, 0.004):.3f}"]
    return commands, lines


def panel_clicks(rng, window):
    """xdotool commands that let the cursor go (Tab) and click at a few
    random places where the open panel lies: list rows, sliders, boxes,
    buttons, the colour swatch. (No drags: a drag on the panel's background
    moves the panel, which would wander off over a long run.)"""
    commands = ["key", "Tab", "sleep", "0.01"]
    x0, y0, x1, y1 = PANEL_AREA
    for _ in range(rng.randint(1, 3)):
        x, y = rng.randint(x0, x1), rng.randint(y0, y1)
        commands += ["mousemove", "--window", window, str(x), str(y), "sleep", "0.01", "click", "1", "sleep", "0.01"]
    return commands


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS")


def growth_over_second_half(memory, seconds):
    """How far resident memory rose over the run's second half: the highest
    reading there against the highest before it. The C library's heap falls
    back now and then and climbs again to where it was, so a reading in a
    dip is no baseline; a leak raises the highest reading, however the heap
    wanders. Returns the growth and the number of readings in the second half."""
    first_half = [kib for t, kib in memory if t < seconds / 2]
    second_half = [kib for t, kib in memory if t >= seconds / 2]
    return max(second_half) - max(first_half), len(second_half)


class SoakTest(ProgramTestCase):
    def test_random_input_for_a_while(self):
        print(f"soak: {SECONDS:g} s, random start value {START} "
              f"(another with CANDLEWORK_SOAK_START)", file=sys.stderr, flush=True)
        keys = SoakKeys(program_controls())
        rng = random.Random(START)
        # The driver writes how many frames it swapped each second.
        hud_dir = tempfile.mkdtemp(prefix="candlework_soak_hud_")
        self.addCleanup(shutil.rmtree, hud_dir, True)
        frames_file = os.path.join(hud_dir, "fps")
        run = self.start(env={"GALLIUM_HUD": "fps", "GALLIUM_HUD_PERIOD": "1", "GALLIUM_HUD_DUMP_DIR": hud_dir,
                              **FIXED_MMAP_THRESHOLD})
        run.focus()
        run.wait_for_lines(1)
        window = run.window
        context = f"random start value {START}"
        self.warm_up(run, random.Random(START))

        state = SoakState()
        memory = []  # (seconds since start, KiB) at each checkpoint
        frames = [0.0]  # counted at each checkpoint
        began = time.monotonic()
        next_checkpoint = 0.0
        batches = 0
        while time.monotonic() - began < SECONDS:
            self.assertIsNone(run.process.poll(), f"the program ended: {context}")
            if rng.random() < 0.1:
                size = (rng.randint(1, 1200), rng.randint(1, 1000))
                run.x.run("xdotool", "windowsize", window, *map(str, size))
            before = len(run.output())
            commands, batch_lines = random_batch(rng, window, keys, state)
            run.x.run("xdotool", *commands, timeout=30)
            if state.panel_open and rng.random() < 0.3:
                self.click_the_panel(run, rng)
            batches += 1
            self.probe(run, before, batch_lines, f"the batch {commands}, {context}")

            elapsed = time.monotonic() - began
            if elapsed >= next_checkpoint:
                self.checkpoint(run, memory, frames, frames_file, elapsed, context)
                next_checkpoint = elapsed + CHECKPOINT_EVERY

        self.checkpoint(run, memory, frames, frames_file, time.monotonic() - began, context)

        run.focus()
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0, context)
        lines = run.output()
        panel_lines = sum(1 for line in lines if line.startswith("Panel, "))
        print(f"soak: {batches} batches, {len(lines)} lines ({panel_lines} from the panel), {frames[-1]:.0f} "
              f"frames; keys {keys.taps}, left out {keys.left_out}; resident memory (s, KiB): "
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
        growth, readings = growth_over_second_half(memory, SECONDS)
        self.assertGreaterEqual(readings, 2, memory)
        self.assertLessEqual(growth, MEMORY_MARGIN_KIB,
                             f"resident memory grew by {growth} KiB over the second half: {memory}, {context}")

    def warm_up(self, run, rng):
        """Takes the program, before the random input, through everything it
        makes the first time it is needed: what the panel reaches (the term
        views, the sphere and the torus, lighting per vertex, compare mode),
        a probe of an object and a frame in linear light (C: the images as
        sRGB textures), then many window sizes with the panel closed and
        open (the open panel keeps its picture in a texture as large as the
        window), and every type on both meshes with and without outlines."""
        self.warm_up_through_the_panel(run)
        self.probe_an_object(run)
        for _ in range(2):
            run.key("c")
            run.sync(in_a_frame)
        panel_open = False
        for number in range(WARM_UP_SIZES):
            if number % WARM_UP_SIZES_A_PANEL_STATE == 0 and number > 0:
                run.key("h")
                panel_open = not panel_open
            size = (rng.randint(1, 1200), rng.randint(1, 1000))
            run.x.run("xdotool", "windowsize", run.window, *map(str, size), "sleep", "0.02")
        if panel_open:
            run.key("h")
        run.x.run("xdotool", "windowsize", run.window, "800", "600")
        run.wait_for_size(800, 600)
        for panel in (False, True):
            if panel:
                run.key("h")
            for _ in range(2):
                for _ in range(7):
                    run.x.run("xdotool", "key", "r", "sleep", "0.02", "keydown", "p", "sleep", "0.05", "keyup", "p",
                              "sleep", "0.02")
                run.key("s")
        run.key("h")
        run.sync(in_a_frame)

    def warm_up_through_the_panel(self, run):
        """Opens the panel with the cursor free and, at the window's first
        size, shows every term view on each surface, lit per pixel and per
        vertex, and in compare mode: each set of the shader pair's sections
        is built and each round surface uploaded. Leaves the panel as it
        opens, with the quads lit per pixel, closed, the cursor free. (The
        driver's count of frames is drawn over the panel's title, so the
        panel is seen by its lines and its sections below.)"""
        window = run.window

        def move_away():
            run.x.run("xdotool", "mousemove", "--window", window, *map(str, AWAY_FROM_PANEL))

        def choose(at, line):
            before = len(run.output())
            run.x.run("xdotool", "mousemove", "--window", window, *map(str, at), "click", "1")
            wait_for_a_line(run, before, lambda printed: printed == f"Panel, {line}", f"the panel's line {line!r}")
            move_away()
            run.sync(in_a_frame)

        def fold(header):
            unfolded = run.capture().cut(PANEL_SECTIONS_BOX)
            run.x.run("xdotool", "mousemove", "--window", window, *map(str, header), "click", "1")
            run.wait_for_picture(lambda p: p.cut(PANEL_SECTIONS_BOX).differs_from(unfolded) > 0.1,
                                 what=f"the section under {header} folds or unfolds")
            move_away()
            run.sync(in_a_frame)

        def every_term_view():
            for _ in TERM_VIEWS:
                run.key("v")
                run.sync(in_a_frame)

        run.key("h", "Tab")
        move_away()
        run.sync(in_a_frame)
        fold(LIGHT_HEADER)
        fold(SCENE_HEADER)
        every_term_view()
        for at, line in [(VERTEX_CHOICE, "shading vertex"), (SPHERE_CHOICE, "surface sphere"),
                         (PIXEL_CHOICE, "shading pixel"), (TORUS_CHOICE, "surface torus"),
                         (VERTEX_CHOICE, "shading vertex"), (COMPARE_BOX, "compare 1")]:
            choose(at, line)
            every_term_view()
        choose(COMPARE_BOX_IN_COMPARE, "compare 0")
        # Scrolled in compare mode down to its compare box, the panel stays
        # scrolled as far as its content passes its height: a row.
        def scrolled(at):
            return (at[0], at[1] - ROW)

        choose(scrolled(PIXEL_CHOICE), "shading pixel")
        choose(scrolled(QUADS_CHOICE), "cubeMeshSelected 0")
        fold(scrolled(SCENE_HEADER))
        fold(LIGHT_HEADER)
        run.key("h")
        run.sync(in_a_frame)

    def probe_an_object(self, run):
        """With the cursor still free, left clicks till one probes an object
        (a probe's marks are made the first time one does), then takes the
        cursor back."""
        for at in PROBED_POINTS:
            before = len(run.output())
            run.x.run("xdotool", "mousemove", "--window", run.window, *map(str, at), "click", "1")
            line = wait_for_a_line(run, before, POINT_PROBE_LINE.match, f"the probe of the point {at}")
            if OBJECT_PROBE_LINE.match(line):
                break
        else:
            self.fail(f"no click at {PROBED_POINTS} probed an object")
        run.key("Tab")
        run.wait_for_held_cursor()

    def click_the_panel(self, run, rng):
        """Clicks on the open panel at the window's first size, then makes
        sure the window holds the cursor again, for the batches after it."""
        run.x.run("xdotool", "windowsize", run.window, "800", "600")
        run.wait_for_size(800, 600)
        run.x.run("xdotool", *panel_clicks(rng, run.window), timeout=30)
        # A double click beside the panel takes a free cursor back (its first
        # click probes the point); a click that landed on the panel left it free.
        # A held cursor comes back to the window's centre after it moves.
        run.x.run("xdotool", "mousemove", "--window", run.window, "790", "590", "click", "--repeat", "2",
                  "--delay", "60", "1")
        try:
            run.wait_for_held_cursor(timeout=2)
        except AssertionError:
            run.key("Tab")
            run.wait_for_held_cursor()

    def probe(self, run, before, batch_lines, context):
        """The event loop still takes input and answers it. Events are handled
        in order, so the batch's lines come first and then the probe's; the
        panel's and the point probes' lines come in a frame, in between or after. Each specular
        value the lines bring, the probe's included, follows from the last."""
        run.x.run("xdotool", "keydown", "Control_L", "click", "4", "keyup", "Control_L")

        def answered():
            own = [line for line in run.output()[before:] if not in_a_frame(line)]
            return len(own) > batch_lines

        deadline = time.monotonic() + 10
        while not answered():
            if time.monotonic() > deadline:
                self.fail(f"{batch_lines} lines and then the probe's were expected: {run.output()[before:]}, "
                          f"{context}")
            time.sleep(0.05)
        lines = run.output()
        own = [at for at in range(before, len(lines)) if not in_a_frame(lines[at])]
        answer = own[batch_lines]
        self.assertTrue(lines[answer].startswith(SPECULAR_LINES[0]),
                        f"no answer to the probe after {batch_lines} lines: {lines[before:]}, {context}")
        specular = specular_before(lines, answer)
        answered_value = float(lines[answer][len(SPECULAR_LINES[0]):])
        self.assertAlmostEqual(answered_value, min(1.0, specular + 0.1), delta=1e-4,
                               msg=f"the probe's answer after {lines[before:answer]}, {context}")

    def checkpoint(self, run, memory, frames, frames_file, elapsed, context):
        """At the first window size: reads resident memory, and checks that
        frames go on being drawn: the driver's count of swapped frames grows.
        Paused, the program draws only on input, so the cursor is moved by a
        pixel while it waits (when held, it turns the view a tenth of a degree)."""
        run.x.run("xdotool", "windowsize", run.window, "800", "600")
        run.wait_for_picture(lambda p: (p.width, p.height) == (800, 600), what="the window is 800 x 600 again",
                             measure=lambda p: (p.width, p.height))
        memory.append((elapsed, resident_kib(run.process.pid)))
        deadline = time.monotonic() + 10
        step = 1
        while frames_counted(frames_file) <= frames[-1]:
            self.assertLess(time.monotonic(), deadline, f"no frame drawn since {frames[-1]:.0f}: {context}")
            self.assertIsNone(run.process.poll(), f"the program ended: {context}")
            run.x.run("xdotool", "mousemove_relative", "--", str(step), "0")
            step = -step
            time.sleep(0.2)
        frames.append(frames_counted(frames_file))


def wait_for_a_line(run, after, matches, what, timeout=20):
    """The first line the program printed after its first `after` lines for
    which matches(line) holds, once it comes."""
    deadline = time.monotonic() + timeout
    while True:
        found = [line for line in run.output()[after:] if matches(line)]
        if found:
            return found[0]
        if time.monotonic() > deadline:
            raise AssertionError(f"not within {timeout} s: {what}; the lines since: {run.output()[after:]}")
        time.sleep(0.05)


def in_a_frame(line):
    """The lines that come with a frame rather than in the order of the
    events: the panel's and the point probes'."""
    return line.startswith("Panel, ") or POINT_PROBE_LINE.match(line) is not None


def specular_before(lines, at):
    """The specular intensity the program held when it printed lines[at]:
    the last value a line before it gave, or its start value."""
    for line in reversed(lines[:at]):
        for prefix in SPECULAR_LINES:
            if line.startswith(prefix):
                return float(line[len(prefix):])
        if line == "Panel, reset":
            return START_SPECULAR
    return START_SPECULAR


class KnownLineTest(unittest.TestCase):
    """The soak's own checks, on cases they must accept and refuse."""

    def test_accepts_and_refuses(self):
        for line in ["Shift held, ambientIntensity 0.1", "Alt held, diffuseIntensity 1",
                     "Ctrl held, specularIntensity 0.7",
                     "Shift and Ctrl held, specularShiny_log 1, specularShinyness 2",
                     "Shift and Ctrl held, specularShiny_log 8, specularShinyness 256",
                     "Panel, renderingType 7", "Panel, ambientIntensity 0.35", "Panel, lightPos 1.5 0.96 -10",
                     "Panel, lightColor 0 0.5 1", "Panel, reset", "Panel, paused 1", "Panel, compareType 2",
                     "Panel, specularShiny_log 3, specularShinyness 8",
                     "probe 0,0: background, on screen 51 76 76",
                     "probe 12,7: object 3, ambient 25 12 8 + diffuse 199 99 61 + specular 5 5 5 = computed 228 116 73, "
                     "on screen 228 116 73",
                     "probe 12,7: object 3, per vertex: corners 249 128 83, 267 140 92, 201 100 62 weighted 0.41 0.28 "
                     "0.31 = computed 239 123 79, on screen 239 123 79",
                     "probe 12,7: object 3, vertex colour 60 200 140 = computed 60 200 140, on screen 60 200 140",
                     "probe 12,7: object 3, specular alone 30 30 30 = computed 30 30 30, on screen 30 30 30",
                     "probe 12,7: object 3, normal (0.113, -0.147, 0.983) as colour 142 109 253 = computed 142 109 "
                     "253, on screen 142 109 253",
                     "Panel, surfaceDetail 8", "Panel, colorSpace linear", "Panel, compareColorSpace stored",
                     "probe 12,7: object 3, in linear light: ambient 0.0914 0.0193 0.0070 + diffuse 0.8024 0.1691 "
                     "0.0615 + specular 0.1446 0.1334 0.1314 = 1.0383 0.3217 0.1998, encoded = computed 255 154 124, "
                     "on screen 255 154 124",
                     "probe 12,7: object 3, per vertex in linear light: corners 0.5000 0.2000 0.1000, 0.6000 0.2500 "
                     "0.1000, 0.4000 0.1500 0.0800 weighted 0.41 0.28 0.31 = 0.5000 0.2000 0.0900, encoded = computed "
                     "188 124 84, on screen 188 124 84",
                     "probe 12,7: object 3, in linear light: diffuse alone 0.2786 0.0587 0.0213, encoded = computed "
                     "144 68 40, on screen 144 68 40",
                     "probe 440,250: object 0, ambient 25 12 8 + light 1 diffuse 99 49 30 + specular 17 17 16 (falloff "
                     "0.461) + light 2 diffuse 117 36 11 + specular 0 0 0 (spot 1.000) = computed 255 114 66, on screen "
                     "255 114 66",
                     "Panel, lightGuides 0", "Panel, shownTerm lights", "Panel, ambientColor light 1's",
                     "Panel, ambientColor 0.2 0.25 1", "Panel, light 2 spot", "Panel, light 1 off",
                     "Panel, light 3 position 1.5 -10 0.25", "Panel, light 4 falloff range 50",
                     "Panel, light 4 falloff own 0.05 0 2", "Panel, light 5 cone 12.5 30",
                     "Panel, light 8 direction 0 -1 0.5", "Panel, light 2 color 0.5 0.25 0"]:
            self.assertIsNone(known_line_problem(line), line)
        for line in ["Shift held, ambientIntensity 0", "Alt held, diffuseIntensity 1.1",
                     "Ctrl held, specularIntensity nan", "Shift held, ambientIntensity",
                     "Shift and Ctrl held, specularShiny_log 9, specularShinyness 512",
                     "Shift and Ctrl held, specularShiny_log 0, specularShinyness 1",
                     "Shift and Ctrl held, specularShiny_log 5, specularShinyness 64",
                     "Panel, renderingType 8", "Panel, lightPos 1 2", "Panel, lightColor 0 0 1.5",
                     "Panel, reset 1", "Panel, frobnicate 1", "Panel, specularShiny_log 3, specularShinyness 9",
                     "Failed to load texture 1", "probe 0,0: background", "Panel, surfaceDetail 4",
                     "probe 12,7: object 3, ambient 25 12 8 = computed 25 12 8, on screen 25 12 8",
                     "Panel, colorSpace gamma",
                     "probe 1,1: object 3, in linear light: ambient 25 12 8 + diffuse 199 99 61 + specular 5 5 5 = "
                     "computed 228 116 73, on screen 228 116 73", "",
                     "Panel, light 9 spot", "Panel, light 2 lamp", "Panel, light 2 falloff range 60",
                     "Panel, light 2 cone 10 95", "Panel, ambientColor 2 0 0", "Panel, lightGuides 2",
                     "probe 4,5: object 1, ambient 25 12 8 + light 9 diffuse 1 2 3 + specular 0 0 0 = computed 1 2 3, "
                     "on screen 1 2 3"]:
            self.assertIsNotNone(known_line_problem(line), line)

    def test_the_keys_come_from_the_table_of_controls(self):
        controls = [("Mouse", "look"), ("Tab", "free"), ("Arrow keys", "move"), ("Shift + wheel", "ambient"),
                    ("Shift + Ctrl + wheel", "shininess"), ("R", "next"), ("Space", "pause"),
                    ("P (held)", "outlines"), ("V", "a control added later"), ("F12", "picture"),
                    ("Escape", "quit"), ("Double click", "a mouse control")]
        keys = SoakKeys(controls)
        self.assertEqual(keys.taps, [*ARROW_KEYS, "Shift_L", "Shift_R", "Control_L", "Control_R", "r",
                                     "space", "p", "v"])
        self.assertEqual(keys.holds, [*ARROW_KEYS, "p"])
        self.assertEqual(keys.modifiers, ["Shift_L", "Shift_R", "Control_L", "Control_R"])
        self.assertEqual(keys.left_out, ["F12", "Escape"])
        self.assertNotIn("space", keys.unbound)
        self.assertIn("a", keys.unbound)

    def test_the_specular_value_follows_the_lines_before(self):
        lines = ["3.3 (Core Profile) Mesa", "Ctrl held, specularIntensity 0.7", "Panel, specularIntensity 0.25",
                 "Shift held, ambientIntensity 0.2", "Panel, reset", "Panel, renderingType 3"]
        self.assertEqual(specular_before(lines, 1), START_SPECULAR)
        self.assertEqual(specular_before(lines, 2), 0.7)
        self.assertEqual(specular_before(lines, 4), 0.25)
        self.assertEqual(specular_before(lines, 6), START_SPECULAR)

    def test_memory_is_judged_over_the_second_half(self):
        cases = [
            # A high-water step in the first half counts for nothing.
            ([(0, 100), (10, 109), (20, 109), (30, 109), (40, 109), (50, 109)], 0),
            # Nor does a dip in the second half and the climb back from it.
            ([(0, 100), (10, 109), (20, 109), (30, 102), (40, 105), (50, 109)], 0),
            # A leak raises the highest reading.
            ([(0, 100), (10, 101), (20, 102), (30, 103), (40, 104), (50, 105)], 3),
        ]
        for memory, growth in cases:
            self.assertEqual(growth_over_second_half(memory, 60), (growth, 3), memory)


if __name__ == "__main__":
    unittest.main()
