#!/usr/bin/env python3
# make_reference_pictures.py
# Draws tests/reference/type{1..7}.png again with the real program, for a meant change of the look.
"""Draws the reference pictures that tests/e2e/test_reference_pictures.py compares with.

Usage, after a build (the run directory defaults to build/default/bin):

    python3 tools/make_reference_pictures.py [--bin-dir build/default/bin]

Look at the pictures before committing them: they become what the test
holds the program to. Needs Xvfb and ImageMagick, as the end-to-end tests do.
"""

import argparse
import os
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))

import harness  # noqa: E402  (found through the path set just above)
import test_reference_pictures as references  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", default=os.path.join(REPO, "build", "default", "bin"),
                        help="the run directory: the program with its shaders and resources")
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin_dir)
    if not os.path.isfile(os.path.join(bin_dir, harness.PROGRAM)):
        sys.exit(f"no {harness.PROGRAM} in {bin_dir}: build first (cmake --build --preset default)")
    os.makedirs(references.REFERENCE_DIR, exist_ok=True)
    xserver = harness.XServer()
    try:
        with tempfile.TemporaryDirectory() as scratch:
            for name in references.CASES:
                drawn = os.path.join(scratch, name + ".png")
                references.draw(bin_dir, xserver.env, name, drawn)
                path = references.reference_path(name)
                # Stripped of the time stamps and names a PNG may carry, so
                # an unchanged picture is an unchanged file.
                subprocess.run(["convert", drawn, "-strip", path], check=True, timeout=60)
                print("wrote", os.path.relpath(path, REPO))
    finally:
        xserver.stop()


if __name__ == "__main__":
    main()
