#!/usr/bin/python3
"""Adafruit GFX fonts from pixmora-convert --format gfx, compiled and drawn as the library draws.

The header is compiled by gcc together with the GFXglyph and GFXfont structures as Adafruit's
documentation gives them and a renderer written from the documented drawing rule (each glyph's
box a stream of bits row by row, most significant first, drawn at the cursor plus its offsets;
the cursor then moves by the glyph's advance). The text line it draws into a framebuffer is
compared, pixel for pixel, with the same line drawn here from a Debian console font's glyphs as
this test's own PSF parser reads them, placed by the rules of a font of cells alone: the cell's
top --baseline rows above the cursor's row, each glyph advancing by its ink's right edge plus
the spacing (a glyph without ink by half the cell). Also: the default range, a field that does
not fit refused with the glyph and the field named, and options that mean nothing for it.

Usage: gfx_font_test.py CONVERTER SCRATCH_FOLDER
"""
import gzip
import os
import shutil
import struct
import subprocess
import sys

converter, scratch = sys.argv[1:3]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
failures = []

FONT = "/usr/share/consolefonts/Lat15-VGA16.psf.gz"
TEXT = b"Hello, GFX! |ij| 25%"
WIDTH, HEIGHT, CURSOR_X, CURSOR_Y = 240, 34, 3, 16


def psf_glyphs(path):
    """The glyphs of a PSF 1 or PSF 2 font by index: (width, height, [set of (x, y)])."""
    data = gzip.decompress(open(path, "rb").read())
    if data[:2] == b"\x36\x04":
        w, h, start, count = 8, data[3], 4, 512 if data[2] & 1 else 256
    else:
        magic, _, start, _, count, size, h, w = struct.unpack("<8I", data[:32])
        assert magic == 0x864AB572 and size == (w + 7) // 8 * h
    row = (w + 7) // 8
    glyphs = []
    for i in range(count):
        bits = data[start + i * row * h:start + (i + 1) * row * h]
        glyphs.append({(x, y) for y in range(h) for x in range(w)
                       if bits[y * row + x // 8] & (0x80 >> (x % 8))})
    return w, h, glyphs


def reference_line(path, baseline, spacing):
    w, h, glyphs = psf_glyphs(path)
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
    return subprocess.run([converter] + args, capture_output=True, text=True)


def drawn_line(args):
    header = os.path.join(scratch, "font.h")
    result = run(["--format", "gfx", "-n", "gfx_font", "-o", header] + args)
    if result.returncode != 0:
        failures.append("%s: exit %d: %s" % (args, result.returncode, result.stderr))
        return None, set()
    source = os.path.join(scratch, "render.c")
    with open(source, "w") as f:
        f.write(RENDERER % {"w": WIDTH, "h": HEIGHT, "cx": CURSOR_X, "cy": CURSOR_Y,
                            "text": TEXT.decode("ascii")})
    program = os.path.join(scratch, "render")
    subprocess.run(["gcc", "-std=c99", "-Wall", "-Werror", "-I", scratch, source, "-o", program],
                   check=True)
    lines = subprocess.run([program], capture_output=True, text=True, check=True).stdout.split("\n")
    pixels = {tuple(int(v) for v in line.split()) for line in lines[1:] if line}
    return int(lines[0]), pixels


def show(pixels):
    return "\n".join("".join("#" if (x, y) in pixels else "." for x in range(WIDTH))
                     for y in range(HEIGHT))


for baseline, spacing in [(12, 1), (16, 0), (1, 3)]:
    args = ["--from", "psf", "--proportional", "--baseline", str(baseline), "--spacing",
            str(spacing), FONT]
    y_advance, drawn = drawn_line(args)
    expected = reference_line(FONT, baseline, spacing)
    if drawn != expected:
        failures.append("%s: the line drawn differs\ndrawn:\n%s\nexpected:\n%s"
                        % (args, show(drawn), show(expected)))
    if y_advance is not None and y_advance != 16:
        failures.append("%s: yAdvance %d, not the cell's height 16" % (args, y_advance))

# Without --proportional every glyph advances by the cell's width; the baseline is under the
# cell: the text's cells side by side, their bottom row on the cursor's row.
_, drawn = drawn_line(["--from", "psf", FONT])
w, h, glyphs = psf_glyphs(FONT)
expected = {(CURSOR_X + i * w + x, CURSOR_Y - (h - 1) + y)
            for i, code in enumerate(TEXT) for x, y in glyphs[code]}
if drawn != expected:
    failures.append("cells of the font's width: the line drawn differs\ndrawn:\n%s\nexpected:\n%s"
                    % (show(drawn), show(expected)))



def bdf_glyphs(path):
    """A BDF font's glyphs by ENCODING: (DWIDTH x, BBX width, height, x and y offsets, the set of
    ink pixels from the box's top left)."""
    glyphs = {}
    with open(path) as f:
        lines = iter(f.read().split("\n"))
    for line in lines:
        if not line.startswith("STARTCHAR"):
            continue
        fields = {}
        for line in lines:
            words = line.split()
            if words[0] == "BITMAP":
                break
            fields[words[0]] = [int(w) for w in words[1:] if w.lstrip("-").isdigit()]
        w, h, xo, yo = fields["BBX"]
        ink = set()
        for y in range(h):
            row = int(next(lines), 16)
            bits = (w + 7) // 8 * 8
            ink |= {(x, y) for x in range(w) if row & (1 << (bits - 1 - x))}
        glyphs[fields["ENCODING"][0]] = (fields["DWIDTH"][0], w, h, xo, yo, ink)
    return glyphs


# A BDF font keeps its own metrics: each glyph's box at its offsets from the pen and the
# baseline, the pen moving by DWIDTH. The BDF is made from xfonts-base's PCF by Debian's
# pcf2bdf; the line is drawn here from that file's glyphs.
bdf = os.path.join(scratch, "6x13.bdf")
subprocess.run(["pcf2bdf", "-o", bdf, "/usr/share/fonts/X11/misc/6x13.pcf.gz"], check=True)
y_advance, drawn = drawn_line(["--from", "bdf", bdf])
expected = set()
pen = CURSOR_X
for code in TEXT:
    advance, w, h, xo, yo, ink = bdf_glyphs(bdf)[code]
    expected |= {(pen + xo + x, CURSOR_Y - (yo + h - 1 - y)) for x, y in ink}
    pen += advance
if drawn != expected:
    failures.append("6x13 BDF: the line drawn differs\ndrawn:\n%s\nexpected:\n%s"
                    % (show(drawn), show(expected)))
if y_advance != 13:  # FONT_ASCENT 11 + FONT_DESCENT 2
    failures.append("6x13 BDF: yAdvance %s, not 13" % y_advance)
# --proportional keeps the font's own metrics, and says so.
result = run(["--format", "gfx", "--from", "bdf", "--proportional", bdf])
if result.returncode != 0 or "the font has metrics of its own" not in result.stderr:
    failures.append("6x13 BDF --proportional: exit %d, %r" % (result.returncode, result.stderr))

# The default range is the printable ASCII codes; one entry a code of the range.
header = run(["--format", "gfx", "--from", "psf", FONT]).stdout
if ", 0x20, 0x7E, 16};" not in header or header.count("},  // 0x") != 0x7F - 0x20:
    failures.append("default range: not 0x20-0x7E with 95 entries:\n" + header[-300:])
header = run(["--format", "gfx", "--from", "psf", "--range", "0x41-0x41", FONT]).stdout
if ", 0x41, 0x41, 16};" not in header or header.count("},  // 0x") != 1:
    failures.append("--range 0x41-0x41: not one entry:\n" + header[-300:])

# Refusals: a spacing that makes an advance past 255; options that mean nothing for gfx or that
# need another; a baseline outside the cell. Nothing is written.
w_advance = max(x for x, _ in glyphs[0x57]) + 1 + 250
for args, code, message in [
        (["--proportional", "--spacing", "250", "--range", "0x57-0x57"], 1,
         "glyph 0x57: xAdvance %d does not fit GFXglyph's field of 0-255" % w_advance),
        (["-r", "columns-from-left"], 2, "option '-r/--order' means nothing for --format gfx"),
        (["-B", "lsb-first"], 2, "option '-B/--bit-order' means nothing for --format gfx"),
        (["--spacing", "2"], 2, "option '--spacing' needs --proportional"),
        (["--proportional", "--spacing", "256"], 2, "--spacing '256': must be a whole number within 0-255"),
        (["--baseline", "0"], 2, "--baseline '0': must be a whole number within 1-255"),
        (["--baseline", "17"], 1, "option '--baseline': 17 rows above the baseline are more than "
                                  "the cell's 16")]:
    out = os.path.join(scratch, "refused.h")
    result = run(["--format", "gfx", "--from", "psf", "-o", out] + args + [FONT])
    if result.returncode != code or message not in result.stderr or os.path.exists(out):
        failures.append("%s: exit %d (not %d), %r, written: %s"
                        % (args, result.returncode, code, result.stderr[:300],
                           os.path.exists(out)))

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
