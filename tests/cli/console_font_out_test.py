#!/usr/bin/python3
"""Debian's console fonts written back as PSF 2 files by pixmora-convert --format psf.

Each written file is read by a PSF parser written here from the format's description (PSF 1:
bytes 36 04, a mode byte whose bit 0 means 512 glyphs and bit 1 a Unicode table, the height,
glyphs 8 pixels wide from byte 4, then the table of 16-bit little-endian characters, FFFE before
a sequence and FFFF after each glyph's; PSF 2: magic 72 B5 4A 86, then little-endian 32-bit
version, header size, flags (bit 0: a Unicode table), glyph count, bytes a glyph, height and
width, the glyphs from the header's end, each its rows from the top, ceil(width / 8) bytes a row,
the leftmost pixel in bit 7, then the table: each glyph's characters in UTF-8, FE before a
sequence, FF after each glyph's). Its header must be what the console loads (version 0, a
32-byte header, 256 or 512 glyphs, the glyph size of its rows), glyph n the source's glyph of
code n, and its table the source's characters of those glyphs when the converter's PSF reader
knows them (it then takes --charset), else none at all. kbd's psfgettable and psfxtable, which
setfont's package ships, read it too; and pixmora-convert reads it back to the same cells. The
Windows build runs its converter through Wine against the same checks.

Usage: console_font_out_test.py SCRATCH_FOLDER CONVERTER [ARGUMENT...]
  (the converter's command: the program, or an emulator and the program)
"""
import gzip
import os
import pty
import re
import shutil
import struct
import subprocess
import sys

scratch = sys.argv[1]
converter = sys.argv[2:]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
failures = []
CONSOLE = "/usr/share/consolefonts/%s.psf.gz"


class Psf:
    """A PSF 1 or 2 font: its version, size, glyphs (bytes each) and characters by glyph."""

    def __init__(self, data):
        if data[:2] == b"\x36\x04":
            mode, height = data[2], data[3]
            self.version, self.flags = 1, 1 if mode & 2 else 0
            self.width, self.height, self.header = 8, height, 4
            self.count, self.size = 512 if mode & 1 else 256, height
        else:
            fields = struct.unpack("<8I", data[:32])
            assert fields[0] == 0x864AB572, "not a PSF file"
            (_, self.version, self.header, self.flags, self.count, self.size, self.height,
             self.width) = fields
            self.version += 2
        end = self.header + self.count * self.size
        assert len(data) >= end, "cut short"
        self.glyphs = [data[self.header + n * self.size:self.header + (n + 1) * self.size]
                       for n in range(self.count)]
        self.table = None
        if self.flags & 1:
            self.table = self.read_table(data[end:])
        else:
            assert len(data) == end, "bytes after the glyphs of a font without a table"

    def read_table(self, rest):
        """Each glyph's single characters (sequences left out), in the order the file gives."""
        table = []
        if self.version == 1:
            values = struct.unpack("<%dH" % (len(rest) // 2), rest[:len(rest) // 2 * 2])
            entry, in_sequence = [], False
            for value in values:
                if value == 0xFFFF:
                    table.append(entry)
                    entry, in_sequence = [], False
                elif value == 0xFFFE:
                    in_sequence = True
                elif not in_sequence:
                    entry.append(value)
        else:
            for raw in rest.split(b"\xff")[:-1]:
                single = raw.split(b"\xfe")[0]
                table.append([ord(c) for c in single.decode("utf-8")])
        assert len(table) >= self.count, "a table of %d entries for %d glyphs" % (
            len(table), self.count)
        return table[:self.count]


def run(args):
    return subprocess.run(converter + args, capture_output=True)


def fail(what, detail):
    failures.append("%s: %s" % (what, detail))
    print("%-48s FAILED: %s" % (what, detail))


def scratch_file(name):
    return os.path.join(scratch, name)


# Whether the converter's PSF reader knows a file's Unicode table: it then finds the glyph of
# the character A for code 41H, which is not blank.
open(scratch_file("probe.map"), "w").write("0x41 U+0041\n")
probe = run(["-x", "-q", "--from", "psf", "--map", scratch_file("probe.map"), "--range",
             "0x41-0x41", CONSOLE % "Lat15-VGA16"])
reader_knows_tables = probe.returncode == 0 and any(
    int(v, 16) != 0 for v in re.findall(rb"0x([0-9A-F]{2})", probe.stdout.split(b"{", 1)[-1]))
print("the PSF reader %s Unicode tables" % ("reads" if reader_knows_tables else "does not read"))

CASES = [
    # font, converter options, the codes written
    ("Lat15-VGA8", [], range(0, 256)),
    ("Lat15-VGA16", [], range(0, 256)),
    ("Lat15-Terminus12x6", [], range(0, 256)),
    ("Lat15-Terminus32x16", [], range(0, 256)),
    ("Uni2-VGA16", [], range(0, 256)),
    # A range: the glyphs before and after it are blank, and glyph n is still code n.
    ("Lat15-VGA14", ["--range", "0x41-0x5A"], range(0x41, 0x5B)),
]

for name, options, codes in CASES:
    what = " ".join([name] + options)
    source = Psf(gzip.decompress(open(CONSOLE % name, "rb").read()))
    out = scratch_file(name + ".psf")
    written = run(["--from", "psf", "--format", "psf", "-o", out] + options + [CONSOLE % name])
    if written.returncode != 0:
        fail(what, "exit %d: %s" % (written.returncode, written.stderr.decode()))
        continue
    data = open(out, "rb").read()
    font = Psf(data)
    problems = []
    if (font.version, font.header) != (2, 32):
        problems.append("PSF %d with a header of %d bytes" % (font.version, font.header))
    if font.count not in (256, 512):
        problems.append("%d glyphs, which the console does not load" % font.count)
    if (font.width, font.height) != (source.width, source.height):
        problems.append("%d x %d glyphs" % (font.width, font.height))
    if font.size != font.height * ((font.width + 7) // 8):
        problems.append("%d bytes a glyph" % font.size)
    blank = bytes(font.size)
    for n in range(font.count):
        want = source.glyphs[n] if n in codes else blank
        if font.glyphs[n] != want:
            problems.append("glyph %d differs from the source's" % n)
            break
    if reader_knows_tables and source.table is not None:
        # A glyph's characters in any order: the font keeps them by code.
        want = [sorted(source.table[n]) if n in codes else [] for n in range(font.count)]
        if [sorted(entry) for entry in font.table] != want:
            problems.append("the table is not the source's characters")
    elif font.flags != 0 or font.table is not None:
        problems.append("a table (flags %d) where the reader knows no characters" % font.flags)

    # kbd's own readers of console fonts take it.
    listed = subprocess.run(["psfgettable", out], capture_output=True)
    if listed.returncode != 0:
        problems.append("psfgettable: " + listed.stderr.decode())
    elif font.table is not None:
        for line in listed.stdout.decode().splitlines():
            if line.startswith("#") or not line.strip():
                continue
            glyph, _, chars = line.partition("\t")
            singles = [int(c[2:], 16) for c in chars.split() if c.startswith("U+")]
            if sorted(singles) != sorted(font.table[int(glyph, 16)]):
                problems.append("psfgettable lists glyph %s as %s" % (glyph, chars))
                break
    copied = subprocess.run(["psfxtable", "-i", out, "-o", scratch_file(name + ".kbd.psf")],
                            capture_output=True)
    if copied.returncode != 0:
        problems.append("psfxtable: " + copied.stderr.decode())

    # Read back by the converter: the same cells as the source gives.
    first, last = codes[0], codes[-1]
    back = ["-x", "--from", "psf", "--range", "0x%X-0x%X" % (first, last)]
    # Each into a file of its own: a long standard output through Wine is less sure than a
    # file.
    again = run(back + ["-o", scratch_file(name + ".again.c"), out])
    original = run(back + ["-o", scratch_file(name + ".original.c"), CONSOLE % name])
    if again.returncode != 0 or original.returncode != 0:
        problems.append("read back: %s%s" % (again.stderr.decode(), original.stderr.decode()))
    elif (open(scratch_file(name + ".again.c"), "rb").read() !=
          open(scratch_file(name + ".original.c"), "rb").read()):
        problems.append("read back, not the source's cells")
    # And to the same characters: coded through a character set, each code takes the same glyph.
    if reader_knows_tables and font.table is not None:
        coded = ["-x", "-q", "--from", "psf", "--charset", "cp437", "--range",
                 "0x%X-0x%X" % (first, last)]
        again = run(coded + [out])
        original = run(coded + [CONSOLE % name])
        if again.returncode != 0 or again.stdout != original.stdout:
            problems.append("read back through cp437, not the source's glyphs")

    if problems:
        fail(what, "; ".join(problems))
    else:
        print("%-48s ok" % what)

# A terminal gets no bytes (a pseudo-terminal of the test's own stands for one); standard output
# that is not one does.
piped = run(["--from", "psf", "--format", "psf", CONSOLE % "Lat15-VGA8"])
if piped.returncode != 0 or piped.stdout != open(scratch_file("Lat15-VGA8.psf"), "rb").read():
    fail("standard output", "not the file's bytes")
leader, follower = pty.openpty()
on_terminal = subprocess.run(converter + ["--from", "psf", "--format", "psf", CONSOLE % "Lat15-VGA8"],
                             stdout=follower, stderr=subprocess.PIPE)
os.close(follower)
os.set_blocking(leader, False)
try:
    shown = os.read(leader, 65536)
except (BlockingIOError, OSError):
    shown = b""
os.close(leader)
if (on_terminal.returncode != 1 or shown != b""
        or b"not writing bytes to a terminal" not in on_terminal.stderr):
    fail("a terminal", "exit %d, %d bytes shown: %s" % (on_terminal.returncode, len(shown),
                                                        on_terminal.stderr.decode()))

if failures:
    print("\n".join(["FAILED:"] + failures))
    sys.exit(1)
print("every console font written as PSF 2 reads back as its source")
