"""Why this colour, over the command line: the real program's probe line
against the pixels it draws, the arrows in the picture, and the term views
against the full picture. Every run draws the cubes at one pose (--time), so
runs with and without a probe or a view can be held side by side.
"""

import os
import re

import numpy

from harness import CLEAR_COLOUR, ProgramTestCase, marker_box, read_png

POSE = ("--cubes", "--time", "2.5")
LINE = re.compile(r"^probe (\d+),(\d+): object (\d), ambient (\d+) (\d+) (\d+) \+ diffuse (\d+) (\d+) (\d+) "
                  r"\+ specular (\d+) (\d+) (\d+) = computed (\d+) (\d+) (\d+), on screen (\d+) (\d+) (\d+)$")
# Pixels of flat faces at that pose: on object 0's front face, in its
# highlight and away from it, and on two other cubes.
FLAT_POINTS = [(400, 300), (300, 250), (150, 150), (190, 560)]


class ProbeTest(ProgramTestCase):
    def draw(self, *args):
        """One run to a picture; returns the picture and the lines after the version line."""
        run = self.start(wait_window=False, args=[*POSE, *args, "--screenshot", "picture.png"])
        self.assertEqual(run.wait_exit(timeout=90), 0, run.error_output())
        return read_png(os.path.join(run.dir, "picture.png")), run.output()[1:]

    def test_at_flat_points_the_computed_colour_is_the_drawn_pixel(self):
        # Flat here: the normals view shows one face around the point, so no
        # edge lies within two pixels.
        normals, _ = self.draw("--type", "4", "--show", "normals")
        for x, y in FLAT_POINTS:
            around = normals.array[y - 2:y + 3, x - 2:x + 3].astype(int)
            self.assertEqual(int(numpy.ptp(around, axis=(0, 1)).max()), 0, (x, y))
        for rendering_type in (3, 4, 5, 7):
            plain, lines = self.draw("--type", str(rendering_type))
            self.assertEqual(lines, [])
            for x, y in FLAT_POINTS:
                with self.subTest(type=rendering_type, point=(x, y)):
                    _, lines = self.draw("--type", str(rendering_type), "--probe", f"{x},{y}")
                    self.assertEqual(len(lines), 1, lines)
                    found = LINE.match(lines[0])
                    self.assertIsNotNone(found, lines[0])
                    values = [int(v) for v in found.groups()]
                    self.assertEqual(values[:2], [x, y])
                    computed, on_screen = values[12:15], values[15:18]
                    drawn = [int(c) for c in plain.pixel(x, y)]
                    self.assertTrue(all(abs(a - b) <= 2 for a, b in zip(computed, drawn)), (computed, drawn))
                    self.assertTrue(all(abs(a - b) <= 1 for a, b in zip(on_screen, drawn)), (on_screen, drawn))
                    # The terms add up to the sum where it is not clamped.
                    ambient, diffuse, specular = values[3:6], values[6:9], values[9:12]
                    for channel in range(3):
                        added = ambient[channel] + diffuse[channel] + specular[channel]
                        if computed[channel] < 255:
                            self.assertLessEqual(abs(added - computed[channel]), 2, lines[0])

    def test_the_arrows_change_pixels_near_the_point_and_nowhere_else(self):
        for x, y in ((400, 300), (190, 560)):
            with self.subTest(point=(x, y)):
                plain, _ = self.draw("--type", "4")
                probed, _ = self.draw("--type", "4", "--probe", f"{x},{y}")
                changed = numpy.argwhere((plain.array != probed.array).any(axis=2))
                self.assertGreater(len(changed), 100)
                # At most the arrows' length, an eighth of the point's distance
                # from the eye, which the field of view shows as under 150 pixels.
                distances = numpy.hypot(changed[:, 0] - y, changed[:, 1] - x)
                self.assertLess(float(distances.max()), 150.0)
                # The point itself is marked.
                self.assertEqual([int(c) for c in probed.pixel(x, y)], [255, 255, 255])

    def test_off_the_objects_only_the_line(self):
        cases = [
            ("background", (20, 580), re.compile(r"^probe 20,580: background, on screen 51 76 76$")),
            ("light marker", (700, 60), re.compile(r"^probe 700,60: light marker, on screen \d+ \d+ \d+$")),
        ]
        plain, _ = self.draw("--type", "4")
        for name, (x, y), line in cases:
            with self.subTest(name):
                probed, lines = self.draw("--type", "4", "--probe", f"{x},{y}")
                self.assertEqual(len(lines), 1, lines)
                self.assertRegex(lines[0], line)
                self.assertTrue(numpy.array_equal(plain.array, probed.array))
        self.assertEqual(tuple(int(c) for c in plain.pixel(20, 580)), CLEAR_COLOUR)

    def test_the_three_term_views_add_up_to_the_full_picture_and_normals_are_unit(self):
        full, _ = self.draw("--type", "7")
        views = {name: self.draw("--type", "7", "--show", name)[0].array.astype(int)
                 for name in ("ambient", "diffuse", "specular", "normals")}
        whole = full.array.astype(int)
        # The background and the light's marker stay as they are in every view.
        background = (whole == numpy.array(CLEAR_COLOUR)).all(axis=2)
        x0, y0, x1, y1 = marker_box()
        in_marker_box = numpy.zeros(background.shape, dtype=bool)
        in_marker_box[max(y0, 0):y1, max(x0, 0):x1] = True
        marker = full.lamp_mask() & in_marker_box
        for name, view in views.items():
            with self.subTest(stays=name):
                self.assertTrue(numpy.array_equal(view[background | marker], whole[background | marker]))
        objects = ~background & ~in_marker_box
        unsaturated = objects & (whole.max(axis=2) < 255)
        added = views["ambient"] + views["diffuse"] + views["specular"]
        gap = numpy.abs(added - whole).max(axis=2)[unsaturated]
        self.assertGreater(int(unsaturated.sum()), 50000)
        # Each view rounds once; at an edge of a face a pixel may go either way.
        self.assertLess(float((gap > 2).mean()), 0.01)
        normals = views["normals"][objects] / 127.5 - 1.0
        lengths = numpy.linalg.norm(normals, axis=1)
        self.assertLess(float(numpy.percentile(numpy.abs(lengths - 1.0), 99)), 0.015)
