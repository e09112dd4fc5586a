#!/usr/bin/python3
# make_large_model.py
# Writes a large OBJ model for trying the program's model loading at size: a
# bumpy ball of quads with neither normals nor texture coordinates, so the
# program computes both; 400,000 triangles unless told otherwise.
#
#     /usr/bin/python3 tools/make_large_model.py OUT.obj [TRIANGLES]
#
# The ball has SEGMENTS quads around and RINGS from pole to pole, each quad
# two triangles; the counts are chosen for the triangles asked (rounded to
# the nearest whole grid), 5 around for every 4 from pole to pole.

import math
import sys


def grid_for(triangles):
    rings = max(2, round(math.sqrt(triangles / 2 * 4 / 5)))
    segments = max(3, round(triangles / 2 / rings))
    return segments, rings


def write_model(path, triangles=400_000):
    segments, rings = grid_for(triangles)
    lines = [f"# a bumpy ball: {segments} x {rings} quads, {2 * segments * rings} triangles\n"]
    for ring in range(rings + 1):
        polar = math.pi * ring / rings
        for segment in range(segments):
            around = 2 * math.pi * segment / segments
            radius = 1 + 0.04 * math.sin(9 * polar) * math.sin(11 * around)
            x = radius * math.sin(polar) * math.cos(around)
            y = radius * math.cos(polar)
            z = radius * math.sin(polar) * math.sin(around)
            lines.append(f"v {x:.6f} {y:.6f} {z:.6f}\n")
    for ring in range(rings):
        for segment in range(segments):
            a = ring * segments + segment + 1
            b = ring * segments + (segment + 1) % segments + 1
            lines.append(f"f {a} {b} {b + segments} {a + segments}\n")
    with open(path, "w") as out:
        out.writelines(lines)
    return 2 * segments * rings


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(f"usage: {sys.argv[0]} OUT.obj [TRIANGLES]")
    count = write_model(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 400_000)
    print(f"{sys.argv[1]}: {count} triangles")
