"""The layer check itself: each kind of fault, planted in a small tree, is
found, nested folders included, and a tree that keeps the rules passes."""

import pathlib
import tempfile
import unittest

import check_layers


def tree(files):
    root = pathlib.Path(tempfile.mkdtemp(prefix="candlework_layers_"))
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    return root


class CheckLayersTest(unittest.TestCase):
    def test_a_tree_that_keeps_the_rules_passes(self):
        root = tree({
            "entry/main.cpp": '#include "platform/window.h"\n#include <GLFW/glfw3.h>\n',
            "platform/window_glfw.cpp": '#include "decisions/window_place.h"\n#include "gl/gl.h"\n#include <GLFW/glfw3.h>\n',
            "decisions/input.cpp": '#include "scene/camera.h"\n#include <cmath>\n',
            "gl/mesh.cpp": '#include "gl/gl.h"\n#include <glad/gl.h>\n#include "scene/math.h"\n',
            "scene/math.cpp": '#include "scene/math.h"\n',
            "tests/input_test.cpp": '#include <GLFW/glfw3.h>\n#include "entry/program.h"\n',
        })
        self.assertEqual(check_layers.faults_in(root), [])

    def test_each_fault_is_found(self):
        cases = [
            ("decisions/input.cpp", '#include "platform/callbacks.h"\n', "may not include platform/"),
            ("decisions/deep/nested/keys.cpp", '#include "entry/process_state.h"\n', "may not include entry/"),
            ("scene/camera.cpp", '#include "decisions/limits.h"\n', "may not include decisions/"),
            ("gl/frame.cpp", '#include "decisions/panel.h"\n', "may not include decisions/"),
            ("decisions/panel.cpp", '#include "gl/gl.h"\n', "may not include gl/"),
            ("decisions/panel.cpp", "#include <GLFW/glfw3.h>\n", "stays free of it"),
            ("scene/deep/look.h", "#include <glad/gl.h>\n", "stays free of it"),
            ("decisions/options.cpp", "#include <emscripten/html5.h>\n", "stays free of it"),
            ("decisions/panel.cpp", "#include <imgui.h>\n", "stays free of it"),
            ("gl/texture.cpp", "#include <GLFW/glfw3.h>\n", "stays free of it"),
            ("app/old.cpp", '#include "scene/math.h"\n', "no kind of code"),
        ]
        for name, text, expected in cases:
            with self.subTest(name=name, include=text.strip()):
                faults = check_layers.faults_in(tree({name: text}))
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(expected, faults[0])


if __name__ == "__main__":
    unittest.main()
