"""The real program under a window manager: window events leave the view
where it was, Tab lets the cursor go and takes it back, and a minimised
window uses no processor time.

The view is read from the light marker (rendering type 4): a cube at a fixed
place in the world, drawn in the light's colour, so its edges in the picture
move with the camera alone while the objects spin.
"""

import subprocess
import time
import unittest

from harness import MARKER_COLOUR, ProgramTestCase, boxes_match

# One cursor pixel turns the view by a tenth of a degree, which moves the
# marker's edges by about two pixels; a jump moves them by hundreds, or out
# of view.
ONE_PIXEL_TURN = 3


class WindowEventsTest(ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.x.start_window_manager()

    def start_looking(self):
        """The program, managed and focused, showing the light marker, with
        the first cursor event (which only records its place) behind it."""
        run = self.start_ready()
        run.wait_for_window_state("Normal")
        run.key("r", "r", "r")
        self.nudge(run)
        return run

    def nudge(self, run):
        """Moves the mouse by one pixel and waits until the program has seen it."""
        run.x.run("xdotool", "mousemove_relative", "--", "1", "0")
        run.sync()

    def view(self, run):
        """Where the light marker is, once everything sent so far is handled
        and drawn: its box in the picture, or None when it is out of view."""
        run.sync()
        return run.capture().box_of(MARKER_COLOUR, tolerance=6)

    def assert_near_view(self, found, expected):
        self.assertTrue(boxes_match(found, expected, tolerance=ONE_PIXEL_TURN), (found, expected))

    def assert_turned(self, found, expected):
        self.assertFalse(boxes_match(found, expected, tolerance=ONE_PIXEL_TURN), (found, expected))

    def test_no_window_event_turns_the_view(self):
        def resize_and_back(width, height):
            def event(run):
                run.x.run("xdotool", "windowsize", run.window, str(width), str(height))
                run.wait_for_size(width, height)
                run.x.run("xdotool", "windowsize", run.window, "800", "600")
                run.wait_for_size(800, 600)
            return event

        def focus_elsewhere_and_back(run):
            other = subprocess.Popen(["xmessage", "-geometry", "200x80+1000+900", "another window"],
                                     env=self.x.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                found = self.x.run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^xmessage$").split()
                self.x.run("xdotool", "windowfocus", "--sync", found[0])
                run.focus()
            finally:
                other.terminate()
                other.wait(timeout=10)

        def minimise_and_restore(run):
            run.minimise()
            run.restore()
            run.focus()

        cases = [
            # The held cursor sits at the window's centre, (400, 300).
            ("grow to 1000x750 and back", resize_and_back(1000, 750)),
            ("shrink past the cursor to 300x200 and back", resize_and_back(300, 200)),
            ("shrink to 1x1 and back", resize_and_back(1, 1)),
            ("focus another window and come back", focus_elsewhere_and_back),
            ("minimise and restore", minimise_and_restore),
        ]
        for name, event in cases:
            with self.subTest(name):
                run = self.start_looking()
                before = self.view(run)
                self.assertIsNotNone(before)
                event(run)
                run.wait_for_held_cursor()
                # The first cursor event after the window event only records
                # its place. The window library may report the place itself
                # when it holds the cursor again; the nudge then turns the
                # view by its one pixel, and never further.
                self.nudge(run)
                self.assert_near_view(self.view(run), before)
                # And the mouse still looks around.
                run.x.run("xdotool", "mousemove_relative", "--", "150", "0")
                self.assert_turned(self.view(run), before)
                run.key("Escape")
                self.assertEqual(run.wait_exit(), 0)

    def test_tab_lets_the_cursor_go_and_tab_or_a_double_click_takes_it_back(self):
        run = self.start_looking()
        x, y, width, height = run.geometry()
        inside = (x + width // 2 + 50, y + height // 2 + 50)
        outside = (x + width + 200, y + height + 200)

        def move_to(place):
            run.x.run("xdotool", "mousemove", str(place[0]), str(place[1]))

        def held_again_without_a_jump(view):
            """Held at the window's centre again, and the first movement is
            taken as a place: the view turns by at most that one pixel."""
            run.wait_for_held_cursor()
            self.nudge(run)
            now = self.view(run)
            self.assert_near_view(now, view)
            run.x.run("xdotool", "mousemove_relative", "--", "150", "0")
            self.assert_turned(self.view(run), now)

        def kept_in_the_window():
            # The server holds the pointer in the window as it moves it.
            move_to(outside)
            px, py = run.pointer()
            self.assertTrue(x <= px < x + width and y <= py < y + height, (px, py))

        start = self.view(run)

        # Released: the pointer leaves the window, and moving it turns nothing.
        run.key("Tab")
        run.sync()
        move_to(outside)
        self.assertEqual(run.pointer(), outside)
        # The window manager moves the focus with the pointer: back inside,
        # the window takes the keyboard again.
        move_to(inside)
        run.focus()
        run.x.run("xdotool", "mousemove_relative", "--", "150", "40")
        self.assertEqual(self.view(run), start)

        # Tab takes it back, and the view turns back with the mouse.
        run.key("Tab")
        held_again_without_a_jump(start)
        run.x.run("xdotool", "mousemove_relative", "--", "-150", "0")

        # So does a double click of the left button in the window, after Tab;
        # its first click probes the point under the cursor.
        run.key("Tab")
        released = self.view(run)
        move_to(inside)
        before = len(run.output())
        run.x.run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
        held_again_without_a_jump(released)
        kept_in_the_window()
        probes = [line for line in run.output()[before:] if line.startswith("probe ")]
        self.assertEqual(len(probes), 1, run.output()[before:])
        self.assertTrue(probes[0].startswith(f"probe {inside[0] - x},{inside[1] - y}: "), probes[0])

        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)
        self.assertEqual(run.error_output(), [])

    def test_after_the_window_lost_and_regained_the_focus_tab_or_a_double_click_takes_the_cursor_back(self):
        """With the cursor let go, the pointer leaves the window, which loses
        the focus to the window manager, and comes back: the window manager
        gives the focus back as the pointer enters, with no one asking for
        it as run.focus() does."""
        def tab(run, inside):
            run.key("Tab")

        def double_click(run, inside):
            run.x.run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")

        for name, take_back in (("Tab", tab), ("double click", double_click)):
            with self.subTest(name):
                run = self.start_looking()
                try:
                    self.leave_come_back_and_take_back(run, take_back)
                finally:
                    run.cleanup()

    def leave_come_back_and_take_back(self, run, take_back):
        x, y, width, height = run.geometry()
        inside = (x + width // 2 - 120, y + height // 2 + 90)
        run.key("Tab")
        run.sync()
        run.x.run("xdotool", "mousemove", str(x + width + 200), str(y + height + 200))
        run.x.run("xdotool", "mousemove", str(inside[0]), str(inside[1]))
        run.sync()
        released = self.view(run)
        self.assertEqual(run.pointer(), inside)
        # A single click with the cursor free probes and leaves it free.
        before = len(run.output())
        run.x.run("xdotool", "click", "1")
        run.sync()
        self.assertTrue(run.output()[before].startswith(f"probe {inside[0] - x},{inside[1] - y}: "),
                        run.output()[before:])
        self.assertEqual(run.pointer(), inside)
        run.x.run("xdotool", "mousemove", str(inside[0] + 300), str(inside[1]))
        self.assertEqual(self.view(run), released)
        run.x.run("xdotool", "mousemove", str(inside[0]), str(inside[1]))
        run.sync()
        take_back(run, inside)
        run.wait_for_held_cursor()
        self.nudge(run)
        now = self.view(run)
        self.assert_near_view(now, released)
        run.x.run("xdotool", "mousemove_relative", "--", "150", "0")
        self.assert_turned(self.view(run), now)
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)

    def test_minimised_it_uses_no_processor_time_and_draws_again_on_restore(self):
        run = self.start_looking()
        started = run.cpu_seconds()
        time.sleep(1)  # measuring: how much the running program uses in a second
        running = run.cpu_seconds() - started
        run.minimise()
        # Once the program has seen it, its processor time stops growing.
        deadline = time.monotonic() + 20
        while True:
            reading = run.cpu_seconds()
            time.sleep(0.25)
            if run.cpu_seconds() == reading or time.monotonic() > deadline:
                break
        minimised_from = run.cpu_seconds()
        time.sleep(3)  # measuring: a minimised program must use nothing in this time
        minimised = run.cpu_seconds() - minimised_from
        self.assertLess(minimised, 0.05, f"{minimised:.2f} s of processor time in 3 s minimised")
        self.assertGreater(running, 10 * minimised)

        run.restore()
        run.focus()
        # Drawing resumes: the spinning objects show in new frames again.
        restored = run.capture()
        run.wait_for_picture(lambda picture: picture.differs_from(restored, tolerance=0) > 0,
                             what="a new frame after the restore")
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
