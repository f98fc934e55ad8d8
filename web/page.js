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
  let pixels = null;        // the shown page's pixels, 1 for ink: cell by cell, row by row
  let width = 8, height = 8;  // the font's cell size
  let codes = {first: 0, count: 256};  // the codes the font holds
  let page = 0;             // the grid shows codes 256 * page to 256 * page + 255
  let mapName = '', mapBytes = null;  // the map file chosen, and its bytes

  function option(select, name, text) {
    const o = document.createElement('option');
    o.value = name;
    o.textContent = text || name;
    select.appendChild(o);
  }

  // Every control of the core's settings table, by its id: a box as checked or not, a file
  // chooser (the map's) as the name of the file chosen, with its bytes beside it, any other
  // control as its value.
  function controls() {
    const values = {language: language};
    for (const setting of tables.settings) {
      const el = $(setting.control);
      values[setting.control] = el.type === 'checkbox' ? el.checked :
        el.type === 'file' ? mapName : el.value;
    }
    if (mapBytes) values.mapText = mapBytes;
    return values;
  }

  function formatRow() {
    return tables.formats.find((f) => f.name === $('format').value);
  }

  // The Range box's text for the codes a format writes when no range is given: as the box
  // starts for 0-255, in hexadecimal for others (0x20-0x7E).
  function rangeText(row) {
    return row.firstCode === 0 && row.lastCode === 255 ? '0-255' :
      '0x' + hex(row.firstCode) + '-0x' + hex(row.lastCode);
  }
  // Whether the Range box holds a range the user typed, which stays when the format changes;
  // otherwise the box follows the format's own codes.
  let rangeTyped = false;

  // Only the controls that mean anything with the output format, the format the file was read as
  // and the other controls are shown, as the core judges them.
  function showSettings() {
    const shown = core.shownControls(controls());
    for (const field of document.querySelectorAll('[data-setting]')) {
      field.hidden = !shown[field.dataset.setting];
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

  // A read-only view of a long text that lays out only the lines near its scroll position: the
  // sizer is as tall as every line, and holds the chunks of lines in view, one either side and
  // any the selection is in, as one text node a chunk. Its element's `value` is the whole text,
  // what Copy puts on the clipboard; Ctrl+A in it shows and selects every line.
  function textView(element) {
    const chunkLines = 64;
    const sizer = document.createElement('div');
    const shown = document.createElement('div');
    sizer.className = 'sizer';
    shown.className = 'shown';
    sizer.appendChild(shown);
    element.appendChild(sizer);
    const lineHeight = parseFloat(getComputedStyle(element).lineHeight);
    let text = '';
    let starts = [0, 0];  // where each line starts, then the text's length
    let first = 0;        // the chunk of shown's first node
    let top = element.scrollTop, height = element.clientHeight;
    let all = false;      // every chunk shown, for a selection of the whole text

    const chunks = () => Math.ceil((starts.length - 1) / chunkLines);
    const chunkText = (c) => text.slice(starts[c * chunkLines],
                                        starts[Math.min((c + 1) * chunkLines, starts.length - 1)]);

    function place() {
      const count = chunks();
      let from = Math.max(0, Math.floor(top / lineHeight / chunkLines) - 1);
      let to = Math.min(count, Math.floor((top + height) / lineHeight / chunkLines) + 2);
      const selection = document.getSelection();
      if (all) {
        from = 0;
        to = count;
      } else if (selection.rangeCount > 0 && !selection.isCollapsed) {
        shown.childNodes.forEach((node, i) => {
          if (selection.containsNode(node, true)) {
            from = Math.min(from, first + i);
            to = Math.max(to, first + i + 1);
          }
        });
      }
      let last = first + shown.childNodes.length;
      if (to <= first || from >= last) {
        shown.textContent = '';
        first = last = from;
      }
      while (first > from) shown.insertBefore(document.createTextNode(chunkText(--first)), shown.firstChild);
      while (last < to) shown.appendChild(document.createTextNode(chunkText(last++)));
      while (first < from) { shown.firstChild.remove(); ++first; }
      while (last > to) { shown.lastChild.remove(); --last; }
      shown.style.top = first * chunkLines * lineHeight + 'px';
    }

    element.addEventListener('scroll', () => {
      top = element.scrollTop;
      place();
    });
    new ResizeObserver(() => {
      height = element.clientHeight;
      place();
    }).observe(element);
    document.addEventListener('selectionchange', () => {
      if (all && document.getSelection().isCollapsed) {
        all = false;
        place();
      }
    });
    element.addEventListener('keydown', (e) => {
      if (!(e.ctrlKey || e.metaKey) || e.key.toLowerCase() !== 'a') return;
      e.preventDefault();
      all = true;
      place();
      document.getSelection().selectAllChildren(shown);
    });
    Object.defineProperty(element, 'value', {get: () => text});

    return function show(value) {
      if (value === text) return;
      text = value;
      // The widest line in columns, as the monospace font sets them: tabs to the next of every
      // eighth column, the full-width characters of the code page's Japanese two.
      starts = [0];
      let longest = 0, column = 0;
      for (let i = 0; i < text.length; ++i) {
        const c = text.charCodeAt(i);
        if (c === 10) {
          if (i + 1 < text.length) starts.push(i + 1);
          if (column > longest) longest = column;
          column = 0;
        } else if (c === 9) {
          column = ((column >> 3) + 1) << 3;
        } else if (c !== 13) {
          column += c >= 0x2e80 && !(c >= 0xff61 && c <= 0xff9f) ? 2 : 1;
        }
      }
      if (column > longest) longest = column;
      starts.push(text.length);
      all = false;
      shown.textContent = '';
      first = 0;
      sizer.style.height = (starts.length - 1) * lineHeight + 'px';
      sizer.style.width = longest + 'ch';
      place();
    };
  }

  let showOutput = null;  // the output view's text

  // The core's Shift_JIS text as a string. Past its last byte of 0x80 or more (and the byte
  // after it, which may end that character) the text is ASCII, where Shift_JIS and UTF-8 agree:
  // that part, most of a large font's source, goes through the much faster UTF-8 decoder.
  const utf8 = new TextDecoder('utf-8');
  function decodeText(bytes) {
    let end = bytes.length;
    while (end > 0 && bytes[end - 1] < 0x80) --end;
    const split = Math.min(bytes.length, end + 1);
    return sjis.decode(bytes.subarray(0, split)) + utf8.decode(bytes.subarray(split));
  }

  function convert() {
    if (!loaded) return;
    last = core.convert(controls());
    showMessages(last.messages, last.warnings);
    const row = formatRow();
    showOutput(!last.ok ? '' :
      row.bytes ? last.summary : decodeText(last.text));
    const header = last.ok && last.header.length > 0;
    $('header-box').hidden = !header;
    $('header-output').textContent = header ? decodeText(last.header) : '';
    $('download').disabled = !last.ok;
    $('copy').disabled = !last.ok || row.bytes;
  }

  function zoom() { return Number($('zoom').value); }

  const held = (code) => code >= codes.first && code < codes.first + codes.count;
  const hex = (n) => n.toString(16).toUpperCase().padStart(2, '0');

  // The pages of 256 codes the font holds codes of, as a menu shown when there is more than
  // the first.
  function showPages(firstPage, lastPage) {
    const menu = $('page');
    const names = [];
    for (let p = firstPage; p <= lastPage; ++p) {
      names.push('0x' + hex(p * 256) + '-0x' + hex(p * 256 + 255));
    }
    if ([...menu.options].map((o) => o.textContent).join() !== names.join()) {
      menu.textContent = '';
      names.forEach((name, i) => option(menu, String(firstPage + i), name));
    }
    menu.value = String(page);
    $('page-box').hidden = lastPage === 0;
  }

  // The shown page's pixels as the page's own copy, and the font's size, shown beside the grid.
  function fetchPixels() {
    const size = core.cellSize();
    width = size.width;
    height = size.height;
    codes = core.fontCodes();
    const firstPage = codes.first >> 8, lastPage = (codes.first + codes.count - 1) >> 8;
    if (page < firstPage || page > lastPage) page = firstPage;
    if (selected >> 8 !== page) selected = page * 256 + (selected & 255);
    showPages(firstPage, lastPage);
    pixels = core.glyphPixels(page).slice();
    editX = Math.min(editX, width - 1);
    editY = Math.min(editY, height - 1);
    $('cell-size').textContent = width + ' x ' + height;
  }
  const ink = (code, x, y) => pixels[((code - page * 256) * height + y) * width + x];

  // The grid's cells in canvas pixels: the zoom's, unless 16 of them would be wider than the
  // grid has room for, when they scale down to fit (a 255 x 255 sheet would be 4080 pixels).
  let cellWidth = 8, cellHeight = 8;
  let columnsOf = [], rowsOf = [];  // the font pixels under each canvas pixel of a cell
  // As wide as an 8 x 8 sheet at the largest zoom, and no wider than the window leaves.
  function gridRoom() {
    return Math.max(16, Math.min(768, document.documentElement.clientWidth - 32));
  }
  function fitCells() {
    const z = zoom();
    cellWidth = width * z;
    cellHeight = height * z;
    const room = Math.floor(gridRoom() / 16);
    if (cellWidth > room) {
      cellWidth = Math.max(1, room);
      cellHeight = Math.max(1, Math.round(height * cellWidth / width));
    }
    // Canvas pixel p of a cell shows font pixels [from, to): ink if any of them is ink, so that
    // strokes one pixel wide stay when the cells are scaled down.
    const spans = (side, pixelsOf) => Array.from({length: side}, (_, p) => {
      const from = Math.floor(p * pixelsOf / side);
      return [from, Math.max(from + 1, Math.floor((p + 1) * pixelsOf / side))];
    });
    columnsOf = spans(cellWidth, width);
    rowsOf = spans(cellHeight, height);
  }

  // One cell of the grid into the image's 32-bit pixels at (left, top) of a row of `stride`; a
  // code the font does not hold in grey.
  function paintCell(target, stride, left, top, code) {
    const base = (code - page * 256) * width * height;
    const background = held(code) ? 0xffffffff : 0xffdddddd;
    for (let py = 0; py < cellHeight; ++py) {
      const [y0, y1] = rowsOf[py];
      let at = (top + py) * stride + left;
      for (let px = 0; px < cellWidth; ++px) {
        const [x0, x1] = columnsOf[px];
        let on = 0;
        for (let y = y0; y < y1 && !on; ++y) {
          const row = base + y * width;
          for (let x = x0; x < x1; ++x) {
            if (pixels[row + x]) { on = 1; break; }
          }
        }
        target[at++] = on ? 0xff000000 : background;
      }
    }
  }

  function drawCell(context, code) {
    const image = context.createImageData(cellWidth, cellHeight);
    paintCell(new Uint32Array(image.data.buffer), cellWidth, 0, 0, code);
    context.putImageData(image, (code % 16) * cellWidth, Math.floor((code & 255) / 16) * cellHeight);
  }

  function drawGrid() {
    fitCells();
    const canvas = $('glyph-grid');
    canvas.width = 16 * cellWidth;
    canvas.height = 16 * cellHeight;
    const context = canvas.getContext('2d');
    const image = context.createImageData(canvas.width, canvas.height);
    const target = new Uint32Array(image.data.buffer);
    for (let cell = 0; cell < 256; ++cell) {
      paintCell(target, canvas.width, (cell % 16) * cellWidth, Math.floor(cell / 16) * cellHeight,
                page * 256 + cell);
    }
    context.putImageData(image, 0, 0);
    placeCursor($('cursor'), selected);
  }

  // The editor's pixels: as large as 256 canvas pixels hold the longer side, and at least two.
  function drawEditor() {
    const canvas = $('glyph-editor');
    const cell = Math.max(2, Math.floor(256 / Math.max(width, height)));
    if (canvas.width !== width * cell || canvas.height !== height * cell) {
      canvas.width = width * cell;
      canvas.height = height * cell;
      canvas.style.width = canvas.width + 'px';
    }
    const context = canvas.getContext('2d');
    context.fillStyle = '#fff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.fillStyle = '#000';
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        if (ink(selected, x, y)) context.fillRect(x * cell, y * cell, cell, cell);
      }
    }
    if (cell >= 4) {
      context.strokeStyle = '#ccc';
      context.beginPath();
      for (let i = 1; i < width; ++i) {
        context.moveTo(i * cell, 0); context.lineTo(i * cell, canvas.height);
      }
      for (let i = 1; i < height; ++i) {
        context.moveTo(0, i * cell); context.lineTo(canvas.width, i * cell);
      }
      context.stroke();
    }
    if (document.activeElement === canvas) {
      context.strokeStyle = '#e33';
      context.lineWidth = Math.min(3, Math.max(1, cell >> 2));
      const inset = Math.min(2, cell >> 2);
      context.strokeRect(editX * cell + inset, editY * cell + inset, cell - 2 * inset,
                         cell - 2 * inset);
      context.lineWidth = 1;
    }
  }

  function redraw() { fetchPixels(); drawGrid(); drawEditor(); }

  // In fractions of the grid, which scales down to a narrow window.
  function placeCursor(box, code) {
    box.style.left = (code % 16) * 100 / 16 + '%';
    box.style.top = Math.floor((code & 255) / 16) * 100 / 16 + '%';
    box.style.width = box.style.height = 100 / 16 + '%';
  }

  // The code, and each character the font's source says its glyph is: "0xF8 U+00B0 °".
  function describe(code) {
    let text = '0x' + hex(code);
    for (const point of core.charactersAt(code)) {
      text += ' U+' + point.toString(16).toUpperCase().padStart(4, '0') + ' ' +
        String.fromCodePoint(point);
    }
    return text;
  }

  function select(code) {
    selected = code;
    $('glyph-info').textContent = 'Editing ' + describe(code);
    placeCursor($('cursor'), selected);
    drawEditor();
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
    showSettings();
    redraw();
    convert();
    document.body.dataset.opened = name;  // for scripts that wait for a font to open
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
    const x = Math.floor((event.clientX - rect.left) / rect.width * width);
    const y = Math.floor((event.clientY - rect.top) / rect.height * height);
    return x >= 0 && x < width && y >= 0 && y < height ? [x, y] : null;
  }

  // Sets one pixel of the chosen glyph; `later`: the output follows at the next frame, once for
  // all the pixels a stroke sets before it.
  let pending = false;
  function paint(x, y, on, later) {
    if (!held(selected)) return;
    core.setPixel(selected, x, y, on);
    editX = x; editY = y;
    pixels[((selected - page * 256) * height + y) * width + x] = on ? 1 : 0;
    drawCell($('glyph-grid').getContext('2d'), selected);
    drawEditor();
    if (!later) {
      convert();
    } else if (!pending) {
      pending = true;
      requestAnimationFrame(() => { pending = false; convert(); });
    }
  }

  function init() {
    tables = core.tables();
    showOutput = textView($('output'));
    for (const f of tables.from) option($('from'), f.name, f.name + ' — ' + f.description);
    for (const f of tables.formats) option($('format'), f.name, f.name + ' — ' + f.description);
    for (const o of tables.orders) option($('order'), o);
    for (const o of tables.bitOrders) option($('bit-order'), o);
    for (const o of tables.layouts) option($('layout'), o);
    for (const o of tables.columnBytes) option($('column-bytes'), o);
    option($('charset'), '', 'none — the file\'s own numbering');
    for (const c of tables.charsets) option($('charset'), c.name, c.name + ' — ' + c.description);
    $('name').value = tables.defaults.name;
    // Each control is labelled as the core's refusals name it.
    for (const s of tables.settings) {
      document.querySelector(`label[for="${s.control}"]`).textContent = s.label;
    }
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
    // From, Size and the settings of the input's own (Face, Pixel size, Antialias, Threshold)
    // say how the file is read: it is read again, and the font before goes on the undo history.
    // A refused reading leaves the font as it was.
    const reread = () => {
      if (!loaded) return;
      const before = core.fontSnapshot();
      const answer = core.rereadFontFile(controls());
      showSettings();
      if (!answer.ok) { showMessages(answer.messages); return; }
        showSettings();
      undo.push(before);
      redo.length = 0;
      redraw();
      convert();
    };
    const rereads = ['from', 'size', 'face', 'pixel-size', 'antialias', 'threshold', 'charset',
                     'missing'];
    // Typing converts again, which shows whether the text is a size; the file is read again
    // once the text is done (Enter, or leaving the box).
    for (const id of rereads) $(id).addEventListener('change', reread);
    // A new format shows its own codes in Range, unless the user typed a range; a range the
    // font read does not hold reads the file again, as typing it does.
    $('format').addEventListener('change', () => {
      if (!rangeTyped) $('range').value = rangeText(formatRow());
      showSettings();
      if (loaded && core.needsReading(controls())) reread(); else convert();
    });
    // Any other control converts again, after showing the controls that mean anything with it
    // (Column bytes with an order of columns, Spacing with Proportional).
    const changed = () => { showSettings(); convert(); };
    for (const el of document.querySelectorAll('.controls select, .controls input')) {
      if (el.id === 'format' || el.type === 'file' || el.id === 'range') continue;
      if (rereads.includes(el.id) && el.type !== 'text') continue;
      el.addEventListener(el.type === 'text' ? 'input' : 'change', changed);
    }
    // The font holds the codes it was read for: a range beyond them (or, with a character set or
    // a map, any other range, whose missing characters the reading names) reads the file again.
    $('range').addEventListener('input', () => {
      rangeTyped = $('range').value !== rangeText(formatRow());
      if (loaded && core.needsReading(controls())) reread(); else convert();
    });
    // A map is read when it is chosen, and the font read again through it.
    const showMap = () => {
      $('map-name').textContent = mapName;
      $('map-remove').hidden = !mapName;
    };
    $('map').addEventListener('change', (e) => {
      const file = e.target.files[0];
      if (!file) return;
      file.arrayBuffer().then((buffer) => {
        mapName = file.name;
        mapBytes = new Uint8Array(buffer);
        showMap();
        reread();
      });
      // Choosing the same map again reads it again, as it may have changed on disk.
      e.target.value = '';
    });
    $('map-remove').addEventListener('click', () => {
      mapName = '';
      mapBytes = null;
      showMap();
      reread();
    });
    $('page').addEventListener('change', () => {
      page = Number($('page').value);
      selected = page * 256 + (selected & 255);
      redraw();
      select(selected);
    });
    $('zoom').addEventListener('change', drawGrid);
    // A window narrower or wider than the grid's room draws the grid again to the new room.
    let room = gridRoom();
    window.addEventListener('resize', () => {
      if (gridRoom() === room) return;
      room = gridRoom();
      if (pixels) drawGrid();
    });

    const grid = $('glyph-grid');
    const hover = document.createElement('div');
    // The code of the cell under a point: 16 cells across and 16 down, however tall they are.
    const codeAt = (e) => {
      const rect = grid.getBoundingClientRect();
      const column = Math.floor((e.clientX - rect.left) / rect.width * 16);
      const row = Math.floor((e.clientY - rect.top) / rect.height * 16);
      return column >= 0 && column < 16 && row >= 0 && row < 16 ? page * 256 + row * 16 + column :
        -1;
    };
    grid.addEventListener('mousemove', (e) => {
      const code = codeAt(e);
      if (code >= 0) $('glyph-info').textContent = describe(code);
    });
    grid.addEventListener('mouseleave', () => select(selected));
    grid.addEventListener('click', (e) => {
      const code = codeAt(e);
      if (code >= 0) select(code);
    });
    grid.addEventListener('keydown', (e) => {
      const moves = {ArrowLeft: -1, ArrowRight: 1, ArrowUp: -16, ArrowDown: 16};
      if (e.key in moves) {
        e.preventDefault();
        select(page * 256 + ((selected & 255) + moves[e.key] + 256) % 256);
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
      stroke = !ink(selected, at[0], at[1]);
      paint(at[0], at[1], stroke);
    });
    editor.addEventListener('pointermove', (e) => {
      if (stroke === null) return;
      const at = editorPixel(e);
      if (at && Boolean(ink(selected, at[0], at[1])) !== stroke) paint(at[0], at[1], stroke, true);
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
        editX = (editX + moves[e.key][0] + width) % width;
        editY = (editY + moves[e.key][1] + height) % height;
        drawEditor();
      } else if (e.key === ' ' && loaded) {
        e.preventDefault();
        snapshot();
        paint(editX, editY, !ink(selected, editX, editY));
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
      const text = $('output').value;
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
