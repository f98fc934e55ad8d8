#!/usr/bin/python3
"""A real console font no one here made, through every reader of pixmora-convert.

Decodes Debian's Lat15-VGA8.psf.gz with Python's own gzip module and a PSF parser written here,
then checks that the converter's array equals the font's glyph bytes when it reads the font as
PSF1, as PSF2 (re-encoded here), as pictures saved by Pillow and ImageMagick (PNG grey, RGB,
RGBA, palette, 16-bit grey; BMP of 4, 8, 24 and 32 bits) in the strip and the grid layout, and
as a BDF font written here with each glyph cropped to its ink, and as PCF files made from that
BDF by bdftopcf in every padding, scan unit, byte order and bit order it writes. Then X11's own
PCF fonts of xfonts-base that fit 8 x 8, in 8 x 8 cells (--size 8x8), each cell against the font
as Pillow reads it.

Usage: real_fonts_test.py CONVERTER FONT.psf.gz SCRATCH_FOLDER
"""
import gzip
import io
import itertools
import os
import re
import shutil
import struct
import subprocess
import sys

from PIL import Image, PcfFontFile

converter, font_path, scratch = sys.argv[1:4]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
failures = []


def psf_glyphs(data):
    """The first 256 glyphs of an 8 x 8 PSF1 or PSF2 font, eight row bytes each."""
    if data[:2] == b"\x36\x04":
        assert data[3] == 8, "not an 8 x 8 font"
        start = 4
    else:
        magic, version, header, flags, count, size, height, width = struct.unpack(
            "<8I", data[:32]
        )
        assert magic == 0x864AB572 and (width, height, size) == (8, 8, 8)
        start = header
    return [data[start + 8 * n : start + 8 * n + 8] for n in range(256)]


def converted(args):
    """The array values pixmora-convert writes (hexadecimal, rows from the top, bit 7 left)."""
    run = subprocess.run([converter, "-x"] + args, capture_output=True)
    if run.returncode != 0:
        return "exit %d: %s" % (run.returncode, run.stderr.decode("utf-8", "replace"))
    body = run.stdout.split(b"{", 1)[1].split(b"};", 1)[0]
    body = re.sub(rb"/\*.*?\*/", b"", body, flags=re.S)
    return bytes(int(v, 16) for v in re.findall(rb"0x([0-9A-F]{2})", body))


def check(what, args):
    got = converted(args)
    if got != expected:
        detail = got if isinstance(got, str) else "%d bytes, first difference at %s" % (
            len(got), next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b), "end"))
        failures.append("%s: %s" % (what, detail))
    print("%-40s %s" % (what, "ok" if got == expected else "FAILED"))


def scratch_file(name):
    return os.path.join(scratch, name)


glyphs = psf_glyphs(gzip.decompress(open(font_path, "rb").read()))
expected = b"".join(glyphs)
assert any(expected), "the font is blank"

check("PSF1, gzip-compressed", ["--from", "psf", font_path])
check("PSF1, --from auto", ["--from", "auto", font_path])

psf2 = struct.pack("<8I", 0x864AB572, 0, 32, 0, 256, 8, 8, 8) + expected
open(scratch_file("font.psf"), "wb").write(psf2)
check("PSF2", ["--from", "psf", scratch_file("font.psf")])
open(scratch_file("font.psf2.gz"), "wb").write(gzip.compress(psf2))
check("PSF2, gzip-compressed", ["--from", "psf", scratch_file("font.psf2.gz")])


def draw(grid):
    """Black ink on white, as a paint program shows the font."""
    size = (128, 128) if grid else (2048, 8)
    image = Image.new("L", size, 255)
    for code, rows in enumerate(glyphs):
        left, top = ((code % 16) * 8, (code // 16) * 8) if grid else (code * 8, 0)
        for y, row in enumerate(rows):
            for x in range(8):
                if row & (0x80 >> x):
                    image.putpixel((left + x, top + y), 0)
    return image


for layout, grid in (("strip", False), ("grid", True)):
    grey = draw(grid)
    rgb = Image.merge("RGB", (grey.point(lambda v: 40 if v == 0 else 250),
                              grey.point(lambda v: 0 if v == 0 else 240),
                              grey.point(lambda v: 90 if v == 0 else 200)))
    rgba = Image.new("RGBA", grey.size, (0, 0, 0, 0))
    rgba.putalpha(grey.point(lambda v: 255 if v == 0 else 0))
    pictures = {
        "png-grey.png": lambda path: grey.save(path),
        "png-rgb.png": lambda path: rgb.save(path),
        "png-rgba.png": lambda path: rgba.save(path),
        "png-palette.png": lambda path: rgb.convert("P", palette=Image.ADAPTIVE, colors=4).save(path),
        "png-grey16.png": lambda path: grey.point(lambda v: v * 257, "I").convert("I;16").save(path),
        "bmp-8.bmp": lambda path: grey.save(path),
        "bmp-24.bmp": lambda path: rgb.save(path),
        "bmp-32.bmp": lambda path: rgba.convert("RGBA").save(path),
    }
    for name, save in pictures.items():
        path = scratch_file(layout + "-" + name)
        save(path)
        check("Pillow %s, %s" % (name, layout), ["--from", "image", path])
    # ImageMagick: a 4-bit palette BMP (a third colour, a paper pixel a little darker, keeps it
    # from choosing 1 bit), and its default BMP (24 bits behind a newer, longer header).
    three = rgb.copy()
    paper = next((x, y) for y in range(three.height) for x in range(three.width)
                 if grey.getpixel((x, y)) == 255)
    three.putpixel(paper, (220, 220, 220))
    source = scratch_file(layout + "-three-colours.png")
    three.save(source)
    for name, options in (("im-4.bmp", ["-type", "palette", "-colors", "16", "BMP3:"]),
                          ("im-default.bmp", [""])):
        path = scratch_file(layout + "-" + name)
        subprocess.run(["convert", source] + options[:-1] + [options[-1] + path], check=True)
        check("ImageMagick %s, %s" % (name, layout), ["--from", "image", path])
    check("--from auto, %s PNG" % layout, ["--from", "auto", scratch_file(layout + "-png-rgb.png")])


# BDF: the font box 8 x 8 with the baseline one row up; each glyph's box is its ink's.
lines = ["STARTFONT 2.1", "FONT -real-lat15-vga8", "SIZE 8 75 75", "FONTBOUNDINGBOX 8 8 0 -1",
         "STARTPROPERTIES 2", "FONT_ASCENT 7", "FONT_DESCENT 1", "ENDPROPERTIES", "CHARS 256"]
for code, rows in enumerate(glyphs):
    ink = [(x, y) for y in range(8) for x in range(8) if rows[y] & (0x80 >> x)]
    lines += ["STARTCHAR c%d" % code, "ENCODING %d" % code, "SWIDTH 500 0", "DWIDTH 8 0"]
    if not ink:
        lines += ["BBX 0 0 0 0", "BITMAP", "ENDCHAR"]
        continue
    left, right = min(x for x, _ in ink), max(x for x, _ in ink)
    top, bottom = min(y for _, y in ink), max(y for _, y in ink)
    # The cell's bottom row lies one row below the baseline: row y is at height 6 - y.
    lines += ["BBX %d %d %d %d" % (right - left + 1, bottom - top + 1, left, 6 - bottom), "BITMAP"]
    lines += ["%02X" % ((rows[y] << left) & 0xFF) for y in range(top, bottom + 1)]
    lines += ["ENDCHAR"]
lines += ["ENDFONT", ""]
open(scratch_file("font.bdf"), "w").write("\n".join(lines))
check("BDF, glyphs cropped to their ink", ["--from", "bdf", scratch_file("font.bdf")])

# Debian 12's bdftopcf writes blank or cut glyphs when the byte order is not the bit order and
# bytes are to be swapped (scan units of 2 or 4), and -p8 rows under the format of 1-byte padding:
# those files say nothing of a reader, and the unit test's own encoder covers their storage.
for pad, unit, bits, numbers in itertools.product("124", "124", "ml", "ML"):
    if (bits == "m") != (numbers == "M") and unit != "1":
        continue
    name = scratch_file("font-p%s-u%s-%s%s.pcf" % (pad, unit, bits, numbers))
    subprocess.run(["bdftopcf", "-p" + pad, "-u" + unit, "-" + bits, "-" + numbers, "-o", name,
                    scratch_file("font.bdf")], check=True)
    check("PCF by bdftopcf -p%s -u%s -%s -%s" % (pad, unit, bits, numbers), ["--from", "pcf", name])
with open(name, "rb") as plain, gzip.open(name + ".gz", "wb") as packed:
    packed.write(plain.read())
check("PCF, gzip-compressed, --from auto", ["--from", "auto", name + ".gz"])


def pillow_cells(path):
    """Codes 0-255 of a PCF font as Pillow reads it, each glyph placed in an 8 x 8 cell against the
    font's box: its top row the largest ascent, its left column the smallest left bearing."""
    font = PcfFontFile.PcfFontFile(io.BytesIO(gzip.decompress(open(path, "rb").read())),
                                   "iso8859-1")
    metrics = font._load_metrics()  # (width, height, left, right, advance, ascent, descent, ...)
    box_left = min(m[2] for m in metrics)
    box_ascent = max(m[5] for m in metrics)
    cells = bytearray(256 * 8)
    for code, glyph in enumerate(font.glyph):
        if glyph is None:
            continue
        (_, _), (left, minus_ascent, _, _), _, image = glyph
        top, column = box_ascent + minus_ascent, left - box_left
        for y in range(image.size[1]):
            for x in range(image.size[0]):
                if image.getpixel((x, y)):
                    cells[code * 8 + top + y] |= 0x80 >> (column + x)
    return bytes(cells)


# In 8 x 8 cells, as --size 8x8 places them (each font's own box is smaller).
for name in ("4x6", "5x7", "5x8", "5x7-ISO8859-1", "5x8-KOI8-R"):
    path = "/usr/share/fonts/X11/misc/%s.pcf.gz" % name
    expected = pillow_cells(path)
    assert any(expected), "the font is blank"
    check("xfonts-base %s, --size 8x8" % name, ["--from", "pcf", "--size", "8x8", path])

if failures:
    print("\n".join(failures), file=sys.stderr)
    sys.exit(1)
