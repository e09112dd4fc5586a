"""The control panel worked with the mouse, and compare mode, in the real program."""

import time
import unittest

from harness import ProgramTestCase
from test_panel import panel_shown

# Where the panel lays out its widgets, in window pixels: it opens at the top
# left and keeps its place.
TYPE_ROWS_Y = {1: 45, 2: 62, 3: 79, 4: 96, 5: 113, 6: 130, 7: 147}
TYPE_ROWS_X = 80
SPHERE_CHOICE = (177, 211)  # in the row of meshes
VERTEX_CHOICE = (149, 234)  # in the row of shadings under it
AMBIENT_SLIDER_Y = 257
AMBIENT_SLIDER_X = (20, 222)  # its two ends
RESET_BUTTON = (158, 403)
COMPARE_BOX = (25, 427)
COMPARE_TYPE_ROWS_Y = {k: y + 405 for k, y in TYPE_ROWS_Y.items()}  # the second list, under the box
RIGHT_OF_PANEL = (400, 0, 800, 600)
DIVIDER_COLOUR = (242, 242, 242)
AWAY_FROM_PANEL = (700, 580)


class PanelMouseCase(ProgramTestCase):
    """The panel open and the cursor released (Tab): the mouse works the panel."""

    start_args = ()  # the program's command line

    def setUp(self):
        super().setUp()
        self.run_ = self.start_ready(args=self.start_args)
        self.run_.key("h", "Tab")
        self.move(*AWAY_FROM_PANEL)
        self.run_.wait_for_picture(panel_shown, what="the panel shows")

    def move(self, x, y):
        self.run_.x.run("xdotool", "mousemove", "--window", self.run_.window, str(x), str(y))

    def panel_lines(self):
        return [line for line in self.run_.output() if line.startswith("Panel, ")]

    def wait_for_panel_line(self, line, timeout=20):
        deadline = time.monotonic() + timeout
        while line not in self.panel_lines():
            if time.monotonic() > deadline:
                raise AssertionError(f"no line {line!r}, only {self.panel_lines()}")
            time.sleep(0.05)

    def click(self, x, y, expected_line):
        """Clicks at (x, y), waits for the line the click prints, and takes
        the cursor away again so that no widget is left lit up under it."""
        self.move(x, y)
        self.run_.x.run("xdotool", "click", "1")
        self.wait_for_panel_line(expected_line)
        self.move(*AWAY_FROM_PANEL)

    def still_picture(self):
        """The picture once everything sent has been handled and drawn (with
        the spin paused, it stays as it is)."""
        self.run_.sync()
        return self.run_.capture()


class PanelMouseTest(PanelMouseCase):
    def test_dragging_a_slider_changes_the_value_and_prints_its_line(self):
        run = self.run_
        run.key("r")  # type 2: the ambient light alone
        dark = self.still_picture()
        x0, x1 = AMBIENT_SLIDER_X
        self.move(x0, AMBIENT_SLIDER_Y)
        run.x.run("xdotool", "mousedown", "1")
        for x in range(x0 + 20, x1 + 1, 20):
            printed = len(run.output())
            self.move(x, AMBIENT_SLIDER_Y)
            run.wait_for_lines(printed + 1)  # each step prints its line
        self.move(x1 + 30, AMBIENT_SLIDER_Y)  # past the end: the slider keeps to its range
        self.wait_for_panel_line("Panel, ambientIntensity 1")
        run.x.run("xdotool", "mouseup", "1")
        lines = self.panel_lines()
        for line in lines:
            self.assertRegex(line, r"^Panel, ambientIntensity [01](\.\d+)?$")
        values = [float(line.split()[-1]) for line in lines]
        self.assertGreater(len(values), 3)
        self.assertEqual(values, sorted(values))
        self.move(*AWAY_FROM_PANEL)
        bright = self.still_picture()
        self.assertGreater(bright.mean_brightness(), dark.mean_brightness() + 10)
        # Over the picture, the wheel goes on from the panel's value.
        before = len(run.output())
        run.scroll(-1, ["shift"])
        self.assertEqual(run.wait_for_lines(before + 1)[before:], ["Shift held, ambientIntensity 0.9"])

    def test_choosing_a_type_in_the_list_draws_that_type(self):
        run = self.run_
        run.key("space")
        self.click(TYPE_ROWS_X, TYPE_ROWS_Y[5], "Panel, renderingType 5")
        chosen = self.still_picture()
        # The same type reached with R from type 1 draws the same picture.
        self.click(TYPE_ROWS_X, TYPE_ROWS_Y[1], "Panel, renderingType 1")
        first = self.still_picture()
        self.assertGreater(chosen.differs_from(first), 0.05)
        run.key("r", "r", "r", "r")
        self.assertEqual(self.still_picture().differs_from(chosen, tolerance=0), 0.0)
        self.assertEqual(self.panel_lines(), ["Panel, renderingType 5", "Panel, renderingType 1"])

    def test_the_reset_button_restores_the_start_view(self):
        run = self.run_
        run.key("space")
        start = self.still_picture()
        run.key("r", "r", "r", "r", "r", "s")
        run.scroll(3)  # zoom
        run.scroll(4, ["shift"])
        run.scroll(2, ["shift", "ctrl"])
        run.key_down("Up")
        run.wait_for_picture(lambda p: p.differs_from(start) > 0.05, what="the view moves")
        run.key_up("Up")
        run.key("s")  # back to the quads: the mesh is not part of what reset restores
        self.assertGreater(self.still_picture().differs_from(start), 0.05)
        self.click(*RESET_BUTTON, "Panel, reset")
        self.assertEqual(self.still_picture().differs_from(start, tolerance=0), 0.0)
        # The lighting is back at its start values: the wheel steps from them.
        before = len(run.output())
        run.scroll(1, ["shift"])
        self.assertEqual(run.wait_for_lines(before + 1)[before:], ["Shift held, ambientIntensity 0.2"])


    def test_choosing_the_sphere_and_per_vertex_shading_changes_the_picture(self):
        run = self.run_
        run.key("space", "r", "r", "r")  # type 4, Phong: a highlight to interpolate
        quads = self.still_picture().cut(RIGHT_OF_PANEL)
        self.click(*SPHERE_CHOICE, "Panel, surface sphere")
        sphere = self.still_picture().cut(RIGHT_OF_PANEL)
        self.click(*VERTEX_CHOICE, "Panel, shading vertex")
        gouraud = self.still_picture().cut(RIGHT_OF_PANEL)
        self.assertGreater(sphere.differs_from(quads), 0.05)
        self.assertGreater(gouraud.differs_from(sphere), 0.001)
        run.key("s")  # from the sphere, S goes to the quads, still lit per vertex
        self.assertGreater(self.still_picture().cut(RIGHT_OF_PANEL).differs_from(gouraud), 0.05)
        self.assertEqual(self.panel_lines(), ["Panel, surface sphere", "Panel, shading vertex"])
class ResetToTheCommandLinesValuesTest(PanelMouseCase):
    start_args = ("--type", "3", "--ambient", "0.5", "--shininess", "128")

    def test_reset_restores_the_values_the_run_started_with(self):
        run = self.run_
        run.key("space")
        start = self.still_picture()
        run.key("r", "r")
        run.scroll(2, ["shift"])
        run.scroll(-3, ["shift", "ctrl"])
        self.assertGreater(self.still_picture().differs_from(start), 0.05)
        self.click(*RESET_BUTTON, "Panel, reset")
        self.assertEqual(self.still_picture().differs_from(start, tolerance=0), 0.0)
        # The wheel steps on from the command line's values, not the built-in ones.
        before = len(run.output())
        run.scroll(1, ["shift"])
        run.scroll(1, ["shift", "ctrl"])
        self.assertEqual(run.wait_for_lines(before + 3)[before:],
                         ["Shift held, ambientIntensity 0.6",
                          "Shift and Ctrl held, specularShiny_log 8, specularShinyness 256",
                          "Ctrl held, specularIntensity 0.6"])


class CompareTest(PanelMouseCase):
    def test_each_half_matches_the_same_half_of_a_still_picture_of_its_type(self):
        run = self.run_
        run.key("space")
        self.click(*COMPARE_BOX, "Panel, compare 1")
        self.click(TYPE_ROWS_X, COMPARE_TYPE_ROWS_Y[7], "Panel, compareType 7")
        run.key("h")  # the pictures without the panel
        compared = self.still_picture()
        # The same pose in one type at a time: compare off in the panel.
        run.key("h")
        run.wait_for_picture(panel_shown, what="the panel shows")
        self.click(*COMPARE_BOX, "Panel, compare 0")
        run.key("h")
        first = self.still_picture()
        run.key(*["r"] * 6)
        seventh = self.still_picture()
        self.assertEqual(self.panel_lines(), ["Panel, compare 1", "Panel, compareType 7", "Panel, compare 0"])

        half = compared.width // 2
        left, right = (0, 0, half - 1, compared.height), (half + 1, 0, compared.width, compared.height)
        self.assertEqual(compared.cut(left).differs_from(first.cut(left), tolerance=0), 0.0)
        self.assertEqual(compared.cut(right).differs_from(seventh.cut(right), tolerance=0), 0.0)
        self.assertGreater(first.cut(right).differs_from(seventh.cut(right)), 0.05)
        # The thin divider between them.
        for y in (0, compared.height // 2, compared.height - 1):
            self.assertEqual(compared.pixel(half - 1, y), DIVIDER_COLOUR)
            self.assertEqual(compared.pixel(half, y), DIVIDER_COLOUR)


if __name__ == "__main__":
    unittest.main()
