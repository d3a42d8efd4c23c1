#!/usr/bin/env python3
"""Draws the gallery skin's images as PNG files into the folder given, at 1x and 2x (name@2x.png).

Plain Python (zlib only), run by the build:
    python3 samples/gallery/draw_images.py <folder>
Shapes are sampled 4 x 4 per pixel for smooth edges.
"""
import os
import struct
import sys
import zlib

SAMPLES = 4
INDIGO = (0x3B, 0x5B, 0xDB)
INDIGO_HOT = (0x4C, 0x6E, 0xF5)
INDIGO_PUSHED = (0x2C, 0x45, 0xB0)
INDIGO_PALE = (0xDB, 0xE4, 0xFF)
GREY = (0xC9, 0xCF, 0xD9)
GREY_PALE = (0xEE, 0xF1, 0xF5)
GREY_TEXT = (0x9A, 0xA3, 0xB2)
WHITE = (0xFF, 0xFF, 0xFF)
MINT = (0x20, 0xC9, 0x97)


class Canvas:
    """Drawn in the coordinates of the 1x image; scale multiplies every length."""

    def __init__(self, width, height, scale):
        self.scale = scale
        self.width, self.height = round(width * scale), round(height * scale)
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.width * self.height)]

    def blend(self, x, y, rgb, alpha):
        p = self.pixels[y * self.width + x]
        out_a = alpha + p[3] * (1 - alpha)
        for i in range(3):
            p[i] = (rgb[i] * alpha + p[i] * p[3] * (1 - alpha)) / out_a
        p[3] = out_a

    def fill(self, inside, rgb, opacity=1.0):
        for y in range(self.height):
            for x in range(self.width):
                hits = sum(
                    1
                    for sy in range(SAMPLES)
                    for sx in range(SAMPLES)
                    if inside((x + (sx + 0.5) / SAMPLES) / self.scale, (y + (sy + 0.5) / SAMPLES) / self.scale)
                )
                if hits:
                    self.blend(x, y, rgb, opacity * hits / (SAMPLES * SAMPLES))

    def save(self, path):
        rows = b""
        for y in range(self.height):
            rows += b"\0"
            for x in range(self.width):
                r, g, b, a = self.pixels[y * self.width + x]
                rows += bytes((round(r), round(g), round(b), round(a * 255)))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)))
            out.write(chunk(b"IEND", b""))


def rounded(left, top, right, bottom, radius):
    def inside(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return False
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius

    return inside


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def disc(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def stroke(points, width):
    """A polyline of the given width."""

    def inside(x, y):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (width / 2) ** 2:
                return True
        return False

    return inside


def button(face, border=None):
    def draw(c):
        c.fill(rounded(0, 0, 32, 32, 6), border or face)
        c.fill(rounded(1, 1, 31, 31, 5), face)

    return (32, 32, draw)


def field(border, fill=WHITE):
    def draw(c):
        c.fill(rounded(0, 0, 32, 28, 5), border)
        c.fill(rounded(1, 1, 31, 27, 4), fill)

    return (32, 28, draw)


def radio(on, colour):
    def draw(c):
        c.fill(ring(9, 9, 8, 6.6), colour)
        if on:
            c.fill(disc(9, 9, 4), colour)

    return (18, 18, draw)


def check(on, colour):
    def draw(c):
        if on:
            c.fill(rounded(1, 1, 17, 17, 3.5), colour)
            c.fill(stroke([(5, 9.5), (8, 12.5), (13.5, 6)], 2.2), WHITE)
        else:
            c.fill(rounded(1, 1, 17, 17, 3.5), colour)
            c.fill(rounded(2.4, 2.4, 15.6, 15.6, 2.4), WHITE)

    return (18, 18, draw)


def bar(colour, height=6, box=None):
    """A rounded bar, centred in a box of its own height or, for a slider's track, of box."""
    box = box or height
    top = (box - height) / 2

    def draw(c):
        c.fill(rounded(0, top, 16, top + height, height / 2), colour)

    return (16, box, draw)


def thumb(colour):
    def draw(c):
        c.fill(disc(9, 9, 8), colour)
        c.fill(disc(9, 9, 5.5), WHITE)

    return (18, 18, draw)


def logo():
    def draw(c):
        c.fill(rounded(0, 0, 40, 40, 10), INDIGO)
        c.fill(stroke([(11, 22), (17, 28), (29, 13)], 4.5), WHITE)
        c.fill(disc(31, 30, 4), MINT)

    return (40, 40, draw)


IMAGES = {
    "button_normal": button(INDIGO),
    "button_hot": button(INDIGO_HOT),
    "button_pushed": button(INDIGO_PUSHED),
    "button_disabled": button(GREY),
    "secondary_normal": button(WHITE, GREY),
    "secondary_hot": button(GREY_PALE, GREY),
    "secondary_pushed": button(INDIGO_PALE, INDIGO),
    "field_normal": field(GREY),
    "field_hot": field(INDIGO_HOT),
    "field_focused": field(INDIGO),
    "field_disabled": field(GREY, GREY_PALE),
    "radio_off": radio(False, GREY_TEXT),
    "radio_hot": radio(False, INDIGO_HOT),
    "radio_on": radio(True, INDIGO),
    "radio_disabled": radio(False, GREY),
    "check_off": check(False, GREY_TEXT),
    "check_hot": check(False, INDIGO_HOT),
    "check_on": check(True, INDIGO),
    "check_disabled": check(True, GREY),
    "track": bar(GREY_PALE, 6, 20),
    "track_fill": bar(INDIGO, 6, 20),
    "track_fill_disabled": bar(GREY, 6, 20),
    "meter": bar(GREY_PALE, 8),
    "meter_fill": bar(MINT, 8),
    "thumb": thumb(INDIGO),
    "thumb_hot": thumb(INDIGO_HOT),
    "thumb_disabled": thumb(GREY),
    "logo": logo(),
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, (width, height, draw) in IMAGES.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            canvas = Canvas(width, height, scale)
            draw(canvas)
            canvas.save(os.path.join(folder, name + suffix + ".png"))


if __name__ == "__main__":
    main()
