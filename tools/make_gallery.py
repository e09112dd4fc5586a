#!/usr/bin/env python3
# make_gallery.py
# Runs the real program under its own Xvfb, steps it through its looks with the keys and saves the pictures in docs/.
"""Makes docs/screenshot.png and docs/gallery/{quad,cube}_type{1..7}.png.

Usage, after a build (the run directory defaults to build/default/bin):

    python3 tools/make_gallery.py [--bin-dir build/default/bin]

Needs Xvfb, xdotool and ImageMagick (import, convert), as the end-to-end tests
do. The objects spin with time, so every run gives slightly different
pictures; the states shown are the same.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))

import harness  # noqa: E402  (found through the path set just above)

GALLERY_SIZE = "400x300"
RENDERING_TYPES = range(1, 8)
MESHES = ("quad", "cube")  # the program starts with the quads; S switches


def save(run, path, size=None):
    """Captures the window into path, scaled down to size when given."""
    with tempfile.TemporaryDirectory() as scratch:
        full = os.path.join(scratch, "full.png")
        subprocess.run(["import", "-window", run.window, full], env=run.x.env, check=True, timeout=20)
        resize = ["-resize", size] if size else []
        subprocess.run(["convert", full, *resize, "-strip", path], check=True, timeout=20)


def start_program(xserver):
    run = harness.ProgramRun(xserver)
    run.wait_for_window()
    run.focus()
    run.wait_for_lines(1)
    run.settle(1.0)
    return run


def make_gallery(xserver, gallery_dir):
    run = start_program(xserver)
    try:
        for mesh in MESHES:
            for rendering_type in RENDERING_TYPES:
                path = os.path.join(gallery_dir, f"{mesh}_type{rendering_type}.png")
                save(run, path, GALLERY_SIZE)
                print("wrote", os.path.relpath(path, REPO))
                run.key("r")  # after type 7 this wraps to 1 for the next mesh
                run.settle()
            run.key("s")
            run.settle()
    finally:
        run.cleanup()


def make_screenshot(xserver, path):
    """Type 7 on the cubes in a little more ambient light, seen from further back so the light marker shows whole,
    with the control panel open."""
    run = start_program(xserver)
    try:
        run.key("h", *["r"] * 6, "s")
        run.scroll(2, ["shift"])  # ambientIntensity 0.3
        run.key_down("Down")  # backwards at 2.5 units a second
        time.sleep(1.2)
        run.key_up("Down")
        run.settle(0.6)
        save(run, path)
        print("wrote", os.path.relpath(path, REPO))
    finally:
        run.cleanup()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", default=os.path.join(REPO, "build", "default", "bin"),
                        help="the run directory: the program with its shaders and resources")
    parser.add_argument("--docs-dir", default=os.path.join(REPO, "docs"))
    args = parser.parse_args()
    harness.BIN_DIR = os.path.abspath(args.bin_dir)
    if not os.path.isfile(os.path.join(harness.BIN_DIR, harness.PROGRAM)):
        sys.exit(f"no {harness.PROGRAM} in {harness.BIN_DIR}: build first (cmake --build --preset default)")
    gallery_dir = os.path.join(args.docs_dir, "gallery")
    os.makedirs(gallery_dir, exist_ok=True)

    xserver = harness.XServer()
    try:
        make_gallery(xserver, gallery_dir)
        make_screenshot(xserver, os.path.join(args.docs_dir, "screenshot.png"))
    finally:
        xserver.stop()


if __name__ == "__main__":
    main()
