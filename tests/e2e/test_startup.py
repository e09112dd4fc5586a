"""Start-up, the frame loop and shutdown of the real program. What it prints
with missing or broken shader and image files: test_bad_run_dirs."""

import os
import subprocess
import unittest

from harness import BIN_DIR, CLEAR_COLOUR, PROGRAM, VERSION_LINE, WINDOW_SIZE, ProgramTestCase, near


class StartupTest(ProgramTestCase):
    def test_prints_the_version_line_and_nothing_else(self):
        run = self.start()
        picture = run.wait_for_drawing()
        self.assertEqual((picture.width, picture.height), WINDOW_SIZE)
        # The objects sit near the middle; the corners show the clear colour.
        width, height = WINDOW_SIZE
        for x, y in ((2, 2), (width - 3, 2), (2, height - 3), (width - 3, height - 3)):
            self.assertTrue(near(picture.pixel(x, y), CLEAR_COLOUR), (x, y, picture.pixel(x, y)))
        run.close_by_window_manager()
        self.assertEqual(run.wait_exit(), 0)
        lines = run.output()
        self.assertEqual(len(lines), 1, lines)
        self.assertRegex(lines[0], VERSION_LINE)
        self.assertEqual(run.error_output(), [])

    def test_without_a_display_it_ends_with_minus_one_and_says_why_on_the_error_stream(self):
        env = dict(os.environ, DISPLAY=":32767")
        result = subprocess.run([os.path.join(BIN_DIR, PROGRAM)], cwd=BIN_DIR, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
        self.assertEqual(result.returncode, 255)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.decode().splitlines(), [
            "Candlework_Basic_Lighting: cannot start the window library (X11: Failed to open display :32767). "
            "It needs a graphical display: run it on a desktop, or set DISPLAY to a running X server."])


if __name__ == "__main__":
    unittest.main()
