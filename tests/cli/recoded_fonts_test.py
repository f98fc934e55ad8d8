#!/usr/bin/python3
"""Real bitmap fonts re-coded by pixmora-convert, every code against the font's own glyph.

Debian's Uni2-VGA16 (a PSF 1 font with a Unicode table) through --charset cp437, alone, with
--missing and as --charset unicode over a range beyond 255, and Uni2-Terminus12x6 (PSF 2)
through cp437 with --missing; xfonts-base's 6x13 (a PCF font of
the ISO 10646 registry) through --charset jis-x0201, alone and under a map file of the test's
own. Each code's cell of the ROM image (rows from the top, the leftmost pixel in bit 7) must be
the glyph the font holds for the character glibc's iconv gives that byte (IBM437 and CP932; a
map line's character over it), as font_characters.py reads the fonts, blank where the byte
means no character or the font lacks it, and the glyph of --missing's character in the latter.
The warning must name the first codes whose character the font lacks, and nothing be said when
the font has every character.

The same script checks the native converter and, run through Wine, the Windows one: both must
give these bytes.

Usage: recoded_fonts_test.py SCRATCH_FOLDER CONVERTER [ARGUMENT...]
  (the converter's command: the program, or an emulator and the program)
"""
import os
import shutil
import subprocess
import sys

import font_characters

scratch = sys.argv[1]
converter = sys.argv[2:]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)

UNI2_VGA16 = "/usr/share/consolefonts/Uni2-VGA16.psf.gz"
UNI2_TERMINUS12X6 = "/usr/share/consolefonts/Uni2-Terminus12x6.psf.gz"
FIXED_6X13 = "/usr/share/fonts/X11/misc/6x13.pcf.gz"

# The map over jis-x0201, with Windows line ends: the JIS X 0201 yen sign and overline where
# code page 932 has the backslash and the tilde, the degree sign and a full block at bytes it
# leaves without a character, and a character the font lacks (the kanji for yen).
MAP_TEXT = """# JIS X 0201 as a character LCD shows it
0x5C U+00A5
126 U+203E

0x80 U+00B0   # degree
0xA0 U+2588
0xFC U+5186
"""
MAP = {0x5C: 0xA5, 126: 0x203E, 0x80: 0xB0, 0xA0: 0x2588, 0xFC: 0x5186}


def rom(glyphs, characters, missing=None):
    """The ROM image of the codes whose characters are listed (None: none) and the codes whose
    character the font lacks, in code order."""
    row_bytes = (glyphs.w + 7) // 8
    out = bytearray()
    lacking = []
    for code, cp in characters:
        ink = glyphs.ink.get(cp) if cp is not None else set()
        if ink is None:
            lacking.append((code, cp))
            ink = glyphs.ink[missing] if missing is not None else set()
        for y in range(glyphs.h):
            out.extend(sum(0x80 >> k for k in range(8) if (8 * b + k, y) in ink)
                       for b in range(row_bytes))
    return bytes(out), lacking


def convert(args, font):
    env = dict(os.environ, LANG="C", LC_ALL="C")
    with open(font, "rb") as source:
        run = subprocess.run(converter + ["--format", "bin"] + args + ["-"], stdin=source,
                             capture_output=True, env=env, cwd=scratch)
    return run.returncode, run.stdout, run.stderr.decode("utf-8", "replace")


uni2 = font_characters.font_glyphs(UNI2_VGA16)
terminus = font_characters.font_glyphs(UNI2_TERMINUS12X6)
fixed = font_characters.font_glyphs(FIXED_6X13)
cp437 = list(enumerate(font_characters.iconv_characters("IBM437")))
cp932 = list(enumerate(font_characters.iconv_characters("CP932")))
with open(os.path.join(scratch, "lcd.map"), "w", encoding="utf-8", newline="\r\n") as map_file:
    map_file.write(MAP_TEXT)
box_drawing = [(code, code) for code in range(0x2500, 0x2580)]

CASES = [
    ("Uni2-VGA16 through cp437", UNI2_VGA16, ["--from", "psf", "--charset", "cp437"], uni2, cp437,
     None),
    ("Uni2-VGA16 through cp437, --missing U+003F", UNI2_VGA16,
     ["--from", "psf", "--charset", "cp437", "--missing", "U+003F"], uni2, cp437, 0x3F),
    ("Uni2-Terminus12x6 (PSF 2) through cp437, --missing U+FFFD", UNI2_TERMINUS12X6,
     ["--from", "psf", "--charset", "cp437", "--missing", "U+FFFD"], terminus, cp437, 0xFFFD),
    ("Uni2-VGA16 through unicode, box drawing", UNI2_VGA16,
     ["--from", "psf", "--charset", "unicode", "--range", "0x2500-0x257F"], uni2, box_drawing,
     None),
    ("6x13 through jis-x0201", FIXED_6X13, ["--from", "pcf", "--charset", "jis-x0201"], fixed,
     cp932, None),
    ("6x13 through jis-x0201 and a map", FIXED_6X13,
     ["--from", "pcf", "--charset", "jis-x0201", "--map", "lcd.map"], fixed,
     [(code, MAP.get(code, cp)) for code, cp in cp932], None),
]

failures = []
for what, font, args, glyphs, characters, missing in CASES:
    want, lacking = rom(glyphs, characters, missing)
    assert any(want), what + ": the reference is blank"
    status, got, said = convert(args, font)
    bad = []
    if status != 0:
        bad.append("exit %d: %s" % (status, said.strip()))
    elif got != want:
        cell = glyphs.h * ((glyphs.w + 7) // 8)
        first = next((code for i, (code, _) in enumerate(characters)
                      if got[i * cell:(i + 1) * cell] != want[i * cell:(i + 1) * cell]), None)
        bad.append("%d bytes, want %d (cells %d x %d); first code differing: %s"
                   % (len(got), len(want), glyphs.w, glyphs.h,
                      "end" if first is None else "0x%02X" % first))
    # The codes the font has no glyph for, the first eight named; nothing said when the font
    # has every character.
    if not lacking and said:
        bad.append("a warning where the font has every character: %s" % said.strip())
    if missing is None:
        for code, cp in lacking[:8]:
            name = "0x%02X U+%04X (%s)" % (code, cp, chr(cp))
            if name not in said:
                bad.append("the warning does not name %s: %s" % (name, said.strip()))
    print("%-58s %s" % (what, "FAILED" if bad else "ok (%d codes lack their character)"
                        % len(lacking)))
    failures.extend("%s: %s" % (what, b) for b in bad)

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
