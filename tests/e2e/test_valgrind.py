"""The real program under valgrind's memcheck for a few hundred frames.

The program draws until the driver has counted enough swapped frames
(Mesa's Gallium HUD writes the frame rate of each second to a file), takes a
few scroll notches with Ctrl held on the way, and is closed with Escape.
memcheck must report no error: tests/sanitizer/valgrind.supp names what comes
from the GL driver and the X libraries, each with its reason.
"""

import os
import re
import shutil
import tempfile
import time
import unittest

from harness import ProgramTestCase, frames_counted

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SUPPRESSIONS = os.path.join(ROOT, "tests", "sanitizer", "valgrind.supp")
FRAMES = int(os.environ.get("CANDLEWORK_VALGRIND_FRAMES", "200"))
ERROR_SUMMARY = re.compile(r"ERROR SUMMARY: (\d+) errors")


class ValgrindTest(ProgramTestCase):
    def test_memcheck_finds_nothing_in_a_few_hundred_frames(self):
        log_dir = tempfile.mkdtemp(prefix="candlework_memcheck_")
        self.addCleanup(shutil.rmtree, log_dir, True)
        log = os.path.join(log_dir, "memcheck.log")
        valgrind = ("valgrind", "--tool=memcheck", "--error-exitcode=99", "--track-origins=yes",
                    "--leak-check=no", f"--suppressions={SUPPRESSIONS}", "--gen-suppressions=all",
                    f"--log-file={log}")
        hud = {"GALLIUM_HUD": "fps", "GALLIUM_HUD_PERIOD": "1", "GALLIUM_HUD_DUMP_DIR": log_dir}
        run = self.start(command_prefix=valgrind, env=hud, window_timeout=180)
        # Under memcheck the window is found well before it is mapped and
        # takes focus; the version line comes after that.
        run.wait_for_lines(1, timeout=180)
        run.focus()

        frames = 0.0
        deadline = time.monotonic() + 600
        notches = 0
        while frames < FRAMES:
            self.assertLess(time.monotonic(), deadline, f"only {frames:.0f} frames drawn")
            self.assertIsNone(run.process.poll(), run.error_output()[-20:])
            time.sleep(1)
            frames = frames_counted(os.path.join(log_dir, "fps"))
            if notches < 3 and frames > FRAMES * (notches + 1) / 4:
                run.x.run("xdotool", "keydown", "Control_L", "click", "4", "keyup", "Control_L")
                notches += 1
        run.focus()
        run.key("Escape")
        code = run.wait_exit(timeout=120)
        with open(log) as f:
            report = f.read()
        summary = ERROR_SUMMARY.findall(report)
        self.assertEqual(summary, ["0"], report[:12000])
        self.assertEqual(code, 0, report[:12000])
        lines = run.output()
        self.assertEqual(lines[1:], [f"Ctrl held, specularIntensity {v}" for v in ("0.6", "0.7", "0.8")])
        self.assertEqual(run.error_output(), [])

if __name__ == "__main__":
    unittest.main()
