#!/usr/bin/python3
"""Real fonts of many cell sizes, which no one here made, through pixmora-convert's readers.

Debian's console fonts (PSF, decoded by font_characters.py's parser of the format) and
X11's fonts of xfonts-base (PCF, read by Pillow's PcfFontFile and placed in the font's box as
the metrics give it), each read by the converter with --format bin in every order, bit order and
column arrangement and compared with the bytes this test computes from the reference's pixels:
rows of ceil(W / 8) bytes, or columns of ceil(H / 8) bytes by page or by column, pixel k of a
byte at bit 7 - k or bit k. Then the same fonts as BDF written here from the reference (each
glyph's BBX from its metrics), as PCF files made from that BDF by bdftopcf in every storage it
writes correctly, as PSF 2 written here, and as pictures drawn by Pillow (strip and sheet, PNG
and BMP); --size placing a font in larger cells, refusing one that would be cut, and refusing
sizes that are no size, and the dialog's strip in larger cells; and the strip and the sheet
written by the converter read back.

Usage: real_font_sizes_test.py CONVERTER SAMPLE_STRIP.bmp SCRATCH_FOLDER
"""
import gzip
import io
import itertools
import os
import shutil
import struct
import subprocess
import sys

from PIL import Image, PcfFontFile

import font_characters

converter, sample, scratch = sys.argv[1:4]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
failures = []

CONSOLE = "/usr/share/consolefonts/%s.psf.gz"
X11 = "/usr/share/fonts/X11/misc/%s.pcf.gz"


class Cells:
    """256 cells of w x h pixels: ink[code] is a set of (x, y) from the top left."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.ink = [set() for _ in range(256)]

    def placed(self, w, h):
        """The cells at the top left of cells of w x h."""
        out = Cells(w, h)
        out.ink = [set(cell) for cell in self.ink]
        return out


def psf_cells(path):
    """The first 256 glyphs of a PSF 1 or PSF 2 font, as font_characters.py's parser reads
    them."""
    w, h, glyphs = font_characters.psf_cells(path)
    cells = Cells(w, h)
    for code in range(min(256, len(glyphs))):
        cells.ink[code] = set(glyphs[code])
    return cells


def pcf_reference(path):
    """Codes 0-255 of a PCF font as Pillow reads it, each glyph placed in the font's box: its
    width the largest right bearing less the smallest left one, its height the largest ascent and
    the largest descent; the top row the largest ascent, the left column the smallest left
    bearing. Also each glyph as a BDF glyph: (width, height, x offset, y offset, pixel rows)."""
    font = PcfFontFile.PcfFontFile(io.BytesIO(gzip.decompress(open(path, "rb").read())),
                                   "iso8859-1")
    metrics = font._load_metrics()  # (width, height, left, right, advance, ascent, descent, ...)
    left = min(m[2] for m in metrics)
    right = max(m[3] for m in metrics)
    ascent = max(m[5] for m in metrics)
    descent = max(m[6] for m in metrics)
    cells = Cells(right - left, ascent + descent)
    glyphs = {}
    for code, glyph in enumerate(font.glyph):
        if glyph is None:
            continue
        (_, _), (g_left, minus_ascent, g_right, g_descent), _, image = glyph
        top, column = ascent + minus_ascent, g_left - left
        rows = [[bool(image.getpixel((x, y))) for x in range(image.size[0])]
                for y in range(image.size[1])]
        glyphs[code] = (image.size[0], image.size[1], g_left, -g_descent, rows)
        for y, row in enumerate(rows):
            for x, ink in enumerate(row):
                if ink:
                    cells.ink[code].add((column + x, top + y))
    box = (right - left, ascent + descent, left, -descent)
    return cells, box, glyphs


def stored(cells, order, lsb, by_column):
    """The bytes of the 256 cells in a layout, from their pixels."""
    w, h = cells.w, cells.h
    out = bytearray()
    bit = (lambda k: 1 << k) if lsb else (lambda k: 0x80 >> k)
    for ink in cells.ink:
        if order.startswith("rows"):
            ys = range(h) if order == "rows-from-top" else range(h - 1, -1, -1)
            for y in ys:
                for b in range((w + 7) // 8):
                    out.append(sum(bit(k) for k in range(8) if (8 * b + k, y) in ink))
        else:
            xs = range(w) if order == "columns-from-left" else range(w - 1, -1, -1)
            pages = (h + 7) // 8
            column = {x: [sum(bit(k) for k in range(8) if (x, 8 * p + k) in ink)
                          for p in range(pages)] for x in xs}
            if by_column:
                for x in xs:
                    out.extend(column[x])
            else:
                for p in range(pages):
                    out.extend(column[x][p] for x in xs)
    return bytes(out)


LAYOUTS = [(order, lsb, by_column)
           for order in ("rows-from-top", "rows-from-bottom", "columns-from-left",
                         "columns-from-right")
           for lsb in (False, True)
           for by_column in ((False, True) if order.startswith("columns") else (False,))]


def layout_args(order, lsb, by_column):
    args = ["--order", order, "--bit-order", "lsb-first" if lsb else "msb-first"]
    if order.startswith("columns"):
        args += ["--column-bytes", "by-column" if by_column else "by-page"]
    return args


def run(args):
    return subprocess.run([converter, "--format", "bin", "-o", "-"] + args, capture_output=True)


def check(what, args, cells, layouts=LAYOUTS):
    """The converter's bytes against the reference's in each layout."""
    assert any(cells.ink), what + ": the font is blank"
    bad = []
    for layout in layouts:
        got = run(layout_args(*layout) + args)
        want = stored(cells, *layout)
        if got.returncode != 0:
            bad.append("%s: exit %d: %s" % (layout, got.returncode,
                                            got.stderr.decode("utf-8", "replace").strip()))
        elif got.stdout != want:
            first = next((i for i, (a, b) in enumerate(zip(got.stdout, want)) if a != b), "end")
            bad.append("%s: %d bytes, %d expected, first difference at %s" % (
                layout, len(got.stdout), len(want), first))
    print("%-58s %s" % (what, "ok" if not bad else "FAILED"))
    failures.extend("%s, %s" % (what, b) for b in bad)


def check_refused(what, args, code, start):
    """Refused with the exit code, writing nothing, the message naming what was found."""
    got = run(args)
    message = got.stderr.decode("utf-8", "replace")
    fine = got.returncode == code and got.stdout == b"" and start in message
    print("%-58s %s" % (what, "ok" if fine else "FAILED"))
    if not fine:
        failures.append("%s: exit %d, %r" % (what, got.returncode, message))


def scratch_file(name):
    return os.path.join(scratch, name)


def write_bdf(path, cells, box, glyphs):
    """A BDF font of the reference's glyphs, each with its BBX as its metrics give it."""
    lines = ["STARTFONT 2.1", "FONT -test-%dx%d" % (cells.w, cells.h), "SIZE %d 75 75" % cells.h,
             "FONTBOUNDINGBOX %d %d %d %d" % box, "STARTPROPERTIES 2",
             "FONT_ASCENT %d" % (box[1] + box[3]), "FONT_DESCENT %d" % -box[3], "ENDPROPERTIES",
             "CHARS %d" % len(glyphs)]
    for code, (w, h, x_offset, y_offset, rows) in sorted(glyphs.items()):
        lines += ["STARTCHAR c%d" % code, "ENCODING %d" % code, "SWIDTH 500 0",
                  "DWIDTH %d 0" % cells.w, "BBX %d %d %d %d" % (w, h, x_offset, y_offset),
                  "BITMAP"]
        for row in rows:
            value = sum(1 << (8 * ((w + 7) // 8) - 1 - x) for x, ink in enumerate(row) if ink)
            lines.append("%0*X" % (2 * ((w + 7) // 8), value) if w else "00")
        lines.append("ENDCHAR")
    open(path, "w").write("\n".join(lines + ["ENDFONT", ""]))


def draw(cells, sheet):
    """Black ink on white: the strip of 256 W x H or the sheet of 16 W x 16 H."""
    w, h = cells.w, cells.h
    image = Image.new("L", (16 * w, 16 * h) if sheet else (256 * w, h), 255)
    for code, ink in enumerate(cells.ink):
        left, top = ((code % 16) * w, (code // 16) * h) if sheet else (code * w, 0)
        for x, y in ink:
            image.putpixel((left + x, top + y), 0)
    return image


def psf2(cells):
    """The cells as a PSF 2 file of 256 glyphs."""
    row_bytes = (cells.w + 7) // 8
    out = bytearray(struct.pack("<8I", 0x864AB572, 0, 32, 0, 256, row_bytes * cells.h, cells.h,
                                cells.w))
    for ink in cells.ink:
        for y in range(cells.h):
            out.extend(sum(0x80 >> k for k in range(8) if (8 * b + k, y) in ink)
                       for b in range(row_bytes))
    return bytes(out)


ONE_LAYOUT = [("rows-from-top", False, False), ("columns-from-left", True, False)]

# Console fonts: 8 x 16, 6 x 12, 8 x 14, 10 x 18 and 16 x 32, through the PSF reader, a PSF 2
# written here, and pictures of the strip and the sheet.
for name in ("Lat15-VGA16", "Lat15-Terminus12x6", "Lat15-VGA14", "Lat15-Terminus18x10",
             "Lat15-Terminus32x16"):
    path = CONSOLE % name
    cells = psf_cells(path)
    label = "%s (%d x %d)" % (name, cells.w, cells.h)
    check(label + ", PSF", ["--from", "psf", path], cells)
    check(label + ", --from auto", ["--from", "auto", path], cells, ONE_LAYOUT)
    open(scratch_file(name + ".psf"), "wb").write(psf2(cells))
    check(label + ", PSF 2 written here", ["--from", "psf", scratch_file(name + ".psf")], cells,
          ONE_LAYOUT)
    for sheet, kind in itertools.product((False, True), ("png", "bmp")):
        picture = scratch_file("%s-%s.%s" % (name, "sheet" if sheet else "strip", kind))
        draw(cells, sheet).save(picture)
        check("%s, %s %s" % (label, "sheet" if sheet else "strip", kind),
              ["--from", "image", picture], cells, ONE_LAYOUT)

# --size: an 8 x 14 font at the top left of 8 x 16 and 12 x 20 cells, an 8 x 16 one refused in
# 8 x 14 (its ink reaches row 14 or 15) and in 7 x 16; sizes that are no size.
vga14 = psf_cells(CONSOLE % "Lat15-VGA14")
for w, h in ((8, 16), (12, 20), (8, 14)):
    check("Lat15-VGA14, --size %dx%d" % (w, h),
          ["--from", "psf", "--size", "%dx%d" % (w, h), CONSOLE % "Lat15-VGA14"],
          vga14.placed(w, h))
vga16 = psf_cells(CONSOLE % "Lat15-VGA16")
for w, h in ((8, 14), (7, 16)):
    cut = next(code for code, ink in enumerate(vga16.ink)
               if any(x >= w or y >= h for x, y in ink))
    check_refused("Lat15-VGA16 in %d x %d: glyph %02XH refused" % (w, h, cut),
                  ["--from", "psf", "--size", "%dx%d" % (w, h), CONSOLE % "Lat15-VGA16"], 1,
                  ": glyph %02XH has ink of " % cut)
# The dialog's strip of 8 x 8 cells (the sample), in 8 x 16 and 9 x 9 cells.
strip = Cells(8, 8)
with open(sample, "rb") as bmp:
    data = bmp.read()
offset = struct.unpack("<I", data[10:14])[0]
for code in range(256):
    for y in range(8):
        row = data[offset + (7 - y) * 256 + code]  # bottom row first, 256 bytes a row
        strip.ink[code] |= {(x, y) for x in range(8) if row & (0x80 >> x)}
check("the dialog's strip, --size 8x8", ["--size", "8x8", sample], strip, ONE_LAYOUT)
check("the dialog's strip, --size 8x16", ["--size", "8x16", sample], strip.placed(8, 16))
check("the dialog's strip, --size 9x9", ["--size", "9x9", sample], strip.placed(9, 9), ONE_LAYOUT)
for size in ("0x8", "256x8", "8x", "x8", "8*16", "8x256"):
    check_refused("--size %s: a usage error" % size,
                  ["--from", "psf", "--size", size, CONSOLE % "Lat15-VGA16"], 2, size)

# X11 fonts of xfonts-base: 5 x 7, 6 x 13, 9 x 15, 10 x 20, in their boxes, as PCF; as BDF written
# here from Pillow's reading, and as PCF made from that BDF by bdftopcf.
for name in ("5x7", "6x13", "9x15", "10x20", "9x15-ISO8859-1", "6x13B-ISO8859-1"):
    cells, box, glyphs = pcf_reference(X11 % name)
    label = "%s (%d x %d)" % (name, cells.w, cells.h)
    check(label + ", PCF", ["--from", "pcf", X11 % name], cells)
    bdf = scratch_file(name + ".bdf")
    write_bdf(bdf, cells, box, glyphs)
    check(label + ", BDF written here", ["--from", "bdf", bdf], cells)
    check(label + ", BDF in 16 x 24", ["--from", "bdf", "--size", "16x24", bdf],
          cells.placed(16, 24), ONE_LAYOUT)
    if name not in ("6x13", "10x20"):
        continue
    # Debian 12's bdftopcf stores blank or cut glyphs when the byte order is not the bit order
    # and bytes are to be swapped (scan units of 2 or 4): those files say nothing of a reader.
    for pad, unit, bits, numbers in itertools.product("124", "124", "ml", "ML"):
        if (bits == "m") != (numbers == "M") and unit != "1":
            continue
        pcf = scratch_file("%s-p%s-u%s-%s%s.pcf" % (name, pad, unit, bits, numbers))
        subprocess.run(["bdftopcf", "-p" + pad, "-u" + unit, "-" + bits, "-" + numbers, "-o", pcf,
                        bdf], check=True)
        check("%s, bdftopcf -p%s -u%s -%s -%s" % (label, pad, unit, bits, numbers),
              ["--from", "pcf", pcf], cells, ONE_LAYOUT)

# The strip and the sheet the converter writes of a font of its own size, read back.
for name, sheet in (("Lat15-Terminus12x6", False), ("Lat15-VGA16", True),
                    ("Lat15-Terminus32x16", True)):
    cells = psf_cells(CONSOLE % name)
    picture = scratch_file("%s-written-%s.bmp" % (name, "sheet" if sheet else "strip"))
    written = subprocess.run([converter, "--from", "psf", "--format", "bmp", "--layout",
                              "grid" if sheet else "strip", "-o", picture, CONSOLE % name],
                             capture_output=True)
    if written.returncode != 0:
        failures.append("%s: --format bmp: exit %d: %s" % (
            name, written.returncode, written.stderr.decode("utf-8", "replace").strip()))
        continue
    check("%s, %s written and read back" % (name, "sheet" if sheet else "strip"),
          ["--from", "image", "--size", "%dx%d" % (cells.w, cells.h), picture], cells,
          ONE_LAYOUT)

if failures:
    print("\n".join(failures), file=sys.stderr)
    sys.exit(1)
