#!/usr/bin/env python3
"""Writes core/text/charset_tables.cc: the Unicode code point of every byte of each 8-bit
character set, as glibc's iconv converts it on this machine, and the `unicode` row.

Each byte is converted alone, through libc's own iconv_open and iconv, from the set's glibc name
to UTF-32LE, the converter's state flushed after it. A byte that does not convert, gives anything
but one character, or gives a control character (U+0000-U+001F, U+007F-U+009F) has no character
(0). `jis-x0201` is the single bytes of CP932; the bytes of a two-byte character are incomplete
alone, so they too have none.

Run it by hand after changing the list below (tests/core/charset_iconv_test.cc holds the file to
iconv on every native build):
    python3 tools/make_charset_tables.py [OUTPUT]
"""
import ctypes
import ctypes.util
import os
import sys

# name as the user types it, glibc's name, description for the help; in the order listed.
SETS = [
    ('cp437', 'CP437', 'IBM PC, DOS Latin US (code page 437)'),
    ('cp850', 'CP850', 'DOS Latin 1, Western Europe (code page 850)'),
    ('cp866', 'CP866', 'DOS Cyrillic, Russian (code page 866)'),
    ('cp1250', 'CP1250', 'Windows Central European (code page 1250)'),
    ('cp1251', 'CP1251', 'Windows Cyrillic (code page 1251)'),
    ('cp1252', 'CP1252', 'Windows Western European (code page 1252)'),
    ('cp1253', 'CP1253', 'Windows Greek (code page 1253)'),
    ('cp1254', 'CP1254', 'Windows Turkish (code page 1254)'),
    ('cp1255', 'CP1255', 'Windows Hebrew (code page 1255)'),
    ('cp1256', 'CP1256', 'Windows Arabic (code page 1256)'),
    ('cp1257', 'CP1257', 'Windows Baltic (code page 1257)'),
    ('cp1258', 'CP1258', 'Windows Vietnamese (code page 1258)'),
    ('iso-8859-1', 'ISO-8859-1', 'Latin 1, Western European'),
    ('iso-8859-2', 'ISO-8859-2', 'Latin 2, Central European'),
    ('iso-8859-3', 'ISO-8859-3', 'Latin 3, South European'),
    ('iso-8859-4', 'ISO-8859-4', 'Latin 4, North European'),
    ('iso-8859-5', 'ISO-8859-5', 'Latin/Cyrillic'),
    ('iso-8859-6', 'ISO-8859-6', 'Latin/Arabic'),
    ('iso-8859-7', 'ISO-8859-7', 'Latin/Greek'),
    ('iso-8859-8', 'ISO-8859-8', 'Latin/Hebrew'),
    ('iso-8859-9', 'ISO-8859-9', 'Latin 5, Turkish'),
    ('iso-8859-10', 'ISO-8859-10', 'Latin 6, Nordic'),
    ('iso-8859-11', 'ISO-8859-11', 'Latin/Thai'),
    ('iso-8859-13', 'ISO-8859-13', 'Latin 7, Baltic Rim'),
    ('iso-8859-14', 'ISO-8859-14', 'Latin 8, Celtic'),
    ('iso-8859-15', 'ISO-8859-15', 'Latin 9, Western European with the euro sign'),
    ('iso-8859-16', 'ISO-8859-16', 'Latin 10, South-Eastern European'),
    ('koi8-r', 'KOI8-R', 'Russian Cyrillic (KOI8-R)'),
    ('koi8-u', 'KOI8-U', 'Ukrainian Cyrillic (KOI8-U)'),
    ('mac-roman', 'MACINTOSH', 'Mac OS Roman'),
    ('jis-x0201', 'CP932', 'JIS X 0201: ASCII and half-width katakana (code page 932 single bytes)'),
]

libc = ctypes.CDLL(ctypes.util.find_library('c'), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p),
                       ctypes.POINTER(ctypes.c_size_t), ctypes.POINTER(ctypes.c_char_p),
                       ctypes.POINTER(ctypes.c_size_t)]
libc.iconv_close.argtypes = [ctypes.c_void_p]
FAILED = ctypes.c_size_t(-1).value


def is_control(code_point):
    return code_point <= 0x1F or 0x7F <= code_point <= 0x9F


def code_points(glibc_name):
    """The code point of each byte 0-255 through glibc's iconv, 0 where it gives none."""
    converter = libc.iconv_open(b'UTF-32LE', glibc_name.encode('ascii'))
    if converter is None or converter == ctypes.c_void_p(-1).value:
        sys.exit(f'iconv cannot convert from {glibc_name}')
    table = []
    for byte in range(256):
        libc.iconv(converter, None, None, None, None)  # the initial state
        source = ctypes.create_string_buffer(bytes([byte]), 1)
        target = ctypes.create_string_buffer(16)
        source_pointer = ctypes.c_char_p(ctypes.addressof(source))
        source_left = ctypes.c_size_t(1)
        target_pointer = ctypes.c_char_p(ctypes.addressof(target))
        target_left = ctypes.c_size_t(16)
        done = libc.iconv(converter, ctypes.byref(source_pointer), ctypes.byref(source_left),
                          ctypes.byref(target_pointer), ctypes.byref(target_left))
        flushed = libc.iconv(converter, None, None, ctypes.byref(target_pointer),
                             ctypes.byref(target_left))
        written = target.raw[:16 - target_left.value]
        code_point = 0
        if done != FAILED and flushed != FAILED and source_left.value == 0 and len(written) == 4:
            code_point = int.from_bytes(written, 'little')
            if is_control(code_point):
                code_point = 0
        table.append(code_point)
    libc.iconv_close(converter)
    return table


def c_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'core', 'text',
                                                                 'charset_tables.cc')
    lines = [
        '// Generated by tools/make_charset_tables.py from glibc\'s iconv: do not edit. Each row is',
        '// one character set: its name, description and the code point of each byte (0: none).',
        '#include "core/text/charset_tables.h"',
        '',
        '#include <iterator>',
        '',
        'namespace pixmora {',
        'namespace {',
        '',
        '// Eight code points a line, each line led by its first byte.',
        '// clang-format off',
        'const CharsetRow kCharsetRows[] = {',
    ]
    for name, glibc_name, description in SETS:
        table = code_points(glibc_name)
        if max(table) > 0xFFFF:
            sys.exit(f'{glibc_name} gives a code point beyond U+FFFF')
        if name == 'jis-x0201':
            # The set as users know it: ASCII with the backslash and the tilde, and the
            # half-width katakana U+FF61-U+FF9F at 0xA1-0xDF.
            for byte in range(0x20, 0x7F):
                if table[byte] != byte:
                    sys.exit(f'CP932 gives U+{table[byte]:04X} for 0x{byte:02X}')
            for byte in range(0xA1, 0xE0):
                if table[byte] != 0xFF61 + byte - 0xA1:
                    sys.exit(f'CP932 gives U+{table[byte]:04X} for 0x{byte:02X}')
        lines.append(f'    {{{c_string(name)},')
        lines.append(f'     {c_string(description)},')
        lines.append('     true,')
        lines.append('     {')
        for first in range(0, 256, 8):
            codes = ', '.join(f'0x{c:04X}' for c in table[first:first + 8])
            lines.append(f'      /* 0x{first:02X} */ {codes}' + ('},' if first == 248 else ','))
        lines.append('    },')
    lines += [
        '    {"unicode", "Unicode: each code is its own code point, up to 0xFFFF", false, {}},',
        '};',
        '// clang-format on',
        '',
        '}  // namespace',
        '',
        'const TableRows<CharsetRow> kCharsets = {kCharsetRows, std::size(kCharsetRows)};',
        '',
        '}  // namespace pixmora',
    ]
    with open(output, 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


main()
