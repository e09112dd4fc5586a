"""Start-up, the frame loop and shutdown of the real program. What it prints
with missing or broken shader and image files: test_bad_run_dirs; without a
display or OpenGL 3.3: test_failure_lines."""

import unittest

from harness import CLEAR_COLOUR, VERSION_LINE, WINDOW_SIZE, ProgramTestCase, near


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


if __name__ == "__main__":
    unittest.main()
