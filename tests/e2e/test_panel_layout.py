"""Where the control panel goes and how large it is, and working it from the
keyboard, in the real program."""

import time
import unittest

import numpy

from harness import ProgramTestCase
from test_panel import panel_shown

# The panel's background in the library's dark style, made opaque, and its
# title bar's two colours (focused and not), which span its whole width.
PANEL_COLOURS = ((15, 15, 15), (41, 74, 122), (10, 10, 10))
AWAY_FROM_PANEL = (700, 580)
LIGHT_HEADER = (100, 128)
AMBIENT_SLIDER = (90, 151)
COLOUR_SWATCH = (25, 266)


def panel_box(picture):
    """The box (x0, y0, x1, y1) the panel's background and title show in, or None."""
    mask = numpy.logical_or.reduce([picture.near_mask(colour, tolerance=2) for colour in PANEL_COLOURS])
    ys, xs = numpy.nonzero(mask)
    if len(xs) == 0:
        return None
    return int(xs.min()), int(ys.min()), int(xs.max()) + 1, int(ys.max()) + 1


def area(box):
    return (box[2] - box[0]) * (box[3] - box[1])


def wait_for_panel_lines(run, count, timeout=20):
    """The panel's lines once count of them have come."""
    deadline = time.monotonic() + timeout
    while True:
        lines = [line for line in run.output() if line.startswith("Panel, ")]
        if len(lines) >= count or time.monotonic() > deadline:
            return lines
        time.sleep(0.05)


class PanelPlaceTest(ProgramTestCase):
    def panel_picture(self, run, shown=panel_shown):
        run.sync()
        return run.wait_for_picture(shown, what="the panel shows")

    def test_the_panel_takes_under_a_fifth_of_the_window_however_many_sections_are_open(self):
        run = self.start_ready(args=("--panel",))
        run.key("Tab")
        start = panel_box(self.panel_picture(run))
        self.assertLess(abs(start[0] - 8), 3, start)  # at the top left
        self.assertLess(abs(start[1] - 8), 24, start)
        # The light's section folded, the panel is shorter than it may be.
        run.x.run("xdotool", "mousemove", "--window", run.window, "60", "128", "click", "1")
        run.x.run("xdotool", "mousemove", "--window", run.window, *map(str, AWAY_FROM_PANEL))
        run.sync()
        first = panel_box(self.panel_picture(run, lambda p: panel_shown(p) and area(panel_box(p)) < area(start)))
        # Every section open, the lowest first, so that no header moves before
        # it is clicked: the panel grows to its height and scrolls.
        for header in ("Controls", "Why this colour", "Scene", "Lights"):
            y = {"Lights": 151, "Scene": 174, "Why this colour": 197, "Controls": 220}[header]
            run.x.run("xdotool", "mousemove", "--window", run.window, "60", str(y), "click", "1")
            run.x.run("xdotool", "mousemove", "--window", run.window, *map(str, AWAY_FROM_PANEL))
            run.sync()
        grown = panel_box(self.panel_picture(run))
        self.assertGreater(area(grown), area(first))
        for box in (start, first, grown):
            self.assertLessEqual(area(box), 0.2 * 800 * 600, box)

    def test_the_panel_stays_inside_the_window_after_every_resize(self):
        run = self.start_ready(args=("--panel",))
        start = panel_box(self.panel_picture(run))
        for width, height in ((1, 1), (300, 200), (800, 600)):
            run.x.run("xdotool", "windowsize", run.window, str(width), str(height))
            run.wait_for_picture(lambda p, w=width, h=height: (p.width, p.height) == (w, h),
                                 what=f"the window is {width} x {height}")
            if width >= 300:
                box = panel_box(self.panel_picture(run))
                self.assertGreaterEqual(box[0], 0)
                self.assertLessEqual(box[2], width, box)
                self.assertLessEqual(box[3], height, box)
        self.assertEqual(box, start)

    def test_in_compare_mode_the_panel_leaves_the_left_half_and_both_middles_in_sight(self):
        run = self.start_ready(args=("--panel", "--compare", "3", "--type", "2"))
        box = panel_box(self.panel_picture(run, shown=lambda p: panel_box(p) is not None))
        self.assertGreaterEqual(box[0], 400, box)
        self.assertLessEqual(box[2], 800, box)
        # Low on the right, clear of the middle row and the labels at the top.
        self.assertGreater(box[1], 300, box)
        self.assertLessEqual(box[3], 600, box)


class ContentScaleTest(ProgramTestCase):
    def test_the_panel_is_twice_as_large_at_a_content_scale_of_two(self):
        widths = []
        for dpi in (96, 192):
            # The window library reads the content scale from Xft.dpi when it starts.
            self.x.run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                       f"Xft.dpi:\t{dpi}\n")
            run = self.start_ready(args=("--panel",))
            run.sync()
            box = panel_box(run.wait_for_picture(lambda p: panel_box(p) is not None, what="the panel shows"))
            widths.append(box[2] - box[0])
            run.key("Escape")
            self.assertEqual(run.wait_exit(), 0)
        # The border's pixel on either side is drawn in a colour of its own.
        self.assertLess(abs(widths[0] - 254), 2, widths)
        self.assertLess(abs(widths[1] - 510), 2, widths)


class PanelKeyboardTest(ProgramTestCase):
    def test_f6_gives_the_panel_the_arrows_and_space_and_takes_them_back(self):
        run = self.start_ready(args=("--panel", "--time", "0"))
        run.sync()
        still = run.capture()
        # Down to the ambient slider (the type's header, its list, the light's
        # header, then the slider), take hold of it and step it up twice.
        run.key("F6", "Down", "Down", "Down", "space", "Right", "Right", "space")
        stepped = ["Panel, ambientIntensity 0.11", "Panel, ambientIntensity 0.12"]
        self.assertEqual(wait_for_panel_lines(run, 2), stepped)
        # The arrows moved no camera: outside the panel the picture is as it was.
        run.sync()
        outside = (300, 0, 800, 600)
        self.assertEqual(run.capture().cut(outside).differs_from(still.cut(outside), tolerance=0), 0.0)
        # Given back, Up moves the camera again.
        run.key("F6")
        run.key_down("Up")
        run.wait_for_picture(lambda p: p.cut(outside).differs_from(still.cut(outside)) > 0.01,
                             what="the camera moves")
        run.key_up("Up")
        self.assertEqual(wait_for_panel_lines(run, 3, timeout=0), stepped)

    def test_escape_closes_the_colour_picker_before_it_quits(self):
        run = self.start_ready(args=("--panel", "--time", "0"))
        run.key("Tab")
        run.x.run("xdotool", "mousemove", "--window", run.window, *map(str, AWAY_FROM_PANEL))
        run.sync()
        below_the_swatch = (8, 360, 264, 560)  # where the picker opens, under the panel
        before = run.capture().cut(below_the_swatch)
        run.x.run("xdotool", "mousemove", "--window", run.window, *map(str, COLOUR_SWATCH), "click", "1")
        run.wait_for_picture(lambda p: p.cut(below_the_swatch).differs_from(before) > 0.2,
                             what="the colour picker opens")
        run.key("Escape")
        run.wait_for_picture(lambda p: p.cut(below_the_swatch).differs_from(before, tolerance=0) == 0.0,
                             what="the colour picker closes")
        self.assertIsNone(run.process.poll(), "Escape with the picker open ended the program")
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
