"""The real program driven by keyboard, wheel and mouse as a person would."""

import unittest

from harness import CLEAR_COLOUR, ProgramTestCase, near


def centroid_x(picture):
    """The mean x of the pixels that are not the clear colour."""
    total = count = 0
    for y in range(0, picture.height, 2):
        for x in range(0, picture.width, 2):
            if not near(picture.rows[y][x], CLEAR_COLOUR, 4):
                total += x
                count += 1
    return total / count if count else -1


class InteractionTest(ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.run_ = self.start_ready()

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
        ]
        for modifiers, notches, expected in steps:
            before = len(run.output())
            run.scroll(notches, modifiers)
            self.assertEqual(run.wait_for_lines(before + len(expected))[before:], expected, modifiers)
        run.settle()
        self.assertEqual(len(run.output()), 1 + sum(len(e) for _, _, e in steps))

    def test_plain_scrolling_zooms_without_a_line(self):
        run = self.run_
        wide = run.capture()
        run.scroll(10)
        run.settle()
        narrow = run.capture()
        self.assertEqual(len(run.output()), 1)
        # A narrower field of view shows the scene larger: less clear colour.
        self.assertLess(narrow.share_of(CLEAR_COLOUR), wide.share_of(CLEAR_COLOUR) - 0.05)

    def test_keys_change_what_is_drawn(self):
        run = self.run_
        start = run.capture()
        run.key("r", "r", "r")  # rendering type 4: the light marker appears
        run.settle()
        typed = run.capture()
        self.assertGreater(typed.differs_from(start), 0.02)

        run.key("s")  # cubes instead of quads
        run.settle()
        cubes = run.capture()
        self.assertGreater(cubes.differs_from(typed), 0.02)
        self.assertLess(cubes.share_of(CLEAR_COLOUR), typed.share_of(CLEAR_COLOUR))

        run.key_down("p")  # outlines while P is held
        run.settle()
        outlined = run.capture()
        run.key_up("p")
        run.settle()
        filled_again = run.capture()
        self.assertGreater(outlined.share_of(CLEAR_COLOUR), cubes.share_of(CLEAR_COLOUR) + 0.1)
        self.assertLess(filled_again.share_of(CLEAR_COLOUR), outlined.share_of(CLEAR_COLOUR) - 0.1)
        self.assertEqual(len(run.output()), 1)

    def test_arrow_keys_and_the_mouse_move_the_view(self):
        run = self.run_
        start = run.capture()
        run.key_down("Up")
        run.settle(0.6)
        run.key_up("Up")
        run.settle()
        closer = run.capture()
        self.assertLess(closer.share_of(CLEAR_COLOUR), start.share_of(CLEAR_COLOUR) - 0.03)

        # The first cursor event only records where the cursor is.
        run.x.run("xdotool", "mousemove_relative", "--", "1", "0")
        run.settle()
        before = centroid_x(run.capture())
        run.x.run("xdotool", "mousemove_relative", "--", "150", "0")
        run.settle()
        turned = run.capture()
        # Looking right moves the scene to the left of the window.
        self.assertLess(centroid_x(turned), before - 30)

    def test_the_picture_follows_a_resized_window(self):
        run = self.run_

        def mean_centroid_share(width):
            # The objects spin, so average a few pictures.
            shares = []
            for _ in range(5):
                shares.append(centroid_x(run.capture()) / width)
                run.settle(0.2)
            return sum(shares) / len(shares)

        # The field of view is horizontal, so the scene keeps its place
        # relative to the window's width.
        before = mean_centroid_share(800)
        run.x.run("xdotool", "windowsize", run.window, "1000", "500")
        run.settle(1.0)
        self.assertEqual((run.capture().width, run.capture().height), (1000, 500))
        after = mean_centroid_share(1000)
        # Drawn across the new window, not in the old 800 x 600 corner, where
        # the scene would sit at 0.8 of its share.
        self.assertAlmostEqual(after, before, delta=0.05)
        self.assertLess(abs(after - before), abs(after - 0.8 * before))

    def test_escape_closes_with_exit_code_zero(self):
        run = self.run_
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)
        self.assertEqual(len(run.output()), 1)


if __name__ == "__main__":
    unittest.main()
