#!/usr/bin/env python3
"""Draws the updater skin's images into skin/images/ as PNG files.

Plain Python (zlib only), so the images can be regenerated on any machine:
    python3 skin/draw_images.py
Shapes are sampled 4 x 4 per pixel for smooth edges. Each image is also drawn at 1.5 and 2 times
its size, as name@1.5x.png and name@2x.png, for screens at 150 % and 200 %.
"""
import math
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
SAMPLES = 4
# The factors the images are drawn at, with the suffix each one's file name takes.
SCALES = ((1, ""), (1.5, "@1.5x"), (2, "@2x"))
scale = 1
suffix = ""

BLUE = (0x2F, 0x6F, 0xE4)
BLUE_HOT = (0x4A, 0x86, 0xF2)
BLUE_PUSHED = (0x22, 0x55, 0xBF)
BLUE_DEEP = (0x1C, 0x46, 0xB0)
TRACK = (0xE4, 0xE9, 0xF2)


class Canvas:
    """Drawn in the coordinates of the 1x image, whatever the scale being drawn."""

    def __init__(self, width, height):
        self.width, self.height = round(width * scale), round(height * scale)
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.width * self.height)]

    def blend(self, x, y, rgb, alpha):
        """Source-over blend of a straight-alpha colour."""
        if alpha <= 0:
            return
        p = self.pixels[y * self.width + x]
        out_a = alpha + p[3] * (1 - alpha)
        for i in range(3):
            p[i] = (rgb[i] * alpha + p[i] * p[3] * (1 - alpha)) / out_a
        p[3] = out_a

    def fill(self, inside, colour, opacity=1.0):
        """colour is an (r, g, b) tuple or a function of (x, y) giving one."""
        for y in range(self.height):
            for x in range(self.width):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside((x + (sx + 0.5) / SAMPLES) / scale, (y + (sy + 0.5) / SAMPLES) / scale):
                            hits += 1
                if hits:
                    rgb = colour((x + 0.5) / scale, (y + 0.5) / scale) if callable(colour) else colour
                    self.blend(x, y, rgb, opacity * hits / (SAMPLES * SAMPLES))

    def save(self, name):
        rows = b""
        for y in range(self.height):
            row = bytearray([0])
            for x in range(self.width):
                r, g, b, a = self.pixels[y * self.width + x]
                row += bytes([round(r), round(g), round(b), round(a * 255)])
            rows += bytes(row)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
        stem, extension = os.path.splitext(name)
        with open(os.path.join(HERE, stem + suffix + extension), "wb") as f:
            f.write(png)


def rounded_rect(left, top, right, bottom, radius):
    def inside(x, y):
        if not (left <= x < right and top <= y < bottom):
            return False
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def segment(x0, y0, x1, y1, half_width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= half_width ** 2
    return inside


def vertical_gradient(top_rgb, bottom_rgb, height):
    def colour(_x, y):
        t = min(max(y / height, 0.0), 1.0)
        return tuple(a + (b - a) * t for a, b in zip(top_rgb, bottom_rgb))
    return colour


def button(name, rgb):
    c = Canvas(32, 32)
    c.fill(rounded_rect(0, 0, 32, 32, 6), vertical_gradient(tuple(min(255, v + 12) for v in rgb), rgb, 32))
    c.save(name)


def close_button(name, backdrop_opacity):
    c = Canvas(28, 28)
    if backdrop_opacity:
        c.fill(rounded_rect(0, 0, 28, 28, 5), (255, 255, 255), backdrop_opacity)
    c.fill(segment(9.5, 9.5, 18.5, 18.5, 1.0), (255, 255, 255))
    c.fill(segment(18.5, 9.5, 9.5, 18.5, 1.0), (255, 255, 255))
    c.save(name)


def progress(name, colour, height=10):
    c = Canvas(16, height)
    c.fill(rounded_rect(0, 0, 16, height, height / 2), colour)
    c.save(name)


def logo():
    size = 96
    c = Canvas(size, size)
    c.fill(circle(48, 48, 46), vertical_gradient(BLUE_HOT, BLUE_DEEP, size))
    # A kestrel's wing sweeping over the horizon: two arcs and a bright dot.
    c.fill(lambda x, y: 30 ** 2 <= (x - 48) ** 2 + (y - 62) ** 2 <= 36 ** 2 and y < 58, (255, 255, 255), 0.95)
    c.fill(lambda x, y: 16 ** 2 <= (x - 48) ** 2 + (y - 62) ** 2 <= 21 ** 2 and y < 58, (255, 255, 255), 0.7)
    c.fill(circle(48, 62, 6), (255, 255, 255))
    c.save("logo.png")


def draw_all():
    button("button_normal.png", BLUE)
    button("button_hot.png", BLUE_HOT)
    button("button_pushed.png", BLUE_PUSHED)
    close_button("close_normal.png", 0.0)
    close_button("close_hot.png", 0.22)
    close_button("close_pushed.png", 0.38)
    progress("progress_bk.png", TRACK)
    progress("progress_fore.png", vertical_gradient(BLUE_HOT, BLUE, 10))
    logo()


def main():
    global scale, suffix
    os.makedirs(HERE, exist_ok=True)
    for scale, suffix in SCALES:
        draw_all()


if __name__ == "__main__":
    main()
