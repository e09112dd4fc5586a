"""The real program's command line: for each command line, its exit code,
what it writes on standard output and standard error, and what it draws;
and the F11 and F12 keys it brings."""

import os
import shutil
import time
import unittest

import numpy

from harness import (CLEAR_COLOUR, UNPRIVILEGED, VERSION_LINE, WINDOW_SIZE, ProgramTestCase, open_to_everyone,
                     probe_marks_region, read_png)
from test_panel import panel_shown

USAGE_START = "Usage: candlework_basic_lighting [OPTION]..."
# A program that tried to open a window on this display would end with -1:
# the refused and answered command lines run here, so they open none.
NO_DISPLAY = {"DISPLAY": ":32767"}
STILL_POSE = ("--type", "7", "--cubes", "--time", "2.5")
# Without the light marker, which reaches into the upper right corner: the
# harness knows frames have come when all four corners show the clear colour.
INTERACTIVE_POSE = ("--type", "3", "--cubes", "--time", "2.5")
RUN_DATA = ("Candlework_Basic_Lighting_shader.vs", "Candlework_Basic_Lighting_shader.fs", "resources")
# The open panel lies within this many pixels of the window's top left (x, y).
PANEL_REACH = (280, 400)


def file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def wait_until(condition, timeout=20, what="the condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.1)


class CommandLineTest(ProgramTestCase):
    def run_to_end(self, args, env=None, prepare=None, command_prefix=(), timeout=90):
        """Runs the program with args until it ends by itself; returns the run and its exit code."""
        run = self.start(prepare=prepare, wait_window=False, env=env, args=args, command_prefix=command_prefix)
        return run, run.wait_exit(timeout=timeout)

    def screenshot(self, args, name="shot.png"):
        """A screenshot run that must succeed: its picture, its file's bytes and its run."""
        run = self.start(wait_window=False, args=[*args, "--screenshot", name])
        path = os.path.join(run.dir, name)
        code = run.wait_exit(timeout=90)
        self.assertEqual(code, 0, (args, run.output(), run.error_output()))
        self.assertEqual(len(run.output()), 1, run.output())
        self.assertRegex(run.output()[0], VERSION_LINE)
        self.assertEqual(run.error_output(), [])
        return read_png(path), file_bytes(path), run

    def usage(self):
        run, code = self.run_to_end(["--help"], env=NO_DISPLAY)
        self.assertEqual(code, 0)
        return run.output()

    # --- Answered and refused command lines ----------------------------------

    def test_help_and_version_answer_without_a_window(self):
        usage = self.usage()
        self.assertEqual(usage[0], USAGE_START)
        for option in ("--type N", "--cubes", "--ambient VALUE", "--shininess N", "--time SECONDS",
                       "--screenshot FILE.png", "--frames N", "--size WIDTHxHEIGHT", "--samples N", "--vsync",
                       "--fullscreen", "--data DIR", "F11", "F12", "Escape"):
            self.assertTrue(any(option in line for line in usage), option)
        run, code = self.run_to_end(["--version"], env=NO_DISPLAY)
        self.assertEqual(code, 0)
        self.assertEqual(len(run.output()), 1)
        self.assertRegex(run.output()[0], r"^candlework_basic_lighting \d+\.\d+(\.\d+)*$")
        self.assertEqual(run.error_output(), [])

    def test_every_refused_command_line_says_why_shows_the_usage_and_ends_with_2(self):
        usage = self.usage()
        # Each refusal's wording is the options unit test's; here, that the
        # real program answers a bad value, a missing one and an unknown option
        # before it opens any window.
        cases = [
            (["--type", "9"], '--type takes a rendering type from 1 to 7, not "9"'),
            (["--type"], "--type takes a rendering type from 1 to 7, and none was given"),
            (["--frobnicate"], 'unknown option "--frobnicate": the options are listed below'),
            (["--detail", "4"], '--detail takes a whole number from 8 to 256, not "4"'),
            (["--color-space", "gamma"], '--color-space takes stored or linear, not "gamma"'),
            # Looked for from the working directory, before any window.
            (["--data", "nowhere"], '--data takes an existing directory, not "nowhere"'),
            (["--data", "Candlework_Basic_Lighting_shader.vs"],
             '--data takes an existing directory, not "Candlework_Basic_Lighting_shader.vs"'),
        ]
        for args, line in cases:
            with self.subTest(args=args):
                run, code = self.run_to_end(args, env=NO_DISPLAY)
                self.assertEqual(code, 2)
                self.assertEqual(run.output(), [])
                errors = run.error_output()
                self.assertEqual(errors[0], "candlework_basic_lighting: " + line)
                self.assertEqual(errors[1:], usage)

    # --- Screenshot runs --------------------------------------------------------

    def test_a_fixed_time_gives_the_same_file_twice(self):
        first, first_bytes, _ = self.screenshot(STILL_POSE)
        second, second_bytes, _ = self.screenshot(STILL_POSE)
        self.assertEqual(first_bytes, second_bytes)
        self.assertEqual((first.width, first.height), WINDOW_SIZE)
        # Cleared corners, and the cubes in between.
        for x, y in ((0, 0), (0, 599), (799, 599)):
            self.assertEqual(first.pixel(x, y), CLEAR_COLOUR)
        self.assertLess(first.share_of(CLEAR_COLOUR, tolerance=0), 0.8)
        # Another time is another pose.
        other, _, _ = self.screenshot(["--type", "7", "--cubes", "--time", "3.5"])
        self.assertGreater(other.differs_from(first), 0.05)

    def test_what_each_command_line_draws(self):
        squares, _, _ = self.screenshot(["--time", "2.5"])
        cubes, _, _ = self.screenshot(["--time", "2.5", "--cubes"])
        self.assertGreater(cubes.differs_from(squares), 0.05)

        # The start values reach the picture: type 2 shows only the ambient light.
        dim, _, _ = self.screenshot(["--type", "2", "--cubes", "--time", "2.5"])
        bright, _, _ = self.screenshot(["--type", "2", "--cubes", "--time", "2.5", "--ambient", "1"])
        self.assertGreater(bright.mean_brightness(), dim.mean_brightness() + 20)
        diffuse_low, _, _ = self.screenshot(["--type", "3", "--cubes", "--time", "2.5", "--diffuse", "0.1"])
        diffuse_high, _, _ = self.screenshot(["--type", "3", "--cubes", "--time", "2.5"])
        self.assertGreater(diffuse_high.mean_brightness(), diffuse_low.mean_brightness() + 5)
        shiny, _, _ = self.screenshot([*STILL_POSE, "--shininess", "2", "--specular", "1"])
        plain, _, _ = self.screenshot(STILL_POSE)
        self.assertGreater(shiny.differs_from(plain), 0.01)

        # The window's size, with the picture fitted to it: the cleared
        # corners and the objects in the middle.
        wide, _, _ = self.screenshot([*STILL_POSE, "--size", "640x360"])
        self.assertEqual((wide.width, wide.height), (640, 360))
        for x, y in ((0, 0), (0, 359), (639, 359)):
            self.assertEqual(wide.pixel(x, y), CLEAR_COLOUR)
        self.assertNotEqual(wide.pixel(320, 180), CLEAR_COLOUR)

        # Multisampling smooths the edges: more pixels take blended colours.
        smooth, _, _ = self.screenshot([*STILL_POSE, "--samples", "4"])
        self.assertGreater(smooth.differs_from(plain, tolerance=0), 0.001)
        self.assertLess(smooth.differs_from(plain), 0.1)

        # One frame is enough; vsync changes nothing in the picture.
        one_frame, _, _ = self.screenshot([*STILL_POSE, "--frames", "1"])
        self.assertEqual(one_frame.differs_from(plain, tolerance=0), 0)
        synced, _, _ = self.screenshot([*STILL_POSE, "--vsync"])
        self.assertEqual(synced.differs_from(plain, tolerance=0), 0)

    def test_an_unwritable_screenshot_path_says_why_and_ends_with_1(self):
        def full_disk(directory):
            # Every write to /dev/full fails as on a full disk.
            os.symlink("/dev/full", os.path.join(directory, "full.png"))

        cases = [
            ("no such folder/shot.png", None, "No such file or directory"),
            ("full.png", full_disk, "No space left on device"),
        ]
        for path, prepare, why in cases:
            with self.subTest(path=path):
                run, code = self.run_to_end(["--screenshot", path], prepare=prepare)
                self.assertEqual(code, 1)
                self.assertRegex(run.output()[0], VERSION_LINE)
                self.assertEqual(run.error_output(), [f"Screenshot failed: cannot write {path}: {why}"])

    def test_frames_alone_ends_after_them_without_a_picture(self):
        run, code = self.run_to_end(["--frames", "3"])
        self.assertEqual(code, 0)
        self.assertEqual(len(run.output()), 1)
        self.assertEqual(run.error_output(), [])
        self.assertEqual([name for name in os.listdir(run.dir) if name.endswith(".png")], [])

    def test_data_names_where_the_shader_pair_and_resources_are(self):
        _, here_bytes, _ = self.screenshot(STILL_POSE)

        def move_run_data(directory):
            elsewhere = os.path.join(directory, "run data")
            os.mkdir(elsewhere)
            for name in RUN_DATA:
                os.rename(os.path.join(directory, name), os.path.join(elsewhere, name))

        run, code = self.run_to_end([*STILL_POSE, "--data", "run data", "--screenshot", "shot.png"],
                                    prepare=move_run_data)
        self.assertEqual(code, 0)
        self.assertEqual(len(run.output()), 1, run.output())
        self.assertEqual(file_bytes(os.path.join(run.dir, "shot.png")), here_bytes)

        def empty_folder(directory):
            os.mkdir(os.path.join(directory, "empty"))

        # A folder without them: the search goes on to the usual places.
        run, code = self.run_to_end([*STILL_POSE, "--data", "empty", "--screenshot", "shot.png"],
                                    prepare=empty_folder)
        self.assertEqual(code, 0)
        self.assertEqual(len(run.output()), 1, run.output())
        self.assertEqual(run.error_output(), [])
        self.assertEqual(file_bytes(os.path.join(run.dir, "shot.png")), here_bytes)

        # Nowhere at all: the line that says where the program looked, the
        # folder given first, and the file it then could not read there.
        run, code = self.run_to_end(["--data", "empty", "--screenshot", "shot.png"],
                                    prepare=lambda directory: (move_run_data(directory), empty_folder(directory)))
        self.assertEqual(code, 0)
        errors = run.error_output()
        self.assertEqual(len(errors), 2, errors)
        self.assertIn("cannot find its run data", errors[0])
        looked_in = errors[0].split("looked in: ", 1)[1].split(", ")
        self.assertEqual(looked_in[:2], [os.path.join(run.dir, "empty"), run.dir])
        self.assertEqual(errors[1], 'Shader file "' + os.path.join(run.dir, "empty", RUN_DATA[0])
                         + '" not read: No such file or directory')

    def test_data_with_only_the_shader_pair_keeps_the_panel_and_the_probes_arrows(self):
        # The program's own shaders are built into it: a folder of the pair
        # and the images alone, as a learner's own pair would come, is all
        # the run data the panel and the probe need.
        def only_the_pair(directory):
            os.mkdir(os.path.join(directory, "pair"))
            for name in RUN_DATA:
                os.rename(os.path.join(directory, name), os.path.join(directory, "pair", name))
            for name in os.listdir(directory):
                if name not in ("pair", "candlework_basic_lighting"):
                    path = os.path.join(directory, name)
                    shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)

        point = (400, 300)
        pictures = {}
        for probed in (False, True):
            probe = ["--probe", f"{point[0]},{point[1]}"] if probed else []
            run, code = self.run_to_end([*STILL_POSE, "--panel", "--data", "pair", *probe, "--screenshot", "shot.png"],
                                        prepare=only_the_pair)
            self.assertEqual(code, 0, run.error_output())
            self.assertEqual(sorted(os.listdir(run.dir)), sorted(["pair", "candlework_basic_lighting", "shot.png"]))
            self.assertEqual(len(run.output()), 2 if probed else 1, run.output())
            self.assertEqual(run.error_output(), [])
            pictures[probed] = read_png(os.path.join(run.dir, "shot.png"))
        plain, probed = pictures[False], pictures[True]
        for picture in (plain, probed):
            self.assertTrue(panel_shown(picture))
        # The marks change pixels around the point, which the ring leaves as
        # drawn, and in the legend's corner; the panel, at the top left, shows
        # the probe's numbers.
        differs = (plain.array != probed.array).any(axis=2)
        differs[:PANEL_REACH[1], :PANEL_REACH[0]] = False
        self.assertGreater(int(differs.sum()), 100)
        self.assertFalse((differs & ~probe_marks_region(point)).any())
        self.assertEqual(probed.pixel(*point), plain.pixel(*point))
        self.assertEqual(probed.pixel(point[0] + 6, point[1]), (255, 255, 255))

    # --- Interactive runs -------------------------------------------------------

    def test_a_fixed_time_holds_the_pose_while_movement_still_works(self):
        run = self.start_ready(args=INTERACTIVE_POSE)
        first = run.capture()
        run.settle(0.5)
        self.assertEqual(run.capture().differs_from(first, tolerance=0), 0)
        run.key_down("Up")
        run.settle(0.5)
        run.key_up("Up")
        run.wait_for_picture(lambda p: p.differs_from(first) > 0.05, what="the camera moved")
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)

    def test_f12_saves_numbered_pictures_of_the_window_and_never_replaces_one(self):
        still, still_bytes, _ = self.screenshot(INTERACTIVE_POSE)

        def someone_elses_picture(directory):
            with open(os.path.join(directory, "candlework_basic_lighting-1.png"), "wb") as f:
                f.write(b"not ours")

        run = self.start(prepare=someone_elses_picture, args=INTERACTIVE_POSE)
        run.focus()
        run.wait_for_lines(1)
        run.wait_for_drawing()
        run.key("F12")
        second = os.path.join(run.dir, "candlework_basic_lighting-2.png")
        lines = run.wait_for_lines(2)
        self.assertEqual(lines[1], "Screenshot, " + second)
        # The same pose gives the same file as the screenshot run.
        self.assertEqual(file_bytes(second), still_bytes)
        run.key("F12")
        self.assertEqual(run.wait_for_lines(3)[2], "Screenshot, " + os.path.join(run.dir,
                                                                              "candlework_basic_lighting-3.png"))
        self.assertEqual(file_bytes(os.path.join(run.dir, "candlework_basic_lighting-1.png")), b"not ours")
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)
        self.assertEqual(run.error_output(), [])
        self.assertEqual(read_png(second).differs_from(still, tolerance=0), 0)

    def test_with_multisampling_the_pictures_are_what_the_window_shows(self):
        # Read straight from a multisampled back buffer, llvmpipe gives other
        # colours at about one pixel in a hundred than the buffer swap shows.
        args = [*INTERACTIVE_POSE, "--samples", "4"]
        run = self.start_ready(args=args)
        run.key("F12")
        picture = read_png(run.wait_for_lines(2)[1].split(", ", 1)[1])
        self.assertEqual(picture.differs_from(run.capture(), tolerance=0), 0)
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)
        # The screenshot run saves the same picture.
        still, _, _ = self.screenshot(args)
        self.assertEqual(still.differs_from(picture, tolerance=0), 0)

    @unittest.skipUnless(os.geteuid() == 0 and shutil.which("setpriv"), "needs root to run the program as nobody")
    def test_a_failed_f12_says_why_and_the_program_goes_on(self):
        # nobody reads and runs everything there, and writes nothing.
        run = self.start(prepare=open_to_everyone, args=INTERACTIVE_POSE, command_prefix=UNPRIVILEGED)
        run.focus()
        run.wait_for_lines(1)
        run.wait_for_drawing()
        run.key("F12")
        path = os.path.join(run.dir, "candlework_basic_lighting-1.png")
        wait_until(run.error_output, what="the error line")
        self.assertEqual(run.error_output(), [f"Screenshot failed: cannot write {path}: Permission denied"])
        # Still drawing, still answering.
        run.scroll(1, ["shift"])
        self.assertEqual(run.wait_for_lines(2)[1], "Shift held, ambientIntensity 0.2")
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)
        self.assertEqual(len(run.output()), 2)

    def test_f11_goes_fullscreen_and_back_to_the_earlier_place_and_size(self):
        run = self.start_ready(args=[*INTERACTIVE_POSE, "--size", "640x480"])
        self.x.run("xdotool", "windowmove", "--sync", run.window, "100", "80")
        wait_until(lambda: run.geometry()[:2] == (100, 80), what="the window to move")
        run.key("F11")
        wait_until(lambda: run.geometry() == (0, 0, 1280, 1024), what="fullscreen")
        # The picture follows the new size: F12 saves the whole screen.
        run.key("F12")
        full = read_png(run.wait_for_lines(2)[1].split(", ", 1)[1])
        self.assertEqual((full.width, full.height), (1280, 1024))
        self.assertEqual(full.pixel(1279, 1023), CLEAR_COLOUR)
        self.assertNotEqual(full.pixel(640, 512), CLEAR_COLOUR)
        run.focus()
        run.key("F11")
        wait_until(lambda: run.geometry() == (100, 80, 640, 480), what="the window's earlier place and size")
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)

    def test_fullscreen_from_the_start(self):
        run = self.start_ready(args=[*INTERACTIVE_POSE, "--fullscreen"])
        wait_until(lambda: run.geometry()[2:] == (1280, 1024), what="fullscreen")
        picture = run.wait_for_drawing()
        self.assertEqual((picture.width, picture.height), (1280, 1024))
        run.key("F11")
        wait_until(lambda: run.geometry()[2:] == WINDOW_SIZE, what="the window's own size")
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
