#!/usr/bin/python3
"""Real fonts that say which character each glyph is, re-coded by pixmora-convert --charset.

Debian's console fonts with Unicode tables (PSF 1 of 512 and of 256 glyphs, and PSF 2) through
cp437, koi8-r and iso-8859-5, Uni2-VGA16 and Uni2-Terminus12x6 through cp437 with --missing, and
Uni2-VGA16 through unicode over a range beyond 255; xfonts-base's 6x13 in ISO 10646 as PCF and
as the BDF that pcf2bdf makes of it through jis-x0201 and iso-8859-7, and under a map file of the
test's own (Windows line ends) over jis-x0201; and its KOI8-R edition through iso-8859-5. For
every code, the character glibc's iconv gives for that byte (none for a byte it does not convert
or converts to a control character; a map line's character over it); the expected glyph is the
source's glyph of that character as font_characters.py reads the font (its own PSF parser;
Pillow for PCF, placed in the font's box as the metrics give it), blank where the source has
none, or --missing's glyph there. The converter's --format bin output is compared with those
cells, and its warning must name the first eight codes whose character the font lacks, and
nothing be said when the font has every character.

The same script checks the native converter and, run through Wine, the Windows one: both must
give these bytes.

Usage: charset_fonts_test.py SCRATCH_FOLDER CONVERTER [ARGUMENT...]
  (the converter's command: the program, or an emulator and the program)
"""
import gzip
import os
import shutil
import subprocess
import sys

import font_characters

scratch = sys.argv[1]
converter = sys.argv[2:]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
failures = []

CONSOLE = "/usr/share/consolefonts/%s.psf.gz"
X11 = "/usr/share/fonts/X11/misc/%s.pcf.gz"

# The converter's set names and iconv's for them.
ICONV = {"cp437": "CP437", "koi8-r": "KOI8-R", "iso-8859-5": "ISO-8859-5",
         "iso-8859-7": "ISO-8859-7", "jis-x0201": "CP932"}


def characters_of(charset):
    """(code, character) for the bytes of the set, the character None where it has none."""
    return list(enumerate(font_characters.iconv_characters(ICONV[charset])))


def stored(glyphs, characters, missing=None):
    """The codes' cells as --format bin stores them by default (rows from the top, ceil(w / 8)
    bytes a row, the leftmost pixel in bit 7), each code the glyph of its character, and the
    codes whose character the font lacks, in code order; those get the glyph of `missing`."""
    row_bytes = (glyphs.w + 7) // 8
    out = bytearray()
    lacking = []
    inked = 0
    for code, cp in characters:
        ink = glyphs.ink.get(cp) if cp is not None else set()
        if ink is None:
            lacking.append((code, cp))
            ink = glyphs.ink[missing] if missing is not None else set()
        inked += bool(ink)
        for y in range(glyphs.h):
            out.extend(sum(0x80 >> k for k in range(8) if (8 * b + k, y) in ink)
                       for b in range(row_bytes))
    return bytes(out), lacking, inked


def check(what, args, glyphs, characters, missing=None):
    want, lacking, inked = stored(glyphs, characters, missing)
    assert inked > len(characters) // 4, what + ": most of the codes are blank"
    env = dict(os.environ, LANG="C", LC_ALL="C")
    run = subprocess.run(converter + ["--format", "bin", "-o", "-"] + args, capture_output=True,
                         env=env, cwd=scratch)
    said = run.stderr.decode("utf-8", "replace")
    bad = []
    if run.returncode != 0:
        bad.append("exit %d: %s" % (run.returncode, said.strip()))
    elif run.stdout != want:
        cell_bytes = (glyphs.w + 7) // 8 * glyphs.h
        if len(run.stdout) != len(want):
            bad.append("%d bytes, expected %d" % (len(run.stdout), len(want)))
        else:
            differ = [code for i, (code, _) in enumerate(characters)
                      if run.stdout[i * cell_bytes:(i + 1) * cell_bytes]
                      != want[i * cell_bytes:(i + 1) * cell_bytes]]
            bad.append("codes %s differ" % ", ".join("0x%02X" % c for c in differ[:16]))
    # In English, or in Japanese where the system speaks it (Wine's prefix does): the codes are
    # named alike in both.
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


# Debian's console fonts with Unicode tables: PSF 1 of 512 and of 256 glyphs, and PSF 2.
for name in ("Uni2-VGA16", "Lat2-Terminus16", "Uni2-Terminus20x10"):
    path = CONSOLE % name
    glyphs = font_characters.psf_glyphs(path)
    for charset in ("cp437", "koi8-r", "iso-8859-5"):
        check("%s --charset %s" % (name, charset), ["--from", "psf", "--charset", charset, path],
              glyphs, characters_of(charset))

# The codes whose character the font lacks filled with another's glyph; box drawing at its own
# code points.
uni2 = font_characters.psf_glyphs(CONSOLE % "Uni2-VGA16")
check("Uni2-VGA16 --charset cp437 --missing U+003F",
      ["--from", "psf", "--charset", "cp437", "--missing", "U+003F", CONSOLE % "Uni2-VGA16"], uni2,
      characters_of("cp437"), 0x3F)
check("Uni2-Terminus12x6 --charset cp437 --missing U+FFFD",
      ["--from", "psf", "--charset", "cp437", "--missing", "U+FFFD",
       CONSOLE % "Uni2-Terminus12x6"],
      font_characters.psf_glyphs(CONSOLE % "Uni2-Terminus12x6"), characters_of("cp437"), 0xFFFD)
check("Uni2-VGA16 --charset unicode --range 0x2500-0x257F",
      ["--from", "psf", "--charset", "unicode", "--range", "0x2500-0x257F",
       CONSOLE % "Uni2-VGA16"], uni2, [(code, code) for code in range(0x2500, 0x2580)])

# xfonts-base's 6x13 in ISO 10646-1, where an encoding is its code point: as PCF, and as the BDF
# pcf2bdf writes of it.
pcf = X11 % "6x13"
bdf = os.path.join(scratch, "6x13.bdf")
with open(os.path.join(scratch, "6x13.pcf"), "wb") as plain:
    plain.write(gzip.decompress(open(pcf, "rb").read()))
subprocess.run(["pcf2bdf", "-o", bdf, os.path.join(scratch, "6x13.pcf")], check=True)
fixed = font_characters.pcf_glyphs(pcf)
for charset in ("jis-x0201", "iso-8859-7"):
    check("6x13 PCF --charset %s" % charset, ["--from", "pcf", "--charset", charset, pcf], fixed,
          characters_of(charset))
    check("6x13 BDF (pcf2bdf) --charset %s" % charset, ["--from", "bdf", "--charset", charset, bdf],
          fixed, characters_of(charset))

# A map over jis-x0201, with Windows line ends: the JIS X 0201 yen sign and overline where code
# page 932 has the backslash and the tilde, the degree sign and a full block at bytes it leaves
# without a character, and a character the font lacks (the kanji for yen).
MAP_TEXT = """# JIS X 0201 as a character LCD shows it
0x5C U+00A5
126 U+203E

0x80 U+00B0   # degree
0xA0 U+2588
0xFC U+5186
"""
MAP = {0x5C: 0xA5, 126: 0x203E, 0x80: 0xB0, 0xA0: 0x2588, 0xFC: 0x5186}
with open(os.path.join(scratch, "lcd.map"), "w", encoding="utf-8", newline="\r\n") as map_file:
    map_file.write(MAP_TEXT)
check("6x13 PCF --charset jis-x0201 --map lcd.map",
      ["--from", "pcf", "--charset", "jis-x0201", "--map", "lcd.map", pcf], fixed,
      [(code, MAP.get(code, cp)) for code, cp in characters_of("jis-x0201")])

# Its KOI8-R edition: the registry's encodings are KOI8-R bytes, each ISO 8859-5 character's
# glyph the one at the KOI8-R byte iconv gives for it.
koi8 = X11 % "6x13-KOI8-R"
check("6x13-KOI8-R PCF --charset iso-8859-5", ["--from", "pcf", "--charset", "iso-8859-5", koi8],
      font_characters.pcf_glyphs(koi8), characters_of("iso-8859-5"))

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
