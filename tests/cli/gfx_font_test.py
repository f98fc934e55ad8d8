#!/usr/bin/python3
"""Adafruit GFX fonts from pixmora-convert --format gfx, compiled and drawn as the library draws.

The header is compiled by gcc together with the GFXglyph and GFXfont structures as Adafruit's
documentation gives them and a renderer written from the documented drawing rule (each glyph's
box a stream of bits row by row, most significant first, drawn at the cursor plus its offsets;
the cursor then moves by the glyph's advance). The text line it draws into a framebuffer is
compared, pixel for pixel, with the same line drawn here from the source font's glyphs:

- a Debian console font's glyphs as font_characters.py's PSF parser reads them, placed by the
  rules of a font of cells alone: the cell's top --baseline rows above the cursor's row, each
  glyph advancing by its ink's right edge plus the spacing (a glyph without ink by half the
  cell);
- xfonts-base's 6x13, read as the BDF pcf2bdf makes of it and as the PCF itself, against the
  glyphs of that BDF as font_characters.py's BDF parser reads them: each box at its offsets from
  the pen and the baseline, the pen moving by DWIDTH, the line the largest ascent and descent;
- DejaVu Sans at 12 pixels, monochrome and grey, and its digits at 96 pixels, against Debian's
  own FreeType (python3-freetype) rendering each glyph in the same mode: each bitmap at
  bitmap_left from the pen and bitmap_top above the baseline, the pen moving by the advance in
  whole pixels, ink outside the converter's cells cut (cells as high as the size's ascender less
  its descender and as wide as the widest advance of the codes written, the baseline at the
  ascender's row, the pen at the left edge), the line the size's height.

Also: the default range, --proportional keeping a font's own metrics (with a note), fields that
do not fit refused with the glyph and the field named (for the 96-pixel font and its larger
sizes, the first field the layout computed here from FreeType's bitmaps overflows), and options
that mean nothing for it. The same script checks the native converter and, run through Wine,
the Windows one: both must write headers that draw these lines. Messages are English, or
Japanese where the system's locale is (the Wine prefix of the Windows tests).

Usage: gfx_font_test.py SCRATCH_FOLDER CONVERTER [ARGUMENT...]
  (the converter's command: the program, or an emulator and the program)
"""
import math
import os
import shutil
import subprocess
import sys

# The reference renders with FreeType's own defaults, whatever this environment says.
os.environ.pop("FREETYPE_PROPERTIES", None)
import freetype  # noqa: E402  (after the environment is settled: FreeType reads it once)

import font_characters  # noqa: E402  (the tests' own PSF and BDF parsers)

scratch = sys.argv[1]
converter = sys.argv[2:]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
failures = []

FONT = "/usr/share/consolefonts/Lat15-VGA16.psf.gz"
PCF = "/usr/share/fonts/X11/misc/6x13.pcf.gz"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
TEXT = b"Hello, GFX! |ij| 25%"
DIGITS = b"0123456789"
WIDTH, HEIGHT, CURSOR_X, CURSOR_Y = 240, 34, 3, 16


def reference_line(path, baseline, spacing):
    w, h, glyphs = font_characters.psf_cells(path)
    pixels = set()
    pen = CURSOR_X
    for code in TEXT:
        ink = glyphs[code]
        for x, y in ink:
            pixels.add((pen + x, CURSOR_Y - (baseline - 1) + y))
        pen += max(x for x, _ in ink) + 1 + spacing if ink else (w + 1) // 2
    return pixels


RENDERER = r"""
#include <stdint.h>
#include <stdio.h>
/* As the library's documentation gives them. */
typedef struct {
  uint16_t bitmapOffset;
  uint8_t width, height;
  uint8_t xAdvance;
  int8_t xOffset, yOffset;
} GFXglyph;
typedef struct {
  uint8_t *bitmap;
  GFXglyph *glyph;
  uint16_t first, last;
  uint8_t yAdvance;
} GFXfont;
#include "font.h"
static char frame[%(h)d][%(w)d];
static void draw_char(const GFXfont *font, int *x, int y, unsigned char c) {
  if (c < font->first || c > font->last) return;
  const GFXglyph *g = &font->glyph[c - font->first];
  const uint8_t *bitmap = font->bitmap + g->bitmapOffset;
  uint8_t bits = 0, bit = 0;
  for (int yy = 0; yy < g->height; yy++) {
    for (int xx = 0; xx < g->width; xx++) {
      if (!(bit++ & 7)) bits = *bitmap++;
      if (bits & 0x80) {
        int px = *x + g->xOffset + xx, py = y + g->yOffset + yy;
        if (px >= 0 && px < %(w)d && py >= 0 && py < %(h)d) frame[py][px] = 1;
      }
      bits <<= 1;
    }
  }
  *x += g->xAdvance;
}
int main(void) {
  const char *text = "%(text)s";
  int x = %(cx)d;
  for (const char *p = text; *p; p++) draw_char(&gfx_font, &x, %(cy)d, (unsigned char)*p);
  printf("%%d\n", gfx_font.yAdvance);
  for (int y = 0; y < %(h)d; y++)
    for (int x2 = 0; x2 < %(w)d; x2++)
      if (frame[y][x2]) printf("%%d %%d\n", x2, y);
  return 0;
}
"""


def run(args):
    """The converter's exit status, standard output and standard error (as text)."""
    result = subprocess.run(converter + args, capture_output=True)
    return (result.returncode, result.stdout.decode("utf-8", "replace"),
            result.stderr.decode("utf-8", "replace"))


def says(stderr, english, japanese):
    return english in stderr or japanese in stderr


FRAME = (WIDTH, HEIGHT, CURSOR_X, CURSOR_Y)


def drawn_line(args, text=TEXT, frame=FRAME):
    """The converter's GFX font drawn by the gcc renderer: (yAdvance, the set of pixels)."""
    header = os.path.join(scratch, "font.h")
    code, _, stderr = run(["--format", "gfx", "-n", "gfx_font", "-o", header] + args)
    if code != 0:
        failures.append("%s: exit %d: %s" % (args, code, stderr))
        return None, set()
    source = os.path.join(scratch, "render.c")
    w, h, cx, cy = frame
    with open(source, "w") as f:
        f.write(RENDERER % {"w": w, "h": h, "cx": cx, "cy": cy, "text": text.decode("ascii")})
    program = os.path.join(scratch, "render")
    subprocess.run(["gcc", "-std=c99", "-Wall", "-Werror", "-I", scratch, source, "-o", program],
                   check=True)
    lines = subprocess.run([program], capture_output=True, text=True, check=True).stdout.split("\n")
    pixels = {tuple(int(v) for v in line.split()) for line in lines[1:] if line}
    return int(lines[0]), pixels


def show(pixels, frame=FRAME):
    w, h = frame[:2]
    return "\n".join("".join("#" if (x, y) in pixels else "." for x in range(w))
                     for y in range(h))


def compare(what, drawn, expected, frame=FRAME):
    if drawn != expected:
        failures.append("%s: the line drawn differs (%d pixels drawn, %d expected, %d apart)"
                        "\ndrawn:\n%s\nexpected:\n%s"
                        % (what, len(drawn), len(expected), len(drawn ^ expected),
                           show(drawn, frame), show(expected, frame)))


for baseline, spacing in [(12, 1), (16, 0), (1, 3)]:
    args = ["--from", "psf", "--proportional", "--baseline", str(baseline), "--spacing",
            str(spacing), FONT]
    y_advance, drawn = drawn_line(args)
    compare(args, drawn, reference_line(FONT, baseline, spacing))
    if y_advance is not None and y_advance != 16:
        failures.append("%s: yAdvance %d, not the cell's height 16" % (args, y_advance))

# Without --proportional every glyph advances by the cell's width; the baseline is under the
# cell: the text's cells side by side, their bottom row on the cursor's row.
_, drawn = drawn_line(["--from", "psf", FONT])
w, h, glyphs = font_characters.psf_cells(FONT)
expected = {(CURSOR_X + i * w + x, CURSOR_Y - (h - 1) + y)
            for i, code in enumerate(TEXT) for x, y in glyphs[code]}
compare("cells of the font's width", drawn, expected)



def bdf_line(path, text=TEXT):
    """The line drawn from a BDF font's glyphs, and the font's line: its largest ascent and
    descent."""
    glyphs = font_characters.bdf_font(path).glyphs
    pixels = set()
    pen = CURSOR_X
    for code in text:
        glyph = glyphs[code]
        pixels |= {(pen + x, CURSOR_Y - y) for x, y in glyph.ink}
        pen += glyph.dwidth[0]
    ascent = max(h + yo for _, h, _, yo in (glyph.bbx for glyph in glyphs.values()))
    descent = max(-yo for _, _, _, yo in (glyph.bbx for glyph in glyphs.values()))
    return pixels, ascent + descent


# A BDF or PCF font keeps its own metrics: each glyph's box at its offsets from the pen and the
# baseline, the pen moving by DWIDTH (a PCF glyph's character width). The BDF is made from
# xfonts-base's PCF by Debian's pcf2bdf; both lines are drawn here from that file's glyphs.
bdf = os.path.join(scratch, "6x13.bdf")
subprocess.run(["pcf2bdf", "-o", bdf, PCF], check=True)
expected, line_height = bdf_line(bdf)
for source in [["--from", "bdf", bdf], ["--from", "pcf", PCF]]:
    y_advance, drawn = drawn_line(source)
    compare("6x13 %s" % source[1], drawn, expected)
    if y_advance != line_height:
        failures.append("6x13 %s: yAdvance %s, not the largest ascent and descent %d"
                        % (source[1], y_advance, line_height))
if line_height != 13:  # FONT_ASCENT 11 + FONT_DESCENT 2, which the BDF reader takes
    failures.append("6x13: the glyphs' line is %d, not the font's 13" % line_height)


def freetype_glyphs(size, antialias, first, last):
    """FreeType's rendering of the codes first-last at the size, in the converter's mode (the
    font's own hinting, no auto-hinter; grey ink from the default threshold 128): each code's
    (bitmap_left, bitmap_top, advance in whole pixels, the set of ink pixels from the bitmap's
    top left); and the cell as the converter lays it out (the widest advance, the ascender less
    the descender, the baseline at the ascender), the size's line height."""
    face = freetype.Face(DEJAVU)
    face.set_pixel_sizes(0, size)
    flags = freetype.FT_LOAD_RENDER | freetype.FT_LOAD_NO_AUTOHINT | (
        freetype.FT_LOAD_TARGET_NORMAL if antialias else freetype.FT_LOAD_TARGET_MONO)
    glyphs = {}
    for code in range(first, last + 1):
        face.load_char(code, flags)
        slot = face.glyph
        bitmap = slot.bitmap
        # Each of these is made afresh from the slot whenever it is asked for.
        buffer, pitch, width, rows = bitmap.buffer, bitmap.pitch, bitmap.width, bitmap.rows
        mono = bitmap.pixel_mode == freetype.FT_PIXEL_MODE_MONO
        ink = set()
        for y in range(rows):
            row = (y if pitch >= 0 else rows - 1 - y) * abs(pitch)
            for x in range(width):
                if ((buffer[row + x // 8] >> (7 - x % 8)) & 1 if mono
                        else buffer[row + x] >= 128):
                    ink.add((x, y))
        # FreeType's own drawing moves the pen by the 26.6 advance's whole pixels.
        glyphs[code] = (slot.bitmap_left, slot.bitmap_top, slot.advance.x >> 6, ink, width, rows)
    ascender = math.trunc(face.size.ascender / 64)
    cell = (max(g[2] for g in glyphs.values()),
            ascender - math.trunc(face.size.descender / 64), ascender)
    return glyphs, cell, face.size.height // 64


def freetype_line(glyphs, cell, text, frame=FRAME):
    """The line drawn from FreeType's bitmaps, the ink outside the cell cut."""
    cell_w, cell_h, ascender = cell
    _, _, cx, cy = frame
    pixels = set()
    pen = cx
    for code in text:
        left, top, advance, ink, _, _ = glyphs[code]
        for x, y in ink:
            column, row = left + x, ascender - top + y
            if 0 <= column < cell_w and 0 <= row < cell_h:
                pixels.add((pen + column, cy + 1 - (ascender - row)))
        pen += advance
    return pixels


def first_overflow(glyphs, cell):
    """The first GFXglyph field that does not fit, in code order, as (code, field, value), or
    None: each box the part of the bitmap inside the cell, its bytes one bit stream padded to
    a byte, its offsets from the pen and from the row above the baseline."""
    cell_w, cell_h, ascender = cell
    offset = 0
    for code in sorted(glyphs):
        left, top, advance, _, width, rows = glyphs[code]
        x0, x1 = max(0, left), min(left + width, cell_w)
        y0, y1 = max(0, ascender - top), min(ascender - top + rows, cell_h)
        w, h = (x1 - x0, y1 - y0) if x1 > x0 and y1 > y0 else (0, 0)
        fields = [("bitmapOffset", offset, 0, 0xFFFF), ("xAdvance", advance, 0, 255),
                  ("xOffset", x0 if w else 0, -128, 127),
                  ("yOffset", y0 - ascender + 1 if w else 0, -128, 127)]
        for name, value, lowest, highest in fields:
            if not lowest <= value <= highest:
                return code, name, value, "%d-%d" % (lowest, highest)
        offset += (w * h + 7) // 8
    return None


# A TrueType font keeps FreeType's metrics at its size, monochrome and grey.
for antialias in [False, True]:
    rendered, cell, line_height = freetype_glyphs(12, antialias, 0x20, 0x7E)
    args = ["--from", "ttf", "--pixel-size", "12"] + (["--antialias"] if antialias else []) + [
        DEJAVU]
    y_advance, drawn = drawn_line(args)
    compare(args, drawn, freetype_line(rendered, cell, TEXT))
    if y_advance != line_height:
        failures.append("%s: yAdvance %s, not the size's height %d"
                        % (args, y_advance, line_height))

# Large glyphs: the first field that does not fit is refused, naming the glyph and the field,
# and nothing is written; a range that fits is drawn. At 96 pixels all of printable ASCII fits
# (about 34 KB of bitmaps); at 144 its bitmaps pass 64 KB, and at 176 the tallest glyphs rise
# more than 128 rows above the cursor's row.
for size, first, last, overflowing in [(96, 0x20, 0x7E, None), (96, 0x30, 0x39, None),
                                       (144, 0x20, 0x7E, "bitmapOffset"),
                                       (144, 0x30, 0x39, None), (176, 0x20, 0x7E, "yOffset")]:
    rendered, cell, line_height = freetype_glyphs(size, False, first, last)
    args = ["--from", "ttf", "--pixel-size", str(size), DEJAVU] + (
        [] if (first, last) == (0x20, 0x7E) else ["--range", "0x%02X-0x%02X" % (first, last)])
    overflow = first_overflow(rendered, cell)
    if (overflow and overflow[1]) != overflowing:
        failures.append("%s: FreeType's glyphs overflow %s, not %s"
                        % (args, overflow and overflow[1], overflowing))
    if overflow is None:
        text = DIGITS if first == 0x30 else TEXT
        frame = (sum(rendered[c][2] for c in text) + 16, line_height + 8, 3, cell[2] + 2)
        y_advance, drawn = drawn_line(args, text, frame)
        compare(args, drawn, freetype_line(rendered, cell, text, frame), frame)
        if y_advance != line_height:
            failures.append("%s: yAdvance %s, not %d" % (args, y_advance, line_height))
        continue
    code, field, value, limits = overflow
    out = os.path.join(scratch, "refused.h")
    status, _, stderr = run(["--format", "gfx", "-o", out] + args)
    english = "glyph 0x%02X: %s %d does not fit GFXglyph's field of %s" % (
        code, field, value, limits)
    japanese = "グリフ 0x%02X: %s の %d は GFXglyph のフィールドの範囲 %s に収まりません" % (
        code, field, value, limits)
    if status != 1 or not says(stderr, english, japanese) or os.path.exists(out):
        failures.append("%s: exit %d, %r, written: %s; want %r"
                        % (args, status, stderr[-300:], os.path.exists(out), english))

# --proportional keeps the font's own metrics, and says so.
for source in [["--from", "bdf", bdf], ["--from", "pcf", PCF],
               ["--from", "ttf", "--pixel-size", "12", DEJAVU]]:
    plain = run(["--format", "gfx"] + source)
    status, header, stderr = run(["--format", "gfx", "--proportional"] + source)
    if (status != 0 or header != plain[1] or not says(
            stderr, "the font has metrics of its own",
            "フォントに自身のメトリクスがあるので")):
        failures.append("%s --proportional: exit %d, the same header: %s, %r"
                        % (source, status, header == plain[1], stderr))

# The default range is the printable ASCII codes; one entry a code of the range.
header = run(["--format", "gfx", "--from", "psf", FONT])[1]
if ", 0x20, 0x7E, 16};" not in header or header.count("},  // 0x") != 0x7F - 0x20:
    failures.append("default range: not 0x20-0x7E with 95 entries:\n" + header[-300:])
header = run(["--format", "gfx", "--from", "psf", "--range", "0x41-0x41", FONT])[1]
if ", 0x41, 0x41, 16};" not in header or header.count("},  // 0x") != 1:
    failures.append("--range 0x41-0x41: not one entry:\n" + header[-300:])

# Refusals: a spacing that makes an advance past 255; a line past yAdvance's 8 bits (the 6x13
# BDF with its FONT_ASCENT raised to 300); options that mean nothing for gfx or that need
# another; a baseline outside the cell. Nothing is written.
tall = os.path.join(scratch, "tall.bdf")
with open(bdf) as f, open(tall, "w") as out:
    out.write(f.read().replace("\nFONT_ASCENT 11\n", "\nFONT_ASCENT 300\n"))
w_advance = max(x for x, _ in glyphs[0x57]) + 1 + 250
for args, code, message, japanese in [
        (["--proportional", "--spacing", "250", "--range", "0x57-0x57"], 1,
         "glyph 0x57: xAdvance %d does not fit GFXglyph's field of 0-255" % w_advance,
         "グリフ 0x57: xAdvance の %d は GFXglyph のフィールドの範囲 0-255 に収まりません"
         % w_advance),
        (["-r", "columns-from-left"], 2, "option '-r/--order' means nothing for --format gfx",
         "オプション '-r/--order' は --format gfx では意味がありません"),
        (["-B", "lsb-first"], 2, "option '-B/--bit-order' means nothing for --format gfx",
         "オプション '-B/--bit-order' は --format gfx では意味がありません"),
        (["--spacing", "2"], 2, "option '--spacing' needs --proportional",
         "オプション '--spacing' には --proportional が要ります"),
        (["--proportional", "--spacing", "256"], 2, "--spacing '256': must be a whole number within 0-255",
         "--spacing '256': 0-255 の範囲の整数でなければなりません"),
        (["--baseline", "0"], 2, "--baseline '0': must be a whole number within 1-255",
         "--baseline '0': 1-255 の範囲の整数でなければなりません"),
        (["--baseline", "17"], 1, "option '--baseline': 17 rows above the baseline are more than "
                                  "the cell's 16",
         "オプション '--baseline': ベースラインより上の 17 行はセルの 16 行より多いです"),
        (["--from", "bdf", tall], 1, "yAdvance 302 does not fit GFXfont's field of 0-255",
         "yAdvance の 302 は GFXfont のフィールドの範囲 0-255 に収まりません")]:
    out = os.path.join(scratch, "refused.h")
    font = [] if "--from" in args else ["--from", "psf", FONT]
    status, _, stderr = run(["--format", "gfx", "-o", out] + args + font)
    if status != code or not says(stderr, message, japanese) or os.path.exists(out):
        failures.append("%s: exit %d (not %d), %r, written: %s"
                        % (args, status, code, stderr[:300], os.path.exists(out)))

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
