"""Why this colour, over the command line and the keys: the real program's
probe line against the pixels it draws, in both shadings on every kind of
mesh; what the line names in each view; the marks in the picture; the
reading taken again after a change; the term views against the full
picture; and the round surfaces' detail. Every run draws at one pose
(--time), so runs with and without a probe or a view can be held side by side.
"""

import math
import os
import re

import numpy

from harness import (CLEAR_COLOUR, PROBE_RING_RADII, ProgramTestCase, marker_box, probe_marks_region,
                     read_png)

TIME = ("--time", "2.5")
POSE = ("--cubes", *TIME)
COLOUR = r"(\d+) (\d+) (\d+)"
PIXEL_LINE = re.compile(rf"^probe (\d+),(\d+): object (\d), ambient {COLOUR} \+ diffuse {COLOUR} "
                        rf"\+ specular {COLOUR} = computed {COLOUR}, on screen {COLOUR}$")
VERTEX_LINE = re.compile(rf"^probe (\d+),(\d+): object (\d), per vertex: corners {COLOUR}, {COLOUR}, {COLOUR} "
                         rf"weighted (\d\.\d\d) (\d\.\d\d) (\d\.\d\d) = computed {COLOUR}, on screen {COLOUR}$")
COMPUTED = re.compile(rf"= computed {COLOUR}, on screen {COLOUR}$")
# Pixels of flat faces at that pose: on object 0's front face, in its
# highlight and away from it, and on two other cubes.
FLAT_POINTS = [(400, 300), (300, 250), (150, 150), (190, 560)]
# Pixels to look among for points well inside a curved surface.
CANDIDATES = [(x, y) for y in range(40, 560, 37) for x in range(40, 760, 41)]


def coarse_sphere_obj(segments=8, rings=5):
    """A sphere of a few dozen triangles, with no normals or texture
    coordinates of its own: the reader gives it both."""
    lines = []
    for ring in range(rings + 1):
        polar = math.pi * ring / rings
        for segment in range(segments):
            around = 2 * math.pi * segment / segments
            lines.append(f"v {math.sin(polar) * math.cos(around):.6f} {math.cos(polar):.6f} "
                         f"{math.sin(polar) * math.sin(around):.6f}")

    def at(segment, ring):
        return ring * segments + segment % segments + 1

    for ring in range(rings):
        for segment in range(segments):
            lines.append(f"f {at(segment, ring)} {at(segment, ring + 1)} {at(segment + 1, ring + 1)}")
            lines.append(f"f {at(segment, ring)} {at(segment + 1, ring + 1)} {at(segment + 1, ring)}")
    return "\n".join(lines) + "\n"


MODEL = ("coarse_sphere.obj", coarse_sphere_obj())


def channels_within(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class ProbeTest(ProgramTestCase):
    def draw(self, *args, model=False):
        """One run to a picture; returns the picture and the lines after the
        version line (and the model's line, with a model)."""
        def with_model(directory):
            with open(os.path.join(directory, MODEL[0]), "w") as f:
                f.write(MODEL[1])

        model_args = ["--model", MODEL[0]] if model else []
        run = self.start(wait_window=False, prepare=with_model if model else None,
                         args=[*model_args, *args, "--screenshot", "picture.png"])
        self.assertEqual(run.wait_exit(timeout=90), 0, run.error_output())
        return read_png(os.path.join(run.dir, "picture.png")), run.output()[2 if model else 1:]

    def probe_line(self, *args, model=False):
        _, lines = self.draw(*args, model=model)
        self.assertEqual(len(lines), 1, lines)
        return lines[0]

    def check_computed_is_drawn(self, line, drawn):
        """The line's colour computed is the pixel drawn without a probe,
        within 2 of 255; the colour it read back, within 1."""
        found = COMPUTED.search(line)
        self.assertIsNotNone(found, line)
        values = [int(v) for v in found.groups()]
        self.assertTrue(channels_within(values[:3], drawn, 2), (line, drawn))
        self.assertTrue(channels_within(values[3:], drawn, 1), (line, drawn))

    def test_at_flat_points_the_computed_colour_is_the_drawn_pixel(self):
        # Flat here: the normals view shows one face around the point, so no
        # edge lies within two pixels.
        normals, _ = self.draw(*POSE, "--type", "4", "--show", "normals")
        for x, y in FLAT_POINTS:
            around = normals.array[y - 2:y + 3, x - 2:x + 3].astype(int)
            self.assertEqual(int(numpy.ptp(around, axis=(0, 1)).max()), 0, (x, y))
        for rendering_type in (3, 4, 5, 7):
            plain, lines = self.draw(*POSE, "--type", str(rendering_type))
            self.assertEqual(lines, [])
            for x, y in FLAT_POINTS:
                with self.subTest(type=rendering_type, point=(x, y)):
                    line = self.probe_line(*POSE, "--type", str(rendering_type), "--probe", f"{x},{y}")
                    found = PIXEL_LINE.match(line)
                    self.assertIsNotNone(found, line)
                    values = [int(v) for v in found.groups()]
                    self.assertEqual(values[:2], [x, y])
                    self.check_computed_is_drawn(line, plain.pixel(x, y))
                    # The terms add up to the sum where it is not clamped.
                    computed = values[12:15]
                    ambient, diffuse, specular = values[3:6], values[6:9], values[9:12]
                    for channel in range(3):
                        added = ambient[channel] + diffuse[channel] + specular[channel]
                        if computed[channel] < 255:
                            self.assertLessEqual(abs(added - computed[channel]), 2, line)

    def inner_points(self, mesh_args, model, count=2):
        """Points well inside the objects, off the light's marker: where the
        normals view shows no outline within three pixels and no sharp turn."""
        normals, _ = self.draw(*mesh_args, *TIME, "--type", "4", "--show", "normals", model=model)
        x0, y0, x1, y1 = marker_box()
        points = []
        for x, y in CANDIDATES:
            if x0 - 4 <= x < x1 + 4 and y0 - 4 <= y < y1 + 4:
                continue  # the light's marker
            around = normals.array[y - 3:y + 4, x - 3:x + 4].astype(int)
            background = (numpy.abs(around - numpy.array(CLEAR_COLOUR)).max(axis=2) <= 2).any()
            if not background and int(numpy.ptp(around, axis=(0, 1)).max()) <= 40:
                points.append((x, y))
        self.assertGreaterEqual(len(points), count, mesh_args)
        # Spread over the picture: the first and the last of them.
        return [points[0], points[-1]][:count]

    def test_in_both_shadings_on_every_mesh_the_computed_colour_is_the_drawn_pixel(self):
        cases = [
            # mesh, a model's file, shading, types
            (["--cubes"], False, "vertex", ("4", "7")),
            (["--mesh", "sphere", "--detail", "8"], False, "vertex", ("4", "5")),
            (["--mesh", "sphere", "--detail", "8"], False, "pixel", ("7",)),
            (["--mesh", "torus"], False, "vertex", ("4",)),
            (["--mesh", "torus"], False, "pixel", ("6",)),
            ([], True, "vertex", ("4",)),
            ([], True, "pixel", ("7",)),
        ]
        for mesh_args, model, shading, types in cases:
            points = self.inner_points(mesh_args, model)
            for rendering_type in types:
                args = [*mesh_args, *TIME, "--type", rendering_type, "--shading", shading]
                plain, _ = self.draw(*args, model=model)
                for x, y in points:
                    with self.subTest(mesh=mesh_args or "model", shading=shading, type=rendering_type, point=(x, y)):
                        line = self.probe_line(*args, "--probe", f"{x},{y}", model=model)
                        self.check_computed_is_drawn(line, plain.pixel(x, y))
                        if shading == "pixel":
                            self.assertRegex(line, PIXEL_LINE)
                            continue
                        # Three corners, and the pixel's weights for them, which add up to 1.
                        found = VERTEX_LINE.match(line)
                        self.assertIsNotNone(found, line)
                        weights = [float(w) for w in found.groups()[12:15]]
                        self.assertAlmostEqual(sum(weights), 1.0, delta=0.015)
                        self.assertTrue(all(0.0 <= w <= 1.0 for w in weights), line)

    def test_per_vertex_the_line_is_not_the_per_pixel_one(self):
        # The point of object 0's front face where per-pixel lighting gives
        # 255 155 109 and the corners' blend, on screen, 239 123 79.
        args = [*POSE, "--type", "4", "--probe", "440,250"]
        self.assertEqual(self.probe_line(*args),
                         "probe 440,250: object 0, ambient 25 12 8 + diffuse 215 107 66 + specular 37 36 36 = "
                         "computed 255 155 109, on screen 255 155 109")
        vertex = self.probe_line(*args, "--shading", "vertex")
        self.assertRegex(vertex, r"^probe 440,250: object 0, per vertex: corners ")
        self.assertTrue(vertex.endswith("= computed 239 123 79, on screen 239 123 79"), vertex)

    def test_each_view_and_type_1_name_what_the_picture_shows(self):
        cases = [
            (["--type", "4", "--show", "normals"],
             r"^probe 400,300: object 0, normal \(-?\d\.\d{3}, -?\d\.\d{3}, -?\d\.\d{3}\) as colour "),
            (["--type", "1"], r"^probe 400,300: object 0, vertex colour \d+ \d+ \d+ = computed "),
            (["--type", "4", "--show", "diffuse"], r"^probe 400,300: object 0, diffuse alone \d+ \d+ \d+ = computed "),
            (["--type", "5", "--show", "specular", "--shading", "vertex"],
             r"^probe 400,300: object 0, per vertex: specular alone at the corners "),
        ]
        for args, form in cases:
            with self.subTest(args=args):
                picture, lines = self.draw(*POSE, *args, "--probe", "400,300")
                self.assertEqual(len(lines), 1, lines)
                self.assertRegex(lines[0], form)
                # Never a term the picture leaves out.
                self.assertNotIn("ambient", lines[0])
                plain, _ = self.draw(*POSE, *args)
                self.check_computed_is_drawn(lines[0], plain.pixel(400, 300))

    def test_the_marks_leave_the_probed_pixel_be_and_keep_to_the_point_and_the_legend(self):
        for x, y in ((400, 300), (190, 560)):
            with self.subTest(point=(x, y)):
                plain, _ = self.draw(*POSE, "--type", "4")
                probed, _ = self.draw(*POSE, "--type", "4", "--probe", f"{x},{y}")
                changed = (plain.array != probed.array).any(axis=2)
                self.assertGreater(int(changed.sum()), 100)
                self.assertFalse((changed & ~probe_marks_region((x, y))).any())
                # The ring leaves the point's pixel, and those next to it, as drawn.
                for dx in (-1, 0, 1):
                    for dy in (-1, 0, 1):
                        self.assertEqual(probed.pixel(x + dx, y + dy), plain.pixel(x + dx, y + dy))
                inner, outer = PROBE_RING_RADII
                self.assertEqual(probed.pixel(x + (inner + outer) // 2, y), (255, 255, 255))
                # The legend's box stands in a bottom corner away from the point.
                left = probed.array[500, 20].tolist() != plain.array[500, 20].tolist()
                self.assertEqual(left, x > 300)

    def test_off_the_objects_only_the_line(self):
        cases = [
            ("background", (20, 580), re.compile(r"^probe 20,580: background, on screen 51 76 76$")),
            ("light marker", (700, 60), re.compile(r"^probe 700,60: light marker, on screen \d+ \d+ \d+$")),
        ]
        plain, _ = self.draw(*POSE, "--type", "4")
        for name, (x, y), line in cases:
            with self.subTest(name):
                probed, lines = self.draw(*POSE, "--type", "4", "--probe", f"{x},{y}")
                self.assertEqual(len(lines), 1, lines)
                self.assertRegex(lines[0], line)
                self.assertTrue(numpy.array_equal(plain.array, probed.array))
        self.assertEqual(tuple(int(c) for c in plain.pixel(20, 580)), CLEAR_COLOUR)

    def test_the_three_term_views_add_up_to_the_full_picture_and_normals_are_unit(self):
        full, _ = self.draw(*POSE, "--type", "7")
        views = {name: self.draw(*POSE, "--type", "7", "--show", name)[0].array.astype(int)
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

    def test_a_coarse_sphere_lit_per_vertex_parts_from_per_pixel_in_many_more_pixels(self):
        apart = {}
        for detail in ("8", "64"):
            args = ["--mesh", "sphere", *TIME, "--type", "4", "--detail", detail]
            pixel, _ = self.draw(*args)
            vertex, _ = self.draw(*args, "--shading", "vertex")
            apart[detail] = int((numpy.abs(pixel.array.astype(int) - vertex.array.astype(int)) > 4).any(axis=2).sum())
        self.assertGreater(apart["8"], 10 * apart["64"], apart)


class ProbeAgainTest(ProgramTestCase):
    """A reading belongs to the frame it is shown with: after R, V or S the
    probed pixel is probed again, as a run started that way probes it."""

    def line_of(self, *args):
        run = self.start(wait_window=False, args=[*POSE, *args, "--probe", "440,250", "--frames", "2"])
        self.assertEqual(run.wait_exit(timeout=90), 0, run.error_output())
        return run.output()[1]

    def test_after_a_key_the_probe_is_taken_again(self):
        # Type 4 draws the light's marker over a corner of the window, so
        # its first probe line says it has drawn.
        run = self.start(args=[*POSE, "--type", "4", "--probe", "440,250", "--panel"])
        run.focus()
        run.wait_for_lines(2)
        expected = [self.line_of("--type", "4")]
        for key, args in (("r", ["--type", "5"]), ("v", ["--type", "5", "--show", "ambient"]),
                          ("s", ["--type", "5", "--show", "ambient", "--mesh", "quads"])):
            run.key(key)
            expected.append(self.line_of(*args))
            probes = run.wait_for_lines(len(expected) + 1)[1:]
            self.assertEqual([line for line in probes if line.startswith("probe ")], expected)
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)
