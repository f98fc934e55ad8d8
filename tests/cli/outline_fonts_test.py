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

Re-coded, each code's cell must be the reference's rendering of the character its byte is in
the set, decoded here by Python's own codecs: DejaVu Sans Mono through --charset cp1251, IPA
Gothic through --charset jis-x0201 (ASCII at 0x20-0x7E with the backslash and the tilde, the
half-width katakana at 0xA1-0xDF: the single bytes of code page 932), and DejaVu Sans Mono at
the codes 0x400-0x4FF of --charset unicode, past 255. A byte without a character, or with a
control character, stays blank; the codes whose character the font lacks are named in one
warning, as the converter names them.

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


def control(code_point):
    return code_point < 0x20 or 0x7F <= code_point <= 0x9F


def single_byte_characters(codec, bytes_kept=range(256)):
    """The character of each byte 0-255 in the codec, None where it has none or a control."""
    characters = []
    for byte in range(256):
        try:
            text = bytes([byte]).decode(codec) if byte in bytes_kept else ""
        except UnicodeDecodeError:
            text = ""
        characters.append(ord(text) if len(text) == 1 and not control(ord(text)) else None)
    return characters


# jis-x0201: ASCII with the backslash and the tilde, and the half-width katakana: the single
# bytes of code page 932, and no others.
JIS_X0201_BYTES = set(range(0x20, 0x7F)) | set(range(0xA1, 0xE0))


def reference(path, size, antialias, first=FIRST, characters=None):
    """The ROM image of the codes from `first`, code first + i showing the character
    characters[i] (None: blank; characters None: each code its own code point, numbered), and the
    warning texts the converter must give."""
    numbered = characters is None
    if numbered:
        characters = list(range(FIRST, LAST + 1))
    face = freetype.Face(path)
    face.set_pixel_sizes(0, size)
    # FreeType rounded both to whole pixels; C's division, as the converter's.
    ascender = math.trunc(face.size.ascender / 64)
    height = ascender - math.trunc(face.size.descender / 64)
    glyphs = {}
    missing = []
    for i, character in enumerate(characters):
        if character is None:
            continue
        index = face.get_char_index(character)
        if index == 0:
            missing.append(first + i)
            continue
        face.load_glyph(index, GREY if antialias else MONO)
        slot = face.glyph
        glyphs[first + i] = (
            slot.bitmap_left,
            slot.bitmap_top,
            (slot.advance.x + 32) >> 6,
            ink_pixels(slot.bitmap, THRESHOLD),
        )
    width = max(advance for _, _, advance, _ in glyphs.values())
    row_bytes = (width + 7) // 8
    rom = bytearray(len(characters) * height * row_bytes)
    warnings = []
    japanese = []
    for code in range(first, first + len(characters)):
        if code not in glyphs:
            continue
        left, top, _, ink = glyphs[code]
        lost = 0
        for x, y in ink:
            column, row = left + x, ascender - top + y
            if 0 <= column < width and 0 <= row < height:
                offset = ((code - first) * height + row) * row_bytes + column // 8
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
    if missing and numbered:
        named = ", ".join(code_text(c) for c in missing[:8]) + (", ..." if len(missing) > 8 else "")
        warnings.append(
            "the font has no character for %d codes, which stay blank: %s" % (len(missing), named)
        )
        japanese.append("このフォントには %d 個のコードの文字がなく、空白のままです: %s"
                        % (len(missing), named))
    elif missing:
        # "0xF8 U+00B0 (°)"
        named = ", ".join("0x%02X U+%04X (%s)" % (c, characters[c - first], chr(characters[c - first]))
                          for c in missing[:8]) + (", ..." if len(missing) > 8 else "")
        warnings.append("the font has no glyph for the character of %d of the codes, which stay "
                        "blank (--missing fills them): %s" % (len(missing), named))
        japanese.append("フォントには %d 個のコードの文字のグリフがなく、空白のままです"
                        "（--missing で埋められます）: %s" % (len(missing), named))
    return bytes(rom), (warnings, japanese), (width, height)


def convert(path, size, antialias, options=()):
    args = ["--from", "ttf", "--pixel-size", str(size), "--format", "bin"] + list(options) + ["-"]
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


DEJAVU = FONTS[0]
IPA_GOTHIC = FONTS[2]
# Fonts re-coded: (font, the converter's options, the first code, each code's character).
RECODED = [
    (DEJAVU, ["--charset", "cp1251"], 0, single_byte_characters("cp1251")),
    # The cells as wide as the widest glyph of the codes written.
    (DEJAVU, ["--charset", "cp1251", "--range", "0xC0-0xFF"], 0xC0,
     single_byte_characters("cp1251")[0xC0:]),
    (IPA_GOTHIC, ["--charset", "jis-x0201"], 0, single_byte_characters("cp932", JIS_X0201_BYTES)),
    (DEJAVU, ["--charset", "unicode", "--range", "0x400-0x4FF"], 0x400,
     [code for code in range(0x400, 0x500)]),
]

failures = []
checked = 0
cases = [(path, (), FIRST, None) for path in FONTS] + RECODED
for path, options, first, characters in cases:
    for size in SIZES:
        for antialias in (False, True):
            what = "%s at %d px%s%s" % (os.path.basename(path), size,
                                        ", antialiased" if antialias else "",
                                        (" " + " ".join(options)) if options else "")
            rom, warnings, cell = reference(path, size, antialias, first, characters)
            status, got, said = convert(path, size, antialias, options)
            checked += 1
            if status != 0:
                failures.append("%s: exit %d: %s" % (what, status, said))
                continue
            if got != rom:
                width, height = cell
                cell_bytes = height * ((width + 7) // 8)
                differing = next(
                    ("%02XH" % (first + c) for c in range(len(rom) // cell_bytes)
                     if got[c * cell_bytes:(c + 1) * cell_bytes]
                     != rom[c * cell_bytes:(c + 1) * cell_bytes]),
                    None,
                )
                failures.append("%s: %d bytes, want %d (cells %d x %d); first cell differing: %s"
                                % (what, len(got), len(rom), width, height, differing))
            # In English, or in Japanese where the system speaks it (Wine's prefix does).
            if said not in warnings:
                failures.append("%s: warnings\n    %s\n  want\n    %s"
                                % (what, "\n    ".join(said), "\n    ".join(warnings[0])))

for failure in failures:
    print("FAIL", failure)
print("%d conversions checked, %d failures" % (checked, len(failures)))
sys.exit(1 if failures else 0)
