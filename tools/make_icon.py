#!/usr/bin/env python3
"""Draws resources/pixmora.ico: the program's 32 x 32, 16-colour icon. A microcontroller chip
seen from above, its face showing the letter P as an 8 x 8 character cell drawn large, pixel by
pixel, as the program's bitmaps hold them.
Usage: tools/make_icon.py [output]   (default: resources/pixmora.ico beside this script's folder)"""
import os
import struct
import sys

# The standard 16-colour palette, as red, green, blue.
PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0x80), (0x00, 0x80, 0x00), (0x00, 0x80, 0x80),
    (0x80, 0x00, 0x00), (0x80, 0x00, 0x80), (0x80, 0x80, 0x00), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0x00, 0x00, 0xFF), (0x00, 0xFF, 0x00), (0x00, 0xFF, 0xFF),
    (0xFF, 0x00, 0x00), (0xFF, 0x00, 0xFF), (0xFF, 0xFF, 0x00), (0xFF, 0xFF, 0xFF),
]
TRANSPARENT, BLACK, DARK_GREY, LIGHT_GREY, WHITE, YELLOW = None, 0, 8, 7, 15, 14

# The letter, rows from the top, bit 7 the leftmost pixel.
GLYPH_P = [0xFC, 0x66, 0x66, 0x7C, 0x60, 0x60, 0xF0, 0x00]

SIZE = 32


def draw():
    image = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    # Pins: four on each side, light grey.
    for pin in range(4):
        y = 8 + pin * 5
        for x in list(range(1, 5)) + list(range(27, 31)):
            for dy in range(2):
                image[y + dy][x] = LIGHT_GREY
    # The chip's body with a black outline and its notch.
    for y in range(3, 29):
        for x in range(4, 28):
            edge = y in (3, 28) or x in (4, 27)
            image[y][x] = BLACK if edge else DARK_GREY
    for x in range(14, 18):
        image[4][x] = BLACK
    # The glyph: each of its pixels as 2 x 2, yellow on the chip's face, in a white frame.
    for y in range(7, 25):
        for x in range(7, 25):
            image[y][x] = WHITE if y in (7, 24) or x in (7, 24) else BLACK
    for row, bits in enumerate(GLYPH_P):
        for column in range(8):
            if bits & (0x80 >> column):
                for dy in range(2):
                    for dx in range(2):
                        image[8 + row * 2 + dy][8 + column * 2 + dx] = YELLOW
    return image


def icon_bytes(image):
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    xor_rows = []
    and_rows = []
    for row in reversed(image):  # bottom-up
        nibbles = [0 if c is None else c for c in row]
        xor_rows.append(bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, SIZE, 2)))
        mask = 0
        for c in row:
            mask = (mask << 1) | (1 if c is None else 0)
        and_rows.append(struct.pack(">I", mask))
    pixels = b"".join(xor_rows) + b"".join(and_rows)
    # The height counts the colour image and the transparency mask.
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    image_data = header + colours + pixels
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image_data), 6 + 16)
    return directory + entry + image_data


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources",
                                                             "pixmora.ico")
    with open(out, "wb") as f:
        f.write(icon_bytes(draw()))


if __name__ == "__main__":
    main()
