#!/usr/bin/python3
"""Real fonts that say which character each glyph is, re-coded by pixmora-convert --charset.

Debian's console fonts with Unicode tables (PSF 1 and PSF 2, decoded here by a parser of the
format written for this test) through cp437, koi8-r and iso-8859-5; xfonts-base's 6x13 in
ISO 10646 as PCF and as the BDF that pcf2bdf makes of it through jis-x0201 and iso-8859-7; and
its KOI8-R edition through iso-8859-5. For every code, the character glibc's iconv gives for
that byte (none for a byte it does not convert or converts to a control character); the
expected glyph is the source's glyph of that character, read here (the PSF parser; Pillow's
PcfFontFile for PCF, placed in the font's box as the metrics give it), or blank where the
source has none. The converter's --format bin output is compared with those cells.

Usage: charset_fonts_test.py CONVERTER SCRATCH_FOLDER
"""
import codecs
import ctypes
import ctypes.util
import gzip
import io
import os
import shutil
import struct
import subprocess
import sys

from PIL import PcfFontFile

converter, scratch = sys.argv[1:3]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
failures = []

CONSOLE = "/usr/share/consolefonts/%s.psf.gz"
X11 = "/usr/share/fonts/X11/misc/%s.pcf.gz"

# --- iconv, through glibc itself ---------------------------------------------------------------

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p),
                       ctypes.POINTER(ctypes.c_size_t), ctypes.POINTER(ctypes.c_char_p),
                       ctypes.POINTER(ctypes.c_size_t)]
libc.iconv_close.argtypes = [ctypes.c_void_p]


def iconv_character(iconv_name, byte):
    """The code point iconv converts the single byte to, or None."""
    cd = libc.iconv_open(b"UTF-32LE", iconv_name.encode())
    assert cd != ctypes.c_void_p(-1).value, iconv_name
    source = ctypes.create_string_buffer(bytes([byte]), 1)
    target = ctypes.create_string_buffer(16)
    source_at = ctypes.c_char_p(ctypes.addressof(source))
    target_at = ctypes.c_char_p(ctypes.addressof(target))
    source_left, target_left = ctypes.c_size_t(1), ctypes.c_size_t(16)
    result = libc.iconv(cd, ctypes.byref(source_at), ctypes.byref(source_left),
                        ctypes.byref(target_at), ctypes.byref(target_left))
    libc.iconv_close(cd)
    written = 16 - target_left.value
    if result == ctypes.c_size_t(-1).value or source_left.value != 0 or written != 4:
        return None
    return int.from_bytes(target.raw[:4], "little")


def is_control(cp):
    return cp <= 0x1F or 0x7F <= cp <= 0x9F


# The converter's set names and iconv's for them.
ICONV = {"cp437": "CP437", "koi8-r": "KOI8-R", "iso-8859-5": "ISO-8859-5",
         "iso-8859-7": "ISO-8859-7", "jis-x0201": "CP932"}


def characters_of(charset):
    """Each byte's character in the set, None where it has none."""
    out = []
    for byte in range(256):
        cp = iconv_character(ICONV[charset], byte)
        out.append(None if cp is None or is_control(cp) else cp)
    return out


# --- the references ----------------------------------------------------------------------------

class Cells:
    """256 cells of w x h pixels: ink[code] is a set of (x, y) from the top left."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.ink = [set() for _ in range(256)]


def psf_font(data):
    """A PSF 1 or PSF 2 font: its size, each glyph's pixels, and the characters its Unicode
    table gives each glyph (those before its sequences)."""
    if data[:2] == b"\x36\x04":
        mode, h = data[2], data[3]
        w, start, count = 8, 4, 512 if mode & 1 else 256
        has_table, version = bool(mode & 6), 1
    else:
        magic, version, start, flags, count, size, h, w = struct.unpack("<8I", data[:32])
        assert magic == 0x864AB572 and size == (w + 7) // 8 * h
        has_table, version = bool(flags & 1), 2
    assert has_table, "a console font without a Unicode table"
    row_bytes = (w + 7) // 8
    glyph_bytes = row_bytes * h
    glyphs = []
    for n in range(count):
        glyph = data[start + n * glyph_bytes:start + (n + 1) * glyph_bytes]
        glyphs.append({(x, y) for y in range(h) for x in range(w)
                       if glyph[y * row_bytes + x // 8] & (0x80 >> (x % 8))})
    at = start + count * glyph_bytes
    characters = []
    for n in range(count):
        mine = []
        if version == 1:
            in_sequences = False
            while True:
                (entry,) = struct.unpack_from("<H", data, at)
                at += 2
                if entry == 0xFFFF:
                    break
                if entry == 0xFFFE:
                    in_sequences = True
                elif not in_sequences:
                    mine.append(entry)
        else:
            end = data.index(b"\xff", at)
            entries = data[at:end]
            at = end + 1
            mine = [ord(c) for c in entries.split(b"\xfe")[0].decode("utf-8")]
        characters.append(mine)
    return w, h, glyphs, characters


def psf_expected(font, charset):
    """The cells of the set's codes: each the first glyph that the table says is its
    character."""
    w, h, glyphs, characters = font
    first_glyph = {}
    for n, mine in enumerate(characters):
        for cp in mine:
            first_glyph.setdefault(cp, n)
    cells = Cells(w, h)
    for code, cp in enumerate(characters_of(charset)):
        if cp is not None and cp in first_glyph:
            cells.ink[code] = glyphs[first_glyph[cp]]
    return cells


class ByteCodec(codecs.Codec):
    """Decodes byte b to the character whose glyph code b takes: how Pillow's PcfFontFile is
    told which of the font's encodings each of its 256 glyphs is."""

    def __init__(self, table):
        self.table = table

    def decode(self, data, errors="strict"):
        out = []
        for byte in data:
            if self.table[byte] is None:
                raise UnicodeDecodeError("pixmora-ref", bytes(data), 0, 1, "no character")
            out.append(chr(self.table[byte]))
        return "".join(out), len(data)

    def encode(self, text, errors="strict"):
        raise NotImplementedError


CODECS = {}
codecs.register(lambda name: CODECS.get(name))


def pcf_expected(path, table):
    """The cells of codes 0-255 as Pillow reads the PCF font, code b holding the glyph of the
    font's encoding table[b] (None: blank), placed in the font's box: its width the largest
    right bearing less the smallest left one, its height the largest ascent and the largest
    descent; the top row the largest ascent, the left column the smallest left bearing."""
    name = "pixmora_ref_%d" % len(CODECS)
    codec = ByteCodec(table)
    CODECS[name] = codecs.CodecInfo(codec.encode, codec.decode, name=name)
    font = PcfFontFile.PcfFontFile(io.BytesIO(gzip.decompress(open(path, "rb").read())), name)
    metrics = font._load_metrics()  # (width, height, left, right, advance, ascent, descent, ...)
    left = min(m[2] for m in metrics)
    right = max(m[3] for m in metrics)
    ascent = max(m[5] for m in metrics)
    descent = max(m[6] for m in metrics)
    cells = Cells(right - left, ascent + descent)
    for code, glyph in enumerate(font.glyph):
        if glyph is None:
            continue
        (_, _), (g_left, minus_ascent, _, _), _, image = glyph
        top, column = ascent + minus_ascent, g_left - left
        for y in range(image.size[1]):
            for x in range(image.size[0]):
                if image.getpixel((x, y)):
                    cells.ink[code].add((column + x, top + y))
    return cells


# --- the comparison ----------------------------------------------------------------------------

def stored(cells):
    """The 256 cells as --format bin stores them by default: rows from the top, ceil(w / 8)
    bytes a row, the leftmost pixel in bit 7."""
    out = bytearray()
    for ink in cells.ink:
        for y in range(cells.h):
            for b in range((cells.w + 7) // 8):
                out.append(sum(0x80 >> k for k in range(8) if (8 * b + k, y) in ink))
    return bytes(out)


def check(what, args, cells):
    assert sum(1 for ink in cells.ink if ink) > 64, what + ": most of the codes are blank"
    run = subprocess.run([converter, "--format", "bin", "-q", "-o", "-"] + args,
                         capture_output=True)
    if run.returncode != 0:
        failures.append("%s: exit %d: %s" % (what, run.returncode, run.stderr.decode().strip()))
        return
    want = stored(cells)
    if run.stdout == want:
        print("%-52s ok" % what)
        return
    cell_bytes = (cells.w + 7) // 8 * cells.h
    if len(run.stdout) != len(want):
        failures.append("%s: %d bytes, expected %d" % (what, len(run.stdout), len(want)))
        return
    bad = [code for code in range(256)
           if run.stdout[code * cell_bytes:(code + 1) * cell_bytes] !=
           want[code * cell_bytes:(code + 1) * cell_bytes]]
    failures.append("%s: codes %s differ" % (what, ", ".join("0x%02X" % c for c in bad[:16])))


# Debian's console fonts with Unicode tables: PSF 1 of 512 and of 256 glyphs, and PSF 2.
for name in ("Uni2-VGA16", "Lat2-Terminus16", "Uni2-Terminus20x10"):
    path = CONSOLE % name
    font = psf_font(gzip.decompress(open(path, "rb").read()))
    for charset in ("cp437", "koi8-r", "iso-8859-5"):
        check("%s --charset %s" % (name, charset), ["--from", "psf", "--charset", charset, path],
              psf_expected(font, charset))

# xfonts-base's 6x13 in ISO 10646-1, where an encoding is its code point: as PCF, and as the BDF
# pcf2bdf writes of it.
pcf = X11 % "6x13"
bdf = os.path.join(scratch, "6x13.bdf")
with open(os.path.join(scratch, "6x13.pcf"), "wb") as plain:
    plain.write(gzip.decompress(open(pcf, "rb").read()))
subprocess.run(["pcf2bdf", "-o", bdf, os.path.join(scratch, "6x13.pcf")], check=True)
for charset in ("jis-x0201", "iso-8859-7"):
    cells = pcf_expected(pcf, characters_of(charset))
    check("6x13 PCF --charset %s" % charset, ["--from", "pcf", "--charset", charset, pcf], cells)
    check("6x13 BDF (pcf2bdf) --charset %s" % charset, ["--from", "bdf", "--charset", charset, bdf],
          cells)

# Its KOI8-R edition: each ISO 8859-5 character's glyph at the KOI8-R byte iconv gives for it.
koi8 = X11 % "6x13-KOI8-R"
koi8_byte = {iconv_character("KOI8-R", byte): byte for byte in range(256)}
table = [koi8_byte.get(cp) if cp is not None else None for cp in characters_of("iso-8859-5")]
check("6x13-KOI8-R PCF --charset iso-8859-5", ["--from", "pcf", "--charset", "iso-8859-5", koi8],
      pcf_expected(koi8, table))

if failures:
    print("\n".join(failures), file=sys.stderr)
    sys.exit(1)
