"""Linear light over the command line and the keys: the real program's
picture in linear light against its picture in stored colours at one pose
(the background and the light's marker alike, the objects lit otherwise),
the probe's linear values against the pixels drawn, compare mode's halves,
what is drawn over the frame and a multisampled picture as in stored colours,
and C switching a running program.
"""

import os
import re

import numpy

from harness import CLEAR_COLOUR, COMPARE_LABEL_ROWS, ProgramTestCase, read_png

POSE = ("--cubes", "--time", "2.5")
NUMBERS = r"(\d+\.\d{4}) (\d+\.\d{4}) (\d+\.\d{4})"
LINE = re.compile(rf"^probe (\d+),(\d+): object (\d), in linear light: ambient {NUMBERS} \+ diffuse {NUMBERS} "
                  rf"\+ specular {NUMBERS} = {NUMBERS}, encoded = computed (\d+) (\d+) (\d+), "
                  r"on screen (\d+) (\d+) (\d+)$")
# Pixels of flat faces at that pose: on object 0's front face, in its
# highlight and away from it, and on two other cubes.
FLAT_POINTS = [(400, 300), (300, 250), (150, 150), (190, 560)]


def encode_srgb(v):
    """The sRGB encoding of a linear value, clamped first, as 0 to 255."""
    v = min(max(v, 0.0), 1.0)
    return 255 * (12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055)


class LinearLightTest(ProgramTestCase):
    def draw(self, *args):
        """One run to a picture; returns the picture and the lines after the version line."""
        run = self.start(wait_window=False, args=[*POSE, *args, "--screenshot", "picture.png"])
        self.assertEqual(run.wait_exit(timeout=90), 0, run.error_output())
        return read_png(os.path.join(run.dir, "picture.png")), run.output()[1:]

    def test_the_background_and_the_marker_stay_and_the_objects_change(self):
        stored, lines = self.draw("--type", "4")
        linear, linear_lines = self.draw("--type", "4", "--color-space", "linear")
        self.assertEqual(lines + linear_lines, [])
        # The background where the stored picture shows the clear colour well
        # inside it, and the marker's box in the corner.
        clear = (stored.array == numpy.array(CLEAR_COLOUR)).all(axis=2)
        inside = clear[2:-2, 2:-2] & clear[:-4, 2:-2] & clear[4:, 2:-2] & clear[2:-2, :-4] & clear[2:-2, 4:]
        background = numpy.zeros_like(clear)
        background[2:-2, 2:-2] = inside
        self.assertGreater(int(background.sum()), 100000)
        self.assertTrue((linear.array[background] == stored.array[background]).all())
        lamp = stored.lamp_mask((650, 0, 800, 60))
        self.assertGreater(float(lamp.mean()), 0.95)
        self.assertTrue(numpy.array_equal(stored.cut((650, 0, 800, 60)).array, linear.cut((650, 0, 800, 60)).array))
        # The objects: a good share of their pixels are lit otherwise.
        changed = (numpy.abs(linear.array.astype(int) - stored.array.astype(int)) > 8).any(axis=2)
        self.assertGreater(float(changed[~clear].mean()), 0.3)

    def test_at_flat_points_the_probe_gives_the_drawn_pixel_from_linear_values(self):
        for rendering_type in (3, 4, 5, 7):
            plain, _ = self.draw("--type", str(rendering_type), "--color-space", "linear")
            for x, y in FLAT_POINTS:
                with self.subTest(type=rendering_type, point=(x, y)):
                    _, lines = self.draw("--type", str(rendering_type), "--color-space", "linear",
                                         "--probe", f"{x},{y}")
                    self.assertEqual(len(lines), 1, lines)
                    found = LINE.match(lines[0])
                    self.assertIsNotNone(found, lines[0])
                    values = found.groups()
                    self.assertEqual([int(v) for v in values[:2]], [x, y])
                    terms = [float(v) for v in values[3:12]]
                    linear_sum = [float(v) for v in values[12:15]]
                    computed = [int(v) for v in values[15:18]]
                    on_screen = [int(v) for v in values[18:21]]
                    drawn = [int(c) for c in plain.pixel(x, y)]
                    # The terms add up in linear values; their sum, encoded,
                    # is the colour computed and the pixel drawn.
                    for channel in range(3):
                        added = terms[channel] + terms[3 + channel] + terms[6 + channel]
                        self.assertAlmostEqual(added, linear_sum[channel], delta=0.0003)
                        self.assertLessEqual(abs(encode_srgb(linear_sum[channel]) - computed[channel]), 1)
                    self.assertTrue(all(abs(a - b) <= 2 for a, b in zip(computed, drawn)), (computed, drawn))
                    self.assertTrue(all(abs(a - b) <= 1 for a, b in zip(on_screen, drawn)), (on_screen, drawn))

    def test_compare_modes_halves_are_the_two_single_pictures(self):
        stored, _ = self.draw("--type", "7")
        linear, _ = self.draw("--type", "7", "--color-space", "linear")
        cases = [
            (["--compare-color-space", "linear"], stored, linear),
            (["--color-space", "linear", "--compare-color-space", "stored"], linear, stored),
        ]
        for args, left, right in cases:
            with self.subTest(args=args):
                compared, _ = self.draw("--type", "7", *args)
                # Apart from the divider, two pixels wide about the middle, and
                # the halves' labels at the top.
                below = COMPARE_LABEL_ROWS
                self.assertTrue(numpy.array_equal(compared.array[below:, :398], left.array[below:, :398]))
                self.assertTrue(numpy.array_equal(compared.array[below:, 402:], right.array[below:, 402:]))

    def test_what_is_drawn_over_linear_light_shows_as_stored(self):
        # The framebuffer's encoding stays on from one frame in linear light
        # to the next; the probe's marks, the open panel and a multisampled
        # picture's resolve are as in stored colours all the same.
        stored, _ = self.draw("--type", "4")
        for extra in (["--probe", "400,300"], ["--panel"]):
            with self.subTest(extra=extra):
                stored_over, _ = self.draw("--type", "4", *extra)
                linear_over, _ = self.draw("--type", "4", "--color-space", "linear", *extra)
                over = (stored_over.array != stored.array).any(axis=2)
                self.assertGreater(int(over.sum()), 20000)
                self.assertTrue((linear_over.array[over] == stored_over.array[over]).all())
        with self.subTest(samples=4):
            stored, _ = self.draw("--type", "4", "--samples", "4")
            linear, _ = self.draw("--type", "4", "--samples", "4", "--color-space", "linear")
            background = stored.near_mask(CLEAR_COLOUR, tolerance=0)
            self.assertGreater(int(background.sum()), 100000)
            self.assertTrue((linear.array[background] == stored.array[background]).all())
            self.assertTrue(
                numpy.array_equal(stored.cut((650, 0, 800, 60)).array, linear.cut((650, 0, 800, 60)).array))

    def test_c_switches_a_running_program_to_linear_light_and_back(self):
        stored, _ = self.draw("--type", "3")
        linear, _ = self.draw("--type", "3", "--color-space", "linear")
        run = self.start_ready(args=["--type", "3", *POSE])
        run.wait_for_picture(lambda p: numpy.array_equal(p.array, stored.array), what="the stored colours' picture")
        run.key("c")
        run.wait_for_picture(lambda p: numpy.array_equal(p.array, linear.array), what="C draws linear light")
        run.key("c")
        run.wait_for_picture(lambda p: numpy.array_equal(p.array, stored.array), what="C again, stored colours")
        self.assertEqual(run.output()[1:], [])
