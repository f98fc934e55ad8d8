// The page: moves values between its controls and the core's functions, draws the glyphs and
// keeps the undo history. Every byte of output, every list and every message comes from the
// core.
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const core = Module;
  const language = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
  const sjis = new TextDecoder('shift_jis');
  let tables = null;
  let fileName = '';
  let loaded = false;
  let last = null;          // the last conversion's answer
  let selected = 0x41;      // the glyph in the editor
  let editX = 0, editY = 0; // the editor's keyboard cursor
  const undo = [], redo = [];
  let pixels = null;

  function option(select, name, text) {
    const o = document.createElement('option');
    o.value = name;
    o.textContent = text || name;
    select.appendChild(o);
  }

  // Every control of the core's settings table, by its id: a box as checked or not, any other
  // control as its value.
  function controls() {
    const values = {language: language};
    for (const setting of tables.settings) {
      const el = $(setting.control);
      values[setting.control] = el.type === 'checkbox' ? el.checked : el.value;
    }
    return values;
  }

  function formatRow() {
    return tables.formats.find((f) => f.name === $('format').value);
  }

  // Only the controls the chosen format gives a meaning are shown.
  function showSettings() {
    const settings = formatRow().settings;
    for (const field of document.querySelectorAll('[data-setting]')) {
      field.hidden = !settings[field.dataset.setting];
    }
  }

  function showMessages(lines, warnings) {
    const list = $('messages');
    list.textContent = '';
    for (const [items, kind] of [[warnings || [], 'warning'], [lines, 'refusal']]) {
      for (const line of items) {
        const li = document.createElement('li');
        li.className = kind;
        li.textContent = line;
        list.appendChild(li);
      }
    }
  }

  function convert() {
    if (!loaded) return;
    last = core.convert(controls());
    showMessages(last.messages, last.warnings);
    const row = formatRow();
    $('output').textContent = !last.ok ? '' :
      row.bytes ? last.text.length + ' bytes: use Download' : sjis.decode(last.text);
    const header = last.ok && last.header.length > 0;
    $('header-box').hidden = !header;
    $('header-output').textContent = header ? sjis.decode(last.header) : '';
    $('download').disabled = !last.ok;
    $('copy').disabled = !last.ok || row.bytes;
  }

  function zoom() { return Number($('zoom').value); }

  function drawGrid() {
    const z = zoom();
    const canvas = $('glyph-grid');
    canvas.width = 128 * z;
    canvas.height = 128 * z;
    const context = canvas.getContext('2d');
    const image = context.createImageData(128 * z, 128 * z);
    const data = image.data;
    pixels = core.glyphPixels();
    for (let py = 0; py < 128 * z; ++py) {
      const cy = Math.floor(py / z);
      for (let px = 0; px < 128 * z; ++px) {
        const cx = Math.floor(px / z);
        const code = (cy >> 3) * 16 + (cx >> 3);
        const v = pixels[code * 64 + (cy & 7) * 8 + (cx & 7)] ? 0 : 255;
        const i = (py * 128 * z + px) * 4;
        data[i] = data[i + 1] = data[i + 2] = v;
        data[i + 3] = 255;
      }
    }
    context.putImageData(image, 0, 0);
    placeCursor($('cursor'), selected);
  }

  function drawEditor() {
    const canvas = $('glyph-editor');
    const context = canvas.getContext('2d');
    const cell = canvas.width / 8;
    for (let y = 0; y < 8; ++y) {
      for (let x = 0; x < 8; ++x) {
        context.fillStyle = pixels[selected * 64 + y * 8 + x] ? '#000' : '#fff';
        context.fillRect(x * cell, y * cell, cell, cell);
      }
    }
    context.strokeStyle = '#ccc';
    for (let i = 1; i < 8; ++i) {
      context.beginPath(); context.moveTo(i * cell, 0); context.lineTo(i * cell, canvas.height);
      context.moveTo(0, i * cell); context.lineTo(canvas.width, i * cell); context.stroke();
    }
    if (document.activeElement === canvas) {
      context.strokeStyle = '#e33';
      context.lineWidth = 3;
      context.strokeRect(editX * cell + 2, editY * cell + 2, cell - 4, cell - 4);
      context.lineWidth = 1;
    }
  }

  function redraw() { drawGrid(); drawEditor(); }

  // In fractions of the grid, which scales down to a narrow window.
  function placeCursor(box, code) {
    box.style.left = (code % 16) * 100 / 16 + '%';
    box.style.top = Math.floor(code / 16) * 100 / 16 + '%';
    box.style.width = box.style.height = 100 / 16 + '%';
  }

  // The code, and the character where it is one: ASCII, or the half-width katakana of the
  // dialog's code page.
  function describe(code) {
    const hex = code.toString(16).toUpperCase().padStart(2, '0');
    let ch = '';
    if (code >= 0x20 && code < 0x7f) ch = String.fromCharCode(code);
    else if (code >= 0xa1 && code <= 0xdf) ch = sjis.decode(new Uint8Array([code]));
    return hex + 'H (' + code + ')' + (ch ? " '" + ch + "'" : '');
  }

  function select(code) {
    selected = code;
    $('glyph-info').textContent = 'Editing ' + describe(code);
    redraw();
  }

  function snapshot() {
    undo.push(core.fontSnapshot());
    redo.length = 0;
  }
  function step(from, to) {
    if (from.length === 0) return;
    to.push(core.fontSnapshot());
    core.restoreFont(from.pop());
    redraw();
    convert();
  }

  // Reads a font file's bytes with the controls' From; a refused file leaves the font as it was.
  function openBytes(bytes, name) {
    const answer = core.readFontFile(bytes, name, controls());
    if (!answer.ok) {
      showMessages(answer.messages);
      return;
    }
    if (loaded) snapshot();
    loaded = true;
    fileName = name;
    redraw();
    convert();
  }

  function openFile(file) {
    file.arrayBuffer().then((buffer) => openBytes(new Uint8Array(buffer), file.name));
  }

  function download(name, bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function editorPixel(event) {
    const canvas = $('glyph-editor');
    const rect = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - rect.left) / rect.width * 8);
    const y = Math.floor((event.clientY - rect.top) / rect.height * 8);
    return x >= 0 && x < 8 && y >= 0 && y < 8 ? [x, y] : null;
  }

  function paint(x, y, ink) {
    core.setPixel(selected, x, y, ink);
    editX = x; editY = y;
    redraw();
    convert();
  }

  function init() {
    tables = core.tables();
    for (const f of tables.from) option($('from'), f.name, f.name + ' — ' + f.description);
    for (const f of tables.formats) option($('format'), f.name, f.name + ' — ' + f.description);
    for (const o of tables.orders) option($('order'), o);
    for (const o of tables.bitOrders) option($('bit-order'), o);
    for (const o of tables.layouts) option($('layout'), o);
    $('name').value = tables.defaults.name;
    // The page reads whatever font it is given; the converter keeps the dialog's strip.
    $('from').value = 'auto';
    showSettings();

    $('font-file').addEventListener('change', (e) => {
      if (e.target.files.length > 0) openFile(e.target.files[0]);
      // Choosing the same file again reads it again, as it may have changed on disk.
      e.target.value = '';
    });
    const zone = $('drop-zone');
    zone.addEventListener('dragover', (e) => { e.preventDefault(); zone.classList.add('dragging'); });
    zone.addEventListener('dragleave', () => zone.classList.remove('dragging'));
    zone.addEventListener('drop', (e) => {
      e.preventDefault();
      zone.classList.remove('dragging');
      if (e.dataTransfer.files.length > 0) openFile(e.dataTransfer.files[0]);
    });
    $('from').addEventListener('change', () => {
      if (!loaded) return;
      const before = core.fontSnapshot();
      const answer = core.rereadFontFile(controls());
      if (!answer.ok) { showMessages(answer.messages); return; }
      undo.push(before);
      redo.length = 0;
      redraw();
      convert();
    });
    $('format').addEventListener('change', () => { showSettings(); convert(); });
    for (const el of document.querySelectorAll('.controls select, .controls input')) {
      if (el.id === 'from' || el.id === 'format' || el.id === 'font-file') continue;
      el.addEventListener(el.type === 'text' ? 'input' : 'change', convert);
    }
    $('zoom').addEventListener('change', drawGrid);

    const grid = $('glyph-grid');
    const hover = document.createElement('div');
    grid.addEventListener('mousemove', (e) => {
      const rect = grid.getBoundingClientRect();
      const side = rect.width / 16;
      const code = Math.floor((e.clientY - rect.top) / side) * 16 + Math.floor((e.clientX - rect.left) / side);
      if (code >= 0 && code < 256) $('glyph-info').textContent = describe(code);
    });
    grid.addEventListener('mouseleave', () => select(selected));
    grid.addEventListener('click', (e) => {
      const rect = grid.getBoundingClientRect();
      const side = rect.width / 16;
      select(Math.floor((e.clientY - rect.top) / side) * 16 + Math.floor((e.clientX - rect.left) / side));
    });
    grid.addEventListener('keydown', (e) => {
      const moves = {ArrowLeft: -1, ArrowRight: 1, ArrowUp: -16, ArrowDown: 16};
      if (e.key in moves) {
        e.preventDefault();
        select((selected + moves[e.key] + 256) % 256);
      } else if (e.key === 'Enter') {
        $('glyph-editor').focus();
      }
    });
    void hover;

    const editor = $('glyph-editor');
    let stroke = null;  // the ink a press sets while the button is held
    editor.addEventListener('pointerdown', (e) => {
      const at = editorPixel(e);
      if (!at || !loaded) return;
      editor.setPointerCapture(e.pointerId);
      snapshot();
      stroke = !pixels[selected * 64 + at[1] * 8 + at[0]];
      paint(at[0], at[1], stroke);
    });
    editor.addEventListener('pointermove', (e) => {
      if (stroke === null) return;
      const at = editorPixel(e);
      if (at && Boolean(pixels[selected * 64 + at[1] * 8 + at[0]]) !== stroke) paint(at[0], at[1], stroke);
    });
    const end = () => { stroke = null; };
    editor.addEventListener('pointerup', end);
    editor.addEventListener('pointercancel', end);
    editor.addEventListener('focus', drawEditor);
    editor.addEventListener('blur', drawEditor);
    editor.addEventListener('keydown', (e) => {
      const moves = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1]};
      if (e.key in moves) {
        e.preventDefault();
        editX = (editX + moves[e.key][0] + 8) % 8;
        editY = (editY + moves[e.key][1] + 8) % 8;
        drawEditor();
      } else if (e.key === ' ' && loaded) {
        e.preventDefault();
        snapshot();
        paint(editX, editY, !pixels[selected * 64 + editY * 8 + editX]);
      }
    });

    document.addEventListener('keydown', (e) => {
      if (!(e.ctrlKey || e.metaKey) || e.target.type === 'text') return;
      const key = e.key.toLowerCase();
      if (key === 'z' && !e.shiftKey) { e.preventDefault(); step(undo, redo); }
      else if (key === 'y' || (key === 'z' && e.shiftKey)) { e.preventDefault(); step(redo, undo); }
    });
    $('undo').addEventListener('click', () => step(undo, redo));
    $('redo').addEventListener('click', () => step(redo, undo));
    $('copy').addEventListener('click', () => {
      const text = $('output').textContent;
      if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
    });
    $('download').addEventListener('click', () => {
      if (!last || !last.ok) return;
      const base = last.base;
      if (last.header.length > 0) download(base + '.h', last.header);
      download(base + '.' + formatRow().extension, last.text);
    });
    $('download-bitmap').addEventListener('click', () => {
      if (loaded) download(core.outputBaseName(fileName) + '.bmp', core.stripBitmap());
    });
    // Ready at once: the sample strip, converted.
    openBytes(core.sampleFont(), 'ascii8x8.bmp');
    select(selected);
    document.body.dataset.ready = 'true';
  }

  if (runtimeInitialized) init(); else core.onRuntimeInitialized = init;
})();
