"""The folders are layers: app/ over scene/ over render/.

Every #include "folder/..." in a source of one folder must point at the same
folder or one below it, and nothing below app/ may include the window
library. Run by CTest (label unit) with the source tree as its argument.
"""

import pathlib
import re
import sys

LAYERS = ["render", "scene", "app"]  # bottom first
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.MULTILINE)


def main(root):
    faults = []
    for height, folder in enumerate(LAYERS):
        for source in sorted((root / folder).glob("*.[ch]*")):
            for included in INCLUDE.findall(source.read_text()):
                top = included.split("/")[0]
                if top in LAYERS and LAYERS.index(top) > height:
                    faults.append(f"{source.relative_to(root)} includes {included}, a layer above {folder}/")
                if folder != "app" and included.startswith("GLFW/"):
                    faults.append(f"{source.relative_to(root)} includes {included}: the window library stays in app/")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} layering faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
