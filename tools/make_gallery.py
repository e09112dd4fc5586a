#!/usr/bin/env python3
# make_gallery.py
# Draws the README's pictures with the real program's --screenshot, all at one fixed pose, under its own Xvfb.
"""Makes docs/screenshot.png, docs/compare.png, docs/probe.png, docs/shading.png, docs/gallery/{quad,cube}_type{1..7}.png and docs/types.gif.

Usage, after a build (the run directory defaults to build/default/bin):

    python3 tools/make_gallery.py [--bin-dir build/default/bin]

Every picture is one run of the program with --time and --screenshot, so the
objects stand at the same pose in all of them and every run of this script
gives the same pictures: the gallery compares the rendering types, not the
angles. Needs Xvfb and ImageMagick (convert), as the end-to-end tests do.
"""

import argparse
import os
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))

import harness  # noqa: E402  (found through the path set just above)

POSE_TIME = "2.5"  # seconds on the spin clock: every object turned to face the camera well
GALLERY_SIZE = "400x300"
RENDERING_TYPES = range(1, 8)
MESHES = {"quad": [], "cube": ["--cubes"]}
# Type 2 is the ambient light alone, nearly black at its start value of 0.1:
# the gallery shows it in more light, and says so under the picture.
AMBIENT_FOR_TYPE_2 = "0.5"
SECONDS_PER_GIF_FRAME = 1.5
# Why this colour: a point of object 0's front face in its highlight, where
# the red channel's sum is clamped and the others add up.
PROBE = ["--type", "4", "--cubes", "--probe", "440,250"]
SHADING_OPTIONS = ["--mesh", "sphere", "--type", "4", "--compare-shading", "vertex", "--shininess", "256",
                   "--specular", "1"]


def type_options(rendering_type):
    options = ["--type", str(rendering_type)]
    if rendering_type == 2:
        options += ["--ambient", AMBIENT_FOR_TYPE_2]
    return options


def draw(xserver, bin_dir, path, options, size=None):
    """One screenshot run at the gallery's pose, scaled down to size when given."""
    with tempfile.TemporaryDirectory() as scratch:
        full = os.path.join(scratch, "full.png")
        subprocess.run([os.path.join(bin_dir, harness.PROGRAM), *options, "--time", POSE_TIME, "--screenshot", full],
                       cwd=bin_dir, env=xserver.env, check=True, stdout=subprocess.DEVNULL, timeout=120)
        resize = ["-resize", size] if size else []
        subprocess.run(["convert", full, *resize, "-strip", path], check=True, timeout=60)
    print("wrote", os.path.relpath(path, REPO))


def make_gallery(xserver, bin_dir, gallery_dir):
    for mesh, mesh_options in MESHES.items():
        for rendering_type in RENDERING_TYPES:
            path = os.path.join(gallery_dir, f"{mesh}_type{rendering_type}.png")
            draw(xserver, bin_dir, path, [*mesh_options, *type_options(rendering_type)], GALLERY_SIZE)


def make_types_animation(gallery_dir, path):
    """The seven types on the cubes in turn, each labelled with its number."""
    with tempfile.TemporaryDirectory() as scratch:
        frames = []
        for rendering_type in RENDERING_TYPES:
            frame = os.path.join(scratch, f"type{rendering_type}.png")
            label = f"Type {rendering_type}" + (" (more ambient light)" if rendering_type == 2 else "")
            subprocess.run(["convert", os.path.join(gallery_dir, f"cube_type{rendering_type}.png"),
                            "-font", "DejaVu-Sans", "-pointsize", "18", "-fill", "white", "-undercolor", "#00000080",
                            "-gravity", "southwest", "-annotate", "+8+8", f" {label} ", frame],
                           check=True, timeout=60)
            frames.append(frame)
        delay = str(round(SECONDS_PER_GIF_FRAME * 100))  # in hundredths of a second
        subprocess.run(["convert", "-delay", delay, "-loop", "0", *frames, "-layers", "Optimize", path],
                       check=True, timeout=120)
    print("wrote", os.path.relpath(path, REPO))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", default=os.path.join(REPO, "build", "default", "bin"),
                        help="the run directory: the program with its shaders and resources")
    parser.add_argument("--docs-dir", default=os.path.join(REPO, "docs"))
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin_dir)
    if not os.path.isfile(os.path.join(bin_dir, harness.PROGRAM)):
        sys.exit(f"no {harness.PROGRAM} in {bin_dir}: build first (cmake --build --preset default)")
    gallery_dir = os.path.join(args.docs_dir, "gallery")
    os.makedirs(gallery_dir, exist_ok=True)

    xserver = harness.XServer()
    try:
        make_gallery(xserver, bin_dir, gallery_dir)
        # Type 7 on the cubes in a little more light, the control panel open:
        # everything at once. Then Phong against Blinn-Phong in compare mode.
        draw(xserver, bin_dir, os.path.join(args.docs_dir, "screenshot.png"),
             ["--panel", "--type", "7", "--cubes", "--ambient", "0.3"])
        draw(xserver, bin_dir, os.path.join(args.docs_dir, "compare.png"), ["--type", "4", "--compare", "5", "--cubes"])
        draw(xserver, bin_dir, os.path.join(args.docs_dir, "probe.png"), PROBE, GALLERY_SIZE)
        # The sphere lit per pixel on the left and per vertex on the right, with
        # a small bright highlight, which per-vertex shading smears the most.
        draw(xserver, bin_dir, os.path.join(args.docs_dir, "shading.png"), SHADING_OPTIONS)
    finally:
        xserver.stop()
    make_types_animation(gallery_dir, os.path.join(args.docs_dir, "types.gif"))


if __name__ == "__main__":
    main()
