"""Configuring the project on a machine that lacks a test tool.

The configure runs in a scratch build directory with a PATH on which the
tool is missing: a folder of links to every program in the system's program
folders but that one, with those folders themselves hidden from CMake's
searches. It must succeed, say in one line which Debian package brings the
tool, and leave out exactly the tests that need it.
"""

import os
import shutil
import subprocess
import re
import tempfile
import unittest

CMAKE = os.environ.get("CANDLEWORK_CMAKE", "cmake")
CTEST = os.path.join(os.path.dirname(CMAKE), "ctest") if os.sep in CMAKE else "ctest"
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROGRAM_FOLDERS = ("/usr/local/sbin", "/usr/local/bin", "/usr/sbin", "/usr/bin", "/sbin", "/bin")


def path_without(tool, folder):
    """Fills folder with links to every program in the system's program
    folders except tool."""
    for source in PROGRAM_FOLDERS:
        if not os.path.isdir(source):
            continue
        for name in os.listdir(source):
            link = os.path.join(folder, name)
            if name != tool and not os.path.lexists(link):
                os.symlink(os.path.join(source, name), link)


class ConfigureWithoutATestToolTest(unittest.TestCase):
    def configure_without(self, tool):
        """Configures a scratch build with tool missing; returns its output
        and the names of the tests it would run (GoogleTest's own are found
        once built: until then each program stands for its tests)."""
        scratch = tempfile.mkdtemp(prefix="candlework_configure_")
        self.addCleanup(shutil.rmtree, scratch, True)
        programs = os.path.join(scratch, "programs")
        os.mkdir(programs)
        path_without(tool, programs)
        build = os.path.join(scratch, "build")
        env = dict(os.environ, PATH=programs)
        # The real folders stay out of every find_program; the links stand in for them.
        configure = subprocess.run(
            [CMAKE, "-S", SOURCE_DIR, "-B", build, "-DCMAKE_IGNORE_PATH=" + ";".join(PROGRAM_FOLDERS)],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        self.assertEqual(configure.returncode, 0, configure.stdout)
        listed = subprocess.run([CTEST, "-N"], cwd=build, env=env, stdout=subprocess.PIPE, text=True, check=True,
                                timeout=60).stdout
        tests = [match.group(1) for match in re.finditer(r"^\s*Test\s+#\d+: (\S+)", listed, re.MULTILINE)]
        return configure.stdout, tests

    def test_a_missing_tool_leaves_its_tests_out_with_one_line_naming_its_package(self):
        cases = [
            ("glslangValidator", "glslang-tools", ("glslang.vertex", "glslang.fragment")),
        ]
        for tool, package, its_tests in cases:
            with self.subTest(tool=tool):
                output, tests = self.configure_without(tool)
                lines = [line for line in output.splitlines() if package in line]
                self.assertEqual(len(lines), 1, output)
                self.assertIn(tool, lines[0])
                for name in its_tests:
                    self.assertNotIn(name, tests)
                # Everything else is still there.
                self.assertIn("layers.includes_point_down", tests)
                self.assertIn("e2e.test_startup", tests)


if __name__ == "__main__":
    unittest.main()
