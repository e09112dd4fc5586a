"""Start-up, the frame loop and shutdown of the real program."""

import os
import re
import subprocess
import unittest

from harness import BIN_DIR, CLEAR_COLOUR, PROGRAM, WINDOW_SIZE, ProgramTestCase, near

VERSION_LINE = re.compile(r"^\d+\.\d+.*\S$")
SHADER_FILES = ("Candlework_Basic_Lighting_shader.vs", "Candlework_Basic_Lighting_shader.fs")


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

    def test_runs_on_without_its_shader_files(self):
        def remove_shaders(directory):
            for name in SHADER_FILES:
                os.remove(os.path.join(directory, name))

        run = self.start(remove_shaders)
        # Frames are still drawn: the window shows the clear colour.
        self.assertGreater(run.wait_for_drawing().share_of(CLEAR_COLOUR), 0.99)
        self.assertIsNone(run.process.poll())
        run.close_by_window_manager()
        self.assertEqual(run.wait_exit(), 0)
        lines = run.output()
        self.assertRegex(lines[0], VERSION_LINE)
        self.assertTrue(lines[1].startswith("ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ: "), lines)
        self.assertEqual(sum("FILE_NOT_SUCCESSFULLY_READ" in line for line in lines), 1, lines)
        # The empty sources then fail to compile and link, each reported.
        self.assertIn("ERROR::SHADER_COMPILATION_ERROR of type: VERTEX", lines)
        self.assertIn("ERROR::SHADER_COMPILATION_ERROR of type: FRAGMENT", lines)
        self.assertIn("ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM", lines)
        self.assertEqual(lines[-1], " -- --------------------------------------------------- -- ")

    def test_without_a_display_it_ends_with_minus_one_and_prints_nothing(self):
        env = dict(os.environ, DISPLAY=":32767")
        result = subprocess.run([os.path.join(BIN_DIR, PROGRAM)], cwd=BIN_DIR, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
        self.assertEqual(result.returncode, 255)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr, b"")


if __name__ == "__main__":
    unittest.main()
