# test_look.py
# The seven rendering types and the four lighting controls, seen in the real program's window.
"""What each rendering type looks like, and what the lighting controls change.

The objects spin with time, so no picture repeats: every check reads a measure
that holds whatever the objects' angles are (the colour of every object pixel,
shares of pixel kinds, means over a few pictures), against bounds with margin.
"""

import os
import unittest

import numpy

from harness import CLEAR_COLOUR, MARKER_COLOUR, ProgramTestCase, near

# lightColor * objectColor * 255: the lit surface colour before its intensity.
SURFACE = (0.991426766 * 0.969401896 * 255, 0.956779301 * 0.498726815 * 255, 0.95035845 * 0.310568005 * 255)
# At the start zoom the marker fills the upper right corner, cut by the top
# edge: MARKER_BOX lies inside it, MARKER_AREA holds all of it.
MARKER_BOX = (600, 0, 800, 150)
MARKER_AREA = (560, 0, 800, 190)
DEBUG = bool(os.environ.get("CANDLEWORK_LOOK_DEBUG"))


def surface_colour(intensity):
    return tuple(min(255.0, intensity * c) for c in SURFACE)


def on_surface_line(p, tolerance=5):
    """Whether each pixel of p (an array of RGB rows) is the surface colour at
    some intensity: what ambient and diffuse light alone give."""
    p = p.astype(numpy.float64)
    k = p[:, 1] / SURFACE[1]
    return ((numpy.abs(p[:, 0] - numpy.minimum(255.0, k * SURFACE[0])) <= tolerance)
            & (numpy.abs(p[:, 2] - numpy.minimum(255.0, k * SURFACE[2])) <= tolerance))


def highlight_excess(p):
    """How much bluer each pixel is than the lit surface colour of its green: what a white highlight adds."""
    p = p.astype(numpy.float64)
    return numpy.maximum(0.0, p[:, 2] - p[:, 1] * SURFACE[2] / SURFACE[1])


class Look:
    """Measures of one picture's object pixels (neither the clear colour nor the marker)."""

    def __init__(self, picture, step=3):
        sampled = picture.array[::step, ::step].reshape(-1, 3)
        signed = sampled.astype(numpy.int16)
        clear = (numpy.abs(signed - numpy.array(CLEAR_COLOUR)) <= 3).all(axis=1)
        glow = numpy.zeros((picture.height, picture.width), dtype=bool)
        x0, y0, x1, y1 = MARKER_AREA
        glow[y0:y1, x0:x1] = picture.lamp_mask(MARKER_AREA)
        marker = glow[::step, ::step].reshape(-1)
        objects = sampled[~clear & ~marker]
        count = len(objects)
        self.count = count
        self.colours = {tuple(int(c) for c in p) for p in numpy.unique(objects, axis=0)}
        self.on_surface = float(on_surface_line(objects).mean())
        excess = highlight_excess(objects)
        self.highlight = float(excess.mean())
        self.highlight_share = float((excess > 12).mean())
        r, g, b = (objects[:, i].astype(numpy.float64) for i in range(3))
        self.greenish = float((g > r + 15).mean())
        # Bright orange to red: the flame and its ring in the second image.
        self.warm = float(((r > 150) & (b < 0.35 * r) & (g < 0.8 * r)).mean())
        self.brightness = float(objects.astype(numpy.float64).mean())

    def __repr__(self):
        return repr({k: (round(v, 3) if isinstance(v, float) else v) for k, v in vars(self).items()
                     if k != "colours"})


def mean(looks, name):
    return sum(getattr(look, name) for look in looks) / len(looks)


class LookTest(ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.run_ = self.start_ready()
        self.rendering_type = 1

    def show(self, rendering_type):
        """Presses R until rendering_type is drawn."""
        presses = (rendering_type - self.rendering_type) % 7
        if presses:
            self.run_.key(*["r"] * presses)
            self.run_.sync()
        self.rendering_type = rendering_type

    def looks(self, count=2):
        looks = []
        for _ in range(count):
            looks.append(Look(self.run_.capture()))
            self.run_.settle(0.25)
        if DEBUG:
            print(self.rendering_type, looks)
        return looks

    def scroll(self, notches, modifiers, expected_lines):
        before = len(self.run_.output())
        self.run_.scroll(notches, modifiers)
        self.run_.wait_for_lines(before + expected_lines)
        self.run_.sync()

    def test_each_rendering_type_has_its_own_look(self):
        self.run_.key("s")  # the cubes show more surface in every direction
        self.run_.sync()
        looks = {}
        for rendering_type in range(1, 8):
            self.show(rendering_type)
            looks[rendering_type] = self.looks()
        for rendering_type, measured in looks.items():
            with self.subTest(rendering_type=rendering_type):
                lit_by_formula = mean(measured, "on_surface")
                if rendering_type in (1, 6, 7):
                    # Vertex colours and images: not the single surface colour.
                    self.assertLess(lit_by_formula, 0.1)
                else:
                    self.assertGreater(lit_by_formula, 0.6)
        # Type 1 shows the cube's vertex colours, greens among them.
        self.assertGreater(mean(looks[1], "greenish"), 0.5)
        for other in range(2, 8):
            self.assertLess(mean(looks[other], "greenish"), 0.3, other)
        # Type 2 is ambient light alone: one colour for every object pixel.
        expected = surface_colour(0.1)
        for look in looks[2]:
            self.assertEqual(len(look.colours), 1, look.colours)
            self.assertTrue(near(next(iter(look.colours)), expected, 2), (look.colours, expected))
        # Type 3 adds diffuse light: many brightnesses, all of the surface colour, far brighter.
        for look in looks[3]:
            self.assertGreater(len(look.colours), 50)
            self.assertGreater(look.on_surface, 0.98)
            self.assertGreater(look.brightness, 3 * mean(looks[2], "brightness"))
            self.assertLess(look.highlight_share, 0.005)
        # Types 6 and 7 show the images; 7 lays the flame over the first image of 6.
        self.assertGreater(mean(looks[7], "warm"), 2 * mean(looks[6], "warm"))
        # Types 4 and 5 (Phong and Blinn-Phong highlights) are told apart in
        # test_specular_intensity_and_shininess, with a highlight wide enough to measure.

    def test_the_light_marker_appears_from_type_4_on(self):
        for rendering_type in range(1, 8):
            self.show(rendering_type)
            picture = self.run_.capture()
            with self.subTest(rendering_type=rendering_type):
                glow = picture.lamp_mask(MARKER_BOX)
                share = float(glow.mean())
                if rendering_type < 4:
                    self.assertLess(share, 0.01)
                else:
                    # The lower part of the marker, cut by the top edge of the window.
                    self.assertGreater(share, 0.9)
                    self.assertTrue(picture.lamp_mask((700, 0, 701, 1))[0, 0])
                    self.assertFalse(picture.lamp_mask((700, 260, 701, 261))[0, 0])
                    # A lamp, not a flat panel: full light colour where a face is
                    # nearest the light, darker toward the faces' borders.
                    x0, y0, x1, y1 = MARKER_BOX
                    brightness = picture.array[y0:y1, x0:x1, 0][glow] / MARKER_COLOUR[0]
                    self.assertGreater(float(brightness.max()), 0.97)
                    self.assertLess(float(brightness.min()), 0.7)

    def test_ambient_and_diffuse_intensities(self):
        run = self.run_
        run.key("s")
        self.show(2)
        self.assertTrue(near(next(iter(self.looks(1)[0].colours)), surface_colour(0.1), 2))
        self.show(3)
        bright = self.looks(3)
        self.scroll(-7, ["alt"], 7)  # diffuseIntensity 0.3
        dim = self.looks(3)
        self.assertLess(mean(dim, "brightness"), 0.6 * mean(bright, "brightness"))
        self.show(2)
        # Ambient light alone does not follow the diffuse intensity.
        self.assertTrue(near(next(iter(self.looks(1)[0].colours)), surface_colour(0.1), 2))

        self.scroll(4, ["shift"], 4)  # ambientIntensity 0.5
        raised = self.looks(1)[0]
        self.assertEqual(len(raised.colours), 1)
        self.assertTrue(near(next(iter(raised.colours)), surface_colour(0.5), 2), raised.colours)
        self.show(3)
        # With diffuse light down, ambient light makes most of the picture.
        self.assertGreater(mean(self.looks(3), "brightness"), mean(dim, "brightness") + 30)

        self.show(1)
        # The unlit vertex colours follow no intensity.
        before = self.looks(3)
        self.scroll(5, ["alt"], 5)
        self.scroll(4, ["shift"], 4)
        after = self.looks(3)
        self.assertAlmostEqual(mean(after, "brightness"), mean(before, "brightness"), delta=4)

    def test_specular_intensity_and_shininess(self):
        run = self.run_
        run.key("s")
        # Shininess 2 spreads the highlight over most lit faces; the same
        # notches with Ctrl also bring the highlight's intensity to 0.1.
        self.scroll(-4, ["shift", "ctrl"], 8)
        self.show(4)
        faint = self.looks(3)
        self.scroll(9, ["ctrl"], 9)  # specularIntensity 1
        strong = self.looks(3)
        self.assertGreater(mean(strong, "highlight"), 3 * mean(faint, "highlight") + 2)
        self.show(3)
        # Ambient and diffuse light alone show no highlight, whatever its intensity.
        self.assertLess(mean(self.looks(2), "highlight_share"), 0.005)

        # Blinn-Phong's half vector gives a wider highlight than Phong at the
        # same shininess. The highlights move as the objects spin, so the two
        # are seen in turns, each a moment after the other.
        blinn, phong = [], []
        for _ in range(4):
            self.show(5)
            blinn += self.looks(1)
            self.show(4)
            phong += self.looks(1)
        self.assertGreater(mean(blinn, "highlight_share"), 1.3 * mean(phong, "highlight_share"))

        # Shininess 256: the highlight shrinks to small spots.
        self.scroll(7, ["shift", "ctrl"], 14)
        tight = self.looks(3)
        self.assertLess(mean(tight, "highlight_share"), 0.5 * mean(phong, "highlight_share"))


if __name__ == "__main__":
    unittest.main()
