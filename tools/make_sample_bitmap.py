#!/usr/bin/env python3
"""Draws samples/ascii8x8.bmp: the printable ASCII characters in 8 x 8 cells, drawn for this
project, as a 2048 x 8, 1-bit bitmap whose palette index 1 is black ink on white."""
import struct
import sys

# Rows from the top, bit 7 the leftmost pixel.
GLYPHS = {
    ' ': "00 00 00 00 00 00 00 00", '!': "18 18 18 18 18 00 18 00",
    '"': "6C 6C 24 00 00 00 00 00", '#': "6C 6C FE 6C FE 6C 6C 00",
    '$': "18 3E 60 3C 06 7C 18 00", '%': "00 C6 CC 18 30 66 C6 00",
    '&': "38 6C 38 76 DC CC 76 00", "'": "18 18 30 00 00 00 00 00",
    '(': "0C 18 30 30 30 18 0C 00", ')': "30 18 0C 0C 0C 18 30 00",
    '*': "00 66 3C FF 3C 66 00 00", '+': "00 18 18 7E 18 18 00 00",
    ',': "00 00 00 00 00 18 18 30", '-': "00 00 00 7E 00 00 00 00",
    '.': "00 00 00 00 00 18 18 00", '/': "06 0C 18 30 60 C0 80 00",
    '0': "7C C6 CE D6 E6 C6 7C 00", '1': "18 38 18 18 18 18 7E 00",
    '2': "7C C6 06 1C 70 C6 FE 00", '3': "7C C6 06 3C 06 C6 7C 00",
    '4': "1C 3C 6C CC FE 0C 1E 00", '5': "FE C0 FC 06 06 C6 7C 00",
    '6': "38 60 C0 FC C6 C6 7C 00", '7': "FE C6 0C 18 30 30 30 00",
    '8': "7C C6 C6 7C C6 C6 7C 00", '9': "7C C6 C6 7E 06 0C 78 00",
    ':': "00 18 18 00 00 18 18 00", ';': "00 18 18 00 00 18 18 30",
    '<': "0C 18 30 60 30 18 0C 00", '=': "00 00 7E 00 7E 00 00 00",
    '>': "30 18 0C 06 0C 18 30 00", '?': "7C C6 0C 18 18 00 18 00",
    '@': "7C C6 DE DE DE C0 78 00", 'A': "18 24 42 42 7E 42 42 00",
    'B': "FC 66 66 7C 66 66 FC 00", 'C': "3C 66 C0 C0 C0 66 3C 00",
    'D': "F8 6C 66 66 66 6C F8 00", 'E': "FE 62 68 78 68 62 FE 00",
    'F': "FE 62 68 78 68 60 F0 00", 'G': "3C 66 C0 C0 CE 66 3A 00",
    'H': "C6 C6 C6 FE C6 C6 C6 00", 'I': "3C 18 18 18 18 18 3C 00",
    'J': "1E 0C 0C 0C CC CC 78 00", 'K': "E6 66 6C 78 6C 66 E6 00",
    'L': "F0 60 60 60 62 66 FE 00", 'M': "C6 EE FE FE D6 C6 C6 00",
    'N': "C6 E6 F6 DE CE C6 C6 00", 'O': "7C C6 C6 C6 C6 C6 7C 00",
    'P': "FC 66 66 7C 60 60 F0 00", 'Q': "7C C6 C6 C6 D6 7C 0E 00",
    'R': "FC 66 66 7C 6C 66 E6 00", 'S': "7C C6 E0 7C 0E C6 7C 00",
    'T': "7E 5A 18 18 18 18 3C 00", 'U': "C6 C6 C6 C6 C6 C6 7C 00",
    'V': "C6 C6 C6 C6 6C 38 10 00", 'W': "C6 C6 D6 FE FE EE C6 00",
    'X': "C6 6C 38 38 38 6C C6 00", 'Y': "66 66 66 3C 18 18 3C 00",
    'Z': "FE C6 8C 18 32 66 FE 00", '[': "3C 30 30 30 30 30 3C 00",
    '\\': "C0 60 30 18 0C 06 02 00", ']': "3C 0C 0C 0C 0C 0C 3C 00",
    '^': "10 38 6C C6 00 00 00 00", '_': "00 00 00 00 00 00 00 FF",
    '`': "30 18 0C 00 00 00 00 00", 'a': "00 00 78 0C 7C CC 76 00",
    'b': "E0 60 7C 66 66 66 DC 00", 'c': "00 00 7C C6 C0 C6 7C 00",
    'd': "1C 0C 7C CC CC CC 76 00", 'e': "00 00 7C C6 FE C0 7C 00",
    'f': "3C 66 60 F8 60 60 F0 00", 'g': "00 00 76 CC CC 7C 0C F8",
    'h': "E0 60 6C 76 66 66 E6 00", 'i': "18 00 38 18 18 18 3C 00",
    'j': "06 00 06 06 06 66 66 3C", 'k': "E0 60 66 6C 78 6C E6 00",
    'l': "38 18 18 18 18 18 3C 00", 'm': "00 00 EC FE D6 D6 D6 00",
    'n': "00 00 DC 66 66 66 66 00", 'o': "00 00 7C C6 C6 C6 7C 00",
    'p': "00 00 DC 66 66 7C 60 F0", 'q': "00 00 76 CC CC 7C 0C 1E",
    'r': "00 00 DC 76 60 60 F0 00", 's': "00 00 7E C0 7C 06 FC 00",
    't': "30 30 FC 30 30 36 1C 00", 'u': "00 00 CC CC CC CC 76 00",
    'v': "00 00 C6 C6 C6 6C 38 00", 'w': "00 00 C6 D6 D6 FE 6C 00",
    'x': "00 00 C6 6C 38 6C C6 00", 'y': "00 00 C6 C6 C6 7E 06 FC",
    'z': "00 00 7E 4C 18 32 7E 00", '{': "0E 18 18 70 18 18 0E 00",
    '|': "18 18 18 18 18 18 18 00", '}': "70 18 18 0E 18 18 70 00",
    '~': "76 DC 00 00 00 00 00 00",
}


def cell_rows(code):
    char = chr(code)
    if char in GLYPHS:
        return [int(b, 16) for b in GLYPHS[char].split()]
    if code == 0x7F:
        return [0xFF] * 8  # a solid block, so that the last ASCII cell is easy to spot
    return [0] * 8


def main(path):
    width, height = 2048, 8
    row_bytes = width // 8
    # Stored rows run bottom-up; cell n is byte n of every row.
    pixels = bytearray()
    for stored_row in range(height):
        top_row = height - 1 - stored_row
        pixels += bytes(cell_rows(code)[top_row] for code in range(256))
    assert len(pixels) == row_bytes * height
    palette = bytes([0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0])  # index 0 white, index 1 black
    offset = 14 + 40 + len(palette)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 1, 0, len(pixels), 2835, 2835, 2, 2)
    with open(path, 'wb') as f:
        f.write(header + info + palette + pixels)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'samples/ascii8x8.bmp')
