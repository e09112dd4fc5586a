"""scripts/run.sh without a display, as a newcomer on a server runs it.

The script runs from a scratch copy of the repository's scripts, with a
stand-in for the install and build steps and the program of this build, so
that nothing is installed or built; it starts from a working directory of
its own, without DISPLAY. It must honour the options it is given, paths
from the working directory included, and say that it saved a picture only
when one was saved.
"""

import os
import shutil
import subprocess
import tempfile
import unittest

from harness import BIN_DIR, PROGRAM, PROGRAM_PRELOAD, program_preload, read_png

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                      "scripts", "run.sh")
SAVED = "A picture of the window is in "


class RunScriptWithoutADisplayTest(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="candlework_run_script_")
        self.addCleanup(shutil.rmtree, self.tree, True)
        scripts = os.path.join(self.tree, "scripts")
        os.makedirs(scripts)
        shutil.copy2(SCRIPT, scripts)
        stand_ins = os.path.join(self.tree, "stand-ins")
        os.makedirs(stand_ins)
        # Everything is installed and built already: these do nothing.
        for path in (os.path.join(scripts, "install-deps.sh"), os.path.join(stand_ins, "cmake")):
            self.write_script(path, "exit 0\n")
        # The program of this build, beside its run data as the build puts it.
        bin_dir = os.path.join(self.tree, "build", "default", "bin")
        shutil.copytree(BIN_DIR, bin_dir, ignore=shutil.ignore_patterns(PROGRAM))
        preload = f'LD_PRELOAD="{program_preload()}" ' if PROGRAM_PRELOAD else ""
        self.write_script(os.path.join(bin_dir, PROGRAM),
                          f'{preload}exec "{os.path.join(BIN_DIR, PROGRAM)}" "$@"\n')
        self.work = os.path.join(self.tree, "work")
        os.makedirs(self.work)
        self.env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "LD_PRELOAD")}
        self.env["PATH"] = stand_ins + os.pathsep + os.environ["PATH"]

    @staticmethod
    def write_script(path, body):
        with open(path, "w") as f:
            f.write("#!/bin/sh\n" + body)
        os.chmod(path, 0o755)

    def run_script(self, *args):
        result = subprocess.run([os.path.join(self.tree, "scripts", "run.sh"), *args], cwd=self.work, env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=180)
        return result.returncode, result.stdout.splitlines(), result.stderr

    def test_the_options_given_are_honoured_and_saved_means_saved(self):
        default_picture = os.path.join(self.tree, "build", "candlework_basic_lighting.png")
        mine = os.path.join(self.work, "mine.png")
        cases = [
            # (options, exit code, the picture said to be saved, or None)
            ((), 0, default_picture),
            (("--screenshot", "mine.png"), 0, mine),
            (("--screenshot=shots/other.png", "--type", "3"), 0, os.path.join(self.work, "shots", "other.png")),
            (("--version",), 0, None),
            (("--help",), 0, None),
            (("--type", "9"), 2, None),
            (("--screenshot", "no such folder/x.png"), 1, None),
        ]
        os.makedirs(os.path.join(self.work, "shots"))
        for args, code, saved in cases:
            with self.subTest(args=args):
                for path in (default_picture, mine):
                    if os.path.exists(path):
                        os.remove(path)
                status, lines, errors = self.run_script(*args)
                self.assertEqual(status, code, (lines, errors))
                said = [line[len(SAVED):] for line in lines if line.startswith(SAVED)]
                if saved is None:
                    self.assertEqual(said, [], lines)
                else:
                    self.assertEqual(said, [saved], lines)
                    picture = read_png(saved)
                    self.assertEqual((picture.width, picture.height), (800, 600))
                # Only the picture asked for is made.
                self.assertEqual(os.path.exists(default_picture), saved == default_picture)
                self.assertEqual(os.path.exists(mine), saved == mine)

        # A picture saved before is not claimed again by a run that saves none.
        status, lines, _ = self.run_script("--screenshot", "mine.png")
        self.assertEqual((status, lines[-1]), (0, SAVED + mine))
        status, lines, _ = self.run_script("--screenshot", "mine.png", "--version")
        self.assertEqual(status, 0)
        self.assertFalse(any(line.startswith(SAVED) for line in lines), lines)
        self.assertIn("candlework_basic_lighting ", "\n".join(lines))


if __name__ == "__main__":
    unittest.main()
