"""The sphere, the torus and models of one's own in the real program: what
each draws, per-vertex beside per-pixel shading, the OBJ files it reads, and
the one line with exit code 1 for each file it refuses, before any window."""

import math
import os
import sys
import time
import unittest

from harness import VERSION_LINE, ProgramTestCase, compare_halves, read_png
from xdnd import drop_files

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from make_large_model import write_model  # noqa: E402

# A program that tried to open a window on this display would end with -1.
NO_DISPLAY = {"DISPLAY": ":32767"}
POSE = ("--type", "5", "--time", "2.5")
SIZE_LIMIT = 32 << 20
# The most corners a face may have.
FACE_CORNER_LIMIT = 255

TETRAHEDRON = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n"
# A cube of quads with a normal for each face: normals read from the file, polygons cut into triangles.
CUBE_OF_QUADS = (
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "vn 0 0 -1\nvn 0 0 1\nvn -1 0 0\nvn 1 0 0\nvn 0 -1 0\nvn 0 1 0\n"
    "f 4//1 3//1 2//1 1//1\nf 5//2 6//2 7//2 8//2\nf 1//3 5//3 8//3 4//3\n"
    "f 2//4 3//4 7//4 6//4\nf 1//5 2//5 6//5 5//5\nf 4//6 8//6 7//6 3//6\n")
# The same tetrahedron as above, each face counting back from the vertices read so far.
TETRAHEDRON_BY_NEGATIVE_INDICES = (
    "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf -4 -2 -3\nf -4 -3 -1\nf -4 -1 -2\nf -3 -2 -1\n")


def write(directory, name, content):
    path = os.path.join(directory, name)
    with open(path, "wb") as f:
        f.write(content.encode() if isinstance(content, str) else content)
    return path


class ModelsTest(ProgramTestCase):
    def screenshot(self, args, files=(), expect_lines=1):
        """A screenshot run with the given files staged in its run directory:
        its picture and its standard output."""
        def stage(directory):
            for name, content in files:
                write(directory, name, content)
        run = self.start(wait_window=False, prepare=stage, args=[*args, "--screenshot", "shot.png"])
        code = run.wait_exit(timeout=120)
        self.assertEqual(code, 0, (args, run.output(), run.error_output()))
        self.assertEqual(run.error_output(), [])
        self.assertEqual(len(run.output()), expect_lines, run.output())
        self.assertRegex(run.output()[-1], VERSION_LINE)
        return read_png(os.path.join(run.dir, "shot.png")), run.output()

    def test_the_sphere_and_the_torus_differ_from_the_quads_the_cubes_and_each_other(self):
        pictures = {mesh: self.screenshot([*POSE, "--mesh", mesh])[0] for mesh in ("quads", "cubes", "sphere", "torus")}
        names = list(pictures)
        for at, first in enumerate(names):
            for second in names[at + 1:]:
                with self.subTest(first=first, second=second):
                    self.assertGreater(pictures[first].differs_from(pictures[second]), 0.02)
        # --cubes is --mesh cubes.
        cubes, _ = self.screenshot([*POSE, "--cubes"])
        self.assertEqual(cubes.differs_from(pictures["cubes"], tolerance=0), 0.0)

    def test_vertex_and_pixel_shading_differ_on_the_sphere_and_on_the_quads(self):
        for mesh in ("sphere", "quads"):
            with self.subTest(mesh=mesh):
                # Phong's highlight, wide enough to show on the squares at this pose.
                args = ["--type", "4", "--time", "2.5", "--mesh", mesh, "--shininess", "8"]
                pixel, _ = self.screenshot(args)
                vertex, _ = self.screenshot([*args, "--shading", "vertex"])
                self.assertGreater(vertex.differs_from(pixel, tolerance=4), 0.001)
                # Compare mode shows both at one pose: per pixel on the left,
                # per vertex on the right, each as its own run draws it.
                compared, _ = self.screenshot([*args, "--compare-shading", "vertex"])
                left, right = compare_halves(compared)
                self.assertEqual(compared.cut(left).differs_from(pixel.cut(left), tolerance=0), 0.0)
                self.assertEqual(compared.cut(right).differs_from(vertex.cut(right), tolerance=0), 0.0)

    def test_obj_files_of_each_kind_draw_in_place_of_the_quads(self):
        quads, _ = self.screenshot(POSE)
        cases = [
            ("no normals", "tetrahedron.obj", TETRAHEDRON, 4),
            ("normals and quads", "cube.obj", CUBE_OF_QUADS, 12),
            ("negative indices", "negative.obj", TETRAHEDRON_BY_NEGATIVE_INDICES, 4),
        ]
        drawn = {}
        for what, name, content, triangles in cases:
            with self.subTest(what=what):
                picture, output = self.screenshot([*POSE, "--model", name], files=[(name, content)], expect_lines=2)
                self.assertEqual(output[0], f'Model "{name}" loaded, {triangles} triangles')
                self.assertGreater(picture.differs_from(quads), 0.02)
                drawn[what] = picture
        # Counted forwards or backwards, the indices name the same faces.
        self.assertEqual(drawn["negative indices"].differs_from(drawn["no normals"], tolerance=0), 0.0)
        # A cube read from a file is the program's own cube, fitted to the same box.
        cube, _ = self.screenshot([*POSE, "--cubes"])
        self.assertLess(drawn["normals and quads"].differs_from(cube, tolerance=24), 0.01)

    def test_a_model_of_400000_triangles_draws(self):
        def stage(directory):
            write_model(os.path.join(directory, "large.obj"), 400_000)
        run = self.start(wait_window=False, prepare=stage, args=[*POSE, "--model", "large.obj", "--screenshot",
                                                                   "shot.png"])
        self.assertEqual(run.wait_exit(timeout=120), 0, run.error_output())
        self.assertEqual(run.output()[0], 'Model "large.obj" loaded, 400000 triangles')
        picture = read_png(os.path.join(run.dir, "shot.png"))
        quads, _ = self.screenshot(POSE)
        self.assertGreater(picture.differs_from(quads), 0.05)

    def test_a_file_dropped_on_the_window_is_drawn_and_a_refused_one_changes_nothing(self):
        def stage(directory):
            write(directory, "a cube.obj", CUBE_OF_QUADS)
            write(directory, "points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n")
            write(directory, "nan.obj", "v 0 0 0\nv 1 0 0\nv 0 NaN 0\nf 1 2 3\n")
        # Type 3 draws no light marker, so the window's corners show when frames come.
        run = self.start(prepare=stage, args=["--type", "3", "--time", "2.5", "--mesh", "sphere"])
        run.wait_for_lines(1)
        run.wait_for_drawing()
        sphere = run.capture()
        drop_files(self.x.display, run.window, [os.path.join(run.dir, "a cube.obj")])
        self.assertEqual(run.wait_for_lines(2)[1],
                         f'Model "{os.path.join(run.dir, "a cube.obj")}" loaded, 12 triangles')
        run.wait_for_picture(lambda p: p.differs_from(sphere) > 0.02, what="the dropped cube drawn")
        cube = run.capture()
        refusals = [("points.obj", "it has no faces"), ("nan.obj", 'line 3: "NaN" is not a number')]
        for count, (name, problem) in enumerate(refusals, start=1):
            drop_files(self.x.display, run.window, [os.path.join(run.dir, name)])
            deadline = time.monotonic() + 20
            while len(run.error_output()) < count and time.monotonic() < deadline:
                time.sleep(0.05)
            self.assertEqual(run.error_output()[count - 1:],
                             [f'Model "{os.path.join(run.dir, name)}" not loaded: {problem}'])
            run.sync()
            self.assertEqual(run.capture().differs_from(cube, tolerance=0), 0.0, name)
        self.assertEqual([line for line in run.output() if line.startswith("Model")], [run.output()[1]])

    def test_each_bad_model_file_is_refused_in_one_line_before_any_window(self):
        def stage(directory):
            write(directory, "empty.obj", "")
            write(directory, "picture.obj", open(os.path.join(directory, "resources", "image_icon1.jpg"), "rb").read())
            write(directory, "words.obj", "a shopping list\nmilk\nbread\n")
            write(directory, "points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n")
            write(directory, "out of range.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 7\n")
            write(directory, "huge.obj", "v 0 0 0\nv 1e39 0 0\nv 0 1 0\nf 1 2 3\n")
            write(directory, "nan.obj", "v 0 0 0\nv nan 0 0\nv 0 1 0\nf 1 2 3\n")
            write(directory, "inf.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 -Infinity\nf 1//1 2//1 3//1\n")
            # A face of a million corners round a thousand vertices, as cutting
            # it took minutes: refused at once, naming its line.
            with open(os.path.join(directory, "million.obj"), "w") as f:
                f.writelines(f"v {math.cos(at / 159.2):.4f} {math.sin(at / 159.2):.4f} 0\n" for at in range(1000))
                f.write("f " + " ".join(str(at % 1000 + 1) for at in range(1_000_000)) + "\n")
            write(directory, "limit.obj", "".join(f"v {at} {at * at} 0\n" for at in range(FACE_CORNER_LIMIT + 1))
                  + "f " + " ".join(str(at + 1) for at in range(FACE_CORNER_LIMIT + 1)) + "\n")
            os.mkdir(os.path.join(directory, "folder.obj"))
            os.mkfifo(os.path.join(directory, "pipe.obj"))
            with open(os.path.join(directory, "large.obj"), "wb") as f:
                f.truncate(SIZE_LIMIT + 1)  # sparse: no room taken on the disk
        cases = [
            ("missing.obj", "there is no such file"),
            ("folder.obj", "it is a folder, not a file"),
            ("pipe.obj", "it cannot be read"),
            ("empty.obj", "it is empty"),
            ("picture.obj", "it is not an OBJ model: it holds binary data"),
            ("words.obj", "it is not an OBJ model: it holds no vertices and no faces"),
            ("points.obj", "it has no faces"),
            ("out of range.obj", "a face refers to a vertex, normal or texture coordinate the file does not have"),
            ("huge.obj", "line 2: a number is too large (more than 3.4e38)"),
            ("nan.obj", 'line 2: "nan" is not a number'),
            ("inf.obj", 'line 4: "-Infinity" is not a number'),
            ("million.obj", "line 1001: a face has 1000000 corners, more than the 255 a face may have"),
            ("limit.obj", f"line {FACE_CORNER_LIMIT + 2}: a face has {FACE_CORNER_LIMIT + 1} corners, "
                          f"more than the {FACE_CORNER_LIMIT} a face may have"),
            ("large.obj", "it is larger than 32 MiB, the most a model may be"),
        ]
        for name, problem in cases:
            with self.subTest(name=name):
                run = self.start(wait_window=False, prepare=stage, env=NO_DISPLAY, args=["--model", name])
                self.assertEqual(run.wait_exit(timeout=60), 1)
                self.assertEqual(run.output(), [])
                self.assertEqual(run.error_output(), [f'Model "{name}" not loaded: {problem}'])


if __name__ == "__main__":
    unittest.main()
