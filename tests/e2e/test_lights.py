"""Several lights over the command line: every bad value of a light option is
refused with one line and exit code 2 before any window opens; the lights an
exercise names change the picture; the probe's line then goes light by light,
its terms adding up to the pixel drawn; G hides the guides and light 2's
marker but not light 1's."""

import os
import re

import numpy

from harness import CLEAR_COLOUR, ProgramTestCase, read_png

NO_DISPLAY = {"DISPLAY": ":32767"}
POSE = ("--type", "4", "--cubes", "--time", "2.5")
# Light 2 a spot above the first cube, aimed at it; light 3 a directional light.
EXERCISE = ("--light", "2,spot", "--light-position", "2,-1,2.5,2", "--light-direction", "2,1,-2.5,-2",
            "--light-color", "2,1,0.6,0.3", "--light-cone", "2,15,25", "--light-range", "2,50",
            "--light", "3,directional", "--light-direction", "3,-1,-0.5,-0.5")
TERMS = re.compile(r"light (\d) diffuse (\d+) (\d+) (\d+) \+ specular (\d+) (\d+) (\d+)"
                   r"(?: \((?:falloff (\d\.\d{3}))?(?:, )?(?:spot (\d\.\d{3}))?\))?")
LINE = re.compile(r"^probe (\d+),(\d+): object (\d), ambient (\d+) (\d+) (\d+)((?: \+ light .*?)*) = computed (\d+) "
                  r"(\d+) (\d+), on screen (\d+) (\d+) (\d+)$")


class LightsTest(ProgramTestCase):
    def draw(self, *args):
        run = self.start(wait_window=False, args=[*POSE, *args, "--screenshot", "picture.png"])
        self.assertEqual(run.wait_exit(timeout=90), 0, run.error_output())
        return read_png(os.path.join(run.dir, "picture.png")), run.output()[1:]

    def test_every_bad_value_of_a_light_option_is_refused_with_one_line_and_exit_2(self):
        cases = [
            (["--light", "9,spot"], "--light"),  # a number out of 1 to 8
            (["--light", "0,point"], "--light"),
            (["--light", "2,lamp"], "--light"),  # an unknown kind
            (["--light-direction", "2,0,0,0"], "--light-direction"),  # a zero direction
            (["--light-cone", "2,30,20"], "--light-cone"),  # the inner wider than the outer
            (["--light-range", "2,60"], "--light-range"),  # a range not in the table
            (["--light-falloff", "2,1,-0.1,0.5"], "--light-falloff"),  # a negative term
            (["--light-position", "2,1,2"], "--light-position"),  # a wrong count of numbers
            (["--light-color", "2,1,0.5,0.5,1"], "--light-color"),
            (["--ambient-color", "0.2,0.2"], "--ambient-color"),
        ]
        help_run = self.start(wait_window=False, env=NO_DISPLAY, args=["--help"])
        self.assertEqual(help_run.wait_exit(timeout=30), 0)
        usage = help_run.output()
        for args, option in cases:
            with self.subTest(args=args):
                run = self.start(wait_window=False, env=NO_DISPLAY, args=args)
                self.assertEqual(run.wait_exit(timeout=30), 2)
                self.assertEqual(run.output(), [])
                errors = run.error_output()
                self.assertRegex(errors[0], rf'^candlework_basic_lighting: {option} takes .*, not "{args[1]}"$')
                self.assertEqual(errors[1:], usage)

    def test_the_exercises_lights_change_the_picture_and_the_probe_goes_light_by_light(self):
        start, _ = self.draw()
        lit, lines = self.draw(*EXERCISE)
        self.assertEqual(lines, [])
        self.assertGreater(lit.differs_from(start), 0.05)
        for x, y in ((400, 300), (300, 250)):
            with self.subTest(point=(x, y)):
                _, lines = self.draw(*EXERCISE, "--probe", f"{x},{y}")
                self.assertEqual(len(lines), 1, lines)
                found = LINE.match(lines[0])
                self.assertIsNotNone(found, lines[0])
                ambient = [int(v) for v in found.group(4, 5, 6)]
                computed = [int(v) for v in found.group(8, 9, 10)]
                terms = TERMS.findall(found.group(7))
                self.assertEqual([int(t[0]) for t in terms], sorted({int(t[0]) for t in terms}))
                self.assertIn("2", [t[0] for t in terms], lines[0])
                spot = next(t for t in terms if t[0] == "2")
                self.assertNotEqual(spot[7], "", "light 2 has a falloff")
                self.assertNotEqual(spot[8], "", "light 2 is a spot")
                for channel in range(3):
                    added = ambient[channel] + sum(int(t[1 + channel]) + int(t[4 + channel]) for t in terms)
                    if computed[channel] < 255:
                        self.assertLessEqual(abs(added - computed[channel]), len(terms), lines[0])
                drawn = [int(c) for c in lit.pixel(x, y)]
                self.assertTrue(all(abs(a - b) <= 2 for a, b in zip(computed, drawn)), (computed, drawn))

    def test_g_hides_the_guides_and_the_other_markers_but_not_light_ones(self):
        # Light 2 a point light in view, right of the first cube: its marker
        # is a guide; light 1's marker, at the top right, stays. The run
        # starts in type 3, without markers, so that the harness sees its
        # corners clear; R then shows them.
        run = self.start_ready(args=["--type", "3", "--cubes", "--time", "2.5", "--light-position", "2,1.2,-0.6,1.5",
                                     "--light-color", "2,0,1,0", "--light-range", "1,50"])

        def greenish(picture):
            # Light 2's marker fills the lower right with its green lamp; the
            # cubes it lights are far less green there.
            pixels = picture.array[330:, 580:].astype(int)
            return int(numpy.count_nonzero((pixels[:, :, 1] > 180) & (pixels[:, :, 0] < 60) & (pixels[:, :, 2] < 60)))

        run.key("r")
        shown = run.wait_for_picture(lambda p: greenish(p) > 20000, what="light 2's marker in green", measure=greenish)
        light_one_marker = shown.pixel(790, 10)
        self.assertNotEqual(light_one_marker, CLEAR_COLOUR)
        run.key("g")
        hidden = run.wait_for_picture(lambda p: greenish(p) < 2000, what="the guides hidden", measure=greenish)
        self.assertEqual(hidden.pixel(790, 10), light_one_marker)
        run.key("g")
        run.wait_for_picture(lambda p: greenish(p) > 20000, what="the guides shown again", measure=greenish)
