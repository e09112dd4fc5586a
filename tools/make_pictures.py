#!/usr/bin/env python3
# make_pictures.py
# Draws every picture of the README from the current build: the desktop program's under its own Xvfb, the page's in headless chromium.
"""Makes docs/screenshot.png, docs/compare.png, docs/probe.png, docs/shading.png, docs/detail.png, docs/linear.png, docs/lights.png, docs/gallery/{quad,cube}_type{1..7}.png, docs/types.gif and docs/web.png.

Usage, after a build (and a browser build, for the page's picture):

    python3 tools/make_pictures.py [--only desktop|web] [--references]
                                   [--bin-dir build/default/bin] [--page-dir build/web/page]

Every desktop picture is one run of the program with --time and --screenshot,
so the objects stand at the same pose in all of them and every run gives the
same pictures: the gallery compares the rendering types, not the angles. The
page's picture is tools/web_picture.mjs on the browser build's page.
--references draws tests/reference/ again too, the pictures the reference
test holds the program to: only for a meant change of the look, and look at
them before committing them. Needs Xvfb and ImageMagick (convert), as the
end-to-end tests do, and for the page Node.js and chromium, as its tests do.
tests/e2e/test_readme_pictures.py holds the committed desktop pictures to a
fresh drawing.
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))

import harness  # noqa: E402  (found through the path set just above)
import test_reference_pictures as references  # noqa: E402

POSE_TIME = "2.5"  # seconds on the spin clock: every object turned to face the camera well
GALLERY_SIZE = "400x300"
RENDERING_TYPES = range(1, 8)
MESHES = {"quad": [], "cube": ["--cubes"]}
# Type 2 is the ambient light alone, nearly black at its start value of 0.1:
# the gallery shows it in more light, and says so under the picture.
AMBIENT_FOR_TYPE_2 = "0.5"
SECONDS_PER_GIF_FRAME = 1.5
# Why this colour: a point of object 0's front face in its highlight, where
# the red channel's sum is clamped and the others add up, the panel open on
# its reading; at full size, so that the marks' letters read.
PROBE = ["--type", "4", "--cubes", "--probe", "440,250", "--panel"]
SHADING_OPTIONS = ["--mesh", "sphere", "--type", "4", "--compare-shading", "vertex", "--shininess", "256",
                   "--specular", "1"]
LINEAR_OPTIONS = ["--mesh", "sphere", "--type", "4", "--compare-color-space", "linear"]
# Several lights: three kinds on the sphere with their guides, and a probe
# with the lights' terms one by one.
LIGHTS = ["--mesh", "sphere", "--type", "4", "--light-range", "1,20",
          "--light", "2,spot", "--light-position", "2,-1.2,2.2,1.6", "--light-direction", "2,1.2,-2.2,-1.6",
          "--light-color", "2,1,0.6,0.3", "--light-cone", "2,12.5,20", "--light-range", "2,20",
          "--light", "3,directional", "--light-direction", "3,-1,-0.6,-0.8", "--light-color", "3,0.35,0.6,1",
          "--probe", "400,260"]
ANIMATION = "types.gif"
PAGE_PICTURE = "web.png"
# Runs at once, each with its own X server.
WORKERS = 4


def type_options(rendering_type):
    options = ["--type", str(rendering_type)]
    if rendering_type == 2:
        options += ["--ambient", AMBIENT_FOR_TYPE_2]
    return options


def desktop_pictures():
    """Each desktop picture: its name under docs/, the program's options and the size it is scaled to."""
    pictures = [(f"gallery/{mesh}_type{rendering_type}.png", [*mesh_options, *type_options(rendering_type)],
                 GALLERY_SIZE)
                for mesh, mesh_options in MESHES.items() for rendering_type in RENDERING_TYPES]
    return pictures + [
        # Type 7 on the cubes in a little more light, the control panel open:
        # everything at once. Then Phong against Blinn-Phong in compare mode.
        ("screenshot.png", ["--panel", "--type", "7", "--cubes", "--ambient", "0.3"], None),
        ("compare.png", ["--type", "4", "--compare", "5", "--cubes"], None),
        ("probe.png", PROBE, None),
        # The sphere lit per pixel on the left and per vertex on the right, with
        # a small bright highlight, which per-vertex shading smears the most.
        ("shading.png", SHADING_OPTIONS, None),
        # The same at the coarsest detail: the highlight smeared over the facets.
        ("detail.png", ["--mesh", "sphere", "--detail", "8", "--type", "4", "--compare-shading", "vertex"], None),
        # The sphere lit on the stored colours on the left and in linear light
        # on the right: the hard terminator beside the softer falloff.
        ("linear.png", LINEAR_OPTIONS, None),
        ("lights.png", LIGHTS, None),
    ]


def draw(env, bin_dir, path, options, size=None):
    """One screenshot run at the gallery's pose, scaled down to size when given."""
    with tempfile.TemporaryDirectory() as scratch:
        full = os.path.join(scratch, "full.png")
        subprocess.run([os.path.join(bin_dir, harness.PROGRAM), *options, "--time", POSE_TIME, "--screenshot", full],
                       cwd=bin_dir, env=env, check=True, stdout=subprocess.DEVNULL, timeout=120)
        resize = ["-resize", size] if size else []
        subprocess.run(["convert", full, *resize, "-strip", path], check=True, timeout=60)


def draw_all(bin_dir, jobs):
    """Draws each (path, options, size) of jobs, a few at a time, each worker under its own X server."""
    servers = [harness.XServer() for _ in range(min(WORKERS, len(jobs)))]
    envs = [server.env for server in servers]
    if harness.PROGRAM_PRELOAD:
        # A sanitizer build under its tests: its libraries staged once, before the runs start.
        envs = [dict(env, LD_PRELOAD=harness.program_preload()) for env in envs]
    try:
        with concurrent.futures.ThreadPoolExecutor(len(servers)) as pool:
            done = [pool.submit(draw, envs[at % len(envs)], bin_dir, *job) for at, job in enumerate(jobs)]
            for future in done:
                future.result()
    finally:
        for server in servers:
            server.stop()


def draw_desktop_pictures(bin_dir, docs_dir):
    """Every desktop picture into docs_dir, the animation last, from the cubes' gallery."""
    os.makedirs(os.path.join(docs_dir, "gallery"), exist_ok=True)
    draw_all(bin_dir, [(os.path.join(docs_dir, name), options, size) for name, options, size in desktop_pictures()])
    make_types_animation(os.path.join(docs_dir, "gallery"), os.path.join(docs_dir, ANIMATION))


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


def draw_page_picture(page_dir, path):
    """The page in headless chromium, as scripts/web.sh shows it without a display."""
    subprocess.run(["node", os.path.join(REPO, "tools", "web_picture.mjs"), page_dir, path], check=True, timeout=180)
    subprocess.run(["convert", path, "-strip", path], check=True, timeout=60)


def draw_reference_pictures(bin_dir):
    os.makedirs(references.REFERENCE_DIR, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        server = harness.XServer()
        try:
            for name in references.CASES:
                drawn = os.path.join(scratch, name + ".png")
                references.draw(bin_dir, server.env, name, drawn)
                # Stripped of the time stamps and names a PNG may carry, so
                # an unchanged picture is an unchanged file.
                subprocess.run(["convert", drawn, "-strip", references.reference_path(name)], check=True, timeout=60)
        finally:
            server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", choices=["desktop", "web"], help="draw only the desktop's pictures or the page's")
    parser.add_argument("--references", action="store_true",
                        help="draw tests/reference/ again too (for a meant change of the look)")
    parser.add_argument("--bin-dir", default=os.path.join(REPO, "build", "default", "bin"),
                        help="the run directory: the program with its shaders and resources")
    parser.add_argument("--page-dir", default=os.path.join(REPO, "build", "web", "page"),
                        help="the browser build's page")
    parser.add_argument("--docs-dir", default=os.path.join(REPO, "docs"))
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin_dir)
    page_dir = os.path.abspath(args.page_dir)
    desktop = args.only in (None, "desktop")
    web = args.only in (None, "web")
    if (desktop or args.references) and not os.path.isfile(os.path.join(bin_dir, harness.PROGRAM)):
        sys.exit(f"no {harness.PROGRAM} in {bin_dir}: build first (cmake --build --preset default)")
    if web and not os.path.isfile(os.path.join(page_dir, "index.html")):
        sys.exit(f"no page in {page_dir}: make the browser build first (scripts/web.sh, or cmake --preset web "
                 "and cmake --build --preset web), or pass --only desktop")
    if desktop:
        draw_desktop_pictures(bin_dir, args.docs_dir)
        print(f"drew {len(desktop_pictures()) + 1} desktop pictures in {os.path.relpath(args.docs_dir, REPO)}/")
    if web:
        draw_page_picture(page_dir, os.path.join(args.docs_dir, PAGE_PICTURE))
        print(f"drew {os.path.relpath(os.path.join(args.docs_dir, PAGE_PICTURE), REPO)}")
    if args.references:
        draw_reference_pictures(bin_dir)
        print(f"drew {len(references.CASES)} reference pictures in {os.path.relpath(references.REFERENCE_DIR, REPO)}/")


if __name__ == "__main__":
    main()
