"""The real program in run directories whose shader and image files are bad.

Each case stages one kind of damage in a scratch copy of the run directory,
runs the program in its own X server, lets it draw, closes it with Escape and
then checks standard output line by line, the exit code, an empty error
stream (a sanitizer report would land there) and that frames were drawn: the
window's corners show the clear colour. The cases run side by side in
threads; each is then checked as a subtest of its own.
"""

import concurrent.futures
import os
import random
import re
import shutil
import struct
import subprocess
import unittest
import zlib

from harness import (CLEAR_COLOUR, UNPRIVILEGED, VERSION_LINE, ProgramRun, XServer, near, open_to_everyone,
                     program_copy)

VERTEX = "Candlework_Basic_Lighting_shader.vs"
FRAGMENT = "Candlework_Basic_Lighting_shader.fs"
JPEG = os.path.join("resources", "image_icon1.jpg")
PNG = os.path.join("resources", "image_icon2_w_transparency.png")

FILE_ERROR = "ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ: "
COMPILE_HEADER = "ERROR::SHADER_COMPILATION_ERROR of type: "
LINK_HEADER = "ERROR::PROGRAM_LINKING_ERROR of type: "
RULE = " -- --------------------------------------------------- -- "
TEXTURE_1_FAILED = "Failed to load texture 1"
TEXTURE_2_FAILED = "Failed to load texture 2"
CORNERS = ((2, 2), (797, 2), (2, 597), (797, 597))


# --- What standard output must hold after the version line -------------------

class FileError:
    """The one line of a shader file that could not be read."""


class BuildError:
    """A compile (VERTEX, FRAGMENT) or link (PROGRAM) message: its header,
    the driver's log of at least one line, and the closing rule."""

    def __init__(self, label):
        self.header = (LINK_HEADER if label == "PROGRAM" else COMPILE_HEADER) + label


BUILD_FAILS = [BuildError("VERTEX"), BuildError("FRAGMENT"), BuildError("PROGRAM")]


def mismatch(lines, expected):
    """None when lines are exactly the version line and then expected, else why not."""
    if not lines or not VERSION_LINE.match(lines[0]):
        return f"no version line first: {lines[:1]}"
    at = 1
    for item in expected:
        if at >= len(lines):
            return f"output ends before {getattr(item, 'header', item)!r}"
        line = lines[at]
        if isinstance(item, str):
            if line != item:
                return f"line {at}: {line!r} instead of {item!r}"
            at += 1
        elif isinstance(item, FileError):
            if not line.startswith(FILE_ERROR) or line == FILE_ERROR:
                return f"line {at}: {line!r} is not the file error line with its reason"
            at += 1
        else:
            if line != item.header:
                return f"line {at}: {line!r} instead of {item.header!r}"
            try:
                end = lines.index(RULE, at + 1)
            except ValueError:
                return f"no closing rule after {item.header!r}"
            log = lines[at + 1:end]
            if not any(log) or any(l.startswith(("ERROR::", "Failed to load")) for l in log):
                return f"the log of {item.header!r} is {log!r}"
            at = end + 1
    if at != len(lines):
        return f"unexpected lines: {lines[at:]}"
    return None


# --- Staging ------------------------------------------------------------------

def remove(*names):
    def prepare(d):
        for name in names:
            os.remove(os.path.join(d, name))
    return prepare


def write(name, data):
    def prepare(d):
        content = data(d) if callable(data) else data  # made from the file before it is replaced
        with open(os.path.join(d, name), "wb") as f:
            f.write(content)
    return prepare


def directory(name):
    def prepare(d):
        os.remove(os.path.join(d, name))
        os.mkdir(os.path.join(d, name))
    return prepare


def unreadable(name):
    # The program runs as nobody, who must reach everything but this file.
    def prepare(d):
        open_to_everyone(d)
        os.chmod(os.path.join(d, name), 0)
    return prepare


def original(d, name):
    with open(os.path.join(d, name), "rb") as f:
        return f.read()


def converted(name, *arguments, output_format):
    """The image in the run directory, converted by ImageMagick."""
    def data(d):
        return subprocess.run(["convert", os.path.join(d, name), *arguments, f"{output_format}:-"],
                              check=True, stdout=subprocess.PIPE, timeout=60).stdout
    return data


def cut(name, where):
    return lambda d: original(d, name)[:where(original(d, name))]


def scan_start(jpeg):
    """The offset of the first start-of-scan marker's segment."""
    return jpeg.index(b"\xff\xda")


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png_claiming(width, height):
    """The PNG with its header's dimensions replaced (checksum kept valid)."""
    def data(d):
        png = original(d, PNG)
        assert png[12:16] == b"IHDR"
        header = struct.pack(">II", width, height) + png[24:29]
        return png[:8] + png_chunk(b"IHDR", header) + png[33:]
    return data


def png_header(png):
    """(bit depth, colour type) of a PNG."""
    assert png[:8] == b"\x89PNG\r\n\x1a\n" and png[12:16] == b"IHDR", png[:16]
    return png[24], png[25]


def jpeg_components(jpeg):
    """The component count of a JPEG's frame header."""
    at = 2
    while True:
        marker, length = jpeg[at + 1], struct.unpack(">H", jpeg[at + 2:at + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            return jpeg[at + 9]
        at += 2 + length


def checked(data, check):
    """data, after asserting that it is what the case says it is."""
    def staged(d):
        content = data(d)
        assert check(content), f"the staged file is not what the case needs: {content[:32]!r}"
        return content
    return staged


def large_shader(d):
    # A valid vertex shader followed by 40 MiB of comment lines.
    filler = (b"// " + b"x" * 76 + b"\n") * (40 * 1024 * 1024 // 80)
    return original(d, VERTEX) + b"\n" + filler


# Compiles on its own, but a program cannot link without a main function.
LINK_ERROR_FRAGMENT = b"""#version 330 core
out vec4 FragColor;
void paint() { FragColor = vec4(1.0); }
"""


def garbage(size, start):
    return random.Random(start).randbytes(size)


# (name, staging, expected lines after the version line, run as nobody)
CASES = [
    ("vertex shader missing", remove(VERTEX), [FileError(), *BUILD_FAILS], False),
    ("fragment shader missing", remove(FRAGMENT), [FileError(), *BUILD_FAILS], False),
    ("both shaders missing", remove(VERTEX, FRAGMENT), [FileError(), *BUILD_FAILS], False),
    ("vertex shader empty", write(VERTEX, b""), [BuildError("VERTEX"), BuildError("PROGRAM")], False),
    ("fragment shader empty", write(FRAGMENT, b""), [BuildError("FRAGMENT"), BuildError("PROGRAM")], False),
    ("vertex shader binary garbage", write(VERTEX, garbage(4096, 1)),
     [BuildError("VERTEX"), BuildError("PROGRAM")], False),
    ("fragment shader binary garbage", write(FRAGMENT, garbage(4096, 2)),
     [BuildError("FRAGMENT"), BuildError("PROGRAM")], False),
    ("vertex shader with a compile error", write(VERTEX, lambda d: original(d, VERTEX) + b"\nint broken = ;\n"),
     [BuildError("VERTEX"), BuildError("PROGRAM")], False),
    ("fragment shader with a compile error",
     write(FRAGMENT, lambda d: original(d, FRAGMENT) + b"\nint broken = ;\n"),
     [BuildError("FRAGMENT"), BuildError("PROGRAM")], False),
    ("shaders that compile but do not link", write(FRAGMENT, LINK_ERROR_FRAGMENT), [BuildError("PROGRAM")], False),
    ("vertex shader of 40 MiB", write(VERTEX, large_shader), [], False),
    ("fragment shader of 40 MiB of garbage", write(FRAGMENT, garbage(40 * 1024 * 1024, 3)),
     [BuildError("FRAGMENT"), BuildError("PROGRAM")], False),
    # A directory opens as a stream and reads as an empty source.
    ("vertex shader is a directory", directory(VERTEX), [BuildError("VERTEX"), BuildError("PROGRAM")], False),
    ("fragment shader is a directory", directory(FRAGMENT), [BuildError("FRAGMENT"), BuildError("PROGRAM")], False),
    ("vertex shader unreadable", unreadable(VERTEX), [FileError(), *BUILD_FAILS], True),
    ("fragment shader unreadable", unreadable(FRAGMENT), [FileError(), *BUILD_FAILS], True),
    ("JPEG image missing", remove(JPEG), [TEXTURE_1_FAILED], False),
    ("PNG image missing", remove(PNG), [TEXTURE_2_FAILED], False),
    ("both images missing", remove(JPEG, PNG), [TEXTURE_1_FAILED, TEXTURE_2_FAILED], False),
    ("JPEG image empty", write(JPEG, b""), [TEXTURE_1_FAILED], False),
    ("PNG image empty", write(PNG, b""), [TEXTURE_2_FAILED], False),
    ("JPEG cut inside its headers", write(JPEG, cut(JPEG, lambda j: scan_start(j) // 2)), [TEXTURE_1_FAILED], False),
    # The decoder wants a marker after the scan data, so a cut anywhere in it refuses the image.
    ("JPEG cut inside its scan", write(JPEG, cut(JPEG, lambda j: (scan_start(j) + len(j)) // 2)),
     [TEXTURE_1_FAILED], False),
    ("JPEG without its end marker", write(JPEG, cut(JPEG, lambda j: len(j) - 2)), [TEXTURE_1_FAILED], False),
    ("PNG cut inside its header", write(PNG, cut(PNG, lambda p: 20)), [TEXTURE_2_FAILED], False),
    ("PNG cut inside its image data", write(PNG, cut(PNG, lambda p: len(p) // 2)), [TEXTURE_2_FAILED], False),
    ("PNG claiming 16000 x 16000 pixels", write(PNG, png_claiming(16000, 16000)), [TEXTURE_2_FAILED], False),
    ("PNG claiming 2^31-1 x 2^31-1 pixels", write(PNG, png_claiming(2**31 - 1, 2**31 - 1)),
     [TEXTURE_2_FAILED], False),
    ("greyscale JPEG", write(JPEG, checked(converted(JPEG, "-colorspace", "Gray", output_format="JPEG"),
                                           lambda j: jpeg_components(j) == 1)), [], False),
    ("RGB PNG without alpha", write(PNG, checked(converted(PNG, "-alpha", "off", output_format="PNG24"),
                                                 lambda p: png_header(p) == (8, 2))), [], False),
    ("16-bit PNG", write(PNG, checked(converted(PNG, output_format="PNG64"), lambda p: png_header(p) == (16, 6))),
     [], False),
    # The decoder goes by the content, not the name, and is built for JPEG and PNG only.
    ("GIF under the PNG name", write(PNG, checked(converted(PNG, output_format="GIF"),
                                                  lambda g: g[:4] == b"GIF8")), [TEXTURE_2_FAILED], False),
    ("JPEG under the PNG name", write(PNG, lambda d: original(d, JPEG)), [], False),
    ("TIFF under the PNG name", write(PNG, checked(converted(PNG, output_format="TIFF"),
                                                   lambda t: t[:2] in (b"II", b"MM"))), [TEXTURE_2_FAILED], False),
    ("JPEG is a directory", directory(JPEG), [TEXTURE_1_FAILED], False),
    ("PNG is a directory", directory(PNG), [TEXTURE_2_FAILED], False),
    ("PNG unreadable", unreadable(PNG), [TEXTURE_2_FAILED], True),
]


# Without both shader files as files, the run directory does not count as
# holding the run data: the program also looks beside itself and in the
# installed place, says so on the error stream, and reads from the run
# directory all the same.
NOT_FOUND_LINE = re.compile(r"^Candlework_Basic_Lighting: cannot find its run data \(.*\); looked in: (.*)\. ")
PAIR_INCOMPLETE = {"vertex shader missing", "fragment shader missing", "both shaders missing",
                   "vertex shader is a directory", "fragment shader is a directory"}
# A shader file that cannot be read is named on the error stream, with the
# system's reason: the first of the pair that failed, as they are read in order.
NOT_READ = {
    "vertex shader missing": (VERTEX, "No such file or directory"),
    "fragment shader missing": (FRAGMENT, "No such file or directory"),
    "both shaders missing": (VERTEX, "No such file or directory"),
    "vertex shader unreadable": (VERTEX, "Permission denied"),
    "fragment shader unreadable": (FRAGMENT, "Permission denied"),
}


def errors_mismatch(name, errors, run_dir):
    """None when the error stream holds what the case should, else why not."""
    expected_count = (name in PAIR_INCOMPLETE) + (name in NOT_READ)
    if len(errors) != expected_count:
        return f"{expected_count} error lines expected: {errors}"
    if name in PAIR_INCOMPLETE and not NOT_FOUND_LINE.match(errors[0]):
        return f"not the line naming the places searched: {errors[0]}"
    if name in NOT_READ:
        file, reason = NOT_READ[name]
        expected = f'Shader file "{os.path.join(run_dir, file)}" not read: {reason}'
        if errors[-1] != expected:
            return f"{errors[-1]!r} instead of {expected!r}"
    return None


class Outcome:
    def __init__(self):
        self.lines, self.errors, self.corners, self.exit_code, self.failure = [], [], [], None, None
        self.run_dir = None


def run_case(staging, as_nobody):
    """Runs the program once in a run directory staged as given."""
    outcome = Outcome()
    x = XServer()
    run = None
    try:
        run = ProgramRun(x, staging, command_prefix=UNPRIVILEGED if as_nobody else ())
        outcome.run_dir = run.dir
        run.wait_for_window(timeout=60)
        # Whatever the files held, frames come once start-up is done.
        picture = run.wait_for_drawing()
        outcome.corners = [picture.pixel(cx, cy) for cx, cy in CORNERS]
        run.focus()
        run.key("Escape")
        outcome.exit_code = run.wait_exit(timeout=30)
        outcome.lines, outcome.errors = run.output(), run.error_output()
    except Exception as error:  # reported by the case's subtest
        outcome.failure = repr(error)
        if run is not None:
            outcome.lines, outcome.errors = run.output(), run.error_output()
    finally:
        if run is not None:
            run.cleanup()
        x.stop()
    return outcome


class BadRunDirectoryTest(unittest.TestCase):
    def test_every_bad_run_directory_keeps_the_program_drawing_and_closing_cleanly(self):
        can_drop_privileges = os.geteuid() == 0 and shutil.which("setpriv") is not None
        cases = [case for case in CASES if can_drop_privileges or not case[3]]
        # As many as the CPUs this process may run on, not the machine's count.
        workers = max(2, min(8, len(os.sched_getaffinity(0))))
        program_copy()  # before the threads, which must not copy the binary
        with concurrent.futures.ThreadPoolExecutor(workers) as pool:
            outcomes = {name: pool.submit(run_case, staging, as_nobody)
                        for name, staging, _, as_nobody in cases}
        for name, _, expected, as_nobody in CASES:
            with self.subTest(name):
                if name not in outcomes:
                    self.skipTest("an unreadable file needs root to run the program as nobody; "
                                  "running as yourself, you could read your own files")
                outcome = outcomes[name].result()
                self.assertIsNone(outcome.failure, (outcome.failure, outcome.lines, outcome.errors))
                self.assertEqual(outcome.exit_code, 0)
                self.assertIsNone(mismatch(outcome.lines, expected), outcome.lines)
                self.assertIsNone(errors_mismatch(name, outcome.errors, outcome.run_dir))
                for corner in outcome.corners:
                    self.assertTrue(near(corner, CLEAR_COLOUR), outcome.corners)


class OutputMatchingTest(unittest.TestCase):
    """The line matcher itself, on outputs it must accept and refuse."""

    def test_accepts_and_refuses(self):
        version = "4.5 (Core Profile) Mesa 22.3.6"
        compile_message = [COMPILE_HEADER + "VERTEX", "0:1(1): error: syntax error", "", RULE]
        link_message = [LINK_HEADER + "PROGRAM", "error: linking with uncompiled shader", "", RULE]
        good = [version, FILE_ERROR + "basic_ios::clear: iostream error", *compile_message, *link_message]
        self.assertIsNone(mismatch(good, [FileError(), BuildError("VERTEX"), BuildError("PROGRAM")]))
        self.assertIsNone(mismatch([version, TEXTURE_1_FAILED], [TEXTURE_1_FAILED]))
        refused = [
            ([], []),
            ([TEXTURE_1_FAILED], [TEXTURE_1_FAILED]),                        # no version line
            ([version, TEXTURE_2_FAILED], [TEXTURE_1_FAILED]),               # another line
            ([version, TEXTURE_1_FAILED, TEXTURE_2_FAILED], [TEXTURE_1_FAILED]),  # one too many
            ([version], [TEXTURE_1_FAILED]),                                 # one too few
            ([version, FILE_ERROR], [FileError()]),                          # no reason given
            ([version, COMPILE_HEADER + "VERTEX", "", RULE], [BuildError("VERTEX")]),  # empty log
            ([version, *compile_message[:-1]], [BuildError("VERTEX")]),      # no rule
            ([version, *compile_message], [BuildError("FRAGMENT")]),         # wrong stage
            ([version, *compile_message[:2], *link_message], [BuildError("VERTEX")]),  # swallowed message
        ]
        for lines, expected in refused:
            with self.subTest(lines=lines):
                self.assertIsNotNone(mismatch(lines, expected))


if __name__ == "__main__":
    unittest.main()
