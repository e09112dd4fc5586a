"""Each rendering type drawn by the real program at one fixed pose
(--time and --screenshot), compared with its committed reference picture in
tests/reference/ within a small per-channel tolerance. A meant change of the
look is taken in by drawing the references again:

    python3 tools/make_pictures.py --references
"""

import os
import subprocess
import tempfile

import numpy

from harness import PROGRAM, ProgramTestCase, read_png

REFERENCE_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reference"))
# The cubes at a pose where every face kind shows, in a 4:3 window small
# enough to keep the committed pictures small.
POSE = ("--cubes", "--time", "2.5", "--size", "400x300")
CASES = {f"type{rendering_type}": ("--type", str(rendering_type)) for rendering_type in range(1, 8)}
# Per channel, out of 255: room for rounding in another build of the same
# driver, far below any change of the look.
TOLERANCE = 3


def reference_path(name):
    return os.path.join(REFERENCE_DIR, name + ".png")


def command_line(name, picture_path):
    return [*CASES[name], *POSE, "--screenshot", picture_path]


def draw(bin_dir, env, name, picture_path):
    """Draws case `name` with the program in bin_dir into picture_path."""
    subprocess.run([os.path.join(bin_dir, PROGRAM), *command_line(name, picture_path)], cwd=bin_dir, env=env,
                   check=True, stdout=subprocess.DEVNULL, timeout=120)


def channel_differences(picture, reference):
    """The largest difference in any channel, and how many pixels go beyond the tolerance."""
    difference = numpy.abs(picture.array.astype(numpy.int16) - reference.array.astype(numpy.int16)).max(axis=2)
    return int(difference.max()), int((difference > TOLERANCE).sum())


class ReferencePictureTest(ProgramTestCase):
    def test_every_rendering_type_looks_as_its_reference(self):
        for name in CASES:
            with self.subTest(name):
                run = self.start(wait_window=False, args=command_line(name, "picture.png"))
                self.assertEqual(run.wait_exit(timeout=90), 0, run.error_output())
                drawn_path = os.path.join(run.dir, "picture.png")
                drawn, reference = read_png(drawn_path), read_png(reference_path(name))
                self.assertEqual((drawn.width, drawn.height), (reference.width, reference.height))
                largest, beyond = channel_differences(drawn, reference)
                if beyond:
                    kept_path = os.path.join(tempfile.mkdtemp(prefix="candlework_reference_"), name + ".png")
                    os.replace(drawn_path, kept_path)
                    self.fail(f"{beyond} pixels differ from {reference_path(name)} by more than {TOLERANCE} "
                              f"(up to {largest}); the picture drawn is {kept_path}. If the change is meant, "
                              "run python3 tools/make_pictures.py --references")
