#!/usr/bin/env python3
"""Draws the app icons (a shield crossed by a lance on a night-blue tile) as PNG files.

    tools/make-icons.py OUTDIR            # the web app's: OUTDIR/icon-192.png, OUTDIR/icon-512.png,
                                          #   OUTDIR/icon-maskable-512.png
    tools/make-icons.py --hicolor OUTDIR  # the desktop's: OUTDIR/hicolor/NxN/apps/tiltyard.png

Shapes are signed distances in a unit square, so every size is drawn sharp and anti-aliased.
Standard library only, so the build needs nothing extra.
"""
import math
import os
import struct
import sys
import zlib

BACKGROUND = (0x1D, 0x2B, 0x3A)
RIM = (0xF2, 0xC1, 0x4E)
SHIELD_LEFT = (0xC8, 0x3A, 0x32)
SHIELD_RIGHT = (0xF4, 0xEF, 0xE1)
LANCE_DARK = (0x8A, 0x5A, 0x34)
LANCE_LIGHT = (0xF4, 0xEF, 0xE1)
TIP = (0xC9, 0xD1, 0xD9)


def rounded_box(x, y, cx, cy, hw, hh, r):
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def shield(x, y):
    # A flat top, straight sides, and a point at the bottom (two arcs meeting).
    top, side, mid = 0.28, 0.22, 0.50
    if y < mid:
        return max(top - y, abs(x - 0.5) - side)
    r = 0.42
    left = math.hypot(x - (0.5 + side - r), y - mid) - r
    right = math.hypot(x - (0.5 - side + r), y - mid) - r
    return max(left, right, abs(x - 0.5) - side)


def segment(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy), t


def over(base, colour, coverage):
    return tuple(b + (c - b) * coverage for b, c in zip(base, colour))


def pixel(x, y, px):
    def cover(d):
        return max(0.0, min(1.0, 0.5 - d / px))

    c = BACKGROUND
    c = over(c, RIM, cover(abs(math.hypot(x - 0.5, y - 0.5) - 0.40) - 0.025))
    s = shield(x, y)
    c = over(c, SHIELD_LEFT if x < 0.5 else SHIELD_RIGHT, cover(s))
    c = over(c, RIM, cover(abs(s) - 0.012))
    d, t = segment(x, y, 0.16, 0.86, 0.80, 0.22)
    width = 0.035 * (1.0 - 0.6 * t)
    c = over(c, BACKGROUND, cover(d - width - 0.014))
    stripe = LANCE_DARK if int(t * 9) % 2 == 0 else LANCE_LIGHT
    c = over(c, stripe, cover(d - width))
    tip, _ = segment(x, y, 0.80, 0.22, 0.88, 0.14)
    c = over(c, TIP, cover(tip - 0.018))
    return c


# A maskable icon is cropped by the launcher to any shape that holds the centred circle of
# 0.4 of its size: the tile fills the square and the picture shrinks until the lance tip,
# its farthest point, is inside that circle.
MASKABLE_SCALE = 0.72


def draw(size, maskable=False):
    rows = []
    px = 1.0 / size
    scale = MASKABLE_SCALE if maskable else 1.0
    for j in range(size):
        row = bytearray(b"\x00")  # filter: none
        for i in range(size):
            x, y = (i + 0.5) * px, (j + 0.5) * px
            rgb = pixel(0.5 + (x - 0.5) / scale, 0.5 + (y - 0.5) / scale, px / scale)
            if maskable:
                alpha = 1.0
            else:
                alpha = max(0.0, min(1.0, 0.5 - rounded_box(x, y, 0.5, 0.5, 0.5, 0.5, 0.18) / px))
            row += bytes(int(v + 0.5) for v in rgb) + bytes([int(alpha * 255 + 0.5)])
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(w, h, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# The web app's icons, named as its manifest lists them: (file, size, maskable).
WEB_ICONS = (("icon-192.png", 192, False), ("icon-512.png", 512, False),
             ("icon-maskable-512.png", 512, True))

# The sizes a desktop's icon theme looks for first (freedesktop icon theme specification).
HICOLOR_SIZES = (16, 32, 48, 64, 128, 256, 512)


def write(path, size, maskable=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(draw(size, maskable))


def main():
    args = sys.argv[1:]
    if len(args) == 2 and args[0] == "--hicolor":
        for size in HICOLOR_SIZES:
            write(os.path.join(args[1], "hicolor", "%dx%d" % (size, size), "apps", "tiltyard.png"), size)
        return
    if len(args) != 1 or args[0].startswith("-"):
        sys.exit("usage: make-icons.py OUTDIR | make-icons.py --hicolor OUTDIR")
    for name, size, maskable in WEB_ICONS:
        write(os.path.join(args[0], name), size, maskable)


if __name__ == "__main__":
    main()
