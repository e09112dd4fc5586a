"""The README's pictures are what the current build draws: every picture the
README shows is one that tools/make_pictures.py draws, each desktop picture
drawn again now matches the committed one within the reference pictures'
tolerance, and the animation is made from the committed gallery. After a
change of the look:

    python3 tools/make_pictures.py
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from harness import read_png
from test_reference_pictures import TOLERANCE, channel_differences

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DOCS = os.path.join(REPO, "docs")
sys.path.insert(0, os.path.join(REPO, "tools"))
import make_pictures  # noqa: E402  (found through the path set just above)

AGAIN = "draw them again with python3 tools/make_pictures.py"


def frames_of(animation, directory):
    """The animation's frames, each whole, as pictures."""
    subprocess.run(["convert", animation, "-coalesce", os.path.join(directory, "frame%d.png")], check=True,
                   timeout=60)
    count = len([name for name in os.listdir(directory) if name.startswith("frame")])
    return [read_png(os.path.join(directory, f"frame{at}.png")) for at in range(count)]


class ReadmePicturesTest(unittest.TestCase):
    def test_every_readme_picture_is_one_the_command_draws(self):
        with open(os.path.join(REPO, "README.md")) as f:
            shown = set(re.findall(r"\]\(docs/([^)]+\.(?:png|gif))\)", f.read()))
        drawn = {name for name, _, _ in make_pictures.desktop_pictures()}
        drawn |= {make_pictures.ANIMATION, make_pictures.PAGE_PICTURE}
        self.assertGreater(len(shown), 10)
        self.assertEqual(shown - drawn, set())

    def test_each_desktop_picture_is_what_the_build_draws_now(self):
        fresh = tempfile.mkdtemp(prefix="candlework_pictures_")
        self.addCleanup(shutil.rmtree, fresh, True)
        pictures = make_pictures.desktop_pictures()
        make_pictures.draw_all(os.environ["CANDLEWORK_BIN_DIR"],
                               [(os.path.join(fresh, os.path.basename(name)), options, size)
                                for name, options, size in pictures])
        for name, _, _ in pictures:
            with self.subTest(name):
                drawn, committed = read_png(os.path.join(fresh, os.path.basename(name))), read_png(os.path.join(DOCS, name))
                self.assertEqual((drawn.width, drawn.height), (committed.width, committed.height))
                largest, beyond = channel_differences(drawn, committed)
                if beyond:
                    kept = os.path.join(tempfile.mkdtemp(prefix="candlework_picture_"), os.path.basename(name))
                    shutil.copy(os.path.join(fresh, os.path.basename(name)), kept)
                    self.fail(f"docs/{name}: {beyond} pixels differ by more than {TOLERANCE} (up to {largest}) from "
                              f"a fresh drawing, {kept}: {AGAIN}")

    def test_the_animation_is_the_gallerys_cubes(self):
        # The animation dithers its colours, so it is made again from the
        # committed gallery (held to the build above) and must come out the same.
        scratch = tempfile.mkdtemp(prefix="candlework_animation_")
        self.addCleanup(shutil.rmtree, scratch, True)
        again = os.path.join(scratch, "again.gif")
        make_pictures.make_types_animation(os.path.join(DOCS, "gallery"), again)
        os.mkdir(os.path.join(scratch, "committed"))
        os.mkdir(os.path.join(scratch, "again"))
        committed_frames = frames_of(os.path.join(DOCS, make_pictures.ANIMATION), os.path.join(scratch, "committed"))
        again_frames = frames_of(again, os.path.join(scratch, "again"))
        self.assertEqual(len(committed_frames), len(make_pictures.RENDERING_TYPES))
        self.assertEqual(len(again_frames), len(committed_frames))
        for at, (committed, made) in enumerate(zip(committed_frames, again_frames), start=1):
            with self.subTest(frame=at):
                largest, beyond = channel_differences(made, committed)
                self.assertEqual(beyond, 0, f"docs/types.gif's frame {at} is not the gallery's cubes: {AGAIN}")


if __name__ == "__main__":
    unittest.main()
