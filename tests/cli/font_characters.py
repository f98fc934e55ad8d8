#!/usr/bin/python3
"""The glyph a real font holds for a character, read here without the converter's readers.

PSF 1 and 2 console fonts and BDF 2.1 fonts are decoded by this module as the format describes
them (PSF glyphs by index too), their Unicode tables too: PSF 1 (magic 36 04, mode bit 0 for 512
glyphs, bits 1 and 2 for a table)
lists each glyph's characters as little-endian 16-bit values, FFFE before a sequence and FFFF
after the glyph's entry; PSF 2 (magic 72 B5 4A 86, flags bit 0 for a table) as UTF-8, FE
before a sequence and FF after the entry. Sequences are skipped. A character listed by several
glyphs is the first one's. PCF fonts are read by Pillow (its metrics, bitmaps and encoding
table; in an 8-bit registry each encoding's character through iconv), each glyph placed in the
font's box: as wide as the largest right bearing less the smallest left one, as high as the
largest ascent and the largest descent, the top row at the largest ascent.

What a byte of an 8-bit character set means comes from glibc's iconv through ctypes; a byte
iconv does not convert, or converts to a control character, means no character.

As a program: font_characters.py FONT U+XXXX... prints the cell's width and height, then a
line for each character: its pixels row after row, '#' ink and '.' paper, or '-' when the font
has no glyph for it.
"""
import ctypes
import gzip
import io
import struct
import sys

from PIL import PcfFontFile


class Glyphs:
    """Cells of w x h pixels; ink[cp] is the set of (x, y), from the top left, of the glyph the
    font holds for code point cp."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.ink = {}

    def add(self, cp, pixels):
        self.ink.setdefault(cp, pixels)


def _unpacked(path):
    data = open(path, "rb").read()
    return gzip.decompress(data) if data[:2] == b"\x1f\x8b" else data


def _psf_entries(table, count, version):
    """Each glyph's characters, sequences left out."""
    entries = []
    at = 0
    for _ in range(count):
        chars = []
        in_sequence = False
        if version == 1:
            while True:
                if at + 2 > len(table):
                    raise ValueError("the Unicode table runs past the file")
                value = table[at] | table[at + 1] << 8
                at += 2
                if value == 0xFFFF:
                    break
                if value == 0xFFFE:
                    in_sequence = True
                elif not in_sequence:
                    chars.append(value)
        else:
            end = table.index(b"\xff", at)
            entry = table[at:end]
            at = end + 1
            first = entry.split(b"\xfe", 1)[0]
            chars = [ord(c) for c in first.decode("utf-8")]
        entries.append(chars)
    return entries


def _psf_header(path, data):
    """A PSF font's version, glyph width and height, where its glyphs start, how many there
    are, and whether a Unicode table follows them."""
    if data[:2] == b"\x36\x04":
        return 1, 8, data[3], 4, 512 if data[2] & 1 else 256, data[2] & 6 != 0
    magic, _, start, flags, count, size, h, w = struct.unpack("<8I", data[:32])
    if magic != 0x864AB572 or size != (w + 7) // 8 * h:
        raise ValueError("%s: not a PSF font" % path)
    return 2, w, h, start, count, flags & 1 != 0


def _psf_pixels(data, w, h, start, index):
    row_bytes = (w + 7) // 8
    bits = data[start + index * row_bytes * h:start + (index + 1) * row_bytes * h]
    return {(x, y) for y in range(h) for x in range(w)
            if bits[y * row_bytes + x // 8] & (0x80 >> (x % 8))}


def psf_cells(path):
    """A PSF font's glyphs by their index: (width, height, [set of (x, y) from the top left])."""
    data = _unpacked(path)
    _, w, h, start, count, _ = _psf_header(path, data)
    return w, h, [_psf_pixels(data, w, h, start, index) for index in range(count)]


def psf_glyphs(path):
    """A PSF font's glyphs by the characters its Unicode table gives them."""
    data = _unpacked(path)
    version, w, h, start, count, has_table = _psf_header(path, data)
    if not has_table:
        raise ValueError("%s: no Unicode table" % path)
    table = data[start + count * ((w + 7) // 8) * h:]
    glyphs = Glyphs(w, h)
    for index, chars in enumerate(_psf_entries(table, count, version)):
        pixels = _psf_pixels(data, w, h, start, index)
        for cp in chars:
            glyphs.add(cp, pixels)
    return glyphs


def pcf_glyphs(path):
    """A PCF font's glyphs by character, as Pillow reads the font: in the ISO10646-1 registry
    an encoding is its code point; in an 8-bit registry (KOI8-R, ISO8859-5, ...) iconv, by the
    registry's name, gives each encoding's character."""
    font = PcfFontFile.PcfFontFile(io.BytesIO(_unpacked(path)))
    registry = b"-".join(font.info.get(key, b"")
                         for key in (b"CHARSET_REGISTRY", b"CHARSET_ENCODING")).decode()
    characters = None if registry.upper() == "ISO10646-1" else iconv_characters(registry)
    metrics = font._load_metrics()  # (width, height, left, right, advance, ascent, descent, ...)
    bitmaps = font._load_bitmaps(metrics)
    left = min(m[2] for m in metrics)
    ascent = max(m[5] for m in metrics)
    glyphs = Glyphs(max(m[3] for m in metrics) - left, ascent + max(m[6] for m in metrics))
    fp, _, i16, _ = font._getformat(PcfFontFile.PCF_BDF_ENCODINGS)
    first_col, last_col, first_row, last_row = (i16(fp.read(2)) for _ in range(4))
    i16(fp.read(2))  # the default glyph
    columns = last_col - first_col + 1
    offsets = [i16(fp.read(2)) for _ in range(columns * (last_row - first_row + 1))]
    for at, index in enumerate(offsets):
        encoding = (first_row + at // columns) << 8 | (first_col + at % columns)
        cp = encoding if characters is None else (
            characters[encoding] if encoding < 256 else None)
        if index == 0xFFFF or cp is None:
            continue
        image = bitmaps[index]
        g_left, g_ascent = metrics[index][2], metrics[index][5]
        glyphs.add(cp, {(g_left - left + x, ascent - g_ascent + y)
                        for y in range(image.size[1]) for x in range(image.size[0])
                        if image.getpixel((x, y))})
    return glyphs


class BdfFont:
    """A BDF font as its file gives it: name (FONT's), box (width, height, x and y offsets of
    FONTBOUNDINGBOX), properties (name: an int, or a str for a quoted value) and glyphs by
    ENCODING."""

    def __init__(self):
        self.name = None
        self.box = None
        self.properties = {}
        self.glyphs = {}

    def cell_ink(self, glyph):
        """A glyph's ink in the font's cell, (x, y) from the cell's top left."""
        width, height, x0, y0 = self.box
        return {(x - x0, height + y0 - 1 - y) for x, y in glyph.ink}


class BdfGlyph:
    """name, swidth, dwidth (x), bbx (width, height, x and y offsets) and ink: the set of
    (x, y) of its pixels from the pen's origin, y the row above the baseline from 0 up."""


def bdf_font(path):
    """A BDF 2.1 file as the format describes it, refused (ValueError) where it does not hold to
    it: STARTFONT 2.1 first, as many properties as STARTPROPERTIES says and as many glyphs as
    CHARS, each glyph STARTCHAR, ENCODING, SWIDTH, DWIDTH, BBX, BITMAP, one row a line of
    exactly ceil(width / 8) bytes in hex with no bit past the width, ENDCHAR; ENDFONT last; no
    ENCODING twice."""
    # Blank lines and comments carry nothing.
    lines = [line.rstrip("\r") for line in open(path, encoding="ascii").read().split("\n")]
    lines = [line for line in lines if line.strip() and not line.startswith("COMMENT")]
    at = 0

    def take(keyword, count=None):
        nonlocal at
        if at >= len(lines):
            raise ValueError("%s: ends before %s" % (path, keyword))
        words = lines[at].split()
        if not words or words[0] != keyword or (count is not None and len(words) != count + 1):
            raise ValueError("%s: line %d: %r where %s was due" % (path, at + 1, lines[at], keyword))
        at += 1
        return words[1:]

    def value(text):
        if text.startswith('"'):
            if not text.endswith('"') or len(text) < 2:
                raise ValueError("%s: unterminated string %s" % (path, text))
            return text[1:-1].replace('""', '"')
        return int(text)

    font = BdfFont()
    if take("STARTFONT", 1) != ["2.1"]:
        raise ValueError("%s: not BDF 2.1" % path)
    font.name = " ".join(take("FONT"))
    take("SIZE", 3)
    font.box = tuple(int(v) for v in take("FONTBOUNDINGBOX", 4))
    count = int(take("STARTPROPERTIES", 1)[0])
    for _ in range(count):
        name, _, text = lines[at].partition(" ")
        if name in font.properties or name in ("ENDPROPERTIES", "CHARS"):
            raise ValueError("%s: line %d: property %s" % (path, at + 1, name))
        font.properties[name] = value(text)
        at += 1
    take("ENDPROPERTIES", 0)
    chars = int(take("CHARS", 1)[0])
    for _ in range(chars):
        glyph = BdfGlyph()
        glyph.name = " ".join(take("STARTCHAR"))
        encoding = int(take("ENCODING", 1)[0])
        glyph.swidth = [int(v) for v in take("SWIDTH", 2)]
        glyph.dwidth = [int(v) for v in take("DWIDTH", 2)]
        width, height, x0, y0 = glyph.bbx = tuple(int(v) for v in take("BBX", 4))
        take("BITMAP", 0)
        row_bytes = (width + 7) // 8
        glyph.ink = set()
        for row in range(height):
            if at >= len(lines):
                raise ValueError("%s: ends in a bitmap" % path)
            digits = lines[at].strip()
            at += 1
            if len(digits) != 2 * row_bytes or any(c not in "0123456789ABCDEFabcdef"
                                                   for c in digits):
                raise ValueError("%s: line %d: row %r of a box %d wide" % (path, at, digits, width))
            bits = int(digits, 16) if digits else 0
            if bits & ((1 << (8 * row_bytes - width)) - 1):
                raise ValueError("%s: line %d: bits past the box's width" % (path, at))
            glyph.ink |= {(x0 + x, y0 + height - 1 - row) for x in range(width)
                          if bits >> (8 * row_bytes - 1 - x) & 1}
        take("ENDCHAR", 0)
        if encoding in font.glyphs:
            raise ValueError("%s: ENCODING %d twice" % (path, encoding))
        font.glyphs[encoding] = glyph
    take("ENDFONT", 0)
    if at != len(lines):
        raise ValueError("%s: line %d after ENDFONT" % (path, at + 1))
    return font


def font_glyphs(path):
    """A PSF or PCF font's glyphs by character, by its file's signature."""
    start = _unpacked(path)[:4]
    return pcf_glyphs(path) if start == b"\x01fcp" else psf_glyphs(path)


_libc = ctypes.CDLL(None)
_libc.iconv_open.restype = ctypes.c_void_p
_libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_libc.iconv.restype = ctypes.c_size_t
_libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_char_p),
                                            ctypes.POINTER(ctypes.c_size_t)] * 2
_libc.iconv_close.argtypes = [ctypes.c_void_p]


def iconv_characters(name):
    """What each byte 0-255 of glibc's character set `name` (IBM437, CP932, ...) means: a code
    point, or None for a byte it does not convert alone or converts to a control character."""
    handle = _libc.iconv_open(b"UTF-32LE", name.encode())
    if handle is None or handle == ctypes.c_void_p(-1).value:
        raise ValueError("iconv knows no %s" % name)
    table = []
    try:
        for byte in range(256):
            _libc.iconv(handle, None, None, None, None)  # the initial state
            source = ctypes.create_string_buffer(bytes([byte]), 1)
            target = ctypes.create_string_buffer(8)
            in_at = ctypes.c_char_p(ctypes.addressof(source))
            in_left = ctypes.c_size_t(1)
            out_at = ctypes.c_char_p(ctypes.addressof(target))
            out_left = ctypes.c_size_t(8)
            done = _libc.iconv(handle, ctypes.byref(in_at), ctypes.byref(in_left),
                               ctypes.byref(out_at), ctypes.byref(out_left))
            cp = None
            if done != ctypes.c_size_t(-1).value and in_left.value == 0 and out_left.value == 4:
                cp = int.from_bytes(target.raw[:4], "little")
                if cp < 0x20 or 0x7F <= cp <= 0x9F:
                    cp = None
            table.append(cp)
    finally:
        _libc.iconv_close(handle)
    return table


if __name__ == "__main__":
    glyphs = font_glyphs(sys.argv[1])
    print(glyphs.w, glyphs.h)
    for arg in sys.argv[2:]:
        ink = glyphs.ink.get(int(arg[2:], 16))
        print("-" if ink is None else "".join("#" if (x, y) in ink else "."
                                              for y in range(glyphs.h) for x in range(glyphs.w)))
