"""The control panel, pause and compare mode in the real program."""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import COMPARE_LABEL_COLOUR, SANITIZED, ProgramTestCase, compare_halves, compare_labels, read_png

# The panel opens at the top left; its title bar is drawn in the library's
# dark style, in one colour while the library counts it as focused and in
# another while not.
PANEL_TITLE_BOX = (16, 10, 250, 24)
PANEL_TITLE_COLOURS = ((41, 74, 122), (10, 10, 10))


def panel_shown(picture):
    return any(picture.share_of(colour, tolerance=4, box=PANEL_TITLE_BOX) > 0.5 for colour in PANEL_TITLE_COLOURS)


def wait_for_new_frames(run, count, timeout=60):
    """Waits until the window has shown count new pictures, each unlike the
    one before: the objects spin, so every new frame looks different."""
    deadline = time.monotonic() + timeout
    last = run.capture()
    while count > 0:
        if time.monotonic() > deadline:
            raise AssertionError("no new frames reached the window")
        picture = run.capture()
        if picture.differs_from(last, tolerance=0) > 0:
            count -= 1
            last = picture
    return last


def own_lines(run):
    """What the program printed after its version line, less the lines of
    the harness's sync (sideways scrolls with Shift held)."""
    return [line for line in run.output()[1:] if not line.startswith("Shift held, ambientIntensity ")]


def still_picture(run):
    """The picture once everything sent has been handled and drawn."""
    run.sync()
    return run.capture()


class PanelKeysTest(ProgramTestCase):
    def test_h_shows_and_hides_the_panel(self):
        run = self.start_ready()
        self.assertFalse(panel_shown(run.capture()))
        for shown in (True, False, True):
            run.key("h")
            run.wait_for_picture(lambda p: panel_shown(p) == shown, what=f"the panel shown is {shown}")
        # Opening and closing prints nothing.
        self.assertEqual(own_lines(run), [])
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)

    def test_with_the_cursor_captured_mouse_look_works_and_the_panel_only_shows(self):
        run = self.start_ready()
        run.key("h", "space")  # paused, so only the camera moves the picture
        # The first cursor event only records where the cursor is.
        run.x.run("xdotool", "mousemove_relative", "--", "1", "0")
        before = still_picture(run)
        self.assertTrue(panel_shown(before))
        # Clicks and the wheel go to the scene, wherever the hidden cursor is.
        run.x.run("xdotool", "click", "--repeat", "3", "1")
        run.scroll(-3)
        run.x.run("xdotool", "mousemove_relative", "--", "120", "40")
        after = still_picture(run)
        self.assertTrue(panel_shown(after))
        self.assertGreater(after.differs_from(before), 0.05)
        self.assertEqual(own_lines(run), [], "no change was made in the panel")

    def test_space_freezes_the_spin_and_resumes_without_a_jump(self):
        run = self.start_ready()
        first = run.capture()
        run.wait_for_picture(lambda p: p.differs_from(first) > 0.01, what="the objects spin")

        run.key("space")
        paused = still_picture(run)
        time.sleep(2.0)  # the pause goes on for two seconds
        self.assertEqual(still_picture(run).differs_from(paused, tolerance=0), 0.0)

        # Resumed and paused again at once: the objects go on from where they
        # stood, a moment further, not by the two seconds of the pause.
        run.key("space", "space")
        again = still_picture(run)
        run.key("space")
        time.sleep(2.0)  # two seconds of spinning
        run.key("space")
        later = still_picture(run)
        self.assertLess(again.differs_from(paused), 0.5 * later.differs_from(paused))

        # Movement still works while paused.
        run.key_down("Up")
        run.wait_for_picture(lambda p: p.differs_from(later) > 0.02, what="the camera moves")
        run.key_up("Up")
        self.assertEqual(own_lines(run), [])


class PanelOptionsTest(ProgramTestCase):
    def screenshot(self, *args):
        """The picture a screenshot run at one still pose saves."""
        run = self.start(wait_window=False, args=[*args, "--cubes", "--time", "2.5", "--screenshot", "shot.png"])
        self.assertEqual(run.wait_exit(timeout=90), 0, run.error_output())
        return read_png(os.path.join(run.dir, "shot.png"))

    def test_panel_starts_the_panel_open(self):
        self.assertTrue(panel_shown(self.screenshot("--panel")))
        self.assertFalse(panel_shown(self.screenshot()))

    def test_compare_starts_with_the_right_half_in_its_type(self):
        compared = self.screenshot("--type", "4", "--compare", "5")
        phong, blinn = self.screenshot("--type", "4"), self.screenshot("--type", "5")
        left, right = compare_halves(compared)
        self.assertEqual(compared.cut(left).differs_from(phong.cut(left), tolerance=0), 0.0)
        self.assertEqual(compared.cut(right).differs_from(blinn.cut(right), tolerance=0), 0.0)
        self.assertGreater(phong.cut(right).differs_from(blinn.cut(right), tolerance=0), 0.0)
        # Each half is labelled at its top, beside the divider: light text on a dark plate.
        for box in compare_labels(compared):
            with self.subTest(label=box):
                self.assertGreater(int(compared.near_mask(COMPARE_LABEL_COLOUR, tolerance=2, box=box).sum()), 100)
                self.assertEqual(int(phong.near_mask(COMPARE_LABEL_COLOUR, tolerance=2, box=box).sum()), 0)


# The calls of one frame of the program, in order, as it has always drawn
# the ten quads of rendering type 1.
FRAME_CALLS = (["glPolygonMode", "glClear", "glUseProgram"] + ["glActiveTexture", "glBindTexture"] * 2
               + ["glGetUniformLocation"] * 12 + ["glUniformMatrix4fv"] * 2 + ["glUniform3f"] * 5
               + ["glUniform1f"] * 4 + ["glGetUniformLocation", "glUniform1i"] * 2 + ["glBindVertexArray"]
               + ["glUniformMatrix4fv", "glDrawElements"] * 10)
MODEL_LOCATION = re.compile(r'^glGetUniformLocation\(program = \d+, name = "model"\) = (-?\d+)$')


def frames_of(dump):
    """The trace's calls, frame by frame: each frame the calls after one swap
    up to the next, with the model matrices' values left out (they follow the
    clock) and addresses masked."""
    frames, calls = [], []
    model_upload = None
    for line in dump.splitlines():
        if not line or line.startswith("//"):
            continue
        if line.startswith("glXSwapBuffers"):
            frames.append(calls)
            calls = []
            continue
        found = MODEL_LOCATION.match(line)
        if found:
            model_upload = f"glUniformMatrix4fv(location = {found.group(1)},"
        if model_upload and line.startswith(model_upload):
            line = model_upload + " model)"
        calls.append(re.sub(r"0x[0-9a-f]+", "0x", line))
    return frames


@unittest.skipIf(SANITIZED, "apitrace preloads its own wrapper, which cannot follow the sanitizer runtime")
class ClosedPanelCallsTest(ProgramTestCase):
    def test_a_frame_with_the_panel_closed_issues_the_same_calls_as_before_it_opened(self):
        trace_dir = tempfile.mkdtemp(prefix="candlework_trace_")
        self.addCleanup(shutil.rmtree, trace_dir, True)
        trace = os.path.join(trace_dir, "run.trace")
        run = self.start(command_prefix=("apitrace", "trace", "--output", trace))
        run.focus()
        run.wait_for_lines(1)
        run.wait_for_drawing()
        wait_for_new_frames(run, 3)
        run.key("h")
        self.assertTrue(panel_shown(wait_for_new_frames(run, 3)))
        run.key("h")
        self.assertFalse(panel_shown(wait_for_new_frames(run, 3)))
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)
        dump = subprocess.run(["apitrace", "dump", "--call-nos=no", "--color=never", trace], check=True,
                              stdout=subprocess.PIPE, text=True, timeout=120).stdout
        frames = frames_of(dump)
        # Frame 0 is the window's first swap, frame 1 holds start-up.
        closed = frames[2]
        self.assertEqual([call.split("(")[0] for call in closed], FRAME_CALLS)
        opened = [i for i in range(2, len(frames)) if frames[i] != closed]
        self.assertTrue(opened, "the panel's frames issue calls of their own")
        self.assertTrue(any(call.startswith("glScissor(") for call in frames[opened[0]]))
        # Before it opened and once it is closed again, every frame is the
        # same frame.
        before, after = frames[2:opened[0]], frames[opened[-1] + 1:]
        self.assertGreaterEqual(len(before), 2)
        self.assertGreaterEqual(len(after), 2)
        for frame in before + after:
            self.assertEqual(frame, closed)

if __name__ == "__main__":
    unittest.main()
