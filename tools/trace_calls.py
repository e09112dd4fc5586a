#!/usr/bin/env python3
"""The GL calls of two builds of the program, compared run by run.

    tools/trace_calls.py OLD_PROGRAM NEW_PROGRAM [--keep DIR]

Traces each program with apitrace in seven scripted runs (the start scene,
the busy scene, a sphere, per-vertex shading, a term view, compare mode and a
probe), each with the spin clock fixed and a fixed number of frames, so that
two builds that issue the same calls give the same dumps. Each program reads
the run data beside it. The dumps (`apitrace dump --call-nos=no`) are
compared with what differs from one process to the next taken out: the
trace's notes (the program's path), memory addresses and the X server's
window numbers. The shader sources are compared
apart, since a change to the shader files changes them and nothing else.

Prints one line per run and a diff where the calls differ; exits 1 if any run
differs but for the shader sources. Without a display it starts its own X
server (xvfb-run). Needs apitrace (Debian package apitrace).
"""

import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

FIXED = ["--time", "2", "--frames", "4"]
RUNS = [
    ("start scene", []),
    ("type 7, cubes", ["--type", "7", "--cubes"]),
    ("sphere", ["--mesh", "sphere"]),
    ("per-vertex shading", ["--shading", "vertex"]),
    ("diffuse alone", ["--show", "diffuse"]),
    ("compare mode", ["--compare", "5"]),
    ("a probe", ["--probe", "400,300"]),
]

ADDRESS = re.compile(r"0x[0-9a-f]{8,}")
X_NUMBER = re.compile(r"\b\d{5,}\b")
# apitrace writes a source string as it is, lines and all; it escapes its quotes.
SHADER_SOURCE = re.compile(r'glShaderSource\(shader = (\d+), count = 1, string = &"(.*?)", length = NULL\)', re.DOTALL)


def trace(program, arguments, directory, name):
    """The dump of one traced run."""
    trace_file = os.path.join(directory, name + ".trace")
    subprocess.run(["apitrace", "trace", "--output", trace_file, program, *arguments], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    return subprocess.run(["apitrace", "dump", "--call-nos=no", "--color=never", trace_file], check=True,
                          stdout=subprocess.PIPE, text=True, timeout=120).stdout


def calls_of(dump):
    """The calls, one line each, with each shader source replaced by its number, and the sources apart."""
    sources = []

    def numbered(source):
        sources.append(source.group(2))
        return f"glShaderSource(shader = {source.group(1)}, count = 1, string = (source {len(sources)}), length = NULL)"

    calls = []
    for call in SHADER_SOURCE.sub(numbered, dump).splitlines():
        if call.startswith("//"):  # the trace's notes, such as the program's path
            continue
        call = ADDRESS.sub("0x", call)
        if call.startswith("glX"):
            call = X_NUMBER.sub("N", call)
        calls.append(call)
    return calls, sources


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--keep", help="keep the traces and dumps in this directory")
    arguments = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -noreset", sys.executable,
                               *sys.argv])
    directory = arguments.keep or tempfile.mkdtemp(prefix="trace_calls_")
    os.makedirs(directory, exist_ok=True)
    differing = 0
    try:
        for name, options in RUNS:
            slug = re.sub(r"\W+", "_", name)
            old_calls, old_sources = calls_of(trace(arguments.old, options + FIXED, directory, slug + ".old"))
            new_calls, new_sources = calls_of(trace(arguments.new, options + FIXED, directory, slug + ".new"))
            sources = "the same shader sources" if old_sources == new_sources else \
                f"shader sources differ ({len(old_sources)} and {len(new_sources)})"
            if old_calls == new_calls:
                print(f"{name}: {len(new_calls)} calls, identical; {sources}")
                continue
            differing += 1
            print(f"{name}: the calls differ; {sources}")
            diff = difflib.unified_diff(old_calls, new_calls, "old", "new", lineterm="", n=2)
            for line in list(diff)[:80]:
                print("    " + line[:200])
    finally:
        if not arguments.keep:
            shutil.rmtree(directory, ignore_errors=True)
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
