"""The code folders are kinds of code, and their includes point one way.

    entry/      the wiring around main()     may include every kind below
    platform/   GLFW, Dear ImGui, browser    decisions/, gl/, scene/
    decisions/  plain decisions              scene/
    gl/         the OpenGL layer             scene/
    scene/      what is drawn, plainly       nothing of ours

decisions/ and gl/ stand side by side: neither includes the other. The
plain folders, decisions/ and scene/, include no window library, GUI,
browser or OpenGL header; gl/ includes no window library, GUI or browser
header. Every source in every subfolder of a kind is checked, and a source
in a folder of no kind fails. Run by CTest (label unit) with the source
tree as its argument.
"""

import pathlib
import re
import sys

# What each kind may include of ours, and the outside headers it may not.
MAY_INCLUDE = {
    "entry": {"entry", "platform", "decisions", "gl", "scene"},
    "platform": {"platform", "decisions", "gl", "scene"},
    "decisions": {"decisions", "scene"},
    "gl": {"gl", "scene"},
    "scene": {"scene"},
}
WINDOW_GUI_BROWSER = ("GLFW/", "imgui", "backends/imgui", "emscripten")
OPENGL = ("glad/", "GL/", "GLES", "KHR/")
FORBIDDEN = {
    "entry": (),
    "platform": (),
    "decisions": WINDOW_GUI_BROWSER + OPENGL,
    "gl": WINDOW_GUI_BROWSER,
    "scene": WINDOW_GUI_BROWSER + OPENGL,
}
# Folders of the tree that hold no program code of a kind.
OTHER_FOLDERS = {"bench", "build", "data", "docs", "node_modules", "packaging", "scripts", "tests", "tools", "web"}
SOURCE_SUFFIXES = {".c", ".cpp", ".h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.MULTILINE)


def faults_in(root):
    faults = []
    for source in sorted(root.rglob("*")):
        relative = source.relative_to(root)
        if source.suffix not in SOURCE_SUFFIXES or not source.is_file():
            continue
        top = relative.parts[0]
        if len(relative.parts) == 1 or top in OTHER_FOLDERS or top.startswith("."):
            continue
        if top not in MAY_INCLUDE:
            faults.append(f"{relative} is in {top}/, which is no kind of code: " + ", ".join(MAY_INCLUDE))
            continue
        for included in INCLUDE.findall(source.read_text()):
            folder = included.split("/")[0]
            if folder in MAY_INCLUDE and folder not in MAY_INCLUDE[top]:
                faults.append(f"{relative} includes {included}: {top}/ may not include {folder}/")
            if included.startswith(FORBIDDEN[top]):
                faults.append(f"{relative} includes {included}: {top}/ stays free of it")
    return faults


def main(root):
    faults = faults_in(root)
    for fault in faults:
        print(fault)
    print(f"{len(faults)} layering faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
