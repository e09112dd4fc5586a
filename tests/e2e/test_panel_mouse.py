"""The control panel worked with the mouse, and compare mode, in the real program."""

import time
import unittest

from harness import ProgramTestCase, compare_halves
from test_panel import panel_shown

# Where the panel lays out its widgets, in window pixels. It sits at the top
# left with two sections open, the rendering type and the light; the scene's
# section lies under them once the light's is folded, below the folded
# section of the lights.
TYPE_LIST = (100, 67)  # a click opens the drop-down list of types
TYPE_ROWS_Y = {k: 91 + 17 * (k - 1) for k in range(1, 8)}  # in the open list
LIGHT_HEADER = (100, 128)
ROW = 23  # a header's or a widget's height, the space between them included
SCENE_HEADER = (100, 151 + ROW)  # with the light's section folded
AMBIENT_SLIDER_Y = 151
AMBIENT_SLIDER_X = (20, 166)  # its two ends
# In the scene's section:
QUADS_CHOICE = (83, 174 + ROW)
SPHERE_CHOICE = (26, 197 + ROW)
TORUS_CHOICE = (99, 197 + ROW)
PIXEL_CHOICE = (83, 243 + ROW)
VERTEX_CHOICE = (149, 243 + ROW)
LINEAR_CHOICE = (200, 266 + ROW)
RESET_BUTTON = (158, 289 + ROW)
COMPARE_BOX = (25, 312 + ROW)
# In compare mode the panel moves to the bottom right of the window, under
# the middle, scrolled so that the compare box and the right half's rows show.
COMPARE_SHIFT = 528
COMPARE_BOX_IN_COMPARE = (COMPARE_BOX[0] + COMPARE_SHIFT, 460)
COMPARE_TYPE_LIST = (100 + COMPARE_SHIFT, 483)
COMPARE_TYPE_ROWS_Y = {k: 357 + 17 * (k - 1) for k in range(1, 8)}  # the list opens upwards
RIGHT_OF_PANEL = (400, 0, 800, 600)
DIVIDER_COLOUR = (242, 242, 242)
AWAY_FROM_PANEL = (300, 580)  # clear of the panel at the top left and, in compare mode, at the bottom right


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

    def click(self, x, y, expected_line=None):
        """Clicks at (x, y), waits for the line the click prints (or, for a
        click that prints none, until it is handled and drawn), and takes the
        cursor away again so that no widget is left lit up under it."""
        self.move(x, y)
        self.run_.x.run("xdotool", "click", "1")
        if expected_line:
            self.wait_for_panel_line(expected_line)
        self.move(*AWAY_FROM_PANEL)
        if not expected_line:
            self.run_.sync()

    def open_scene_section(self):
        self.click(*LIGHT_HEADER)
        self.click(*SCENE_HEADER)

    def choose_type(self, list_at, rows_y, type_, expected_line):
        """Opens a drop-down list of types and clicks a type in it. (While
        the list is open the wheel is the panel's, so the list's showing is
        waited for instead of the marker of handled input.)"""
        rows = (list_at[0] - 90, rows_y[1] - 8, list_at[0] + 90, rows_y[7] + 8)
        closed = self.run_.capture().cut(rows)
        self.move(*list_at)
        self.run_.x.run("xdotool", "click", "1")
        self.run_.wait_for_picture(lambda p: p.cut(rows).differs_from(closed) > 0.2, what="the list opens")
        self.click(list_at[0] - 20, rows_y[type_], expected_line)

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
        self.choose_type(TYPE_LIST, TYPE_ROWS_Y, 5, "Panel, renderingType 5")
        chosen = self.still_picture()
        # The same type reached with R from type 1 draws the same picture.
        self.choose_type(TYPE_LIST, TYPE_ROWS_Y, 1, "Panel, renderingType 1")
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
        self.open_scene_section()
        self.click(*RESET_BUTTON, "Panel, reset")
        self.click(*SCENE_HEADER)
        self.click(*LIGHT_HEADER)  # the panel as it was
        self.assertEqual(self.still_picture().differs_from(start, tolerance=0), 0.0)
        # The lighting is back at its start values: the wheel steps from them.
        before = len(run.output())
        run.scroll(1, ["shift"])
        self.assertEqual(run.wait_for_lines(before + 1)[before:], ["Shift held, ambientIntensity 0.2"])


    def test_the_linear_choice_lights_in_linear_light_and_c_goes_back(self):
        run = self.run_
        run.key("space", "r", "r", "r")  # type 4, Phong
        self.open_scene_section()
        stored = self.still_picture().cut(RIGHT_OF_PANEL)
        self.click(*LINEAR_CHOICE, "Panel, colorSpace linear")
        self.assertGreater(self.still_picture().cut(RIGHT_OF_PANEL).differs_from(stored), 0.05)
        run.key("c")  # the key and the choice are one setting
        run.wait_for_picture(lambda p: p.cut(RIGHT_OF_PANEL).differs_from(stored, tolerance=0) == 0.0,
                             what="C draws the stored colours again")

    def test_choosing_the_sphere_and_per_vertex_shading_changes_the_picture(self):
        run = self.run_
        run.key("space", "r", "r", "r")  # type 4, Phong: a highlight to interpolate
        self.open_scene_section()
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
        self.open_scene_section()
        self.click(*RESET_BUTTON, "Panel, reset")
        self.click(*SCENE_HEADER)
        self.click(*LIGHT_HEADER)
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
        self.open_scene_section()
        self.click(*COMPARE_BOX, "Panel, compare 1")
        self.choose_type(COMPARE_TYPE_LIST, COMPARE_TYPE_ROWS_Y, 7, "Panel, compareType 7")
        run.key("h")  # the pictures without the panel
        compared = self.still_picture()
        # The same pose in one type at a time: compare off in the panel.
        run.key("h")
        self.run_.sync()
        self.click(*COMPARE_BOX_IN_COMPARE, "Panel, compare 0")
        run.key("h")
        first = self.still_picture()
        run.key(*["r"] * 6)
        seventh = self.still_picture()
        self.assertEqual(self.panel_lines(), ["Panel, compare 1", "Panel, compareType 7", "Panel, compare 0"])

        left, right = compare_halves(compared)
        half = compared.width // 2
        self.assertEqual(compared.cut(left).differs_from(first.cut(left), tolerance=0), 0.0)
        self.assertEqual(compared.cut(right).differs_from(seventh.cut(right), tolerance=0), 0.0)
        self.assertGreater(first.cut(right).differs_from(seventh.cut(right)), 0.05)
        # The thin divider between them.
        for y in (0, compared.height // 2, compared.height - 1):
            self.assertEqual(compared.pixel(half - 1, y), DIVIDER_COLOUR)
            self.assertEqual(compared.pixel(half, y), DIVIDER_COLOUR)


if __name__ == "__main__":
    unittest.main()
