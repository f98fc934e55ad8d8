#!/usr/bin/python3
"""The page's speed in headless Chromium: an option change to the new text, and a pixel edit to
the new text and picture, each the median, the 95th percentile and the slowest of many runs,
with the share of the core's conversion; and the size of the WebAssembly.

Usage: /usr/bin/python3 bench/web_bench.py SITE_DIR FONT [RUNS]
FONT is any font the page opens with From auto (a strip, a PSF of any size, ...); RUNS (200 by
default) how many of each are timed.
"""
import base64
import os
import re
import shutil
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

site, font = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 200
script = open(os.path.join(site, 'pixmora.js'), encoding='utf-8').read()
wasm = base64.b64decode(re.search(r'data:application/octet-stream;base64,([A-Za-z0-9+/=]+)',
                                  script).group(1))
print('pixmora.js: %d bytes; the WebAssembly in it: %d bytes' % (len(script.encode()), len(wasm)))

scratch = tempfile.mkdtemp(prefix='pixmora-web-bench-')
options = webdriver.ChromeOptions()
options.binary_location = shutil.which('chromium')
for flag in ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync',
             '--user-data-dir=' + os.path.join(scratch, 'profile')]:
    options.add_argument(flag)
if os.geteuid() == 0:
    options.add_argument('--no-sandbox')
driver = webdriver.Chrome(options=options, service=Service(shutil.which('chromedriver')))
try:
    driver.get('file://' + site + '/index.html')
    driver.execute_async_script("""const done = arguments[0];
      (function wait() { document.body.dataset.ready ? done() : setTimeout(wait, 20); })();""")
    opened = 'const d = document.body.dataset; return [d.opened, Module.cellSize()];'
    start = time.time()
    driver.find_element(By.ID, 'font-file').send_keys(font)  # the sample is open already
    driver.set_script_timeout(600)
    driver.execute_async_script("""const [name, done] = arguments;
      (function wait() { document.body.dataset.opened === name ? done() : setTimeout(wait, 20); })();""",
                                os.path.basename(font))
    name, size = driver.execute_script(opened)
    print('%s: cells of %d x %d, open to text and picture in %.0f ms'
          % (name, size['width'], size['height'], (time.time() - start) * 1000))
    figures = driver.execute_async_script("""
      const [runs, done] = arguments;
      const sorted = (a) => [...a].sort((x, y) => x - y);
      const median = (a) => sorted(a)[a.length >> 1];
      const p95 = (a) => sorted(a)[Math.ceil(a.length * 0.95) - 1];
      const notation = document.getElementById('notation');
      const change = [];
      for (let i = 0; i < runs; ++i) {
        notation.value = i % 2 ? 'binary' : 'hex';
        const t0 = performance.now();
        notation.dispatchEvent(new Event('change'));
        void document.getElementById('output').offsetHeight;  // the new text laid out
        change.push(performance.now() - t0);
      }
      // The grid drawn again at another zoom.
      const zoom = document.getElementById('zoom');
      const grid = [];
      for (let i = 0; i < Math.min(runs, 50); ++i) {
        zoom.value = i % 2 ? '3' : '2';
        const t0 = performance.now();
        zoom.dispatchEvent(new Event('change'));
        grid.push(performance.now() - t0);
      }
      const editor = document.getElementById('glyph-editor');
      const r = editor.getBoundingClientRect();
      const at = {clientX: r.left + 5, clientY: r.top + 5, bubbles: true, pointerId: 1};
      const edit = [];
      for (let i = 0; i < runs; ++i) {
        const t0 = performance.now();
        editor.dispatchEvent(new PointerEvent('pointerdown', at));
        editor.dispatchEvent(new PointerEvent('pointerup', at));
        void document.getElementById('output').offsetHeight;
        edit.push(performance.now() - t0);
      }
      // The core's part: the conversion alone, with the controls as they are.
      const values = {language: 'en'};
      for (const setting of Module.tables().settings) {
        const el = document.getElementById(setting.control);
        values[setting.control] = el.type === 'checkbox' ? el.checked : el.value;
      }
      const convert = [];
      for (let i = 0; i < runs; ++i) {
        values.notation = i % 2 ? 'binary' : 'hex';
        const t0 = performance.now();
        Module.convert(values);
        convert.push(performance.now() - t0);
      }
      done([median(change), p95(change), Math.max(...change), median(edit), p95(edit),
            Math.max(...edit), median(convert), p95(convert), median(grid), Math.max(...grid)]);""",
                                    runs)
    print('option change to new text: median %.2f ms, 95th percentile %.2f ms, slowest %.2f ms'
          % tuple(figures[:3]))
    print('pixel edit to new text and picture: median %.2f ms, 95th percentile %.2f ms, '
          'slowest %.2f ms' % tuple(figures[3:6]))
    print('of which the core\'s conversion: median %.2f ms, 95th percentile %.2f ms'
          % tuple(figures[6:8]))
    print('zoom change to the new grid: median %.2f ms, slowest %.2f ms' % tuple(figures[8:]))
finally:
    driver.quit()
    shutil.rmtree(scratch, ignore_errors=True)
