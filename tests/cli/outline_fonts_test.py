#!/usr/bin/python3
"""Real outline fonts through pixmora-convert --from ttf, every cell against Debian's FreeType.

DejaVu Sans Mono, Liberation Mono, IPA Gothic and GNU FreeMono (CFF outlines) at 8, 12 and 16
pixels, monochrome and antialiased, converted to the ROM image (rows from the top, the leftmost
pixel in bit 7), are compared with the same fonts rendered here through python3-freetype (Debian's libfreetype6,
not the converter's own build) and placed by the rule the converter documents: the cells as
high as the size's ascender less its descender and as wide as the widest advance of the codes
written, the baseline at the ascender's row, each bitmap's top-left pixel at column
bitmap_left and row ascender - bitmap_top, ink outside a cell cut; code n shows U+n. The
converter's warnings (cut ink for each code, the missing characters) are compared too, and it
runs with FREETYPE_PROPERTIES set, which its FreeType must ignore. The warnings are English, or
Japanese where the system's locale is (the Wine prefix of the Windows tests).

The same script checks the native converter and, run through Wine, the Windows one: both must
give these bytes.

Usage: outline_fonts_test.py SCRATCH_FOLDER CONVERTER [ARGUMENT...]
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

scratch = sys.argv[1]
converter = sys.argv[2:]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)

FONTS = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    # CFF outlines in an OpenType font.
    "/usr/share/fonts/opentype/freefont/FreeMono.otf",
]
SIZES = [8, 12, 16]
FIRST, LAST = 0, 255
# The font's hinting, no auto-hinter: the converter's FreeType has none.
MONO = freetype.FT_LOAD_RENDER | freetype.FT_LOAD_TARGET_MONO | freetype.FT_LOAD_NO_AUTOHINT
GREY = freetype.FT_LOAD_RENDER | freetype.FT_LOAD_TARGET_NORMAL | freetype.FT_LOAD_NO_AUTOHINT
THRESHOLD = 128


def code_text(code):
    return "%02XH" % code


def ink_pixels(bitmap, threshold):
    """The bitmap's ink as a set of (x, y) from its top left."""
    ink = set()
    pitch = bitmap.pitch
    buffer = bitmap.buffer
    for y in range(bitmap.rows):
        row = (y if pitch >= 0 else bitmap.rows - 1 - y) * abs(pitch)
        for x in range(bitmap.width):
            if bitmap.pixel_mode == freetype.FT_PIXEL_MODE_MONO:
                on = (buffer[row + x // 8] >> (7 - x % 8)) & 1
            elif bitmap.pixel_mode == freetype.FT_PIXEL_MODE_GRAY:
                on = buffer[row + x] >= threshold
            else:
                raise AssertionError("pixel mode %d" % bitmap.pixel_mode)
            if on:
                ink.add((x, y))
    return ink


def reference(path, size, antialias):
    """The ROM image and the warning texts the converter must give."""
    face = freetype.Face(path)
    face.set_pixel_sizes(0, size)
    # FreeType rounded both to whole pixels; C's division, as the converter's.
    ascender = math.trunc(face.size.ascender / 64)
    height = ascender - math.trunc(face.size.descender / 64)
    glyphs = {}
    missing = []
    for code in range(FIRST, LAST + 1):
        index = face.get_char_index(code)
        if index == 0:
            missing.append(code)
            continue
        face.load_glyph(index, GREY if antialias else MONO)
        slot = face.glyph
        glyphs[code] = (
            slot.bitmap_left,
            slot.bitmap_top,
            (slot.advance.x + 32) >> 6,
            ink_pixels(slot.bitmap, THRESHOLD),
        )
    width = max(advance for _, _, advance, _ in glyphs.values())
    row_bytes = (width + 7) // 8
    rom = bytearray(256 * height * row_bytes)
    warnings = []
    japanese = []
    for code in range(256):
        if code not in glyphs:
            continue
        left, top, _, ink = glyphs[code]
        lost = 0
        for x, y in ink:
            column, row = left + x, ascender - top + y
            if 0 <= column < width and 0 <= row < height:
                offset = (code * height + row) * row_bytes + column // 8
                rom[offset] |= 0x80 >> (column % 8)
            else:
                lost += 1
        if lost:
            warnings.append(
                "code %s: %d pixels of ink fall outside the cell and are cut"
                % (code_text(code), lost)
            )
            japanese.append("コード %s: インクの %d ドットがセルからはみ出し、切り捨てられます"
                            % (code_text(code), lost))
    if missing:
        named = ", ".join(code_text(c) for c in missing[:8]) + (", ..." if len(missing) > 8 else "")
        warnings.append(
            "the font has no character for %d codes, which stay blank: %s" % (len(missing), named)
        )
        japanese.append("このフォントには %d 個のコードの文字がなく、空白のままです: %s"
                        % (len(missing), named))
    return bytes(rom), (warnings, japanese), (width, height)


def convert(path, size, antialias):
    args = ["--from", "ttf", "--pixel-size", str(size), "--format", "bin", "-"]
    if antialias:
        args[4:4] = ["--antialias", "--threshold", str(THRESHOLD)]
    env = dict(os.environ, LANG="C", LC_ALL="C",
               FREETYPE_PROPERTIES="truetype:interpreter-version=35 cff:no-stem-darkening=0")
    with open(path, "rb") as font:
        run = subprocess.run(converter + args, stdin=font, capture_output=True, env=env)
    lines = []
    for line in run.stderr.decode("utf-8", "replace").splitlines():
        # "pixmora-convert: INPUT: text": the text alone.
        if line.startswith("pixmora-convert: "):
            lines.append(line.split(": ", 2)[-1])
    return run.returncode, run.stdout, lines


failures = []
checked = 0
for path in FONTS:
    for size in SIZES:
        for antialias in (False, True):
            what = "%s at %d px%s" % (os.path.basename(path), size,
                                      ", antialiased" if antialias else "")
            rom, warnings, cell = reference(path, size, antialias)
            status, got, said = convert(path, size, antialias)
            checked += 1
            if status != 0:
                failures.append("%s: exit %d: %s" % (what, status, said))
                continue
            if got != rom:
                width, height = cell
                cell_bytes = height * ((width + 7) // 8)
                first = next(
                    (c for c in range(256)
                     if got[c * cell_bytes:(c + 1) * cell_bytes]
                     != rom[c * cell_bytes:(c + 1) * cell_bytes]),
                    None,
                )
                failures.append("%s: %d bytes, want %d (cells %d x %d); first cell differing: %s"
                                % (what, len(got), len(rom), width, height, first))
            # In English, or in Japanese where the system speaks it (Wine's prefix does).
            if said not in warnings:
                failures.append("%s: warnings\n    %s\n  want\n    %s"
                                % (what, "\n    ".join(said), "\n    ".join(warnings[0])))

for failure in failures:
    print("FAIL", failure)
print("%d conversions checked, %d failures" % (checked, len(failures)))
sys.exit(1 if failures else 0)
