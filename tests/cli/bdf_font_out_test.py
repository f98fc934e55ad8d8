#!/usr/bin/python3
"""Fonts of every kind Pixmora reads, written as BDF 2.1 files by pixmora-convert --format bdf.

Each file is parsed by font_characters.bdf_font, the BDF parser of these tests written from the
format's description, which refuses a file that does not hold to it. Its glyphs are compared
with an independent reading of the source: a Debian console font with a Unicode table through
font_characters' own PSF parser, xfonts-base's 6x13 PCF through Pillow, the BDF Debian's pcf2bdf
makes of it through the same BDF parser, DejaVu Sans rendered here by python3-freetype, and the
sample strip read by Pillow. Every glyph's ink must sit where the source has it in the file's
cell (its FONTBOUNDINGBOX placed by the baseline and the origin); where the source's metrics are
known here (the rule for a font of cells alone, with --baseline and --proportional; a BDF
font's own; a PCF's as pcf2bdf writes them; a TrueType glyph's rendered bitmap and advance as
python3-freetype gives them) each glyph's DWIDTH and BBX and the line are checked too. The
encodings are the characters, each once, where the source knows them (a glyph of three
characters is three glyphs), and the codes otherwise; a font whose table leaves some glyphs
without a character keeps them all.

Then each file is read back: by the converter (writing it again gives the same file; through
cp437 or as an Adafruit GFX font it gives what the source gives), by Pillow's BDF parser, and by
Debian's bdftopcf, whose PCF Pillow and the converter read to the same glyphs. Options that mean
nothing for BDF, and bad values, are refused with nothing written. The Windows build runs its
converter through Wine against the same checks.

Usage: bdf_font_out_test.py SCRATCH_FOLDER CONVERTER [ARGUMENT...]
  (the converter's command: the program, or an emulator and the program)
"""
import gzip
import math
import os
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
os.environ.pop("FREETYPE_PROPERTIES", None)
import freetype  # noqa: E402
from PIL import BdfFontFile, Image  # noqa: E402

import font_characters  # noqa: E402

scratch = sys.argv[1]
converter = sys.argv[2:]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
failures = []

LAT15 = "/usr/share/consolefonts/Lat15-VGA16.psf.gz"
FIXED_PCF = "/usr/share/fonts/X11/misc/6x13.pcf.gz"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
STRIP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../samples/ascii8x8.bmp")
PIXEL_SIZE = 16
# The font's hinting, no auto-hinter: the converter's FreeType has none.
MONO = freetype.FT_LOAD_RENDER | freetype.FT_LOAD_TARGET_MONO | freetype.FT_LOAD_NO_AUTOHINT


def run(args):
    return subprocess.run(converter + args, capture_output=True)


def scratch_file(name):
    return os.path.join(scratch, name)


def fail(what, detail):
    failures.append("%s: %s" % (what, detail))
    print("%-44s FAILED: %s" % (what, detail))


class Reference:
    """What the source holds: its cells' size, each glyph's ink in its cell by encoding, and
    where known here the metrics: the rows above the baseline, each glyph's advance and its box
    from the pen's origin (width, height, x and y offsets; None for a glyph without ink), and
    the line height."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.cells = {}
        self.ascent = None
        self.advances = None
        self.boxes = None
        self.line = None
        self.unicode = True


def ink_box(ink):
    """The box of a cell's ink as a BDF BBX from its cell's top left: (width, height, left,
    top), or None."""
    if not ink:
        return None
    left, right = min(x for x, _ in ink), max(x for x, _ in ink)
    top, bottom = min(y for _, y in ink), max(y for _, y in ink)
    return right - left + 1, bottom - top + 1, left, top


def cell_rule(reference, baseline=None, proportional=False, spacing=1):
    """The metrics of a font of cells alone, as the converter documents them: the baseline
    under the cell or `baseline` rows below its top, the box the ink's, the advance the cell's
    width or the ink's right edge plus the spacing (a glyph without ink half the cell, rounded
    up)."""
    reference.ascent = reference.h if baseline is None else baseline
    reference.line = reference.h
    reference.advances, reference.boxes = {}, {}
    for encoding, ink in reference.cells.items():
        box = ink_box(ink)
        if not proportional:
            advance = reference.w
        elif box is None:
            advance = (reference.w + 1) // 2
        else:
            advance = box[2] + box[0] + spacing
        reference.advances[encoding] = advance
        reference.boxes[encoding] = None if box is None else (
            box[0], box[1], box[2], reference.ascent - (box[3] + box[1]))


def console_reference(path, invert=False):
    glyphs = font_characters.psf_glyphs(path)
    reference = Reference(glyphs.w, glyphs.h)
    every = {(x, y) for x in range(glyphs.w) for y in range(glyphs.h)}
    for cp, ink in glyphs.ink.items():
        reference.cells[cp] = every - ink if invert else set(ink)
    return reference


def pcf_reference(path, as_bdf):
    """The PCF's glyphs in their cells as Pillow reads them; its metrics as Debian's pcf2bdf
    writes them (`as_bdf`, its BDF of the same file): each glyph's DWIDTH and BBX, the box's
    baseline, and the line from the largest ascent to the largest descent of the glyphs."""
    glyphs = font_characters.pcf_glyphs(path)
    reference = Reference(glyphs.w, glyphs.h)
    reference.cells = {cp: set(ink) for cp, ink in glyphs.ink.items() if cp <= 0xFFFF}
    metrics = bdf_reference(as_bdf)
    reference.ascent, reference.advances = metrics.ascent, metrics.advances
    reference.boxes = metrics.boxes
    boxes = [box for box in metrics.boxes.values() if box is not None]
    reference.line = max(h + y for _, h, _, y in boxes) + max(-y for _, _, _, y in boxes)
    return reference


def bdf_reference(path):
    font = font_characters.bdf_font(path)
    reference = Reference(font.box[0], font.box[1])
    reference.ascent = font.box[1] + font.box[3]
    reference.line = font.properties["FONT_ASCENT"] + font.properties["FONT_DESCENT"]
    reference.advances, reference.boxes = {}, {}
    for encoding, glyph in font.glyphs.items():
        if 0 <= encoding <= 0xFFFF:
            reference.cells[encoding] = font.cell_ink(glyph)
            reference.advances[encoding] = glyph.dwidth[0]
            reference.boxes[encoding] = glyph.bbx if glyph.bbx[0] and glyph.bbx[1] else None
    return reference


def truetype_reference(path, size):
    """Codes 0-255 in the cells the converter documents for an outline font: as high as the
    size's ascender less its descender and as wide as the widest advance, the baseline at the
    ascender's row, each bitmap's top left at column bitmap_left and row ascender - bitmap_top,
    ink outside the cell cut; a code point the font has no glyph for has no character."""
    face = freetype.Face(path)
    face.set_pixel_sizes(0, size)
    ascender = math.trunc(face.size.ascender / 64)
    height = ascender - math.trunc(face.size.descender / 64)
    rendered = {}
    for cp in range(256):
        index = face.get_char_index(cp)
        if index == 0:
            continue
        face.load_glyph(index, MONO)
        slot = face.glyph
        bitmap = slot.bitmap
        ink = {(x, y) for y in range(bitmap.rows) for x in range(bitmap.width)
               if bitmap.buffer[y * abs(bitmap.pitch) + x // 8] >> (7 - x % 8) & 1}
        rendered[cp] = (slot.bitmap_left, slot.bitmap_top, (slot.advance.x + 32) >> 6,
                        (bitmap.width, bitmap.rows), ink)
    width = max(advance for _, _, advance, _, _ in rendered.values())
    reference = Reference(width, height)
    # Each glyph's box is the part of its bitmap inside the cell, the pen's origin the cell's
    # left edge; the line is the size's height.
    reference.ascent = ascender
    reference.line = face.size.height // 64
    reference.advances, reference.boxes = {}, {}
    for cp, (left, top, advance, (bw, bh), ink) in rendered.items():
        placed = {(left + x, ascender - top + y) for x, y in ink}
        reference.cells[cp] = {(x, y) for x, y in placed if 0 <= x < width and 0 <= y < height}
        x0, x1 = max(left, 0), min(left + bw, width)
        y0, y1 = max(ascender - top, 0), min(ascender - top + bh, height)
        reference.advances[cp] = advance
        reference.boxes[cp] = (x1 - x0, y1 - y0, x0, ascender - y1) if (
            x1 > x0 and y1 > y0) else None
    return reference


def strip_reference(path):
    """The strip's 256 cells of 8 x 8, ink the pixels of palette index 1, by code."""
    image = Image.open(path)
    assert image.size == (2048, 8), image.size
    reference = Reference(8, 8)
    reference.unicode = False
    pixels = image.load()
    for code in range(256):
        reference.cells[code] = {(x, y) for x in range(8) for y in range(8)
                                 if pixels[8 * code + x, y] == 1}
    return reference


def partial_table_font():
    """A PSF 2 font of Lat15-VGA8's glyphs whose table gives only a few glyphs characters, and
    its reference as the converter documents such a font: each character once, for the first
    glyph that has it; an inked glyph without one at its own code where no character took that
    number, else at the next free code point from U+E000; a blank one left out."""
    source = gzip.decompress(open("/usr/share/consolefonts/Lat15-VGA8.psf.gz", "rb").read())
    assert source[:2] == b"\x36\x04"  # PSF 1: 8 pixels wide, the height in byte 3
    w, h = 8, source[3]
    size = h
    glyphs = [source[4 + n * size:4 + (n + 1) * size] for n in range(256)]
    table = {0x41: [0x41], 0x42: [0x61, 0x43], 0x43: [0x61], 0x58: [0x2014], 0x20: [0x20]}
    data = struct.pack("<8I", 0x864AB572, 0, 32, 1, 256, size, h, w) + b"".join(glyphs)
    for n in range(256):
        data += "".join(chr(cp) for cp in table.get(n, [])).encode("utf-8") + b"\xff"
    out = scratch_file("partial.psf")
    open(out, "wb").write(data)
    reference = Reference(w, h)
    cells = [{(x, y) for y in range(h) for x in range(w) if glyphs[n][y] & (0x80 >> x)}
             for n in range(256)]
    taken = {}
    for n in range(256):
        for cp in table.get(n, []):
            taken.setdefault(cp, n)
    for cp, n in taken.items():
        reference.cells[cp] = cells[n]
    next_private = 0xE000
    for n in range(256):
        if any(taken.get(cp) == n for cp in table.get(n, [])) or not cells[n]:
            continue
        encoding = n
        if encoding in reference.cells:
            while next_private in reference.cells:
                next_private += 1
            encoding = next_private
        reference.cells[encoding] = cells[n]
    cell_rule(reference)
    return out, reference


def compare(what, path, reference):
    """The file against the reference; the problems found."""
    try:
        font = font_characters.bdf_font(path)
    except ValueError as error:
        return ["not BDF: %s" % error]
    problems = []
    w, h, x0, y0 = font.box
    if (w, h) != (reference.w, reference.h):
        problems.append("FONTBOUNDINGBOX %d x %d, not %d x %d" % (w, h, reference.w, reference.h))
        return problems
    registry = (font.properties.get("CHARSET_REGISTRY"), font.properties.get("CHARSET_ENCODING"))
    want_registry = ("ISO10646", "1") if reference.unicode else ("misc", "fontspecific")
    if registry != want_registry:
        problems.append("registry %s" % (registry,))
    if sorted(font.glyphs) != sorted(reference.cells):
        extra = sorted(set(font.glyphs) - set(reference.cells))[:8]
        lost = sorted(set(reference.cells) - set(font.glyphs))[:8]
        problems.append("encodings: %s not in the source, %s lost" % (extra, lost))
    for encoding in sorted(set(font.glyphs) & set(reference.cells)):
        glyph = font.glyphs[encoding]
        if font.cell_ink(glyph) != reference.cells[encoding]:
            problems.append("ENCODING %d: not the source's glyph" % encoding)
            break
        if reference.advances is not None and glyph.dwidth != [reference.advances[encoding], 0]:
            problems.append("ENCODING %d: DWIDTH %s, not %d" % (encoding, glyph.dwidth,
                                                                reference.advances[encoding]))
            break
        if reference.boxes is not None:
            box = reference.boxes[encoding]
            if glyph.bbx != (box if box is not None else (0, 0, 0, 0)):
                problems.append("ENCODING %d: BBX %s, not %s" % (encoding, glyph.bbx, box))
                break
        pixel_size = font.properties["PIXEL_SIZE"]
        if glyph.swidth != [math.floor(glyph.dwidth[0] * 1000 / pixel_size + 0.5), 0]:
            problems.append("ENCODING %d: SWIDTH %s for DWIDTH %s at %d pixels"
                            % (encoding, glyph.swidth, glyph.dwidth, pixel_size))
            break
    if reference.ascent is not None:
        if (x0, y0) != (0, reference.ascent - h):
            problems.append("FONTBOUNDINGBOX offsets %d %d, not 0 %d" % (x0, y0,
                                                                        reference.ascent - h))
        line = (font.properties.get("FONT_ASCENT"), font.properties.get("FONT_DESCENT"))
        if line != (reference.ascent, reference.line - reference.ascent):
            problems.append("FONT_ASCENT, FONT_DESCENT %s, not %d, %d" % (
                line, reference.ascent, reference.line - reference.ascent))
    # The replacement character stands for what the font lacks, where it has one.
    default = font.properties.get("DEFAULT_CHAR")
    if default != (0xFFFD if reference.unicode and 0xFFFD in font.glyphs else None):
        problems.append("DEFAULT_CHAR %s" % default)
    advances = {g.dwidth[0] for g in font.glyphs.values()}
    spacing = font.properties.get("SPACING")
    want = "P" if len(advances) > 1 else "C" if advances == {w} and x0 == 0 and (
        font.properties["FONT_ASCENT"] + font.properties["FONT_DESCENT"] == h) else "M"
    if spacing != want:
        problems.append("SPACING %s, not %s" % (spacing, want))
    fields = font.name.split("-")[1:]  # the XLFD fields after the leading dash
    for field, key in [(6, "PIXEL_SIZE"), (7, "POINT_SIZE"), (8, "RESOLUTION_X"),
                       (9, "RESOLUTION_Y"), (10, "SPACING"), (11, "AVERAGE_WIDTH"),
                       (12, "CHARSET_REGISTRY"), (13, "CHARSET_ENCODING"), (1, "FAMILY_NAME")]:
        if fields[field] != str(font.properties.get(key)):
            problems.append("the FONT name's %s is %s, the property %s" % (
                key, fields[field], font.properties.get(key)))
    return problems


def read_back(what, path, reference, name, source_args):
    """The converter, Pillow and bdftopcf on the written file; the problems found."""
    problems = []
    full = ["--range", "0-0x%X" % max(reference.cells)] if reference.unicode else []
    again = run(["-q", "--from", "bdf", "--format", "bdf", "-n", name, "-o",
                 path + ".again.bdf"] + full + [path])
    if again.returncode != 0 or open(path + ".again.bdf", "rb").read() != open(path, "rb").read():
        problems.append("read back and written again, not the same file: %s" % again.stderr)
    # The same glyphs by character as the source gives.
    if source_args is not None and reference.unicode:
        # An outline font has the characters of the codes written only.
        coded = ["-x", "-q", "--charset", "iso-8859-1" if "ttf" in source_args else "cp437"]
        mine = run(coded + ["--from", "bdf", path])
        theirs = run(coded + source_args)
        if mine.returncode != 0 or mine.stdout != theirs.stdout:
            problems.append("through %s, not the source's glyphs" % coded[3])
    # Pillow's parser takes it: each glyph of the first 256 encodings as this test reads it.
    font = font_characters.bdf_font(path)
    try:
        pillow = BdfFontFile.BdfFontFile(open(path, "rb"))
    except Exception as error:  # noqa: BLE001 (whatever Pillow raises is the failure)
        return problems + ["Pillow: %s" % error]
    for encoding, glyph in font.glyphs.items():
        if encoding >= 256:
            continue
        entry = pillow.glyph[encoding]
        bw, bh, bx, by = glyph.bbx
        seen = entry and {(bx + x, by + bh - 1 - y) for y in range(bh) for x in range(bw)
                          if entry[3].getpixel((x, y))}
        if not entry or entry[0] != (glyph.dwidth[0], 0) or seen != glyph.ink or (
                entry[1] != (bx, -by - bh, bx + bw, -by)):
            problems.append("Pillow reads ENCODING %d otherwise" % encoding)
            break
    # bdftopcf compiles it; the converter reads the PCF to the same cells, Pillow to the same
    # glyphs. A PCF's box is its glyphs' bounds, which may fall short of the font's box where
    # no glyph reaches its edge: the PCF is read into cells of the font's box.
    pcf = path[:-4] + ".pcf"
    compiled = subprocess.run(["bdftopcf", "-o", pcf, path], capture_output=True)
    if compiled.returncode != 0 or compiled.stderr:
        return problems + ["bdftopcf: %s" % compiled.stderr.decode()]
    cells = ["--format", "bin", "-q"] + full
    from_bdf = run(cells + ["--from", "bdf", path])
    from_pcf = run(cells + ["--from", "pcf", "--size", "%dx%d" % font.box[:2], pcf])
    if from_pcf.returncode != 0 or from_pcf.stdout != from_bdf.stdout:
        problems.append("its PCF reads to other cells: %s" % from_pcf.stderr)
    # And pcf2bdf writes the PCF back as the same glyphs: each encoding's ink from the origin
    # and its advance.
    back = pcf[:-4] + ".pcf2bdf.bdf"
    subprocess.run(["pcf2bdf", "-o", back, pcf], check=True)
    compiled_font = font_characters.bdf_font(back)
    if sorted(compiled_font.glyphs) != sorted(font.glyphs):
        problems.append("the PCF has other encodings")
    else:
        for encoding, glyph in font.glyphs.items():
            other = compiled_font.glyphs[encoding]
            if other.ink != glyph.ink or other.dwidth != glyph.dwidth:
                problems.append("the PCF's glyph %d is not the BDF's" % encoding)
                break
    return problems


bdf_made = scratch_file("6x13-pcf2bdf.bdf")
subprocess.run(["pcf2bdf", "-o", bdf_made, FIXED_PCF], check=True)
partial, partial_reference = partial_table_font()

lat15 = console_reference(LAT15)
cell_rule(lat15)
proportional = console_reference(LAT15)
cell_rule(proportional, baseline=12, proportional=True)
spaced = console_reference(LAT15)
cell_rule(spaced, baseline=14, proportional=True, spacing=0)
inverted = console_reference(LAT15, invert=True)
cell_rule(inverted)
inverted.boxes = {cp: (8, 16, 0, 0) for cp in inverted.cells}
strip = strip_reference(STRIP)
cell_rule(strip)

CASES = [
    # what, the source's options, the writer's options, the reference
    ("Lat15-VGA16", ["--from", "psf", LAT15], [], lat15),
    ("Lat15-VGA16 --proportional --baseline 12", ["--from", "psf", LAT15],
     ["--proportional", "--baseline", "12"], proportional),
    ("Lat15-VGA16 --proportional --spacing 0", ["--from", "psf", LAT15],
     ["--proportional", "--baseline", "14", "--spacing", "0"], spaced),
    ("Lat15-VGA16 --invert", ["--from", "psf", LAT15], ["--invert"], inverted),
    ("6x13 PCF", ["--from", "pcf", FIXED_PCF], ["--range", "0-0xFFFF"],
     pcf_reference(FIXED_PCF, bdf_made)),
    ("6x13 BDF by pcf2bdf", ["--from", "bdf", bdf_made], ["--range", "0-0xFFFF"],
     bdf_reference(bdf_made)),
    ("DejaVu Sans at %d pixels" % PIXEL_SIZE,
     ["-q", "--from", "ttf", "--pixel-size", str(PIXEL_SIZE), DEJAVU], [],
     truetype_reference(DEJAVU, PIXEL_SIZE)),
    ("the sample strip", [STRIP], [], strip),
    ("a table for a few glyphs", ["--from", "psf", partial], [], partial_reference),
]

for index, (what, source, options, reference) in enumerate(CASES):
    out = scratch_file("font%d.bdf" % index)
    name = "font%d" % index
    written = run(["--format", "bdf", "-n", name, "-o", out] + options + source)
    if written.returncode != 0:
        fail(what, "exit %d: %s" % (written.returncode, written.stderr.decode()))
        continue
    problems = compare(what, out, reference)
    if not problems:
        # Through cp437 the cells are the source's, but for inverted ones and for glyphs that
        # the file gives a character the source did not.
        coded = None if "--invert" in options or reference is partial_reference else source
        problems = read_back(what, out, reference, name, coded)
    if problems:
        fail(what, "; ".join(problems))
    else:
        print("%-44s ok" % what)

# The same metrics read back: as an Adafruit GFX font, the file gives what its source gives.
for options in [[], ["--proportional", "--baseline", "12"]]:
    out = scratch_file("metrics.bdf")
    run(["--from", "psf", "--format", "bdf", "-o", out] + options + [LAT15])
    gfx = ["--format", "gfx", "--charset", "unicode", "-n", "vga"]
    mine = run(gfx + ["--from", "bdf", out])
    theirs = run(gfx + ["--from", "psf"] + options + [LAT15])
    if mine.returncode != 0 or mine.stdout != theirs.stdout:
        fail("GFX of the BDF %s" % options, "not the source's metrics: %s" % mine.stderr)

# What is known only from the font is said in English, or in Japanese where the system speaks
# it (Wine's prefix does).
def says(stderr, english, japanese=None):
    return english in stderr or japanese is not None and japanese.encode("utf-8") in stderr


# A font of its own metrics keeps them under --proportional, and says so; -q silences it.
for quiet in [[], ["-q"]]:
    out = scratch_file("note.bdf")
    result = run(["--from", "bdf", "--format", "bdf", "--proportional", "-o", out] + quiet
                 + [bdf_made])
    said = says(result.stderr, b"the font has metrics of its own",
                "フォントに自身のメトリクスがあるので、そのまま書き出します")
    if result.returncode != 0 or said == bool(quiet) or not os.path.exists(out):
        fail("--proportional with a BDF %s" % quiet, "exit %d, %r" % (result.returncode,
                                                                     result.stderr))

# Options that mean nothing for BDF or need another, and values out of their range; nothing is
# written.
for args, code, message, *japanese in [
        (["-r", "columns-from-left"], 2, b"option '-r/--order' means nothing for --format bdf"),
        (["-B", "lsb-first"], 2, b"option '-B/--bit-order' means nothing for --format bdf"),
        (["--progmem"], 2, b"option '--progmem' means nothing for --format bdf"),
        (["-x"], 2, b"means nothing for --format bdf"),
        (["--spacing", "2"], 2, b"option '--spacing' needs --proportional"),
        (["--proportional", "--spacing", "256"], 2,
         b"--spacing '256': must be a whole number within 0-255"),
        (["--baseline", "0"], 2, b"--baseline '0': must be a whole number within 1-255"),
        (["--baseline", "17"], 1, b"option '--baseline': 17 rows above the baseline are more "
                                  b"than the cell's 16",
         "オプション '--baseline': ベースラインより上の 17 行はセルの 16 行より多いです")]:
    out = scratch_file("refused.bdf")
    result = run(["--format", "bdf", "--from", "psf", "-o", out] + args + [LAT15])
    if (result.returncode != code or not says(result.stderr, message, *japanese)
            or os.path.exists(out)):
        fail("refused: %s" % " ".join(args), "exit %d (not %d), %r, written: %s" % (
            result.returncode, code, result.stderr[:300], os.path.exists(out)))

if failures:
    print("\n".join(["FAILED:"] + failures))
    sys.exit(1)
print("every font written as BDF reads back as its source")
