"""The real program driven by keyboard, wheel and mouse as a person would.

The ten objects spin with the program's clock, so the checks here measure
what does not: the light marker (types 4 to 7), which is never rotated and
whose place and size follow from the camera alone, and colours that only one
of the two meshes has. Each check waits until its measure holds, so it
passes however late the program handles the input, and fails when the
input never shows."""

import unittest

from harness import (CLEAR_COLOUR, MOUSE_SENSITIVITY, START_YAW, ProgramTestCase, boxes_match,
                     marker_box)

WIDEST_ZOOM = 120.0  # the marker is small and whole in the window


def marker(picture):
    return picture.lamp_box()


def red_share(picture):
    """The share of strongly red pixels. In rendering type 1 the quad's corners
    are red, green, blue and yellow, while no corner colour of the cube has a
    red channel above 0.563 (144 of 255), whatever the objects' angles."""
    return float((picture.array[:, :, 0] > 170).mean())


def covered_share(picture):
    return 1.0 - picture.share_of(CLEAR_COLOUR, 4)


def area(box):
    return (box[2] - box[0]) * (box[3] - box[1])


def centre_x(box):
    return (box[0] + box[2]) / 2


class InteractionTest(ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.run_ = self.start_ready()

    def expect_no_line_but(self, expected_lines):
        """The output is the version line and expected_lines, with nothing in
        between: a Ctrl notch is sent, and its line must come right after."""
        run = self.run_
        run.scroll(-1, ["ctrl"])
        lines = run.wait_for_lines(2 + len(expected_lines))
        self.assertEqual(lines[1:], expected_lines + ["Ctrl held, specularIntensity 0.4"])

    def show_marker_at_widest_zoom(self):
        """Rendering type 4, then the wheel towards the user until the field of view is widest."""
        run = self.run_
        run.key("r", "r", "r")
        run.scroll(-75)
        return run.wait_for_picture(lambda p: boxes_match(marker(p), marker_box(zoom=WIDEST_ZOOM)),
                                    what=f"the marker shows at {marker_box(zoom=WIDEST_ZOOM)}", measure=marker)

    def test_lighting_controls_echo_their_values(self):
        run = self.run_
        steps = [
            (["shift"], 1, ["Shift held, ambientIntensity 0.2"]),
            (["ctrl"], 1, ["Ctrl held, specularIntensity 0.6"]),
            (["alt"], 1, ["Alt held, diffuseIntensity 1"]),
            (["shift", "ctrl"], 1, ["Shift and Ctrl held, specularShiny_log 6, specularShinyness 64",
                                    "Ctrl held, specularIntensity 0.7"]),
            (["shift"], -1, ["Shift held, ambientIntensity 0.1"]),
            (["shift"], -1, ["Shift held, ambientIntensity 0.1"]),
            (["alt"], -2, ["Alt held, diffuseIntensity 0.9", "Alt held, diffuseIntensity 0.8"]),
            (["shift", "ctrl", "alt"], -1, ["Shift and Ctrl held, specularShiny_log 5, specularShinyness 32",
                                            "Alt held, diffuseIntensity 0.7",
                                            "Ctrl held, specularIntensity 0.6"]),
            (["ctrl"], -1, ["Ctrl held, specularIntensity 0.5"]),
        ]
        for modifiers, notches, expected in steps:
            before = len(run.output())
            run.scroll(notches, modifiers)
            self.assertEqual(run.wait_for_lines(before + len(expected))[before:], expected, modifiers)
        self.expect_no_line_but([line for _, _, lines in steps for line in lines])

    def test_plain_scrolling_zooms_without_a_line(self):
        run = self.run_
        run.key("r", "r", "r")
        # At the start zoom the marker is cut by the window's top edge; notches
        # towards the user widen the view by a degree each and bring it in whole.
        for notches, zoom in ((-45, 90.0), (-30, WIDEST_ZOOM), (15, 105.0)):
            run.scroll(notches)
            expected = marker_box(zoom=zoom)
            run.wait_for_picture(lambda p: boxes_match(marker(p), expected),
                                 what=f"the marker shows at {expected} for zoom {zoom}", measure=marker)
        self.expect_no_line_but([])

    def test_keys_change_what_is_drawn(self):
        run = self.run_
        # S: cubes instead of quads, and back.
        run.wait_for_picture(lambda p: red_share(p) > 0.002, what="the quads' red corners show", measure=red_share)
        run.key("s")
        run.wait_for_picture(lambda p: red_share(p) == 0, what="S draws cubes, which have no red", measure=red_share)
        run.key("s")
        run.wait_for_picture(lambda p: red_share(p) > 0.002, what="S draws quads again", measure=red_share)

        # R: three presses give rendering type 4, which draws the light marker.
        self.assertIsNone(marker(run.capture()))
        run.key("r", "r", "r")
        run.wait_for_picture(lambda p: float(p.lamp_mask((650, 0, 800, 60)).mean()) > 0.95,
                             what="type 4 draws the marker in the upper right corner", measure=marker)
        # Four more bring type 1 back, without the marker.
        run.key("r", "r", "r", "r")
        run.wait_for_picture(lambda p: marker(p) is None, what="type 1 draws no marker", measure=marker)

        # P: outlines while it is held. Cubes cover a good share of the window at any angle.
        run.key("s")
        run.wait_for_picture(lambda p: covered_share(p) > 0.15, what="filled cubes", measure=covered_share)
        run.key_down("p")
        try:
            run.wait_for_picture(lambda p: covered_share(p) < 0.06, what="outlines while P is held",
                                 measure=covered_share)
        finally:
            run.key_up("p")
        run.wait_for_picture(lambda p: covered_share(p) > 0.15, what="filled again once P is up",
                             measure=covered_share)
        self.expect_no_line_but([])

    def test_the_mouse_turns_the_view(self):
        run = self.run_
        self.show_marker_at_widest_zoom()
        # The first cursor event only records where the cursor is.
        run.x.run("xdotool", "mousemove_relative", "--", "1", "0")
        run.x.run("xdotool", "mousemove_relative", "--", "150", "0")
        # Looking right moves the scene to the left of the window.
        expected = marker_box(zoom=WIDEST_ZOOM, yaw=START_YAW + 150 * MOUSE_SENSITIVITY)
        run.wait_for_picture(lambda p: boxes_match(marker(p), expected),
                             what=f"turned right, the marker shows at {expected}", measure=marker)

    def test_arrow_keys_move_the_camera(self):
        run = self.run_
        start = marker(self.show_marker_at_widest_zoom())
        # Each key is held until the marker shows a move, then released; how
        # far the camera goes depends on how long the key was down, but not
        # the way the marker goes.
        steps = [
            ("Down", "backwards: the marker shrinks", lambda before, now: area(now) / area(before) - 1, -0.15),
            ("Up", "forwards: the marker grows", lambda before, now: area(now) / area(before) - 1, 0.15),
            ("Left", "to the left: the marker moves right", lambda before, now: centre_x(now) - centre_x(before), 8),
            ("Right", "to the right: the marker moves left", lambda before, now: centre_x(now) - centre_x(before), -8),
        ]
        before = start
        for key, what, change, expected in steps:
            run.key_down(key)
            try:
                picture = run.wait_for_picture(
                    lambda p: marker(p) is None or abs(change(before, marker(p))) >= abs(expected),
                    what=f"{key} moves the camera from where the marker showed at {before}", measure=marker)
            finally:
                run.key_up(key)
            now = marker(picture)
            self.assertIsNotNone(now, f"{key} moved the marker out of the window instead of {what}")
            self.assertGreater(change(before, now) / expected, 0, f"{key} should move {what}: {before} to {now}")
            before = self.still_marker()

    def still_marker(self):
        """The marker's box once two pictures in a row agree: no key moves the camera any more."""
        run = self.run_
        boxes = [None]

        def unchanged(picture):
            boxes.append(marker(picture))
            return boxes[-1] is not None and boxes[-1] == boxes[-2]

        run.wait_for_picture(unchanged, what="the camera stops", measure=marker)
        return boxes[-1]

    def test_the_picture_follows_a_resized_window(self):
        run = self.run_
        self.show_marker_at_widest_zoom()
        # Drawn across the new window, with the field of view across its width.
        run.x.run("xdotool", "windowsize", run.window, "1000", "500")
        expected = marker_box(1000, 500, zoom=WIDEST_ZOOM)
        run.wait_for_picture(lambda p: (p.width, p.height) == (1000, 500) and boxes_match(marker(p), expected),
                             what=f"in 1000 x 500 the marker shows at {expected}",
                             measure=lambda p: ((p.width, p.height), marker(p)))

    def test_escape_closes_with_exit_code_zero(self):
        run = self.run_
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)
        self.assertEqual(len(run.output()), 1)


if __name__ == "__main__":
    unittest.main()
