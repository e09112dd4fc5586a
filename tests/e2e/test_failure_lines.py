"""What the real program says when it cannot start or cannot find its run
data: one line on the error stream for each failure, in words a user can act
on, while standard output and the exit code stay as they always were."""

import os
import shutil
import tempfile
import unittest

from harness import BIN_DIR, CLEAR_COLOUR, PROGRAM, VERSION_LINE, ProgramTestCase, program_copy

NEEDS_CONTEXT = "It needs an OpenGL 3.3 core-profile context"
VERTEX = "Candlework_Basic_Lighting_shader.vs"
FRAGMENT = "Candlework_Basic_Lighting_shader.fs"


def not_found_line(places):
    return ("Candlework_Basic_Lighting: cannot find its run data (Candlework_Basic_Lighting_shader.vs and "
            "Candlework_Basic_Lighting_shader.fs, with resources/ beside them); looked in: " + ", ".join(places)
            + ". Start it from the directory that holds them, or install it.")


def not_read_line(path):
    return f'Shader file "{path}" not read: No such file or directory'


class FailureLinesTest(ProgramTestCase):
    def ended(self, run):
        """The exit code, standard output and error stream of a run that ends by itself."""
        code = run.wait_exit(timeout=30)
        return code, run.output(), run.error_output()

    def test_without_a_display(self):
        run = self.start(wait_window=False, env={"DISPLAY": ":32767"})
        code, lines, errors = self.ended(run)
        self.assertEqual((code, lines), (255, []))
        self.assertEqual(errors, [
            "Candlework_Basic_Lighting: cannot start the window library (X11: Failed to open display :32767). "
            "It needs a graphical display: run it on a desktop, or set DISPLAY to a running X server."])

    def test_without_opengl_3_3_core(self):
        # Mesa then offers at most OpenGL 3.1, and the window library's own
        # reason comes with the line.
        run = self.start(wait_window=False, env={"MESA_GL_VERSION_OVERRIDE": "3.1"})
        code, lines, errors = self.ended(run)
        self.assertEqual((code, lines), (255, []))
        self.assertEqual(len(errors), 1, errors)
        self.assertRegex(errors[0], r"^Candlework_Basic_Lighting: cannot open its window \(GLX: [^)]+\)\. ")
        self.assertIn(NEEDS_CONTEXT, errors[0])

    def test_from_a_directory_without_run_data_it_names_every_place_it_looked(self):
        # A copy of the program alone in its directory, started from an empty one.
        program = program_copy()
        run = self.start(executable=program)
        run.wait_for_drawing()
        run.focus()
        run.key("Escape")
        code, lines, errors = self.ended(run)
        self.assertEqual(code, 0)
        # Standard output is as it always was without the files.
        self.assertRegex(lines[0], VERSION_LINE)
        self.assertTrue(lines[1].startswith("ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ: "), lines)
        self.assertEqual(lines[-2:], ["Failed to load texture 1", "Failed to load texture 2"])
        here = os.path.dirname(program)
        places = [run.dir, here, os.path.normpath(os.path.join(here, "../share/candlework_basic_lighting"))]
        # The shader loader's own line names no file: the error stream does.
        self.assertEqual(errors, [not_found_line(places), not_read_line(os.path.join(run.dir, VERTEX))])

    def test_a_data_folder_without_the_pair_names_the_file_that_could_not_be_read(self):
        # The program alone in its directory, and --data's folder holding the
        # vertex file and the images but no fragment file: nowhere has the
        # pair, so the files are read from --data's folder, the first place.
        def partial_data(directory):
            data = os.path.join(directory, "partial")
            os.mkdir(data)
            shutil.copy(os.path.join(BIN_DIR, VERTEX), data)
            shutil.copytree(os.path.join(BIN_DIR, "resources"), os.path.join(data, "resources"))

        program = program_copy()
        run = self.start(executable=program, prepare=partial_data, wait_window=False,
                         args=["--data", "partial", "--frames", "3"])
        code, lines, errors = self.ended(run)
        self.assertEqual(code, 0)
        # Standard output is the loader's as it always was: the vertex file
        # was read, and both sources are then left empty.
        self.assertRegex(lines[0], VERSION_LINE)
        self.assertTrue(lines[1].startswith("ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ: "), lines)
        self.assertNotIn(FRAGMENT, "\n".join(lines))
        here = os.path.dirname(program)
        data = os.path.join(run.dir, "partial")
        places = [data, run.dir, here, os.path.normpath(os.path.join(here, "../share/candlework_basic_lighting"))]
        self.assertEqual(errors, [not_found_line(places), not_read_line(os.path.join(data, FRAGMENT))])

    def test_from_another_directory_it_uses_the_run_data_beside_it(self):
        # The build's run directory, started from an empty working directory.
        run = self.start(executable=os.path.join(os.environ["CANDLEWORK_BIN_DIR"], "candlework_basic_lighting"))
        picture = run.wait_for_drawing()
        run.focus()
        run.key("Escape")
        code, lines, errors = self.ended(run)
        self.assertEqual(code, 0)
        self.assertEqual(len(lines), 1, lines)
        self.assertEqual(errors, [])
        self.assertLess(picture.share_of(CLEAR_COLOUR), 0.97)  # the objects are drawn

    def test_a_name_with_control_characters_is_printed_escaped_on_one_line(self):
        # A newline, a carriage return, a tab, an escape and DEL in the names
        # a line prints: each is written as its escape, so a refusal stays
        # one line and no name sends the terminal a command.
        odd = "two\nlines\r\tand\x1b[31mred\x7f"
        shown = "two\\nlines\\r\\tand\\x1b[31mred\\x7f"

        def stage(directory):
            with open(os.path.join(directory, odd + ".obj"), "w") as f:
                f.write("v nan 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")

        no_display = {"DISPLAY": ":32767"}
        cases = [
            ("a model refused", ["--model", odd + ".obj"], no_display, 1,
             f'Model "{shown}.obj" not loaded: line 1: "nan" is not a number'),
            ("a model missing", ["--model", odd + "-missing.obj"], no_display, 1,
             f'Model "{shown}-missing.obj" not loaded: there is no such file'),
            ("a picture not written", ["--screenshot", odd + "/shot.png"], None, 1,
             f"Screenshot failed: cannot write {shown}/shot.png: No such file or directory"),
            ("an option's value", ["--type", odd], None, 2,
             f'candlework_basic_lighting: --type takes a rendering type from 1 to 7, not "{shown}"'),
            ("the window library's reason", [], {"DISPLAY": ":32767" + odd}, 255,
             f"Candlework_Basic_Lighting: cannot start the window library (X11: Failed to open display :32767{shown}). "
             "It needs a graphical display: run it on a desktop, or set DISPLAY to a running X server."),
        ]
        for what, args, env, exit_code, line in cases:
            with self.subTest(what):
                run = self.start(wait_window=False, prepare=stage, env=env, args=args)
                code, _, errors = self.ended(run)
                self.assertEqual(code, exit_code, errors)
                self.assertEqual(errors[0], line)
                # Only the usage follows, after a refused command line.
                self.assertEqual(errors[1].startswith("Usage: ") if exit_code == 2 else len(errors), True if exit_code == 2 else 1,
                                 errors)

        # Every place the program looked for its run data: its own folder among them.
        folder = os.path.join(tempfile.mkdtemp(prefix="candlework_odd_"), odd)
        self.addCleanup(shutil.rmtree, os.path.dirname(folder), True)
        os.mkdir(folder)
        program = os.path.join(folder, PROGRAM)
        os.link(program_copy(), program)
        run = self.start(wait_window=False, executable=program, args=["--frames", "1"])
        code, _, errors = self.ended(run)
        self.assertEqual(code, 0)
        # With no run data found, the shader file the loader could not read is
        # named after the places looked in.
        self.assertEqual(errors[1:], [not_read_line(os.path.join(run.dir, VERTEX))], errors)
        escaped_folder = os.path.join(os.path.dirname(folder), shown)
        self.assertIn(f"looked in: {run.dir}, {escaped_folder}, {os.path.dirname(folder)}/share/candlework_basic_lighting.",
                      errors[0])


if __name__ == "__main__":
    unittest.main()
