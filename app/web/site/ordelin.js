// Ordelin's page: the browser's side of the shell. The module
// (ordelin-core.js, made by OrdelinCore()) runs the program; this script is
// its host: it fetches the program's files into the module's memory file
// system, keeps the caption, the menus and their check marks, the cells, the
// message box and the sounds that the module asks for (the `page` object
// below, called from app/web/WebHost.cpp and WebCell.cpp), and hands the
// learner's presses and menu clicks to the module:
//   _start()                                  the start-up, 1 when the group cells show
//   _pressSurface(button, x, y, secondOfDouble)  a press at surface pixel (x, y)
//   _pressCell(index, button, secondOfDouble)    a press on cell `index`
//   _click(item)                              a menu item, numbered as data-item
//   _screen()                                 0 none, 1 groups, 2 kanji, 3 practice, 4 attempt over
//   _surfacePixels()                          the surface's 0x00RRGGBB pixels in HEAPU32
//   _dataSetFile(i)                           the file name of data set i, or 0
// Buttons: 1 left, 2 right, 4 middle.
'use strict';

(() => {
  const SIDE = 400;            // the surface, in surface pixels
  const WHITE = 0xffffff;
  const SNAP_DISTANCE = 8;     // touch and pen: the farthest ink taken, in surface pixels
  const DOUBLE_TIME = 500;     // a double press: the second within this many ms
  const DOUBLE_DISTANCE = 8;   // and this many CSS pixels of the first
  const FOLDER = '/app/';
  const GLYPH_FONT_FILE = 'OrdelinKyokasho.ttf';
  const GLYPH_FAMILY = 'Ordelin Kyokasho';
  const SOUND_FILES = ['seikai.wav', 'miss.wav'];
  const Screen = { None: 0, Groups: 1, Kanji: 2, Practice: 3, AttemptOver: 4 };
  // Pointer buttons (0 main, 1 middle, 2 secondary) as the shell's codes.
  const BUTTON_CODES = new Map([[0, 1], [1, 4], [2, 2]]);
  const RIGHT = 2;
  // A kanji cell's result, by its text colour.
  const RESULTS = new Map([[0x000000, '未回答'], [0x00ff00, '正解'], [0xff0000, '間違い'], [0xff9900, '間違えた後に正解']]);
  const ERROR_TITLE = 'エラー';

  // The sounds started, by file name, for the tests.
  window.__ordelinSounds = [];

  const $ = (id) => document.getElementById(id);
  const app = $('app');
  const board = $('board');
  const stage = $('stage');
  const canvas = $('surface');
  const caption = $('caption');
  const back = $('back');
  const menubar = $('menubar');
  const titles = [$('mnu_OS'), $('mnu_Other')];
  const popups = titles.map((title) => $(title.getAttribute('aria-controls')));
  const items = [...document.querySelectorAll('.menu-item')].sort((a, b) => a.dataset.item - b.dataset.item);
  const dialog = $('message');

  let core = null;           // the module, once started
  let keyboardPress = false; // the press being handed on came from the keyboard

  // ---------------------------------------------------------------- errors

  const messages = [];

  // The message box: one at a time, the next once it is closed.
  function showMessage(exclamation, title, text) {
    messages.push({ exclamation, title, text });
    if (!dialog.open) showNextMessage();
  }

  function showNextMessage() {
    const next = messages.shift();
    if (!next) return;
    $('message-title').textContent = next.title;
    $('message-text').textContent = next.text;
    dialog.dataset.icon = next.exclamation ? 'exclamation' : 'none';
    if (typeof dialog.showModal === 'function') dialog.showModal();
    else dialog.setAttribute('open', '');
  }

  dialog.addEventListener('close', showNextMessage);

  function showError(error) {
    showMessage(true, ERROR_TITLE, String(error && error.message ? error.message : error));
  }

  window.addEventListener('error', (event) => showError(event.error || event.message));
  window.addEventListener('unhandledrejection', (event) => showError(event.reason));

  // --------------------------------------------------------------- surface

  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(SIDE, SIDE);
  const imagePixels = new Uint32Array(image.data.buffer);

  // The surface's pixels (0x00RRGGBB, a view on the module's memory) as the
  // canvas's RGBA, opaque.
  function drawSurface(pixels, width, height) {
    const n = Math.min(pixels.length, imagePixels.length, width * height);
    for (let i = 0; i < n; i++) {
      const p = pixels[i];
      imagePixels[i] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >>> 16) & 0xff);
    }
    context.putImageData(image, 0, 0);
  }

  // The board as large a square as the stage holds under the caption;
  // --unit is one surface pixel in CSS pixels, for the cells' fonts.
  function fitBoard() {
    const size = Math.max(40, Math.floor(Math.min(stage.clientWidth, stage.clientHeight - caption.offsetHeight)));
    board.style.width = `${size}px`;
    board.style.height = `${size}px`;
    board.style.setProperty('--unit', `${size / SIDE}px`);
  }

  // ----------------------------------------------------------------- cells

  const cells = new Map(); // id -> button

  function cellLabel(cell) {
    if (!cell.classList.contains('glyph')) {
      cell.removeAttribute('aria-label');
      return;
    }
    const result = RESULTS.get(Number(cell.dataset.color)) || RESULTS.get(0);
    cell.setAttribute('aria-label', `${cell.textContent} ${result}`);
  }

  const percent = (pixels) => `${(pixels * 100) / SIDE}%`;

  const cellHost = {
    createCell(id, index) {
      const cell = document.createElement('button');
      cell.type = 'button';
      cell.className = 'cell';
      cell.hidden = true;
      cell.dataset.index = String(index);
      cell.dataset.color = '0';
      cells.set(id, cell);
      board.append(cell);
    },
    removeCell(id) {
      const cell = cells.get(id);
      if (!cell) return;
      cells.delete(id);
      cell.remove();
    },
    placeCell(id, left, top, width, height) {
      const style = cells.get(id).style;
      style.left = percent(left);
      style.top = percent(top);
      style.width = percent(width);
      style.height = percent(height);
    },
    setCellText(id, text) {
      const cell = cells.get(id);
      cell.textContent = text;
      cellLabel(cell);
    },
    setCellFont(id, pixelHeight, glyph) {
      const cell = cells.get(id);
      cell.style.fontSize = `calc(${pixelHeight} * var(--unit))`;
      cell.classList.toggle('glyph', glyph);
      cellLabel(cell);
    },
    setCellColor(id, rgb) {
      const cell = cells.get(id);
      cell.style.color = `#${rgb.toString(16).padStart(6, '0')}`;
      cell.dataset.color = String(rgb);
      cellLabel(cell);
    },
    showCell(id) {
      cells.get(id).hidden = false;
    },
  };

  // ----------------------------------------------------------------- menus

  let openMenu = -1;

  const isDisabled = (element) => element.getAttribute('aria-disabled') === 'true';
  const setDisabled = (element, disabled) => {
    if (disabled) element.setAttribute('aria-disabled', 'true');
    else element.removeAttribute('aria-disabled');
  };
  const menuItemsOf = (menu) => [...popups[menu].querySelectorAll('.menu-item')];

  function showMenu(menu, focusItem) {
    if (openMenu !== menu) closeMenu(false);
    if (isDisabled(titles[menu])) return;
    openMenu = menu;
    popups[menu].hidden = false;
    titles[menu].setAttribute('aria-expanded', 'true');
    if (focusItem === 'first') menuItemsOf(menu)[0].focus();
    else if (focusItem === 'last') { const list = menuItemsOf(menu); list[list.length - 1].focus(); }
  }

  function closeMenu(focusTitle) {
    if (openMenu < 0) return;
    const menu = openMenu;
    openMenu = -1;
    popups[menu].hidden = true;
    titles[menu].setAttribute('aria-expanded', 'false');
    if (focusTitle) titles[menu].focus();
  }

  function focusTitle(menu) {
    titles.forEach((title, i) => { title.tabIndex = i === menu ? 0 : -1; });
    titles[menu].focus();
  }

  const menuHost = {
    enableMenu(menu, enabled) {
      setDisabled(titles[menu], !enabled);
      if (!enabled && openMenu === menu) closeMenu(false);
    },
    enableItem(item, enabled) { setDisabled(items[item], !enabled); },
    isChecked(item) { return items[item].getAttribute('aria-checked') === 'true'; },
    setChecked(item, checked) { items[item].setAttribute('aria-checked', checked ? 'true' : 'false'); },
  };

  titles.forEach((title, menu) => {
    title.tabIndex = menu === 0 ? 0 : -1;
    title.addEventListener('click', () => {
      if (openMenu === menu) closeMenu(false);
      else showMenu(menu, null);
    });
    // With one menu open, the pointer over the other title opens that one.
    title.addEventListener('pointerenter', (event) => {
      if (event.pointerType === 'mouse' && openMenu >= 0 && openMenu !== menu) showMenu(menu, null);
    });
    title.addEventListener('keydown', (event) => {
      const other = (menu + 1) % titles.length;
      switch (event.key) {
        case 'ArrowRight': case 'ArrowLeft':
          if (openMenu >= 0) showMenu(other, 'first');
          if (openMenu !== other) focusTitle(other);
          break;
        case 'ArrowDown': case 'Enter': case ' ':
          showMenu(menu, 'first');
          break;
        case 'ArrowUp':
          showMenu(menu, 'last');
          break;
        case 'Escape':
          closeMenu(true);
          break;
        default:
          return;
      }
      event.preventDefault();
    });
  });

  items.forEach((item) => {
    const menu = popups.findIndex((popup) => popup.contains(item));
    item.tabIndex = -1;
    item.addEventListener('click', () => {
      if (isDisabled(item)) return;
      closeMenu(true);
      if (!core) return;
      core._click(Number(item.dataset.item));
      afterCommand();
    });
    item.addEventListener('keydown', (event) => {
      const list = menuItemsOf(menu);
      const at = list.indexOf(item);
      switch (event.key) {
        case 'ArrowDown': list[(at + 1) % list.length].focus(); break;
        case 'ArrowUp': list[(at + list.length - 1) % list.length].focus(); break;
        case 'Home': list[0].focus(); break;
        case 'End': list[list.length - 1].focus(); break;
        case 'Escape': closeMenu(true); break;
        case 'ArrowRight': case 'ArrowLeft': {
          const other = (menu + 1) % titles.length;
          focusTitle(other);
          showMenu(other, 'first');
          break;
        }
        case 'Tab': closeMenu(false); return;
        default: return;
      }
      event.preventDefault();
    });
  });

  // A press outside the open menu closes it and does nothing else, as a
  // click beside a desktop menu does: a tap that dismisses the menu is no
  // stroke.
  document.addEventListener('pointerdown', (event) => {
    if (openMenu < 0 || menubar.contains(event.target)) return;
    closeMenu(false);
    if (board.contains(event.target)) {
      event.preventDefault();
      event.stopPropagation();
    }
  }, true);

  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && openMenu >= 0) closeMenu(true);
  });

  // ----------------------------------------------------------------- sound

  let audio = null;            // the AudioContext, from the first press on
  const soundBytes = new Map(); // file name -> a promise of its bytes
  const soundBuffers = new Map(); // file name -> a promise of its AudioBuffer

  function fetchSounds() {
    for (const name of SOUND_FILES) {
      if (!soundBytes.has(name)) soundBytes.set(name, fetch(name).then((r) => (r.ok ? r.arrayBuffer() : null)).catch(() => null));
    }
  }

  // Browsers let a page make sound only from a press on: the context is
  // made (or resumed) by the learner's presses.
  function wakeAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) {
      try {
        audio = new Context();
      } catch (e) {
        return;
      }
      fetchSounds();
    }
    if (audio.state !== 'running') audio.resume().catch(() => {});
  }

  function decodedSound(name) {
    if (!soundBuffers.has(name)) {
      fetchSounds();
      const bytes = soundBytes.get(name) || Promise.resolve(null);
      soundBuffers.set(name, bytes.then((b) => (b ? new Promise((resolve, reject) => {
        audio.decodeAudioData(b.slice(0), resolve, reject);
      }) : null)).catch(() => null));
    }
    return soundBuffers.get(name);
  }

  function playSound(path) {
    const name = path.slice(path.lastIndexOf('/') + 1);
    window.__ordelinSounds.push(name);
    if (!audio) return;
    decodedSound(name).then((buffer) => {
      if (!buffer) return;
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      source.start();
    });
  }

  // ---------------------------------------------------------------- presses

  // The second press of a double press: the same kind of pointer, soon
  // after the first and near it. A third press starts a new pair.
  let lastPress = null;
  function secondOfDouble(event) {
    const second = lastPress !== null && lastPress.type === event.pointerType &&
      event.timeStamp - lastPress.time <= DOUBLE_TIME &&
      Math.hypot(event.clientX - lastPress.x, event.clientY - lastPress.y) <= DOUBLE_DISTANCE;
    lastPress = second ? null : { type: event.pointerType, time: event.timeStamp, x: event.clientX, y: event.clientY };
    return second ? 1 : 0;
  }

  function isInk(pixels, base, x, y) {
    return (pixels[base + y * SIDE + x] & WHITE) !== WHITE;
  }

  // The nearest ink (any pixel not White) within SNAP_DISTANCE of (x, y),
  // or null; the first met wins a tie, row by row.
  function nearestInk(x, y) {
    const pixels = core.HEAPU32;
    const base = core._surfacePixels() >> 2;
    if (isInk(pixels, base, x, y)) return { x, y };
    let best = null;
    let bestDistance = SNAP_DISTANCE * SNAP_DISTANCE + 1;
    for (let dy = -SNAP_DISTANCE; dy <= SNAP_DISTANCE; dy++) {
      const py = y + dy;
      if (py < 0 || py >= SIDE) continue;
      for (let dx = -SNAP_DISTANCE; dx <= SNAP_DISTANCE; dx++) {
        const px = x + dx;
        const distance = dx * dx + dy * dy;
        if (px < 0 || px >= SIDE || distance >= bestDistance) continue;
        if (isInk(pixels, base, px, py)) {
          best = { x: px, y: py };
          bestDistance = distance;
        }
      }
    }
    return best;
  }

  // The surface pixel drawn at the event's point.
  function surfacePixelAt(event) {
    const rect = canvas.getBoundingClientRect();
    const clamp = (v) => Math.min(SIDE - 1, Math.max(0, v));
    return {
      x: clamp(Math.floor(((event.clientX - rect.left) * SIDE) / rect.width)),
      y: clamp(Math.floor(((event.clientY - rect.top) * SIDE) / rect.height)),
    };
  }

  function pressSurface(event, button, second) {
    let at = surfacePixelAt(event);
    // A fingertip or a pen tip is wider than a stroke: on White, the nearest
    // ink is judged; with none near, a practice press does nothing.
    if (event.pointerType !== 'mouse') {
      const ink = nearestInk(at.x, at.y);
      if (ink) at = ink;
      else if (core._screen() === Screen.Practice) return;
    }
    core._pressSurface(button, at.x, at.y, second);
  }

  function press(event, button) {
    if (!core) return;
    wakeAudio();
    const second = secondOfDouble(event);
    const cell = event.target.closest('.cell');
    if (cell) core._pressCell(Number(cell.dataset.index), button, second);
    else pressSurface(event, button, second);
    afterCommand();
  }

  board.addEventListener('pointerdown', (event) => {
    if (!event.isPrimary) return;
    const button = BUTTON_CODES.get(event.button);
    if (!button) return;
    // No focus move, no selection, no mouse events made up from touch.
    event.preventDefault();
    press(event, button);
  });

  // Another mouse button pressed while one is held comes as a move.
  board.addEventListener('pointermove', (event) => {
    if (!event.isPrimary || event.button < 0) return;
    const button = BUTTON_CODES.get(event.button);
    if (!button || !(event.buttons & (1 << [0, 2, 1][event.button]))) return;
    press(event, button);
  });

  // A touch's release counts as the page's user activation in some
  // browsers, its press in others: the sound may start from either.
  board.addEventListener('pointerup', () => { if (core) wakeAudio(); });
  board.addEventListener('contextmenu', (event) => event.preventDefault());

  // A cell pressed from the keyboard (Enter or Space: a click without a
  // pointer) is a left press.
  board.addEventListener('click', (event) => {
    const cell = event.target.closest('.cell');
    if (!cell || event.detail !== 0 || !core) return;
    wakeAudio();
    keyboardPress = true;
    core._pressCell(Number(cell.dataset.index), 1, 0);
    afterCommand();
  });

  // 戻る: a right press, on the screens where one goes back.
  back.addEventListener('click', () => {
    if (!core || isDisabled(back)) return;
    wakeAudio();
    core._pressSurface(RIGHT, -1, -1, 0);
    afterCommand();
    if (isDisabled(back)) (board.querySelector('.cell') || canvas).focus?.();
  });

  // What every press and command may have changed besides what the module
  // set itself: 戻る, and the focus of a keyboard user whose cell went.
  function afterCommand() {
    const screen = core._screen();
    document.documentElement.dataset.screen = String(screen);
    setDisabled(back, screen < Screen.Kanji);
    if (keyboardPress) {
      keyboardPress = false;
      if (!board.contains(document.activeElement)) board.querySelector('.cell')?.focus();
    }
  }

  // -------------------------------------------------------------- start-up

  async function fetchBytes(name) {
    const response = await fetch(name);
    return response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
  }

  // The program's files into the module's /app/: the data sets found in the
  // folder and the glyph font.
  async function loadFiles(module, fontBytes) {
    const names = [];
    for (let i = 0; ; i++) {
      const name = module._dataSetFile(i);
      if (!name) break;
      names.push(module.UTF8ToString(name));
    }
    const files = await Promise.all(names.map((name) => fetchBytes(name).catch(() => null)));
    module.FS.mkdir(FOLDER);
    names.forEach((name, i) => { if (files[i]) module.FS.writeFile(FOLDER + name, files[i]); });
    const font = await fontBytes;
    if (!font) return;
    module.FS.writeFile(FOLDER + GLYPH_FONT_FILE, font);
    // The same bytes serve the kanji cells (one download, same origin); the
    // browser reads them while the group cells show, before any kanji cell
    // needs them. A font it refuses is left to the module's own reading,
    // which says why.
    if (typeof FontFace !== 'function') return;
    const face = new FontFace(GLYPH_FAMILY, font, { weight: 'bold' });
    document.fonts.add(face);
    face.load().catch(() => {});
  }

  let started = false;

  async function run() {
    if (started) return;
    started = true;
    fitBoard();
    const fontBytes = fetchBytes(GLYPH_FONT_FILE).catch(() => null);
    const module = await OrdelinCore({
      page: { setCaption, playSound, drawSurface, showMessage, ...menuHost, ...cellHost },
      onAbort: (what) => showError(what),
    });
    await loadFiles(module, fontBytes);
    core = module;
    if (core._start()) {
      afterCommand();
      document.documentElement.dataset.ready = '1';
      fetchSounds();
    } else {
      afterCommand();
    }
  }

  function setCaption(text) {
    document.title = text;
    caption.textContent = text;
  }

  function startOrReport() {
    run().catch((error) => showError(error));
  }

  // ------------------------------------------------------------ one instance

  function showOtherInstance(shown) {
    $('other-instance').hidden = !shown;
    app.hidden = shown;
  }

  // Runs `start` in one page at a time: the Web Lock "ordelin" is held for
  // the page's life; a page that cannot have it says so and waits for it.
  function oneInstance(start) {
    if (navigator.locks && navigator.locks.request) {
      const hold = () => { showOtherInstance(false); start(); return new Promise(() => {}); };
      navigator.locks.request('ordelin', { ifAvailable: true }, (lock) => {
        if (lock) return hold();
        showOtherInstance(true);
        navigator.locks.request('ordelin', hold);
        return undefined;
      });
      return;
    }
    if (typeof BroadcastChannel !== 'function') {
      start();
      return;
    }
    // Without Web Locks: a page asks who is there; the running one answers,
    // and says goodbye when it goes.
    const channel = new BroadcastChannel('ordelin');
    let running = false;
    let answered = false;
    const ask = () => {
      answered = false;
      channel.postMessage('who');
      setTimeout(() => {
        showOtherInstance(answered);
        if (!answered) { running = true; start(); }
      }, 300);
    };
    channel.onmessage = (event) => {
      if (event.data === 'who' && running) channel.postMessage('here');
      else if (event.data === 'here') answered = true;
      else if (event.data === 'gone' && !running) ask();
    };
    window.addEventListener('pagehide', () => { if (running) channel.postMessage('gone'); });
    ask();
  }

  // ------------------------------------------------------------------ begin

  if (typeof window.ResizeObserver === 'function') new ResizeObserver(fitBoard).observe(stage);
  window.addEventListener('resize', fitBoard);
  fitBoard();

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    app.hidden = true;
    $('no-wasm').hidden = false;
    return;
  }
  if (typeof OrdelinCore !== 'function') {
    showError('ordelin-core.js を読み込めませんでした');
    return;
  }
  oneInstance(startOrReport);
})();
