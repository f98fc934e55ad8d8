#!/usr/bin/python3
"""Debian's console fonts of 8 x 8 and 8 x 16 cells written as u8x8 fonts by pixmora-convert
--format u8x8, against the bytes built here from each glyph as font_characters.py decodes the
PSF file by index: four header bytes (the first code, the last code, the tiles across and
down), then each code's tiles, tile rows from the top and each row's tiles from the left, a
tile 8 bytes, one a pixel column from the left, the top pixel in bit 0. The Windows build runs
its converter through Wine against the same bytes.

Usage: u8x8_font_test.py SCRATCH_FOLDER CONVERTER [ARGUMENT...]
  (the converter's command: the program, or an emulator and the program)
"""
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import font_characters  # noqa: E402

scratch = sys.argv[1]
converter = sys.argv[2:]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
failures = []
CONSOLE = "/usr/share/consolefonts/%s.psf.gz"


def reference(name, first, last):
    width, height, glyphs = font_characters.psf_cells(CONSOLE % name)
    across, down = width // 8, height // 8
    data = [first, last, across, down]
    for code in range(first, last + 1):
        for row in range(down):
            for column in range(across):
                for x in range(column * 8, column * 8 + 8):
                    data.append(sum(1 << bit for bit in range(8)
                                    if (x, row * 8 + bit) in glyphs[code]))
    return data


CASES = [
    # font, converter options, first and last code
    ("Lat15-VGA8", [], 0, 255),
    ("Lat15-VGA16", ["--progmem", "--range", "0x20-0x7E"], 0x20, 0x7E),
]

for name, options, first, last in CASES:
    what = " ".join([name] + options)
    out = os.path.join(scratch, name + ".h")
    run = subprocess.run(converter + ["--from", "psf", "--format", "u8x8", "-n", "font", "-o",
                                      out] + options + [CONSOLE % name], capture_output=True)
    if run.returncode != 0:
        failures.append("%s: exit %d: %s" % (what, run.returncode, run.stderr.decode()))
        continue
    text = open(out, "rb").read().decode("ascii")
    declaration, _, body = text.partition("= {")
    # Every value of the array, whatever the comments between them say.
    body = re.sub(r"/\*.*?\*/", "", body, flags=re.S)
    written = [int(value, 16) for value in re.findall(r"0x([0-9A-Fa-f]{2})", body)]
    want = reference(name, first, last)
    if written != want:
        at = next((i for i, (a, b) in enumerate(zip(written, want)) if a != b),
                  min(len(written), len(want)))
        failures.append("%s: %d bytes, the first difference at byte %d" % (what, len(written), at))
    progmem = "--progmem" in options
    if not re.search(r"const uint8_t font\[[^]]*\]%s $" % (" U8X8_PROGMEM" if progmem else ""),
                     declaration):
        failures.append("%s: declared as %r" % (what, declaration.splitlines()[-1]))

for failure in failures:
    print("FAIL:", failure)
print("%d fonts, %d failures" % (len(CASES), len(failures)))
sys.exit(1 if failures else 0)
