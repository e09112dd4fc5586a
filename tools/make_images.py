#!/usr/bin/python3
# make_images.py
# Draws the program's two pictures into data/resources/.
#
# Run from anywhere with Debian's Python and its Pillow package (python3-pil):
#     /usr/bin/python3 tools/make_images.py
# The pictures it writes are committed, so neither the build nor the tests need
# Pillow; run this again only to change them.
#
# image_icon1.jpg: a picture whose up and right are plain to see, so that a
# wrong flip or a mirrored face shows at once: each corner has its own colour
# (warm at the top, cool at the bottom), an arrow points up, an arrow points
# right, and a capital F (which has no mirror symmetry) sits between them.
#
# image_icon2_w_transparency.png: a candle flame in a ring on a fully
# transparent background, with a soft half-transparent glow around the flame.

import math
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter

SIZE = 256
SCALE = 4  # drawn at four times the size and scaled down, for smooth edges
BIG = SIZE * SCALE

RESOURCES = Path(__file__).resolve().parent.parent / "data" / "resources"

# Corner colours of the first picture: top left, top right, bottom left, bottom right.
TOP_LEFT = (236, 112, 64)  # ember orange
TOP_RIGHT = (246, 206, 84)  # candle gold
BOTTOM_LEFT = (52, 74, 148)  # dusk blue
BOTTOM_RIGHT = (48, 148, 128)  # sea green


def blend(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def corner_gradient(size):
    """A picture whose colour runs bilinearly between the four corner colours."""
    small = Image.new("RGB", (2, 2))
    small.putpixel((0, 0), TOP_LEFT)
    small.putpixel((1, 0), TOP_RIGHT)
    small.putpixel((0, 1), BOTTOM_LEFT)
    small.putpixel((1, 1), BOTTOM_RIGHT)
    # Scaling a 2x2 picture bilinearly with its pixel centres on the corners.
    gradient = Image.new("RGB", (size, size))
    pixels = gradient.load()
    for y in range(size):
        v = y / (size - 1)
        left = blend(TOP_LEFT, BOTTOM_LEFT, v)
        right = blend(TOP_RIGHT, BOTTOM_RIGHT, v)
        for x in range(size):
            pixels[x, y] = blend(left, right, x / (size - 1))
    return gradient


def s(value):
    """A coordinate of the 256-pixel picture on the large canvas."""
    return round(value * SCALE)


def arrow(draw, tail, head, width, head_length, head_width, fill):
    """A thick arrow from tail to head (picture coordinates)."""
    (tx, ty), (hx, hy) = tail, head
    length = math.hypot(hx - tx, hy - ty)
    ux, uy = (hx - tx) / length, (hy - ty) / length  # along the arrow
    nx, ny = -uy, ux  # across it
    bx, by = hx - ux * head_length, hy - uy * head_length  # where the head starts
    shaft = [
        (tx + nx * width / 2, ty + ny * width / 2),
        (bx + nx * width / 2, by + ny * width / 2),
        (bx - nx * width / 2, by - ny * width / 2),
        (tx - nx * width / 2, ty - ny * width / 2),
    ]
    tip = [(bx + nx * head_width / 2, by + ny * head_width / 2), (hx, hy), (bx - nx * head_width / 2, by - ny * head_width / 2)]
    draw.polygon([(s(x), s(y)) for x, y in shaft], fill=fill)
    draw.polygon([(s(x), s(y)) for x, y in tip], fill=fill)


def letter_f(draw, left, top, height, stroke, fill):
    """A capital F: a stem with a long bar at the top and a shorter one in the middle."""
    draw.rectangle([s(left), s(top), s(left + stroke), s(top + height)], fill=fill)
    draw.rectangle([s(left), s(top), s(left + height * 0.62), s(top + stroke)], fill=fill)
    middle = top + height * 0.44
    draw.rectangle([s(left), s(middle), s(left + height * 0.48), s(middle + stroke)], fill=fill)


def make_icon1():
    picture = corner_gradient(BIG)
    shadow = Image.new("L", (BIG, BIG), 0)
    shapes = Image.new("L", (BIG, BIG), 0)
    for layer, offset in ((shadow, 3), (shapes, 0)):
        draw = ImageDraw.Draw(layer)
        # The corner where the two arrows meet: up from it, right from it.
        ox, oy = 44 + offset, 212 + offset
        arrow(draw, (ox, oy + 8), (ox, 30 + offset), 18, 34, 50, 255)
        arrow(draw, (ox - 8, oy), (226 + offset, oy), 18, 34, 50, 255)
        letter_f(draw, 96 + offset, 62 + offset, 112, 22, 255)
    shadow = shadow.filter(ImageFilter.GaussianBlur(SCALE * 3))
    picture.paste((40, 28, 36), mask=shadow.point(lambda a: a * 0.55))
    picture.paste((252, 248, 238), mask=shapes)
    # A thin light frame holds the picture together on a spinning face.
    frame = ImageDraw.Draw(picture)
    frame.rectangle([s(5), s(5), BIG - s(5) - 1, BIG - s(5) - 1], outline=(252, 248, 238), width=s(3))
    picture = picture.resize((SIZE, SIZE), Image.LANCZOS)
    picture.save(RESOURCES / "image_icon1.jpg", "JPEG", quality=88, optimize=True)


def flame_outline(cx, base_y, tip_y, half_width, steps=96):
    """A teardrop: round at the bottom, drawn out to a point at the top."""
    points = []
    height = base_y - tip_y
    for i in range(steps):
        a = 2 * math.pi * i / steps
        # A circle whose upper half is stretched upward and narrowed to a tip.
        x = math.sin(a)
        y = -math.cos(a)
        if y < 0:  # upper half
            x *= (1 + y) ** 0.8 if y > -1 else 0
            py = base_y - half_width + y * (height - half_width)
        else:
            py = base_y - half_width + y * half_width
        points.append((s(cx + x * half_width), s(py)))
    return points


def make_icon2():
    picture = Image.new("RGBA", (BIG, BIG), (0, 0, 0, 0))

    # The glow: a blurred disc, half transparent at its heart and fading out.
    glow = Image.new("L", (BIG, BIG), 0)
    ImageDraw.Draw(glow).ellipse([s(70), s(52), s(186), s(196)], fill=150)
    glow = glow.filter(ImageFilter.GaussianBlur(SCALE * 16))
    picture.paste(Image.new("RGBA", (BIG, BIG), (255, 178, 60, 255)), mask=glow)

    draw = ImageDraw.Draw(picture)
    # The ring, opaque.
    draw.ellipse([s(18), s(18), s(238), s(238)], outline=(120, 62, 28, 255), width=s(14))
    draw.ellipse([s(26), s(26), s(230), s(230)], outline=(232, 170, 72, 255), width=s(4))
    # The flame: a deep orange outer tongue, a yellow heart, a white-hot core.
    draw.polygon(flame_outline(128, 176, 40, 44), fill=(226, 88, 30, 255))
    draw.polygon(flame_outline(128, 170, 72, 30), fill=(250, 190, 60, 255))
    draw.polygon(flame_outline(128, 164, 110, 15), fill=(255, 246, 214, 255))
    # The wick and the top of the candle below it.
    draw.rectangle([s(124), s(170), s(132), s(190)], fill=(48, 30, 24, 255))
    draw.rounded_rectangle([s(88), s(186), s(168), s(222)], radius=s(8), fill=(244, 236, 218, 255))

    picture = picture.resize((SIZE, SIZE), Image.LANCZOS)
    picture.save(RESOURCES / "image_icon2_w_transparency.png", "PNG", optimize=True)


if __name__ == "__main__":
    RESOURCES.mkdir(parents=True, exist_ok=True)
    make_icon1()
    make_icon2()
