#!/usr/bin/python3
"""The page in a real headless Chromium, against the native pixmora-convert.

Usage: /usr/bin/python3 tests/web/page_test.py SITE_DIR PIXMORA_CONVERT FREETYPE_LICENCE
Every expectation comes from the native converter run here, or from font pixels this test
decodes itself; the page is opened from its files and from a local static server.
"""
import base64
import functools
import http.server
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'cli'))
import font_characters  # noqa: E402 (the tests' own BDF parser, beside the converter's tests)

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

SITE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ''
CONVERT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else ''
# FreeType's licence as FreeType's source gives it, which the page must link to.
LICENCE = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else ''
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def bmp_strip_pixels(data):
    """The 256 cells of a 2048 x 8, 1-bit strip, read from the file's own header:
    cells[code][y][x] is 1 for ink (palette index 1)."""
    offset = struct.unpack_from('<I', data, 10)[0]
    height = struct.unpack_from('<i', data, 22)[0]
    stride = 2048 // 8
    cells = [[[0] * 8 for _ in range(8)] for _ in range(256)]
    for y in range(8):
        row = (7 - y) if height > 0 else y
        for px in range(2048):
            bit = (data[offset + row * stride + px // 8] >> (7 - px % 8)) & 1
            cells[px // 8][y][px % 8] = bit
    return cells


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def psf_cells(path):
    """The size and the first 256 cells of a PSF 1 or 2 console font (gzip-compressed or not),
    as font_characters.py's parser reads them: (width, height, cells[code][y][x], 1 for ink)."""
    width, height, glyphs = font_characters.psf_cells(path)
    return width, height, [[[1 if (x, y) in glyphs[code] else 0 for x in range(width)]
                            for y in range(height)] for code in range(256)]


def picture_of(cells, width, height, across):
    """A 1-bit picture of the cells, `across` cells a row (256: a strip, 16: a sheet)."""
    from PIL import Image
    picture = Image.new('1', (across * width, (256 // across) * height), 1)
    for code, cell in enumerate(cells):
        for y in range(height):
            for x in range(width):
                if cell[y][x]:
                    picture.putpixel(((code % across) * width + x,
                                      (code // across) * height + y), 0)
    return picture


def glyph_rows(code_point):
    """The eight rows of the test's own glyph of a character, each character's its own."""
    value = (code_point * 0x9E3779B97F4A7C15 + 0x7F4A7C15) & (2 ** 64 - 1)
    return list(struct.pack('>Q', value | 0x8000000000000001))


def bdf_of(characters):
    """An 8 x 8 BDF font in the ISO 10646 registry, a glyph of glyph_rows for each character,
    its encoding the code point."""
    lines = ['STARTFONT 2.1', 'FONT -test-fixed-medium-r-normal--8-80-75-75-c-80-iso10646-1',
             'SIZE 8 75 75', 'FONTBOUNDINGBOX 8 8 0 0', 'STARTPROPERTIES 4',
             'CHARSET_REGISTRY "ISO10646"', 'CHARSET_ENCODING "1"', 'FONT_ASCENT 8',
             'FONT_DESCENT 0', 'ENDPROPERTIES', 'CHARS %d' % len(characters)]
    for point in characters:
        lines += ['STARTCHAR U+%04X' % point, 'ENCODING %d' % point, 'SWIDTH 500 0',
                  'DWIDTH 8 0', 'BBX 8 8 0 0', 'BITMAP']
        lines += ['%02X' % row for row in glyph_rows(point)]
        lines.append('ENDCHAR')
    return '\n'.join(lines + ['ENDFONT', '']).encode()


def psf_from_cells(cells):
    rows = bytearray()
    for cell in cells:
        for y in range(8):
            rows.append(sum(cell[y][x] << (7 - x) for x in range(8)))
    return bytes([0x36, 0x04, 0, 8]) + bytes(rows)


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix='pixmora-web-')
        cls.downloads = os.path.join(cls.scratch, 'downloads')
        os.mkdir(cls.downloads)
        cls.fonts = cls.make_fonts()
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which('chromium')
        for flag in ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update',
                     '--disable-sync', '--window-size=1400,1000',
                     '--user-data-dir=' + os.path.join(cls.scratch, 'profile')]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument('--no-sandbox')
        # Source and header are two downloads of one click.
        options.add_experimental_option('prefs', {
            'download.default_directory': cls.downloads, 'download.prompt_for_download': False,
            'profile.default_content_setting_values.automatic_downloads': 1})
        cls.options = options
        cls.drivers = {}
        cls.driver = cls.browser('en-US')

    @classmethod
    def browser(cls, language):
        """A Chromium whose language is `language`, one for each language asked for."""
        if language in cls.drivers:
            return cls.drivers[language]
        options = webdriver.ChromeOptions()
        for argument in cls.options.arguments:
            if argument.startswith('--user-data-dir='):
                argument += '-' + language
            options.add_argument(argument)
        options.binary_location = cls.options.binary_location
        options.add_argument('--lang=' + language)
        prefs = dict(cls.options.experimental_options['prefs'])
        prefs['intl.accept_languages'] = language
        options.add_experimental_option('prefs', prefs)
        service = Service(shutil.which('chromedriver'),
                          log_output=os.path.join(cls.scratch, 'driver-%s.log' % language))
        driver = webdriver.Chrome(options=options, service=service)
        driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                               {'behavior': 'allow', 'downloadPath': cls.downloads})
        cls.drivers[language] = driver
        return driver

    @classmethod
    def tearDownClass(cls):
        for driver in cls.drivers.values():
            driver.quit()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    @classmethod
    def make_fonts(cls):
        """The same character set as a strip BMP, a PNG, a PSF and a C array."""
        strip = os.path.join(ROOT, 'samples', 'ascii8x8.bmp')
        fonts = {'strip': os.path.join(cls.scratch, 'ascii.bmp')}
        shutil.copy(strip, fonts['strip'])
        cls.cells = bmp_strip_pixels(read(strip))
        from PIL import Image
        picture = Image.new('1', (2048, 8), 1)
        for code, cell in enumerate(cls.cells):
            for y in range(8):
                for x in range(8):
                    if cell[y][x]:
                        picture.putpixel((code * 8 + x, y), 0)
        fonts['png'] = os.path.join(cls.scratch, 'picture.png')
        picture.save(fonts['png'])
        fonts['psf'] = os.path.join(cls.scratch, 'console.psf')
        with open(fonts['psf'], 'wb') as f:
            f.write(psf_from_cells(cls.cells))
        tall = bytearray(psf_from_cells(cls.cells))
        tall[3] = 16  # says 16 rows a glyph, holds 8
        fonts['tall'] = os.path.join(cls.scratch, 'tall.psf')
        with open(fonts['tall'], 'wb') as f:
            f.write(bytes(tall))
        fonts['c'] = os.path.join(cls.scratch, 'array.c')
        cls.native(['-o', fonts['c'], fonts['strip']])
        # Fonts of other sizes: Debian's console fonts of 8 x 16 and 16 x 32 cells, the 8 x 16
        # one as the converter's C array, and a sheet picture of 12 x 24 cells.
        cls.sized = {}
        for name, font in [('vga16', 'Lat15-VGA16'), ('terminus32', 'Lat15-Terminus32x16')]:
            cls.sized[name] = os.path.join(cls.scratch, name + '.psf.gz')
            shutil.copy('/usr/share/consolefonts/%s.psf.gz' % font, cls.sized[name])
        cls.sized['c16'] = os.path.join(cls.scratch, 'array16.c')
        cls.native(['--from', 'psf', '-o', cls.sized['c16'], cls.sized['vga16']])
        # The sheet's cells: the 8 x 16 glyphs, each moved 3 pixels right and 5 down and drawn
        # again beside itself, so that every column and row of a 12 x 24 cell can hold ink.
        _, _, tall = psf_cells(cls.sized['vga16'])
        cls.sheet_cells = [[[0] * 12 for _ in range(24)] for _ in range(256)]
        for code in range(256):
            for y in range(16):
                for x in range(8):
                    if tall[code][y][x]:
                        cls.sheet_cells[code][y + 5][x + 3] = 1
                        cls.sheet_cells[code][(y + 13) % 24][(x + 9) % 12] = 1
        # A PSF 2 font of glyphs wider than any cell: 256 x 8.
        cls.sized['wide'] = os.path.join(cls.scratch, 'wide.psf')
        with open(cls.sized['wide'], 'wb') as f:
            f.write(struct.pack('<8I', 0x864ab572, 0, 32, 0, 256, 32 * 8, 8, 256))
            f.write(bytes(256 * 32 * 8))
        cls.sized['sheet'] = os.path.join(cls.scratch, 'sheet12x24.png')
        picture_of(cls.sheet_cells, 12, 24, 16).save(cls.sized['sheet'])
        # A BDF font that says which character each glyph is: ASCII, a few Latin-1, Cyrillic
        # and Greek letters, half-width katakana, and Latin Extended-A past code 255. A console
        # font with a Unicode table; maps of codes, one with a line that does not parse.
        cls.characters = (list(range(0x20, 0x7F)) + [0xB0, 0xB5, 0x3A9, 0x401, 0x451] +
                          list(range(0x100, 0x180)) + [0xFF71, 0xFF72, 0xFF73])
        cls.coded = {'bdf': os.path.join(cls.scratch, 'chars.bdf')}
        with open(cls.coded['bdf'], 'wb') as f:
            f.write(bdf_of(cls.characters))
        cls.coded['unicode-psf'] = os.path.join(cls.scratch, 'Uni2-VGA16.psf.gz')
        shutil.copy('/usr/share/consolefonts/Uni2-VGA16.psf.gz', cls.coded['unicode-psf'])
        cls.maps = {'lcd.map': '# a display of its own\n0x80 U+00B0\n\n0x81 U+0401  # Yo\n'
                               '223 U+00B5\n',
                    'bad.map': '0x80 U+00B0\nbad\n'}
        for name, text in cls.maps.items():
            with open(os.path.join(cls.scratch, name), 'w') as f:
                f.write(text)
        cls.sized['dejavu'] = os.path.join(cls.scratch, 'DejaVuSansMono.ttf')
        shutil.copy('/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf', cls.sized['dejavu'])
        return fonts

    @staticmethod
    def native(args, check=True):
        run = subprocess.run([CONVERT] + args, capture_output=True,
                             env=dict(os.environ, LANG='C', LC_ALL='C'))
        if check and run.returncode != 0:
            raise AssertionError('pixmora-convert %s: %s' % (args, run.stderr.decode()))
        return run

    # --- driving the page -------------------------------------------------------------

    def open_page(self, url):
        self.driver.get(url)
        deadline = time.time() + 20
        while self.driver.execute_script('return document.body.dataset.ready') != 'true':
            self.assertLess(time.time(), deadline, 'the page did not start')
            time.sleep(0.05)

    def open_font(self, path):
        self.driver.find_element(By.ID, 'font-file').send_keys(path)
        self.wait_idle()

    def wait_idle(self):
        # The file is read asynchronously; a round trip through the event loop settles it.
        self.driver.execute_async_script(
            'const done = arguments[0]; setTimeout(() => requestAnimationFrame(() => done()), 50);')

    def set_controls(self, values):
        """values: control id -> text, choice or bool, set through the controls themselves."""
        for key, value in values.items():
            element = self.driver.find_element(By.ID, key)
            if not element.is_displayed():
                # A control the format hides keeps its value for when it shows again.
                self.driver.execute_script("""
                  const [el, v] = arguments;
                  if (el.type === 'checkbox') el.checked = v; else el.value = v;
                  el.dispatchEvent(new Event(el.type === 'text' ? 'input' : 'change'));""",
                                           element, value)
            elif element.tag_name == 'select':
                Select(element).select_by_value(value)
            elif element.get_attribute('type') == 'checkbox':
                if element.is_selected() != value:
                    element.click()
            elif key in ('size', 'face', 'pixel-size', 'threshold', 'missing', 'spacing'):
                # The size is taken once the text is done, as Enter ends it: the old text is
                # typed over, as clearing the box first would end a text of its own. So are the
                # outline font's number boxes.
                if element.get_attribute('value') != value:
                    element.send_keys(Keys.CONTROL, 'a')
                    element.send_keys((value or Keys.BACKSPACE) + Keys.ENTER)
            else:
                element.clear()
                element.send_keys(value)
        self.wait_idle()

    def output_text(self):
        """The whole text of the output view, which lays out only the lines near where it is
        scrolled (the view's lines are checked against it below)."""
        return self.driver.execute_script("return document.getElementById('output').value")

    def messages(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#messages li.refusal')].map(l => l.textContent)")

    def click_pixel(self, code, x, y, width, height):
        """Clicks the grid's cell of `code`, then pixel (x, y) of the editor's width x height."""
        self.driver.execute_script("""
          const [grid, editor, code, x, y, width, height] = arguments;
          let r = grid.getBoundingClientRect();
          grid.dispatchEvent(new MouseEvent('click', {bubbles: true,
            clientX: r.left + (code % 16 + 0.5) * r.width / 16,
            clientY: r.top + (Math.floor(code / 16) + 0.5) * r.height / 16}));
          r = editor.getBoundingClientRect();
          const at = {clientX: r.left + (x + 0.5) * r.width / width,
                      clientY: r.top + (y + 0.5) * r.height / height, bubbles: true, pointerId: 1};
          editor.dispatchEvent(new PointerEvent('pointerdown', at));
          editor.dispatchEvent(new PointerEvent('pointerup', at));""",
                                   self.driver.find_element(By.ID, 'glyph-grid'),
                                   self.driver.find_element(By.ID, 'glyph-editor'), code, x, y,
                                   width, height)

    def download(self, button):
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.driver.find_element(By.ID, button).click()
        deadline = time.time() + 10
        while True:
            names = [n for n in os.listdir(self.downloads) if not n.endswith('.crdownload')]
            if names and not any(n.endswith('.crdownload') for n in os.listdir(self.downloads)):
                time.sleep(0.1)
                names = sorted(os.listdir(self.downloads))
                return {n: read(os.path.join(self.downloads, n)) for n in names}
            self.assertLess(time.time(), deadline, 'no download')
            time.sleep(0.05)

    def reset_controls(self):
        self.set_controls({'from': 'bmp', 'format': 'c', 'notation': 'binary',
                           'order': 'rows-from-top', 'bit-order': 'msb-first',
                           'column-bytes': 'by-page', 'size': '', 'name': 'pixmora',
                           'range': '0-255', 'qualifier': '', 'attribute': '', 'base': '0',
                           'section': '', 'layout': 'strip', 'progmem': False, 'invert': False,
                           'pic18': False, 'header': False, 'face': '0', 'pixel-size': '16',
                           'antialias': False, 'threshold': '128', 'charset': '',
                           'missing': '', 'baseline': '', 'proportional': False,
                           'spacing': '1'})
        self.driver.execute_script("""
          const remove = document.getElementById('map-remove');
          if (!remove.hidden) remove.click();""")
        self.wait_idle()

    def load_map(self, name):
        self.driver.find_element(By.ID, 'map').send_keys(os.path.join(self.scratch, name))
        self.wait_idle()

    def warnings(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#messages li.warning')].map(l => l.textContent)")

    def page_lines(self, path, stderr):
        """The converter's lines about `path` as the page gives them: the file by its name."""
        prefix = 'pixmora-convert: ' + path + ': '
        return [os.path.basename(path) + ': ' + line[len(prefix):] if line.startswith(prefix)
                else line[len('pixmora-convert: '):] for line in stderr.decode().splitlines()]

    def hover(self, code):
        """The text under the pointer at the grid's cell of `code` (of the page shown)."""
        self.driver.execute_script("""
          const [grid, code] = arguments, r = grid.getBoundingClientRect();
          grid.dispatchEvent(new MouseEvent('mousemove', {bubbles: true,
            clientX: r.left + (code % 16 + 0.5) * r.width / 16,
            clientY: r.top + (Math.floor((code & 255) / 16) + 0.5) * r.height / 16}));""",
                                   self.driver.find_element(By.ID, 'glyph-grid'), code)
        return self.driver.find_element(By.ID, 'glyph-info').text

    # --- the tests ------------------------------------------------------------------------

    CASES = [
        # (command line, page controls)
        ([], {}),
        (['--hex', '--order', 'columns-from-left', '--bit-order', 'lsb-first', '-n', 'font8',
          '--range', '32-127', '--progmem'],
         {'notation': 'hex', 'order': 'columns-from-left', 'bit-order': 'lsb-first',
          'name': 'font8', 'range': '32-127', 'progmem': True}),
        (['--qualifier', 'const', '--attribute', '__attribute__((section(".font")))', '--invert',
          '--order', 'rows-from-bottom', '-q'],
         {'qualifier': 'const', 'attribute': '__attribute__((section(".font")))', 'invert': True,
          'order': 'rows-from-bottom'}),
        (['--format', 'bin', '--range', '0x20-0x7f'], {'format': 'bin', 'range': '0x20-0x7f'}),
        (['--format', 'ihex', '--base', '0x8000'], {'format': 'ihex', 'base': '0x8000'}),
        (['--format', 'asm-gnu', '--section', '.font', '--progmem', '-n', 'glyphs'],
         {'format': 'asm-gnu', 'section': '.font', 'progmem': True, 'name': 'glyphs'}),
        (['--format', 'asm-sdas', '--order', 'columns-from-right'],
         {'format': 'asm-sdas', 'order': 'columns-from-right'}),
        (['--format', 'asm-gpasm', '--pic18'], {'format': 'asm-gpasm', 'pic18': True}),
        (['--format', 'asm-ca65', '--section', 'FONT'], {'format': 'asm-ca65', 'section': 'FONT'}),
        (['--format', 'bmp', '--layout', 'grid'], {'format': 'bmp', 'layout': 'grid'}),
        (['--format', 'u8x8', '--progmem', '-n', 'tiles', '--range', '0x20-0x7e'],
         {'format': 'u8x8', 'progmem': True, 'name': 'tiles', 'range': '0x20-0x7e'}),
        (['--format', 'psf', '--invert'], {'format': 'psf', 'invert': True}),
        (['--format', 'gfx', '--progmem', '-n', 'Glyphs8'],
         {'format': 'gfx', 'progmem': True, 'name': 'Glyphs8'}),
        (['--format', 'gfx', '--proportional', '--baseline', '6', '--spacing', '2', '--range',
          '0x21-0xFF'],
         {'format': 'gfx', 'proportional': True, 'baseline': '6', 'spacing': '2',
          'range': '0x21-0xFF'}),
        (['--format', 'bdf', '-n', 'font8'], {'format': 'bdf', 'name': 'font8'}),
        (['--format', 'bdf', '--proportional', '--baseline', '6', '--spacing', '2', '--invert'],
         {'format': 'bdf', 'proportional': True, 'baseline': '6', 'spacing': '2',
          'invert': True}),
    ]
    FROM = {'strip': 'bmp', 'png': 'image', 'psf': 'psf', 'c': 'c'}
    # The file names the README gives: BASE.s, or BASE.asm for sdas and gpasm.
    EXTENSION = {'c': 'c', 'bin': 'bin', 'bmp': 'bmp', 'ihex': 'hex', 'asm-sdas': 'asm',
                 'asm-gpasm': 'asm', 'u8x8': 'h', 'psf': 'psf', 'gfx': 'h', 'bdf': 'bdf'}

    def test_output_equals_the_converters_for_every_font_and_option(self):
        self.open_page('file://' + SITE + '/index.html')
        for font, path in self.fonts.items():
            if font == 'tall':
                continue
            for args, controls in self.CASES:
                with self.subTest(font=font, args=args):
                    self.reset_controls()
                    self.set_controls({'from': self.FROM[font]})
                    out = os.path.join(self.scratch, 'native.out')
                    run = self.native(['--from', self.FROM[font], '-o', out] + args + [path],
                                      check=False)
                    # A C array is read by the layout in force when it is opened, as the
                    # converter reads it by its options; the other fonts take the options
                    # after they are open, each change converting again.
                    if font == 'c':
                        self.set_controls(controls)
                    self.open_font(path)
                    if font != 'c':
                        self.set_controls(controls)
                    if run.returncode != 0:
                        prefix = 'pixmora-convert: ' + path + ': '
                        self.assertEqual(self.messages(), [
                            os.path.basename(path) + ': ' + line[len(prefix):]
                            for line in run.stderr.decode().splitlines()])
                        continue
                    expected = read(out)
                    fmt = controls.get('format', 'c')
                    base = os.path.basename(path).split('.')[0]
                    name = base + '.' + self.EXTENSION.get(fmt, 's')
                    files = self.download('download')
                    self.assertEqual(list(files), [name])
                    self.assertEqual(files[name], expected)
                    if fmt not in ('bin', 'bmp', 'psf'):
                        self.assertEqual(self.output_text(), expected.decode('shift_jis'))

    # (font, converter options, page controls, map); the map is loaded last. For the BDF font,
    # codes whose glyph this test knows: code -> the character whose glyph it must hold (None:
    # blank), as the set (Python's codec of it) and the map say.
    CHARACTER_CASES = [
        ('bdf', ['--charset', 'cp437'], {'charset': 'cp437'}, None),
        ('bdf', ['--charset', 'koi8-r'], {'charset': 'koi8-r'}, None),
        ('bdf', ['--charset', 'jis-x0201', '--missing', 'U+003F'],
         {'charset': 'jis-x0201', 'missing': 'U+003F'}, None),
        ('bdf', ['--map', 'lcd.map'], {}, 'lcd.map'),
        ('bdf', ['--charset', 'cp437', '--map', 'lcd.map', '--range', '0x20-0xFF'],
         {'charset': 'cp437', 'range': '0x20-0xFF'}, 'lcd.map'),
        ('unicode-psf', ['--charset', 'cp437'], {'charset': 'cp437'}, None),
        ('unicode-psf', ['--charset', 'iso-8859-5', '--map', 'lcd.map'],
         {'charset': 'iso-8859-5'}, 'lcd.map'),
    ]
    CODECS = {'cp437': 'cp437', 'koi8-r': 'koi8_r', 'jis-x0201': 'shift_jis'}

    def expected_characters(self, args):
        """For the BDF font: code -> the character its glyph must be, from Python's codecs and
        the map's text as this test wrote it."""
        wanted = {}
        if '--charset' in args:
            codec = self.CODECS[args[args.index('--charset') + 1]]
            for code in range(256):
                try:
                    text = bytes([code]).decode(codec)
                except UnicodeDecodeError:
                    continue
                # The single byte 0x5C and 0x7E of code page 932 are the backslash and tilde.
                if len(text) == 1 and ord(text) >= 0x20 and not 0x7F <= ord(text) <= 0x9F:
                    wanted[code] = ord(text)
        else:
            wanted = {code: code for code in range(0x20, 0x7F)}
            wanted.update({code: code for code in range(0xA0, 0x100)})
        if '--map' in args:
            for line in self.maps[args[args.index('--map') + 1]].splitlines():
                line = line.split('#')[0].split()
                if line:
                    wanted[int(line[0], 0)] = int(line[1][2:], 16)
        return wanted

    def test_character_sets_and_maps_give_the_converters_bytes(self):
        self.open_page('file://' + SITE + '/index.html')
        for font, args, controls, map_name in self.CHARACTER_CASES:
            with self.subTest(font=font, args=args):
                self.reset_controls()
                path = self.coded[font]
                source = 'psf' if font.endswith('psf') else 'bdf'
                self.set_controls({'from': source, 'format': 'bin'})
                self.open_font(path)
                # Missing shows once a set or a map says which character each code is.
                self.assertFalse(self.driver.find_element(By.ID, 'missing').is_displayed())
                self.assertTrue(self.driver.find_element(By.ID, 'charset').is_displayed())
                self.set_controls(controls)
                if map_name:
                    self.load_map(map_name)
                self.assertTrue(self.driver.find_element(By.ID, 'missing').is_displayed())
                out = os.path.join(self.scratch, 'native.bin')
                native = [a if a != map_name else os.path.join(self.scratch, a) for a in args]
                run = self.native(['--from', source, '--format', 'bin', '-o', out] + native +
                                  [path])
                self.assertEqual(self.messages(), [])
                # The warning names the page's control where the converter names its option.
                self.assertEqual(self.warnings(), [
                    line.replace('(--missing fills them)', '(Missing fills them)')
                    for line in self.page_lines(path, run.stderr)])
                base = os.path.basename(path).split('.')[0]
                got = self.download('download')[base + '.bin']
                self.assertEqual(got, read(out))
                if font != 'bdf':
                    continue
                first = int(controls.get('range', '0-255').split('-')[0], 0)
                missing = int(controls['missing'][2:], 16) if 'missing' in controls else None
                for code, point in self.expected_characters(args).items():
                    if code < first:
                        continue
                    if point not in self.characters:
                        point = missing
                    cell = list(got[(code - first) * 8:(code - first + 1) * 8])
                    self.assertEqual(cell, glyph_rows(point) if point else [0] * 8,
                                     'code 0x%02X' % code)

    def test_pointer_shows_the_code_and_its_character(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        self.set_controls({'from': 'bdf'})
        self.open_font(self.coded['bdf'])
        # The file's own numbering: each code the character of its encoding.
        self.assertEqual(self.hover(0x41), '0x41 U+0041 A')
        self.assertEqual(self.hover(0xB5), '0xB5 U+00B5 \u00b5')
        self.assertEqual(self.hover(0x01), '0x01')
        self.set_controls({'charset': 'cp437'})
        self.assertEqual(self.hover(0xF8), '0xF8 U+00B0 \u00b0')
        self.assertEqual(self.hover(0xE6), '0xE6 U+00B5 \u00b5')
        self.set_controls({'charset': 'jis-x0201'})
        self.assertEqual(self.hover(0xB1), '0xB1 U+FF71 \uff71')
        # A code whose character the font lacks: no glyph says it is that character.
        self.assertEqual(self.hover(0xB4), '0xB4')
        self.click_pixel(0xB2, 0, 0, 8, 8)
        self.wait_idle()
        self.assertEqual(self.driver.find_element(By.ID, 'glyph-info').text,
                         'Editing 0xB2 U+FF72 \uff72')

    def test_ranges_past_256_codes_show_in_pages_of_256(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        self.set_controls({'from': 'bdf', 'format': 'bin'})
        path = self.coded['bdf']
        self.open_font(path)
        self.assertFalse(self.driver.find_element(By.ID, 'page').is_displayed())
        out = os.path.join(self.scratch, 'native.bin')
        for args, controls in [(['--range', '0x41-0x17F'], {'range': '0x41-0x17F'}),
                               (['--charset', 'unicode', '--range', '0xF0-0x1FF'],
                                {'charset': 'unicode', 'range': '0xF0-0x1FF'})]:
            with self.subTest(args=args):
                self.set_controls(controls)
                self.native(['--from', 'bdf', '--format', 'bin', '-o', out] + args + [path])
                expected = read(out)
                self.assertEqual(self.messages(), [])
                self.assertEqual(self.download('download')['chars.bin'], expected)
                first, last = (int(c, 0) for c in controls['range'].split('-'))
                menu = Select(self.driver.find_element(By.ID, 'page'))
                self.assertEqual([o.text for o in menu.options], ['0x00-0xFF', '0x100-0x1FF'])
                for page in [1, 0]:
                    menu.select_by_value(str(page))
                    self.wait_idle()
                    shown = self.shown_sheet(8, 8, 3)
                    for cell in range(256):
                        code = page * 256 + cell
                        held = first <= code <= last
                        want = glyph_rows(code) if held and code in self.characters else [0] * 8
                        self.assertEqual([sum(bit << (7 - x) for x, bit in enumerate(row))
                                          for row in shown[cell]], want, 'code 0x%X' % code)
                        if held:
                            self.assertEqual(expected[(code - first) * 8:(code - first + 1) * 8],
                                             bytes(want), 'code 0x%X' % code)
                menu.select_by_value('1')
                self.wait_idle()
                self.assertEqual(self.hover(0x101), '0x101 U+0101 \u0101')
                # An edit on the second page changes the byte of its code.
                self.click_pixel(0x42, 0, 1, 8, 8)
                self.wait_idle()
                edited = self.download('download')['chars.bin']
                at = (0x142 - first) * 8 + 1
                self.assertEqual([(i, a ^ b) for i, (a, b) in enumerate(zip(expected, edited))
                                  if a != b], [(at, 0x80)])
        # Back within 0-255: the file is read again, and one page is all there is.
        self.set_controls({'charset': '', 'range': '0-255'})
        self.native(['--from', 'bdf', '--format', 'bin', '-o', out, path])
        self.assertEqual(self.download('download')['chars.bin'], read(out))
        self.assertFalse(self.driver.find_element(By.ID, 'page').is_displayed())

    def test_a_map_line_that_does_not_parse_is_refused_naming_the_file_and_line(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        self.set_controls({'from': 'bdf', 'format': 'bin'})
        path = self.coded['bdf']
        self.open_font(path)
        before = self.download('download')['chars.bin']
        bad = os.path.join(self.scratch, 'bad.map')
        run = self.native(['--from', 'bdf', '--map', bad, path], check=False)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stderr.decode(),
                         'pixmora-convert: %s: line 2: \'bad\' is not CODE U+XXXX\n' % bad)
        self.load_map('bad.map')
        self.assertEqual(self.messages(), self.page_lines(bad, run.stderr))
        self.assertEqual(self.messages(), ["bad.map: line 2: 'bad' is not CODE U+XXXX"])
        # The font stays as it was.
        self.assertEqual(self.download('download')['chars.bin'], before)

    def test_header_check_box_writes_the_header_the_source_includes(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        self.open_font(self.fonts['strip'])
        for fmt in ['c', 'asm-gnu', 'asm-sdas']:
            with self.subTest(format=fmt):
                self.set_controls({'format': fmt, 'header': True})
                work = os.path.join(self.scratch, 'header')
                os.makedirs(work, exist_ok=True)
                ext = self.EXTENSION.get(fmt, 's')
                self.native(['--format', fmt, '-o', os.path.join(work, 'ascii.' + ext),
                             '--header-file', os.path.join(work, 'ascii.h'), self.fonts['strip']])
                files = self.download('download')
                self.assertEqual(sorted(files), sorted(['ascii.' + ext, 'ascii.h']))
                for name, data in files.items():
                    self.assertEqual(data, read(os.path.join(work, name)), name)

    def test_refusals_show_the_cores_lines_and_keep_the_font(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        self.open_font(self.fonts['strip'])
        source = self.output_text()
        # The PNG refused by the strict reader, with the hint toward --from image.
        refused = self.native([self.fonts['png']], check=False)
        self.assertEqual(refused.returncode, 1)
        # The converter names the file by its path, the page by the chosen file's name.
        prefix = 'pixmora-convert: ' + self.fonts['png'] + ': '
        expected = ['picture.png: ' + line[len(prefix):]
                    for line in refused.stderr.decode().splitlines()]
        # The last line names the page's control, where the converter names its option.
        self.assertEqual(expected[-1], 'picture.png: this file reads with --from image (BMP or '
                         'PNG of any depth, a strip of 256 cells or a sheet of 16 x 16)')
        expected[-1] = ('picture.png: choose From: image to read this file (BMP or PNG of any '
                        'depth, a strip of 256 cells or a sheet of 16 x 16)')
        self.open_font(self.fonts['png'])
        self.assertEqual(self.messages(), expected)
        self.assertEqual(self.output_text(), source)
        # A bad option value: the converter's reason, the control named as the page labels it,
        # and nothing else changes.
        self.set_controls({'range': '9-3'})
        self.assertEqual(self.messages(), ["Range '9-3': the first code is after the last"])
        self.set_controls({'range': '0-255', 'name': 'int'})
        self.assertEqual(len(self.messages()), 1)
        self.set_controls({'name': 'pixmora'})
        self.assertEqual(self.messages(), [])
        self.assertEqual(self.output_text(), source)
        # A u8x8 font's header has a byte a code: the page names its Range.
        self.set_controls({'format': 'u8x8', 'range': '0-300'})
        self.assertEqual(self.messages(), ["Range goes up to code 12CH: a u8x8 font holds codes up "
                                           "to FFH (its header has a byte for each)"])
        self.set_controls({'range': '0-255', 'format': 'c'})
        self.assertEqual(self.messages(), [])
        self.assertEqual(self.output_text(), source)

    def test_one_pixel_changes_one_bit_and_undo_restores_it(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        self.set_controls({'format': 'bin'})
        self.open_font(self.fonts['strip'])
        original = self.download('download')['ascii.bin']
        original_bitmap = self.download('download-bitmap')['ascii.bmp']
        # Glyph 0x41, pixel (2, 5): click the grid cell, then the editor's pixel.
        grid = self.driver.find_element(By.ID, 'glyph-grid')
        zoom = 3
        code, x, y = 0x41, 2, 5
        self.driver.execute_script("""
          const [el, cx, cy] = arguments;
          const r = el.getBoundingClientRect();
          el.dispatchEvent(new MouseEvent('click', {clientX: r.left + cx, clientY: r.top + cy, bubbles: true}));
        """, grid, (code % 16) * 8 * zoom + 4, (code // 16) * 8 * zoom + 4)
        editor = self.driver.find_element(By.ID, 'glyph-editor')
        self.driver.execute_script("""
          const [el, px, py] = arguments;
          const r = el.getBoundingClientRect();
          const at = {clientX: r.left + (px + 0.5) * r.width / 8, clientY: r.top + (py + 0.5) * r.height / 8,
                      bubbles: true, pointerId: 1};
          el.dispatchEvent(new PointerEvent('pointerdown', at));
          el.dispatchEvent(new PointerEvent('pointerup', at));
        """, editor, x, y)
        self.wait_idle()
        edited = self.download('download')['ascii.bin']
        flips = [(i, a ^ b) for i, (a, b) in enumerate(zip(original, edited)) if a != b]
        self.assertEqual(flips, [(code * 8 + y, 0x80 >> x)])
        cells = bmp_strip_pixels(self.download('download-bitmap')['ascii.bmp'])
        before = bmp_strip_pixels(original_bitmap)
        diffs = [(c, yy, xx) for c in range(256) for yy in range(8) for xx in range(8)
                 if cells[c][yy][xx] != before[c][yy][xx]]
        self.assertEqual(diffs, [(code, y, x)])
        body = self.driver.find_element(By.TAG_NAME, 'body')
        self.driver.execute_script("document.activeElement.blur()")
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys('z').key_up(Keys.CONTROL).perform()
        self.wait_idle()
        self.assertEqual(self.download('download')['ascii.bin'], original)
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys('y').key_up(Keys.CONTROL).perform()
        self.wait_idle()
        self.assertEqual(self.download('download')['ascii.bin'], edited)
        del body

    def test_canvas_shows_the_fonts_pixels(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        self.set_controls({'from': 'psf'})
        self.open_font(self.fonts['psf'])
        for zoom in ['1', '3']:
            self.set_controls({'zoom': zoom})
            z = int(zoom)
            shown = self.driver.execute_script("""
              const c = document.getElementById('glyph-grid'), z = arguments[0];
              const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
              const out = [];
              for (let y = 0; y < 128; ++y) for (let x = 0; x < 128; ++x)
                out.push(d[((y * z + (z >> 1)) * c.width + x * z + (z >> 1)) * 4] < 128 ? 1 : 0);
              return out;""", z)
            for code in range(256):
                for y in range(8):
                    row = [shown[((code // 16) * 8 + y) * 128 + (code % 16) * 8 + x]
                           for x in range(8)]
                    self.assertEqual(row, self.cells[code][y], 'glyph %d row %d' % (code, y))

    def shown_sheet(self, width, height, z):
        """The grid canvas at zoom z read back at the middle of each font pixel: 16 x 16 cells
        of width x height, as shown[code][y][x], 1 for ink."""
        shown = self.driver.execute_script("""
          const c = document.getElementById('glyph-grid'), [w, h, z] = arguments;
          if (c.width !== 16 * w * z || c.height !== 16 * h * z) return [c.width, c.height];
          const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
          const out = [];
          for (let y = 0; y < 16 * h; ++y) for (let x = 0; x < 16 * w; ++x)
            out.push(d[((y * z + (z >> 1)) * c.width + x * z + (z >> 1)) * 4] < 128 ? 1 : 0);
          return out;""", width, height, z)
        self.assertEqual(len(shown), 256 * width * height, 'canvas %s' % shown[:2])
        across = 16 * width
        return [[[shown[((code // 16) * height + y) * across + (code % 16) * width + x]
                  for x in range(width)] for y in range(height)] for code in range(256)]

    # Output options for fonts of other sizes: rows, and columns of two or more bytes in each
    # arrangement.
    SIZED_CASES = [
        ([], {}),
        (['--hex', '--order', 'columns-from-left', '--bit-order', 'lsb-first'],
         {'notation': 'hex', 'order': 'columns-from-left', 'bit-order': 'lsb-first'}),
        (['--hex', '--order', 'columns-from-right', '--column-bytes', 'by-column'],
         {'notation': 'hex', 'order': 'columns-from-right', 'column-bytes': 'by-column'}),
        (['--format', 'bin', '--order', 'rows-from-bottom', '--bit-order', 'lsb-first'],
         {'format': 'bin', 'order': 'rows-from-bottom', 'bit-order': 'lsb-first'}),
        (['--format', 'asm-gnu', '--order', 'columns-from-left'],
         {'format': 'asm-gnu', 'order': 'columns-from-left'}),
    ]

    def test_fonts_of_other_sizes_show_their_size_and_pixels_and_convert_as_the_converter(self):
        self.open_page('file://' + SITE + '/index.html')
        _, _, vga = psf_cells(self.sized['vga16'])
        boxed = [cell + [[0] * 8 for _ in range(4)] for cell in vga]
        fonts = [
            # (font, From, Size, the size shown, its cells as this test decodes them)
            ('vga16', 'psf', '', (8, 16), vga),
            ('terminus32', 'psf', '', psf_cells(self.sized['terminus32'])[:2],
             psf_cells(self.sized['terminus32'])[2]),
            ('vga16', 'psf', '8x20', (8, 20), boxed),
            ('c16', 'c', '8x16', (8, 16), vga),
            ('sheet', 'image', '', (12, 24), self.sheet_cells),
        ]
        for font, from_, size, (width, height), cells in fonts:
            path = self.sized[font]
            with self.subTest(font=font, size=size):
                self.reset_controls()
                self.set_controls({'from': from_, 'size': size, 'zoom': '1'})
                self.open_font(path)
                self.assertEqual(self.messages(), [])
                self.assertEqual(self.driver.find_element(By.ID, 'cell-size').text,
                                 '%d x %d' % (width, height))
                shown = self.shown_sheet(width, height, 1)
                for code in range(256):
                    self.assertEqual(shown[code], cells[code], 'glyph %d' % code)
                # A C array is read by the layout it was written in: its other layouts are
                # those of the console font it was written from.
                for args, controls in self.SIZED_CASES:
                    with self.subTest(args=args):
                        source = path if font != 'c16' or not controls else self.sized['vga16']
                        reading = from_ if source == path else 'psf'
                        self.set_controls(dict({'format': 'c', 'notation': 'binary',
                                                'order': 'rows-from-top',
                                                'bit-order': 'msb-first',
                                                'column-bytes': 'by-page'}, **controls))
                        size_args = ['--size', size] if size else []
                        out = os.path.join(self.scratch, 'native.out')
                        self.native(['--from', reading, '-o', out] + size_args + args + [source])
                        fmt = controls.get('format', 'c')
                        if fmt == 'bin':
                            files = self.download('download')
                            self.assertEqual(list(files.values()), [read(out)])
                        else:
                            self.assertEqual(self.output_text(), read(out).decode('shift_jis'))
                        self.assertEqual(self.messages(), [])
        self.set_controls({'zoom': '3'})

    @staticmethod
    def outline_cell(path, pixel_size):
        """The cell of a TrueType font at a pixel size, by Debian's FreeType bindings: as high
        as the size's ascender less its descender (both rounded by FreeType), as wide as the
        widest advance among the codes 0-255 the font has, as hinted for monochrome."""
        import freetype
        face = freetype.Face(path)
        face.set_pixel_sizes(0, pixel_size)
        height = int(face.size.ascender / 64) - int(face.size.descender / 64)
        width = 0
        for code in range(256):
            index = face.get_char_index(code)
            if index:
                face.load_glyph(index, freetype.FT_LOAD_TARGET_MONO | freetype.FT_LOAD_NO_AUTOHINT)
                width = max(width, (face.glyph.advance.x + 32) >> 6)
        return width, height

    @staticmethod
    def rom_cells(data, width, height):
        """The cells of a ROM image of rows from the top, the leftmost pixel in bit 7, each
        row in whole bytes: cells[code][y][x], 1 for ink."""
        stride = (width + 7) // 8
        assert len(data) == 256 * height * stride, len(data)
        return [[[(data[(code * height + y) * stride + x // 8] >> (7 - x % 8)) & 1
                  for x in range(width)] for y in range(height)] for code in range(256)]

    # A TrueType font at pixel sizes 16 and 12, monochrome, and antialiased with a threshold:
    # (the converter's options, the page's controls).
    TRUETYPE_CASES = [
        (['--pixel-size', '16'], {'pixel-size': '16'}),
        (['--pixel-size', '12'], {'pixel-size': '12'}),
        (['--pixel-size', '12', '--antialias', '--threshold', '96'],
         {'pixel-size': '12', 'antialias': True, 'threshold': '96'}),
    ]

    def test_truetype_fonts_convert_as_the_converter_and_show_their_controls(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        self.set_controls({'from': 'auto'})
        shown = lambda id: self.driver.find_element(By.ID, id).is_displayed()
        # The sample strip has no use for them.
        for control in ['face', 'pixel-size', 'antialias', 'threshold']:
            self.assertFalse(shown(control), control)
        path = self.sized['dejavu']
        self.open_font(path)
        self.assertEqual(self.messages(), [])
        self.assertTrue(shown('face') and shown('pixel-size') and shown('antialias'))
        self.assertEqual(self.driver.find_element(By.ID, 'pixel-size').get_attribute('value'),
                         '16')
        for args, controls in self.TRUETYPE_CASES:
            with self.subTest(args=args):
                self.set_controls(dict({'pixel-size': '16', 'antialias': False,
                                        'threshold': '128'}, **controls))
                self.assertEqual(self.messages(), [])
                self.assertEqual(shown('threshold'), 'antialias' in controls)
                out = os.path.join(self.scratch, 'native.c')
                self.native(['--from', 'ttf', '-o', out] + args + [path])
                files = self.download('download')
                self.assertEqual(files, {'DejaVuSansMono.c': read(out)})
                self.assertEqual(self.output_text(), read(out).decode('shift_jis'))
        # A face the file lacks: the converter's refusal, and the font stays as it was.
        refused = self.native(['--from', 'ttf', '--pixel-size', '16', '--face', '1', path],
                              check=False)
        self.assertEqual(refused.returncode, 1)
        prefix = 'pixmora-convert: ' + path + ': '
        lines = refused.stderr.decode().splitlines()
        self.assertTrue(lines and all(line.startswith(prefix) for line in lines), lines)
        before = self.output_text()
        self.set_controls({'face': '1'})
        self.assertEqual(self.messages(),
                         [os.path.basename(path) + ': ' + line[len(prefix):] for line in lines])
        self.assertEqual(self.output_text(), before)
        self.set_controls({'face': '0'})
        self.assertEqual(self.messages(), [])
        # A font of another format hides them again.
        self.open_font(self.fonts['psf'])
        self.assertFalse(shown('pixel-size') or shown('antialias') or shown('threshold'))

    def test_pixel_size_reads_the_file_again_and_the_canvas_follows(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        self.set_controls({'from': 'ttf', 'zoom': '1'})
        path = self.sized['dejavu']
        self.open_font(path)
        for pixel_size in [16, 12]:
            with self.subTest(pixel_size=pixel_size):
                self.set_controls({'pixel-size': str(pixel_size)})
                self.assertEqual(self.messages(), [])
                width, height = self.outline_cell(path, pixel_size)
                self.assertEqual(self.driver.find_element(By.ID, 'cell-size').text,
                                 '%d x %d' % (width, height))
                rom = self.native(['--from', 'ttf', '--pixel-size', str(pixel_size), '--format',
                                   'bin', '-q', '-o', '-', path]).stdout
                cells = self.rom_cells(rom, width, height)
                shown = self.shown_sheet(width, height, 1)
                for code in range(256):
                    self.assertEqual(shown[code], cells[code], 'glyph %d' % code)
        # The reading before is on the undo history.
        self.driver.execute_script("document.activeElement.blur()")
        webdriver.ActionChains(self.driver).key_down(Keys.CONTROL).send_keys('z') \
            .key_up(Keys.CONTROL).perform()
        self.wait_idle()
        self.assertEqual(self.driver.find_element(By.ID, 'cell-size').text,
                         '%d x %d' % self.outline_cell(path, 16))
        self.set_controls({'zoom': '3'})

    # A font of cells alone as a GFX font, by the page's Baseline, Proportional and Spacing as
    # by the converter's options: (the converter's options, the page's controls).
    GFX_CASES = [
        ([], {}),
        (['--baseline', '12'], {'baseline': '12'}),
        (['--proportional'], {'proportional': True}),
        (['--proportional', '--baseline', '12', '--spacing', '0'],
         {'proportional': True, 'baseline': '12', 'spacing': '0'}),
        (['--proportional', '--baseline', '1', '--spacing', '3', '--range', '0x41-0x5A'],
         {'proportional': True, 'baseline': '1', 'spacing': '3', 'range': '0x41-0x5A'}),
    ]

    def test_gfx_metrics_controls_do_what_the_converters_options_do(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        path = self.sized['vga16']
        self.set_controls({'from': 'psf', 'format': 'gfx'})
        self.open_font(path)
        shown = lambda id: self.driver.find_element(By.ID, id).is_displayed()
        out = os.path.join(self.scratch, 'native.h')
        for args, controls in self.GFX_CASES:
            with self.subTest(args=args):
                self.set_controls(dict({'baseline': '', 'proportional': False, 'spacing': '1',
                                        'range': '0x20-0x7E'}, **controls))
                self.assertTrue(shown('baseline') and shown('proportional'))
                self.assertEqual(shown('spacing'), 'proportional' in controls)
                self.native(['--from', 'psf', '--format', 'gfx', '-o', out] + args + [path])
                self.assertEqual(self.messages(), [])
                self.assertEqual(self.download('download'), {'vga16.h': read(out)})
                self.assertEqual(self.output_text(), read(out).decode('shift_jis'))

    def test_range_shows_the_formats_own_codes_until_one_is_typed(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        path = self.sized['vga16']
        self.set_controls({'from': 'psf'})
        self.open_font(path)
        range_box = lambda: self.driver.find_element(By.ID, 'range').get_attribute('value')
        out = os.path.join(self.scratch, 'native.out')

        def expect(args):
            self.native(['--from', 'psf', '-o', out] + args + [path])
            self.assertEqual(self.messages(), [])
            self.assertEqual(self.output_text(), read(out).decode('shift_jis'))

        # Left alone, Range gives what the converter writes without --range: 0x20-0x7E for a
        # GFX font, every code for the others.
        for fmt, shown in [('gfx', '0x20-0x7E'), ('u8x8', '0-255'), ('gfx', '0x20-0x7E'),
                           ('c', '0-255')]:
            with self.subTest(format=fmt):
                self.set_controls({'format': fmt})
                self.assertEqual(range_box(), shown)
                expect(['--format', fmt])
        # A range typed stays through changes of format.
        self.set_controls({'format': 'gfx', 'range': '0x41-0x5A'})
        expect(['--format', 'gfx', '--range', '0x41-0x5A'])
        for fmt in ['c', 'u8x8', 'gfx']:
            with self.subTest(typed=fmt):
                self.set_controls({'format': fmt})
                self.assertEqual(range_box(), '0x41-0x5A')
                expect(['--format', fmt, '--range', '0x41-0x5A'])
        # Typed back to the format's own, it follows the format again.
        self.set_controls({'format': 'c', 'range': '0-255'})
        self.set_controls({'format': 'gfx'})
        self.assertEqual(range_box(), '0x20-0x7E')
        expect(['--format', 'gfx'])
        self.set_controls({'format': 'c'})

    def test_undo_and_redo_after_an_edit_keep_a_bdf_fonts_metrics(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        bdf = os.path.join(self.scratch, '6x13.bdf')
        subprocess.run(['pcf2bdf', '-o', bdf, '/usr/share/fonts/X11/misc/6x13.pcf.gz'],
                       check=True)
        self.set_controls({'from': 'bdf', 'format': 'gfx'})
        self.open_font(bdf)
        out = os.path.join(self.scratch, 'native.h')
        self.native(['--from', 'bdf', '--format', 'gfx', '-o', out, bdf])
        before = self.download('download')['6x13.h']
        self.assertEqual(before, read(out))
        self.click_pixel(0x41, 3, 6, 6, 13)
        self.wait_idle()
        edited = self.download('download')['6x13.h']
        self.assertNotEqual(edited, before)
        self.driver.execute_script("document.activeElement.blur()")
        for key, want in [('z', before), ('y', edited), ('z', before)]:
            webdriver.ActionChains(self.driver).key_down(Keys.CONTROL).send_keys(key) \
                .key_up(Keys.CONTROL).perform()
            self.wait_idle()
            self.assertEqual(self.download('download')['6x13.h'], want, key)
        # Proportional keeps the font's own metrics: the converter's note, naming the page's
        # control, and the converter's bytes.
        run = self.native(['--from', 'bdf', '--format', 'gfx', '--proportional', '-o', out, bdf])
        self.set_controls({'proportional': True})
        self.assertNotEqual(self.warnings(), [])
        self.assertEqual(self.warnings(), [line.replace('--proportional:', 'Proportional:')
                                           for line in self.page_lines(bdf, run.stderr)])
        self.assertEqual(self.download('download')['6x13.h'], read(out))

    def test_a_pixel_set_outside_a_bdf_glyphs_box_is_written(self):
        # A glyph whose box is a small part of its cell, and a pixel of the cell outside the
        # box: the font written as BDF and as GFX after the edit holds it with the rest of the
        # glyph.
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        bdf = os.path.join(self.scratch, 'box.bdf')
        with open(bdf, 'w') as f:
            f.write('STARTFONT 2.1\nFONT box\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 10 -1 -2\n'
                    'STARTPROPERTIES 2\nFONT_ASCENT 8\nFONT_DESCENT 2\nENDPROPERTIES\n'
                    'CHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 750 0\nDWIDTH 6 0\nBBX 3 4 1 0\n'
                    'BITMAP\n40\nA0\nE0\nA0\nENDCHAR\nENDFONT\n')
        source = font_characters.bdf_font(bdf)
        width, height = source.box[:2]
        ink = source.cell_ink(source.glyphs[0x41])
        gw, gh, gx, gy = source.glyphs[0x41].bbx
        box = {(x - source.box[2] + gx, height + source.box[3] - gy - gh + y)
               for x in range(gw) for y in range(gh)}
        outside = next((x, y) for y in range(height) for x in range(width)
                       if (x, y) not in box)
        self.set_controls({'from': 'bdf', 'format': 'bdf', 'name': 'edited'})
        self.open_font(bdf)
        self.click_pixel(0x41, outside[0], outside[1], width, height)
        self.wait_idle()
        written = os.path.join(self.scratch, 'edited.bdf')
        with open(written, 'wb') as f:
            f.write(self.download('download')['box.bdf'])
        edited = font_characters.bdf_font(written)
        self.assertEqual(edited.box[:2], (width, height))
        self.assertEqual(edited.cell_ink(edited.glyphs[0x41]), ink | {outside})
        self.assertEqual(edited.glyphs[0x41].dwidth, source.glyphs[0x41].dwidth)
        # The GFX font of the edited BDF is the page's GFX font of the edit.
        self.set_controls({'format': 'gfx'})
        out = os.path.join(self.scratch, 'edited.h')
        self.native(['--from', 'bdf', '--format', 'gfx', '-n', 'edited', '-o', out, written])
        self.assertEqual(self.download('download')['box.h'], read(out))

    def test_freetype_licence_is_linked_and_opens_offline(self):
        self.open_page('file://' + SITE + '/index.html')
        link = self.driver.find_element(By.ID, 'freetype-licence')
        self.assertEqual(link.text, 'FreeType licence')
        link.click()
        deadline = time.time() + 10
        while not self.driver.current_url.endswith('/FTL.TXT'):
            self.assertLess(time.time(), deadline, 'the link did not open')
            time.sleep(0.05)
        shown = self.driver.execute_script('return document.body.innerText')
        self.assertEqual(shown.strip().splitlines(),
                         read(LICENCE).decode('utf-8').strip().splitlines())

    def test_column_bytes_is_shown_for_the_orders_that_take_it(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        orders = [o.get_attribute('value') for o in
                  Select(self.driver.find_element(By.ID, 'order')).options]
        self.assertEqual(len(orders), 4)
        for order in orders:
            with self.subTest(order=order):
                # The converter takes --column-bytes with the orders of columns only.
                taken = self.native(['--order', order, '--column-bytes', 'by-column', '-o',
                                     os.path.join(self.scratch, 'columns.c'),
                                     self.fonts['strip']], check=False).returncode
                self.assertIn(taken, (0, 2))
                self.set_controls({'order': order})
                self.assertEqual(self.driver.find_element(By.ID, 'column-bytes').is_displayed(),
                                 taken == 0)
                self.assertEqual(self.messages(), [])

    def test_size_reads_the_file_again_and_undo_gives_the_font_before(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        path = self.sized['vga16']
        self.set_controls({'from': 'psf'})
        self.open_font(path)
        own = self.native(['--from', 'psf', path]).stdout.decode('shift_jis')
        self.assertEqual(self.output_text(), own)
        self.set_controls({'size': '8x20'})
        self.assertEqual(self.messages(), [])
        self.assertEqual(self.driver.find_element(By.ID, 'cell-size').text, '8 x 20')
        self.assertEqual(self.output_text(), self.native(['--from', 'psf', '--size', '8x20', path])
                         .stdout.decode('shift_jis'))
        # Text that is no size: the converter's reason, the control named as the page labels it.
        refused = self.native(['--size', '8x', path], check=False)
        self.assertEqual(refused.returncode, 2)
        reason = refused.stderr.decode().splitlines()[0]
        self.assertTrue(reason.startswith('pixmora-convert: --size '), reason)
        self.set_controls({'size': '8x'})
        self.assertEqual(self.messages(), ['Size ' + reason[len('pixmora-convert: --size '):]])
        self.assertEqual(self.driver.find_element(By.ID, 'cell-size').text, '8 x 20')
        self.driver.execute_script("document.activeElement.blur()")
        webdriver.ActionChains(self.driver).key_down(Keys.CONTROL).send_keys('z') \
            .key_up(Keys.CONTROL).perform()
        self.wait_idle()
        self.assertEqual(self.driver.find_element(By.ID, 'cell-size').text, '8 x 16')
        self.set_controls({'size': ''})
        self.assertEqual(self.output_text(), own)

    def test_a_pixel_of_a_16_by_32_cell_changes_one_bit_and_undo_restores_it(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        self.set_controls({'format': 'bin', 'from': 'psf'})
        path = self.sized['terminus32']
        self.open_font(path)
        self.assertEqual(self.driver.find_element(By.ID, 'cell-size').text, '16 x 32')
        original = self.download('download')['terminus32.bin']
        out = os.path.join(self.scratch, 'native.bin')
        self.native(['--from', 'psf', '--format', 'bin', '-o', out, path])
        self.assertEqual(original, read(out))
        code, x, y = 0x41, 13, 27
        self.click_pixel(code, x, y, 16, 32)
        self.wait_idle()
        self.assertTrue(self.driver.find_element(By.ID, 'glyph-info').text
                        .startswith('Editing 0x41'))
        # Rows of two bytes, the leftmost pixel in the high bit of the first.
        def flips(edited):
            return [(i, a ^ b) for i, (a, b) in enumerate(zip(original, edited)) if a != b]
        clicked = self.download('download')['terminus32.bin']
        self.assertEqual(flips(clicked), [(code * 64 + y * 2 + x // 8, 0x80 >> (x % 8))])
        # The keyboard: from the pixel clicked, 3 right and 5 down wrap round to (0, 0).
        editor = self.driver.find_element(By.ID, 'glyph-editor')
        editor.send_keys(Keys.ARROW_RIGHT * 3 + Keys.ARROW_DOWN * 5 + Keys.SPACE)
        self.wait_idle()
        self.assertEqual(flips(self.download('download')['terminus32.bin']),
                         [(code * 64, 0x80), (code * 64 + y * 2 + x // 8, 0x80 >> (x % 8))])
        self.driver.execute_script("document.activeElement.blur()")
        def undo():
            webdriver.ActionChains(self.driver).key_down(Keys.CONTROL).send_keys('z') \
                .key_up(Keys.CONTROL).perform()
            self.wait_idle()
        undo()
        self.assertEqual(self.download('download')['terminus32.bin'], clicked)
        undo()
        self.assertEqual(self.download('download')['terminus32.bin'], original)

    def test_cells_of_255_by_255_fit_the_window_and_edit_one_bit(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        path = self.sized['vga16']
        _, _, vga = psf_cells(path)
        self.set_controls({'from': 'psf', 'format': 'bin', 'size': '255x255'})
        self.open_font(path)
        self.assertEqual(self.messages(), [])
        self.assertEqual(self.driver.find_element(By.ID, 'cell-size').text, '255 x 255')
        try:
            for width in [1400, 360]:
                with self.subTest(width=width):
                    self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                        'width': width, 'height': 900, 'deviceScaleFactor': 1, 'mobile': False})
                    self.wait_idle()
                    # 16 cells of 255 would be 4080 pixels: the grid is drawn no wider than
                    # the window and 768 pixels, in square cells, and nothing scrolls sideways.
                    grid = self.driver.execute_script("""
                      const c = document.getElementById('glyph-grid');
                      const e = document.getElementById('glyph-editor');
                      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
                      const side = c.width / 16, ink = [];
                      for (let code = 0; code < 256; ++code) {
                        const x0 = (code % 16) * side, y0 = Math.floor(code / 16) * side;
                        let right = -1, bottom = -1;
                        for (let y = 0; y < side; ++y) for (let x = 0; x < side; ++x) {
                          if (d[((y0 + y) * c.width + x0 + x) * 4] < 128) {
                            right = Math.max(right, x);
                            bottom = Math.max(bottom, y);
                          }
                        }
                        ink.push([right, bottom]);
                      }
                      return {width: c.width, height: c.height, ink: ink,
                              view: document.documentElement.clientWidth,
                              scroll: document.documentElement.scrollWidth,
                              grid: c.getBoundingClientRect().right,
                              editor: e.getBoundingClientRect().right};""")
                    self.assertLessEqual(grid['width'], min(768, width))
                    self.assertEqual(grid['width'], grid['height'])
                    self.assertEqual(grid['width'] % 16, 0)
                    self.assertLessEqual(grid['scroll'], grid['view'])
                    self.assertLessEqual(grid['grid'], grid['view'])
                    self.assertLessEqual(grid['editor'], grid['view'])
                    # Each glyph's ink stays in the top left of its cell, where its 8 x 16
                    # pixels are scaled to, and a glyph with ink keeps some.
                    side = grid['width'] // 16
                    for code in range(256):
                        right, bottom = grid['ink'][code]
                        has_ink = any(any(row) for row in vga[code])
                        self.assertEqual(right >= 0, has_ink, 'glyph %d' % code)
                        self.assertLess(right, 8 * side / 255 + 1, 'glyph %d' % code)
                        self.assertLess(bottom, 16 * side / 255 + 1, 'glyph %d' % code)
        finally:
            self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
        self.wait_idle()
        original = self.download('download')['vga16.bin']
        out = os.path.join(self.scratch, 'native.bin')
        self.native(['--from', 'psf', '--format', 'bin', '--size', '255x255', '-o', out, path])
        self.assertEqual(original, read(out))
        code, x, y = 0x41, 200, 250
        self.click_pixel(code, x, y, 255, 255)
        self.wait_idle()
        edited = self.download('download')['vga16.bin']
        # Rows of 32 bytes, 255 rows a glyph.
        flips = [(i, a ^ b) for i, (a, b) in enumerate(zip(original, edited)) if a != b]
        self.assertEqual(flips, [(code * 255 * 32 + y * 32 + x // 8, 0x80 >> (x % 8))])

    def test_opens_with_the_sample_converted_and_reads_any_format(self):
        self.open_page('file://' + SITE + '/index.html')
        self.assertEqual(self.driver.find_element(By.ID, 'from').get_attribute('value'), 'auto')
        sample = os.path.join(ROOT, 'samples', 'ascii8x8.bmp')
        self.assertEqual(self.output_text(), self.native([sample]).stdout.decode('shift_jis'))
        self.assertEqual(self.messages(), [])
        # From auto reads the PSF as it is, and the PNG.
        for font in ['psf', 'png']:
            self.open_font(self.fonts[font])
            self.assertEqual(self.messages(), [])
            self.assertEqual(self.output_text(),
                             self.native([self.fonts['strip']]).stdout.decode('shift_jis'))

    def test_copy_puts_the_output_views_text_on_the_clipboard(self):
        self.open_page('file://' + SITE + '/index.html')
        self.driver.execute_cdp_cmd('Browser.grantPermissions', {
            'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite']})
        self.reset_controls()
        self.set_controls({'notation': 'hex', 'order': 'columns-from-left'})
        shown = self.output_text()
        self.assertEqual(shown, self.native(['-x', '-r', 'columns-from-left', self.fonts['strip']])
                         .stdout.decode('shift_jis'))
        self.driver.find_element(By.ID, 'copy').click()
        copied = self.driver.execute_async_script("""const done = arguments[0];
          navigator.clipboard.readText().then(done, (e) => done('failed: ' + e));""")
        self.assertEqual(copied, shown)

    def test_output_view_shows_each_line_where_it_is_scrolled_and_keeps_selections(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        expected = self.native([self.fonts['strip']]).stdout.decode('shift_jis')
        self.assertEqual(self.output_text(), expected)
        lines = expected.split('\r\n')[:-1]  # the text ends with a line end
        view = self.driver.find_element(By.ID, 'output')
        scroll = ('const [v, f] = arguments; '
                  'v.scrollTop = Math.round((v.scrollHeight - v.clientHeight) * f);')
        for fraction in [0, 0.37, 1]:
            with self.subTest(fraction=fraction):
                self.driver.execute_script(scroll, view, fraction)
                self.wait_idle()
                # Down the view's left edge, the line the browser finds under each point, with
                # the number of the line at that height.
                found = self.driver.execute_script(r"""
                  const v = arguments[0], r = v.getBoundingClientRect(), s = getComputedStyle(v);
                  const step = parseFloat(s.lineHeight);
                  const inside = r.top + v.clientTop, left = r.left + v.clientLeft;
                  const first = inside + parseFloat(s.paddingTop) - v.scrollTop;
                  const found = [];
                  for (let y = inside + step / 2; y < inside + v.clientHeight; y += step) {
                    const hit = document.caretRangeFromPoint(left + parseFloat(s.paddingLeft) + 2, y);
                    if (!hit || !v.contains(hit.startContainer)) continue;
                    const data = hit.startContainer.data, at = hit.startOffset;
                    const start = data.lastIndexOf('\n', at - 1) + 1;
                    const end = data.indexOf('\n', at);
                    found.push([Math.floor((y - first) / step),
                                data.slice(start, end < 0 ? data.length : end).replace(/\r$/, '')]);
                  }
                  return found;""", view)
                found = [(n, text) for n, text in found if n < len(lines)]
                self.assertGreater(len(found), 15)
                for number, text in found:
                    self.assertEqual(text, lines[number], number)
        # A selection near the top stays while the view scrolls far from it.
        self.driver.execute_script(scroll, view, 0)
        self.wait_idle()
        chosen = self.driver.execute_script(r"""
          const v = arguments[0], text = v.querySelector('.shown').firstChild;
          const start = text.data.indexOf('/*'), end = text.data.indexOf('0b', start + 300);
          getSelection().setBaseAndExtent(text, start, text, end);
          return getSelection().toString();""", view)
        start = expected.index('/*')
        self.assertEqual(chosen, expected[start:expected.index('0b', start + 300)])
        self.driver.execute_script(scroll, view, 1)
        self.wait_idle()
        self.assertEqual(self.driver.execute_script('return getSelection().toString()'), chosen)
        # Ctrl+A in the view selects every line, as the text's own line ends.
        view.click()
        webdriver.ActionChains(self.driver).key_down(Keys.CONTROL).send_keys('a') \
            .key_up(Keys.CONTROL).perform()
        self.wait_idle()
        selected = self.driver.execute_script('return getSelection().toString()')
        # (The browser's text of a selection leaves out the last line end.)
        self.assertEqual(selected.replace('\r\n', '\n'), expected.replace('\r\n', '\n')[:-1])

    def test_a_file_dropped_on_the_page_is_opened(self):
        self.open_page('file://' + SITE + '/index.html')
        self.reset_controls()
        self.set_controls({'from': 'psf'})
        data = base64.b64encode(read(self.fonts['psf'])).decode()
        self.driver.execute_script("""
          const bytes = Uint8Array.from(atob(arguments[0]), (c) => c.charCodeAt(0));
          const transfer = new DataTransfer();
          transfer.items.add(new File([bytes], 'dropped.psf'));
          const zone = document.getElementById('drop-zone');
          for (const type of ['dragenter', 'dragover', 'drop'])
            zone.dispatchEvent(new DragEvent(type, {dataTransfer: transfer, bubbles: true,
                                                    cancelable: true}));""", data)
        self.wait_idle()
        self.assertEqual(self.messages(), [])
        expected = self.native(['--from', 'psf', self.fonts['psf']]).stdout.decode('shift_jis')
        self.assertEqual(self.output_text(), expected)
        files = self.download('download')
        self.assertEqual(list(files), ['dropped.c'])

    def test_messages_in_the_browsers_language_one_language_a_line(self):
        cases = {
            'en-US': ['tall.psf: signature is "6\\x04", must be "BM"',
                      'tall.psf: choose From: psf to read this file (PSF 1 or 2 console font of '
                      'any size, also gzip-compressed)',
                      'wide.psf: glyphs are 256 x 8 pixels, each side must be 1-255',
                      '2048 bytes: use Download',
                      "Range '9-3': the first code is after the last"],
            'ja': ['tall.psf: 識別子が違います: "6\\x04"、"BM" でなければなりません',
                   'tall.psf: このファイルは From で psf を選ぶと読めます',
                   'wide.psf: 文字は 256 x 8 ドット、縦横とも 1-255 でなければなりません',
                   '2048 バイト: Download で保存します',
                   "Range '9-3': 先頭のコードが末尾のコードより後です"],
        }
        english = self.driver
        try:
            for language, (signature, hint, size, summary, range_) in cases.items():
                with self.subTest(language=language):
                    self.driver = self.browser(language)
                    self.open_page('file://' + SITE + '/index.html')
                    self.reset_controls()
                    self.open_font(self.fonts['tall'])
                    shown = self.messages()
                    self.assertEqual(shown[0], signature)
                    self.assertEqual(shown[-1], hint)
                    self.set_controls({'from': 'psf'})
                    self.open_font(self.sized['wide'])
                    self.assertEqual(self.messages(), [size])
                    # A format of bytes, not text: the view says how many, in the same language.
                    self.set_controls({'format': 'bin'})
                    self.assertEqual(self.output_text(), summary)
                    # A refused setting: its whole line in the same language.
                    self.set_controls({'range': '9-3'})
                    self.assertEqual(self.messages(), [range_])
                    self.set_controls({'range': '0-255'})
        finally:
            self.driver = english

    def test_narrow_windows_scroll_only_up_and_down(self):
        self.open_page('file://' + SITE + '/index.html')
        try:
            for width in [360, 420, 1280]:
                with self.subTest(width=width):
                    self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                        'width': width, 'height': 800, 'deviceScaleFactor': 1, 'mobile': False})
                    self.wait_idle()
                    layout = self.driver.execute_script("""
                      const right = (id) => document.getElementById(id).getBoundingClientRect().right;
                      const top = (id) => document.getElementById(id).getBoundingClientRect().top;
                      return {scroll: document.documentElement.scrollWidth,
                              view: document.documentElement.clientWidth,
                              grid: right('glyph-grid'), editor: right('glyph-editor'),
                              output: right('output'), from: right('from'),
                              fromTop: top('from'), formatTop: top('format'),
                              gridTop: top('glyph-grid'), outputTop: top('output')};""")
                    self.assertLessEqual(layout['scroll'], layout['view'], layout)
                    for part in ['grid', 'editor', 'output', 'from']:
                        self.assertLessEqual(layout[part], layout['view'], part)
                    # The controls stack; narrow, the sections too.
                    self.assertGreater(layout['formatTop'], layout['fromTop'])
                    if width < 900:
                        self.assertGreater(layout['gridTop'], layout['formatTop'])
                        self.assertGreater(layout['outputTop'], layout['gridTop'])
                    else:
                        self.assertLess(layout['outputTop'], layout['formatTop'])
            # Scaled down, a click still picks the glyph under it.
            self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                'width': 360, 'height': 800, 'deviceScaleFactor': 1, 'mobile': False})
            self.driver.execute_script("""
              const el = document.getElementById('glyph-grid'), r = el.getBoundingClientRect();
              el.dispatchEvent(new MouseEvent('click', {clientX: r.left + r.width * 2.5 / 16,
                clientY: r.top + r.height * 4.5 / 16, bubbles: true}));""")
            self.assertTrue(self.driver.find_element(By.ID, 'glyph-info').text
                            .startswith('Editing 0x42'))
        finally:
            self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def test_served_page_converts_with_no_network_request(self):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass
        handler = functools.partial(Quiet, directory=SITE)
        server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            self.open_page('http://127.0.0.1:%d/index.html' % server.server_address[1])
            self.reset_controls()
            self.open_font(self.fonts['strip'])
            expected = self.native([self.fonts['strip']]).stdout.decode('shift_jis')
            self.assertEqual(self.output_text(), expected)
            requested = self.driver.execute_script(
                "return performance.getEntriesByType('resource').map(e => e.name)")
            base = 'http://127.0.0.1:%d/' % server.server_address[1]
            self.assertEqual(sorted(requested), [base + 'pixmora.css', base + 'pixmora.js'])
        finally:
            server.shutdown()
            server.server_close()


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)
