#!/usr/bin/env python3
"""Writes spinner.gif for the hosted sample: twelve frames of a ring of dots, one of them lit,
going round once a second and looping for ever.

    make_spinner_gif.py OUTPUT
"""
import math
import struct
import sys

SIZE = 48
FRAMES = 12
DOTS = 12
DELAY_CS = 8
# Palette: 0 background, 1 dim dot, 2 lit dot, 3 trail.
PALETTE = [(0xF4, 0xF6, 0xFA), (0xC8, 0xD2, 0xE4), (0x3A, 0x7B, 0xEA), (0x8F, 0xB2, 0xF2)]
# 128 palette entries make every LZW code 8 bits wide; a clear code before the table grows keeps
# them so, which lets each pixel be written as one byte without compressing anything.
CODE_SIZE = 7
CLEAR, END = 128, 129


def frame_pixels(lit):
    pixels = bytearray(SIZE * SIZE)
    centre = (SIZE - 1) / 2
    for dot in range(DOTS):
        angle = 2 * math.pi * dot / DOTS - math.pi / 2
        cx = centre + 17 * math.cos(angle)
        cy = centre + 17 * math.sin(angle)
        colour = 2 if dot == lit else 3 if dot == (lit - 1) % DOTS else 1
        radius = 4.5 if dot == lit else 3.5
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    pixels[y * SIZE + x] = colour
    return pixels


def lzw_codes(pixels):
    codes = bytearray()
    for i, index in enumerate(pixels):
        if i % 100 == 0:
            codes.append(CLEAR)
        codes.append(index)
    codes.append(END)
    return codes


def sub_blocks(data):
    out = bytearray()
    for start in range(0, len(data), 255):
        chunk = data[start:start + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return out


def spinner_gif():
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", SIZE, SIZE, 0x80 | 0x70 | (CODE_SIZE - 1), 0, 0)
    for i in range(128):
        out += bytes(PALETTE[i] if i < len(PALETTE) else (0, 0, 0))
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", 0) + b"\x00"
    for frame in range(FRAMES):
        out += b"\x21\xF9\x04\x04" + struct.pack("<H", DELAY_CS) + b"\x00\x00"
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
        out.append(CODE_SIZE)
        out += sub_blocks(lzw_codes(frame_pixels(frame)))
    out.append(0x3B)
    return bytes(out)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as output:
        output.write(spinner_gif())
