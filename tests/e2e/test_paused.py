"""Paused and untouched, the real program waits instead of drawing.

Its processor time is read from /proc over a stretch of wall time the test
measures itself: paused (Space) with nothing moving it must use well under
half a processor, while a run that is not paused keeps drawing frames (the
driver counts them, as in the soak). Paused, every kind of event still gets
a new picture: a key, a resize and a held arrow key, and an arrow key
pressed after a wait moves the camera from the press on, not by the wait.
"""

import os
import shutil
import tempfile
import time
import unittest

from harness import CLEAR_COLOUR, ProgramTestCase, frames_counted

# Type 3 on the cubes: no marker in the corners the harness watches.
POSE = ("--type", "3", "--cubes")
STRETCH = 3.0  # seconds of wall time over which the processor time is read
IDLE_SHARE = 0.5  # of one processor, a generous bound for a program that waits


class PausedTest(ProgramTestCase):
    # A held arrow key sends no repeats here: each frame while it is down
    # must come from the program's own poll of it, not from events.
    key_repeat = False

    def start_counted(self):
        """Starts the program with the driver counting its frames."""
        hud_dir = tempfile.mkdtemp(prefix="candlework_paused_hud_")
        self.addCleanup(shutil.rmtree, hud_dir, True)
        run = self.start_ready(env={"GALLIUM_HUD": "fps", "GALLIUM_HUD_PERIOD": "0.5",
                                    "GALLIUM_HUD_DUMP_DIR": hud_dir}, args=POSE)
        return run, os.path.join(hud_dir, "fps")

    def processor_share(self, run):
        """The share of one processor the program used over STRETCH seconds."""
        cpu, wall = run.cpu_seconds(), time.monotonic()
        time.sleep(STRETCH)
        return (run.cpu_seconds() - cpu) / (time.monotonic() - wall)

    def wait_until_still(self, run):
        """Waits until two pictures a moment apart are the same, and returns it."""
        last = [run.capture()]

        def still(picture):
            same = picture.differs_from(last[0], tolerance=0) == 0
            last[0] = picture
            return same

        return run.wait_for_picture(still, what="the picture stands still")

    def test_paused_it_waits_and_every_event_draws_again(self):
        run, frames_file = self.start_counted()
        # Not paused: frames keep coming without any input.
        counted = frames_counted(frames_file)
        deadline = time.monotonic() + 30
        while frames_counted(frames_file) < counted + 60:
            self.assertLess(time.monotonic(), deadline, "frames stopped coming while the objects spin")
            time.sleep(0.1)

        run.key("space")
        still = self.wait_until_still(run)
        share = self.processor_share(run)
        print(f"paused and untouched: {share:.3f} of a processor", flush=True)
        self.assertLess(share, IDLE_SHARE)

        # An arrow key pressed after the wait moves the camera from the
        # press on, not by the whole wait: seconds at 2.5 units a second
        # would take most objects out of the first picture that moved.
        run.key_down("Right")
        moved = run.wait_for_picture(lambda p: p.differs_from(still) > 0.005, what="the camera moved right")
        run.key_up("Right")
        objects = 1 - still.share_of(CLEAR_COLOUR)
        self.assertGreater(1 - moved.share_of(CLEAR_COLOUR), 0.6 * objects)
        still = self.wait_until_still(run)

        # A key: S draws the squares.
        run.key("s")
        squares = run.wait_for_picture(lambda p: p.differs_from(still) > 0.05, what="S drew the squares")
        # A resize: the picture follows the window.
        self.x.run("xdotool", "windowsize", run.window, "640", "480")
        run.wait_for_size(640, 480)
        self.x.run("xdotool", "windowsize", run.window, "800", "600")
        run.wait_for_size(800, 600)
        # A held arrow key moves the camera in every frame while it is down.
        before = self.wait_until_still(run)
        self.assertLess(before.differs_from(squares), 0.01)
        run.key_down("Down")
        # Two units back at 2.5 a second, far more than the few frames after
        # the press would move.
        objects = 1 - before.share_of(CLEAR_COLOUR)
        run.wait_for_picture(lambda p: 1 - p.share_of(CLEAR_COLOUR) < 0.75 * objects,
                             what="the camera went on moving back while Down was held",
                             measure=lambda p: 1 - p.share_of(CLEAR_COLOUR))
        run.key_up("Down")
        self.wait_until_still(run)
        self.assertLess(self.processor_share(run), IDLE_SHARE)

        # Space again: the spin goes on, without a key being pressed.
        run.key("space")
        moving = run.capture()
        run.wait_for_picture(lambda p: p.differs_from(moving) > 0.01, what="the spin went on")
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)
        self.assertEqual(run.output()[1:], [])


if __name__ == "__main__":
    unittest.main()
