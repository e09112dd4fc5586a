"""The installed program and the Debian package, run from elsewhere.

`cmake --install` into a scratch prefix, and `cpack -G DEB` unpacked into a
scratch root with dpkg-deb: nothing touches the system. Each tree's program
then runs from an empty working directory of its own and must find its run
data in the tree, print only its version line and draw the objects. Each
tree holds the manual page, made from the same tables as --help, with the
copyright file and the changelog that Debian asks for, and the software
centres' listing, which appstreamcli finds without an error or a warning; the
package passes lintian without an error, and any warning it gives is one the
README explains.
"""

import gzip
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

from harness import BIN_DIR, CLEAR_COLOUR, PROGRAM, SANITIZED, VERSION_LINE, ProgramTestCase

BUILD_DIR = os.environ.get("CANDLEWORK_BUILD_DIR", "")
CMAKE = os.environ.get("CANDLEWORK_CMAKE", "cmake")
CPACK = os.environ.get("CANDLEWORK_CPACK", "cpack")
DATA_FILES = ("Candlework_Basic_Lighting_shader.vs", "Candlework_Basic_Lighting_shader.fs",
              "resources/image_icon1.jpg", "resources/image_icon2_w_transparency.png")
DESKTOP_ENTRY = "share/applications/candlework_basic_lighting.desktop"
ICON = "share/icons/hicolor/256x256/apps/candlework_basic_lighting.png"
MAN_PAGE = "share/man/man1/candlework_basic_lighting.1.gz"
DOCUMENTS = "share/doc/candlework-basic-lighting"
METAINFO = "share/metainfo/example.candlework.basic_lighting.metainfo.xml"
LICENSE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "LICENSE")
README = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "README.md")


def usage():
    return subprocess.run([os.path.join(BIN_DIR, PROGRAM), "--help"], check=True, stdout=subprocess.PIPE, text=True,
                          timeout=30).stdout


def man_page_text(path):
    """The manual page's text with roff's fonts and escapes taken out."""
    with gzip.open(path, "rt") as f:
        text = f.read()
    return re.sub(r"\\f[BIRP]", "", text).replace("\\-", "-").replace("\\(oq", "'").replace("\\(cq", "'")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", head
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


class InstallTest(ProgramTestCase):
    def setUp(self):
        super().setUp()
        if not BUILD_DIR or not os.path.isfile(os.path.join(BUILD_DIR, "CMakeCache.txt")):
            self.fail("CANDLEWORK_BUILD_DIR must name the build tree")
        self.scratch = tempfile.mkdtemp(prefix="candlework_install_")
        self.addCleanup(shutil.rmtree, self.scratch, True)

    def check_tree(self, prefix):
        """The installed files under prefix (P or P/usr)."""
        for name in DATA_FILES:
            self.assertTrue(os.path.isfile(os.path.join(prefix, "share/candlework_basic_lighting", name)), name)
        self.assertTrue(os.access(os.path.join(prefix, "bin", PROGRAM), os.X_OK))
        entry = os.path.join(prefix, DESKTOP_ENTRY)
        result = subprocess.run(["desktop-file-validate", entry], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, timeout=30)
        self.assertEqual((result.returncode, result.stdout), (0, ""))
        with open(entry) as f:
            fields = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.assertEqual(fields["Exec"], PROGRAM)
        self.assertEqual(fields["Icon"], "candlework_basic_lighting")
        self.assertEqual(png_size(os.path.join(prefix, ICON)), (256, 256))
        self.check_documents(prefix)

    def check_documents(self, prefix):
        # Every option and every control of --help, each with what it does.
        page = man_page_text(os.path.join(prefix, MAN_PAGE))
        help_text = usage()
        options = re.findall(r"^  (--[a-z]+)(?: (\S+))?\s+(\S.*)$", help_text, re.MULTILINE)
        self.assertGreater(len(options), 10, help_text)
        for name, value, does in options:
            self.assertTrue((f"\n{name} {value}\n" if value else f"\n{name}\n") in page, name)
            self.assertTrue(does[0].upper() + does[1:] + "." in page, name)
        controls = help_text.split("\nControls:\n", 1)[1]
        for control, does in re.findall(r"^  (\S.*?)\s{2,}(\S.*)$", controls, re.MULTILINE):
            self.assertTrue(f".B {control}\n{does[0].upper() + does[1:]}.\n" in page, control)
        with open(os.path.join(prefix, DOCUMENTS, "copyright")) as f:
            self.assertEqual(f.readline(), "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
        with gzip.open(os.path.join(prefix, DOCUMENTS, "changelog.gz"), "rt") as f:
            changelog = f.read()
        self.assertRegex(changelog.splitlines()[0], r"^candlework-basic-lighting \(\d+\.\d+[^)]*\) \w+; urgency=\w+$")
        self.check_licence(prefix)
        self.check_listing(prefix, changelog)

    def check_licence(self, prefix):
        """Our own files under the MIT licence (Expat, in Debian's name for it),
        with the LICENSE file's very text."""
        with open(os.path.join(prefix, DOCUMENTS, "copyright")) as f:
            stanzas = f.read().split("\n\n")
        own = next(stanza for stanza in stanzas if stanza.startswith("Files: *\n"))
        self.assertIn("\nLicense: Expat\n", own + "\n")
        self.assertIn("\nCopyright: 2026 The Candlework Basic Lighting developers\n", own)
        expat = next(stanza for stanza in stanzas if stanza.startswith("License: Expat\n "))
        licence_text = " ".join(" ".join(expat.split("\n")[1:]).replace(" . ", " ").split())
        with open(LICENSE) as f:
            licence_file = f.read()
        self.assertIn("Copyright (c) 2026 The Candlework Basic Lighting developers", licence_file)
        self.assertEqual(licence_text, " ".join(licence_file.split("Copyright (c)", 1)[1].split("\n", 1)[1].split()))

    def check_listing(self, prefix, changelog):
        """The AppStream listing: valid, launching the installed desktop entry,
        its release the changelog's latest."""
        listing = os.path.join(prefix, METAINFO)
        result = subprocess.run(["appstreamcli", "validate", "--no-net", "--no-color", listing],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(re.findall(r"^[EW]: .*$", result.stdout, re.MULTILINE), [], result.stdout)
        component = ElementTree.parse(listing).getroot()
        self.assertEqual(component.get("type"), "desktop-application")
        launchable = component.find("launchable")
        self.assertEqual(launchable.get("type"), "desktop-id")
        self.assertTrue(os.path.isfile(os.path.join(prefix, "share/applications", launchable.text)), launchable.text)
        self.assertEqual(component.findtext("project_license"), "MIT")
        self.assertIsNotNone(component.find("content_rating"))
        version, date = re.match(r"^\S+ \(([^)]+)\)[^\n]*\n.*?\n -- .*?  \w+, (\d+ \w+ \d+)", changelog, re.DOTALL).groups()
        releases = component.findall("releases/release")
        self.assertEqual((releases[0].get("version"), releases[0].get("date")),
                         (version, time.strftime("%Y-%m-%d", time.strptime(date, "%d %b %Y"))))
        # Each picture is one of the README's own, under the name it has in docs/.
        for image in component.iterfind("screenshots/screenshot/image"):
            self.assertTrue(os.path.isfile(os.path.join(os.path.dirname(LICENSE), "docs", os.path.basename(image.text))),
                            image.text)

    def check_runs_from_elsewhere(self, program):
        run = self.start(executable=program)
        self.assertNotEqual(os.path.dirname(program), run.dir)
        self.assertEqual(os.listdir(run.dir), [])
        picture = run.wait_for_drawing()
        run.focus()
        run.key("Escape")
        self.assertEqual(run.wait_exit(), 0)
        lines = run.output()
        self.assertEqual(len(lines), 1, lines)
        self.assertRegex(lines[0], VERSION_LINE)
        self.assertEqual(run.error_output(), [])
        # The shader pair built and the objects are drawn over the clear colour.
        self.assertLess(picture.share_of(CLEAR_COLOUR), 0.97)

    def test_the_installed_tree_runs_from_any_working_directory(self):
        prefix = os.path.join(self.scratch, "prefix")
        subprocess.run([CMAKE, "--install", BUILD_DIR, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL, timeout=120)
        self.check_tree(prefix)
        self.check_runs_from_elsewhere(os.path.join(prefix, "bin", PROGRAM))

    def test_the_debian_package_names_its_dependencies_and_runs_unpacked(self):
        out = os.path.join(self.scratch, "package")
        subprocess.run([CPACK, "-G", "DEB", "-B", out, "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake")],
                       check=True, stdout=subprocess.DEVNULL, timeout=300)
        packages = [name for name in os.listdir(out) if name.endswith(".deb")]
        self.assertEqual(len(packages), 1, packages)
        package = os.path.join(out, packages[0])

        def field(name):
            return subprocess.run(["dpkg-deb", "-f", package, name], check=True, stdout=subprocess.PIPE,
                                  text=True, timeout=30).stdout.strip()

        self.assertEqual(field("Package"), "candlework-basic-lighting")
        self.assertEqual(field("Architecture"),
                         subprocess.run(["dpkg", "--print-architecture"], check=True, stdout=subprocess.PIPE,
                                        text=True).stdout.strip())
        self.assertRegex(field("Version"), r"^\d+\.\d+")
        self.assertRegex(field("Maintainer"), r"^.+ <[^ ]+@[^ ]+>$")
        self.assertEqual(field("Section"), "graphics")
        # From dpkg-shlibdeps: every shared library the program links, with
        # its package's minimum version.
        depends = [entry.strip() for entry in field("Depends").split(",")]
        names = {entry.split()[0] for entry in depends}
        self.assertLessEqual({"libc6", "libglfw3", "libstdc++6"}, names, depends)
        self.assertTrue(all(re.match(r"^[a-z0-9.+-]+( \(>= [^)]+\))?$", entry) for entry in depends), depends)
        if SANITIZED:
            self.assertIn("libasan8", names)

        # The changelog's latest entry is this version.
        root = os.path.join(self.scratch, "root")
        subprocess.run(["dpkg-deb", "-x", package, root], check=True, timeout=60)
        with gzip.open(os.path.join(root, "usr", DOCUMENTS, "changelog.gz"), "rt") as f:
            self.assertEqual(f.readline().split()[1], f"({field('Version')})")

        # lintian: no error, and every warning explained in the README.
        report = subprocess.run(["lintian", "--no-tag-display-limit", package], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, timeout=300).stdout
        found = re.findall(r"^([EW]): \S+: (\S+)", report, re.MULTILINE)
        self.assertEqual([tag for kind, tag in found if kind == "E"], [], report)
        with open(README) as f:
            readme = f.read()
        self.assertEqual([tag for kind, tag in found if kind == "W" and tag not in readme], [], report)
        self.check_tree(os.path.join(root, "usr"))
        self.check_runs_from_elsewhere(os.path.join(root, "usr/bin", PROGRAM))


if __name__ == "__main__":
    unittest.main()
