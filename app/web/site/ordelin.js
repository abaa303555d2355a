// Ordelin's page: the browser's side of the shell. The module
// (ordelin-core.js, made by OrdelinCore()) runs the program; this script is
// its host: it builds the menu bar from the module's menu tables, fetches
// the program's files into the module's memory file system (those of the
// start-up first, a kanji set's when it is first chosen), keeps the caption,
// the menus and their check marks, the cells, the message box and the sounds
// that the module asks for (the `page` object below, called from
// app/web/WebHost.cpp and WebCell.cpp), and hands the learner's presses and
// menu clicks to the module:
//   _menuModel()                              the menus and items as JSON (app/web/main.cpp)
//   _startFiles()                             the files the start-up reads, as JSON
//   _start()                                  the start-up, 1 when the group cells show
//   _pressSurface(button, x, y, secondOfDouble)  a press at surface pixel (x, y)
//   _pressCell(index, button, secondOfDouble)    a press on cell `index`
//   _filesOf(item)                            the files a menu item would read, as JSON
//   _click(item)                              a menu item, numbered as data-item
//   _glyphFontFile()                          the glyph font of the kanji set in use
//   _screen()                                 0 none, 1 groups, 2 kanji, 3 practice, 4 attempt over
//   _surfacePixels()                          the surface's 0x00RRGGBB pixels in HEAPU32
// Which files the site holds comes from files.json, which
// scripts/web/finish-site.sh writes beside the page.
// Buttons: 1 left, 2 right, 4 middle.
'use strict';

(() => {
  const SIDE = 400;            // the surface, in surface pixels
  const WHITE = 0xffffff;
  const SNAP_DISTANCE = 8;     // touch and pen: the farthest ink taken, in surface pixels
  const DOUBLE_TIME = 500;     // a double press: the second within this many ms
  const DOUBLE_DISTANCE = 8;   // and this many CSS pixels of the first
  const FOLDER = '/app/';
  const SITE_FILES = 'files.json';
  const GLYPH_FAMILY = 'Ordelin Kyokasho';
  const SOUND_FILES = ['seikai.wav', 'miss.wav'];
  const Screen = { None: 0, Groups: 1, Kanji: 2, Practice: 3, AttemptOver: 4 };
  // Pointer buttons (0 main, 1 middle, 2 secondary) as the shell's codes.
  const BUTTON_CODES = new Map([[0, 1], [1, 4], [2, 2]]);
  const RIGHT = 2;
  // A kanji cell's result, by its text colour.
  const RESULTS = new Map([[0x000000, '未回答'], [0x00ff00, '正解'], [0xff0000, '間違い'], [0xff9900, '間違えた後に正解']]);
  // The page's own texts, while a kanji set's files come and when they cannot.
  const LOADING = '読み込み中…';
  const LOAD_FAILED = '漢字データを読み込めませんでした。ネットワークを確かめてください。';
  // When the start cannot have the program or the data set every start
  // begins with.
  const PROGRAM_FAILED = 'プログラムを読み込めませんでした。ネットワークを確かめて、再読み込みしてください。';
  const START_DATA_FAILED = '漢字データを読み込めませんでした。ネットワークを確かめて、再読み込みしてください。';
  // The folder this page is served from: two copies of it on one host keep
  // a single instance each.
  const SCOPE = new URL('./', window.location.href).href;
  const INSTANCE_LOCK = `ordelin ${SCOPE}`;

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
  const dialog = $('message');

  let core = null;           // the module, once started
  let model = null;          // the module's menu tables and window texts
  let siteFiles = null;      // the names of the files the site holds (a Set), once known
  let busy = false;          // a command's files are being fetched: presses wait
  let keyboardPress = false; // the press being handed on came from the keyboard

  // ---------------------------------------------------------------- errors

  const messages = [];
  let halted = false;        // the start failed and said why: nothing more is said

  // The message box: one at a time, the next once it is closed.
  function showMessage(exclamation, title, text) {
    messages.push({ exclamation, title, text });
    if (!dialog.hasAttribute('open')) showNextMessage();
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

  // OK closes the box here, never by the form's own submission: a browser
  // without <dialog> (Safari before 15.4) would send the form, a reload
  // that loses the results.
  dialog.querySelector('form').addEventListener('submit', (event) => {
    event.preventDefault();
    if (typeof dialog.close === 'function') {
      dialog.close();
    } else {
      dialog.removeAttribute('open');
      showNextMessage();
    }
  });

  // Before the module's texts are there, the error box is titled as the
  // page's own title reads.
  function errorTitle() {
    return model ? model.texts.errorTitle : 'エラー';
  }

  function showError(error) {
    if (halted) return;
    showMessage(true, errorTitle(), String(error && error.message ? error.message : error));
  }

  // The start cannot go on: `text` says why, once, whatever fails after it.
  function halt(text, error) {
    if (error) console.warn(`Ordelin: ${error && error.message ? error.message : error}`);
    if (halted) return;
    halted = true;
    showMessage(true, errorTitle(), text);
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

  // The menu bar, built by buildMenus() from the module's tables: per menu a
  // title and its popup, per item a button; both numbered as the tables
  // number them (titles[menu], items[item]).
  const titles = [];
  const popups = [];
  const items = [];
  const ITEM_ROLES = { command: 'menuitem', option: 'menuitemcheckbox', choice: 'menuitemradio' };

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
    keepOnScreen(popups[menu]);
    titles[menu].setAttribute('aria-expanded', 'true');
    if (focusItem === 'first') menuItemsOf(menu)[0].focus();
    else if (focusItem === 'last') { const list = menuItemsOf(menu); list[list.length - 1].focus(); }
  }

  // A popup under a title near the screen's right edge (a phone) moves left
  // as far as it must to be seen whole.
  function keepOnScreen(popup) {
    popup.style.left = '';
    const overflow = popup.getBoundingClientRect().right - document.documentElement.clientWidth;
    if (overflow > 0) popup.style.left = `${-overflow}px`;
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

  // The menu beside `menu`, `step` (1 or -1) along the bar, round the ends.
  const besideMenu = (menu, step) => (menu + step + titles.length) % titles.length;
  const ARROW_STEPS = { ArrowRight: 1, ArrowLeft: -1 };

  const menuHost = {
    enableMenu(menu, enabled) {
      setDisabled(titles[menu], !enabled);
      if (!enabled && openMenu === menu) closeMenu(false);
    },
    enableItem(item, enabled) { setDisabled(items[item], !enabled); },
    isChecked(item) { return items[item].getAttribute('aria-checked') === 'true'; },
    setChecked(item, checked) { items[item].setAttribute('aria-checked', checked ? 'true' : 'false'); },
  };

  function element(tag, attributes, text) {
    const e = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) e.setAttribute(name, value);
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // The menus and their items in the tables' order, with their labels and
  // check marks at start. An item that needs its files is disabled until
  // the start-up has looked for them.
  function buildMenus() {
    model.menus.forEach((info, menu) => {
      const popupId = `${info.name}-items`;
      const title = element('button', {
        type: 'button', id: info.name, class: 'menu-title', role: 'menuitem',
        'aria-haspopup': 'true', 'aria-expanded': 'false', 'aria-controls': popupId,
      }, info.label);
      const popup = element('div', { id: popupId, class: 'menu-popup', role: 'menu', 'aria-labelledby': info.name });
      popup.hidden = true;
      const box = element('div', { class: 'menu' });
      box.append(title, popup);
      menubar.append(box);
      titles.push(title);
      popups.push(popup);
      wireTitle(title, menu);
    });
    model.items.forEach((info, index) => {
      const item = element('button', {
        type: 'button', id: info.name, class: 'menu-item', role: ITEM_ROLES[info.kind], 'data-item': String(index),
      }, info.label);
      if (info.kind !== 'command') item.setAttribute('aria-checked', info.checked ? 'true' : 'false');
      if (info.enabled !== 'always') setDisabled(item, true);
      popups[info.menu].append(item);
      items.push(item);
      wireItem(item, index, info.menu);
    });
  }

  function wireTitle(title, menu) {
    title.tabIndex = menu === 0 ? 0 : -1;
    title.addEventListener('click', () => {
      if (openMenu === menu) closeMenu(false);
      else showMenu(menu, null);
    });
    // With one menu open, the pointer over another title opens that one.
    title.addEventListener('pointerenter', (event) => {
      if (event.pointerType === 'mouse' && openMenu >= 0 && openMenu !== menu) showMenu(menu, null);
    });
    title.addEventListener('keydown', (event) => {
      switch (event.key) {
        case 'ArrowRight': case 'ArrowLeft': {
          const other = besideMenu(menu, ARROW_STEPS[event.key]);
          if (openMenu >= 0) showMenu(other, 'first');
          if (openMenu !== other) focusTitle(other);
          break;
        }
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
  }

  function wireItem(item, index, menu) {
    item.tabIndex = -1;
    item.addEventListener('click', () => {
      if (isDisabled(item) || busy) return;
      closeMenu(true);
      if (!core) return;
      runCommand(index).catch((error) => showError(error));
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
          const other = besideMenu(menu, ARROW_STEPS[event.key]);
          focusTitle(other);
          showMenu(other, 'first');
          break;
        }
        case 'Tab': closeMenu(false); return;
        default: return;
      }
      event.preventDefault();
    });
  }

  // A menu item's command: the files it reads that the module does not hold
  // yet are fetched first (a kanji set chosen for the first time); when
  // they cannot be, the command is not run and what was in use stays.
  async function runCommand(item) {
    const missing = JSON.parse(core.UTF8ToString(core._filesOf(item)))
      .filter((name) => !core.FS.analyzePath(FOLDER + name).exists);
    if (missing.length > 0 && !(await download(missing))) return;
    core._click(item);
    afterCommand();
    useGlyphFont();
  }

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
    if (!core || busy) return;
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
    if (!cell || event.detail !== 0 || !core || busy) return;
    wakeAudio();
    keyboardPress = true;
    core._pressCell(Number(cell.dataset.index), 1, 0);
    afterCommand();
  });

  // 戻る: a right press, on the screens where one goes back.
  back.addEventListener('click', () => {
    if (!core || busy || isDisabled(back)) return;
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

  // ------------------------------------------------------------------ files

  async function fetchBytes(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    return new Uint8Array(await response.arrayBuffer());
  }

  // The names of the site's files, which the module takes for files of its
  // folder before they are fetched (page.siteHolds); null when the list
  // cannot be had, and then only the files fetched count.
  async function fetchSiteFiles() {
    try {
      const response = await fetch(SITE_FILES);
      return response.ok ? new Set(await response.json()) : null;
    } catch (error) {
      return null;
    }
  }

  function siteHolds(name) {
    return siteFiles !== null && siteFiles.has(name);
  }

  // Writes the files `names` into the module's /app/: all of them, or none
  // when any cannot be fetched.
  async function fetchIntoFolder(names, prefetched = new Map()) {
    const bytes = await Promise.all(names.map((name) => prefetched.get(name) || fetchBytes(name)));
    names.forEach((name, i) => core.FS.writeFile(FOLDER + name, bytes[i]));
  }

  // The files of a command, fetched while the caption says so and presses
  // wait; false, after a message, when they cannot be.
  async function download(names) {
    busy = true;
    app.setAttribute('aria-busy', 'true');
    caption.textContent = LOADING;
    try {
      await fetchIntoFolder(names);
      keepOffline(names);
      return true;
    } catch (error) {
      console.warn(`Ordelin: ${error && error.message ? error.message : error}`);
      showMessage(true, errorTitle(), LOAD_FAILED);
      return false;
    } finally {
      busy = false;
      app.removeAttribute('aria-busy');
      caption.textContent = document.title;
    }
  }

  // A page that its service worker does not control yet (the first visit)
  // fetched the files past it: the worker is asked to keep them too.
  function keepOffline(names) {
    const workers = navigator.serviceWorker;
    if (!workers || workers.controller) return;
    workers.ready.then((registration) => registration.active?.postMessage({ keep: names })).catch(() => {});
  }

  // The kanji cells show in the glyph font of the kanji set in use: each
  // font the module has read is added once under a family of its own, from
  // the bytes in the module's folder (one download, same origin). A font
  // the browser refuses is left to the module's own reading, which says why.
  const glyphFamilies = new Map(); // file name -> family
  let glyphFontInUse = '';

  function useGlyphFont() {
    const file = core.UTF8ToString(core._glyphFontFile());
    if (!file || file === glyphFontInUse || !core.FS.analyzePath(FOLDER + file).exists) return;
    glyphFontInUse = file;
    let family = glyphFamilies.get(file);
    if (!family) {
      family = glyphFamilies.size === 0 ? GLYPH_FAMILY : `${GLYPH_FAMILY} ${file.replace(/\.[^.]*$/, '')}`;
      glyphFamilies.set(file, family);
      if (typeof FontFace === 'function') {
        const face = new FontFace(family, core.FS.readFile(FOLDER + file), { weight: 'bold' });
        document.fonts.add(face);
        face.load().catch(() => {});
      }
    }
    board.style.setProperty('--glyph-family', `"${family}"`);
  }

  // -------------------------------------------------------------- start-up

  let started = false;

  async function run() {
    if (started) return;
    started = true;
    fitBoard();
    // The glyph font of the set every start begins with, as the page's
    // preload asks for it.
    const preloaded = document.querySelector('link[rel="preload"][href$=".ttf"]')?.getAttribute('href');
    const fontBytes = preloaded ? fetchBytes(preloaded).catch(() => null) : null;
    const siteList = fetchSiteFiles();
    // The program that cannot be had (no network, a filter, a server that
    // refuses .wasm) is said so once, whether the module aborts, rejects or both.
    let module;
    try {
      module = await OrdelinCore({
        page: { setCaption, playSound, drawSurface, showMessage, siteHolds, ...menuHost, ...cellHost },
        onAbort: (what) => (core ? showError(what) : halt(PROGRAM_FAILED, what)),
      });
    } catch (error) {
      halt(PROGRAM_FAILED, error);
      return;
    }
    if (halted || stopped) return;
    model = JSON.parse(module.UTF8ToString(module._menuModel()));
    buildMenus();
    siteFiles = await siteList;
    core = module;
    core.FS.mkdir(FOLDER);
    // The files the start-up reads; one the site does not hold is left to
    // the start-up, which says what is missing; one that the network could
    // not bring stops the start with a message of its own.
    const names = JSON.parse(core.UTF8ToString(core._startFiles()));
    const prefetched = new Map();
    const font = fontBytes && await fontBytes;
    if (font) prefetched.set(preloaded, font);
    const unreached = [];
    await Promise.all(names.map((name) => fetchIntoFolder([name], prefetched).catch((error) => {
      if (error instanceof TypeError || siteHolds(name)) unreached.push(error);
    })));
    if (unreached.length > 0) {
      halt(START_DATA_FAILED, unreached[0]);
      return;
    }
    if (stopped) return;
    if (core._start()) {
      afterCommand();
      useGlyphFont();
      document.documentElement.dataset.ready = '1';
      fetchSounds();
    } else {
      afterCommand();
    }
  }

  function setCaption(text) {
    document.title = text;
    if (!busy) caption.textContent = text;
  }

  function startOrReport() {
    run().catch((error) => showError(error));
  }

  // Another tab took this one's place (its ここで使う): this one shows so
  // and acts no more.
  let stopped = false;
  function stop() {
    if (stopped) return;
    stopped = true;
    core = null;
    closeMenu(false);
    app.hidden = true;
    $('other-instance').hidden = true;
    $('taken-over').hidden = false;
  }

  // ------------------------------------------------------------ one instance

  function showOtherInstance(shown) {
    $('other-instance').hidden = !shown;
    app.hidden = shown;
  }

  // Runs `start` in one page at a time: the Web Lock "ordelin <folder>" is
  // held for the page's life; a page that cannot have it says so and waits
  // for it, or takes it with ここで使う (a first tab left open and
  // forgotten), which stops the page that held it.
  function oneInstance(start) {
    const takeOver = $('take-over');
    if (navigator.locks && navigator.locks.request) {
      let held = false;
      const hold = () => {
        if (!held && !stopped) {
          held = true;
          showOtherInstance(false);
          start();
        }
        return new Promise(() => {});
      };
      const lost = (error) => { if (held && error && error.name === 'AbortError') stop(); };
      navigator.locks.request(INSTANCE_LOCK, { ifAvailable: true }, (lock) => {
        if (lock) return hold();
        showOtherInstance(true);
        navigator.locks.request(INSTANCE_LOCK, hold).catch(lost);
        takeOver.onclick = () => {
          takeOver.disabled = true;
          navigator.locks.request(INSTANCE_LOCK, { steal: true }, hold).catch(lost);
        };
        return undefined;
      }).catch(lost);
      return;
    }
    if (typeof BroadcastChannel !== 'function') {
      start();
      return;
    }
    // Without Web Locks: a page asks who is there; the running one answers,
    // and says goodbye when it goes.
    const channel = new BroadcastChannel(INSTANCE_LOCK);
    let running = false;
    let answered = false;
    const begin = () => { running = true; showOtherInstance(false); start(); };
    const ask = () => {
      answered = false;
      channel.postMessage('who');
      setTimeout(() => {
        showOtherInstance(answered);
        if (!answered && !running && !stopped) begin();
      }, 300);
    };
    channel.onmessage = (event) => {
      if (event.data === 'who' && running) channel.postMessage('here');
      else if (event.data === 'here') answered = true;
      else if (event.data === 'gone' && !running && !stopped) ask();
      else if (event.data === 'take' && running) { running = false; stop(); }
    };
    takeOver.onclick = () => {
      takeOver.disabled = true;
      channel.postMessage('take');
      if (!running) begin();
    };
    window.addEventListener('pagehide', () => { if (running) channel.postMessage('gone'); });
    ask();
  }

  // ------------------------------------------------------------------ begin

  if (typeof window.ResizeObserver === 'function') new ResizeObserver(fitBoard).observe(stage);
  window.addEventListener('resize', fitBoard);
  fitBoard();

  // browser-check.js, which runs first, found no WebAssembly or none with
  // exceptions, and shows the notice #no-wasm.
  if (window.ordelinUnsupported !== false || typeof WebAssembly !== 'object') {
    app.hidden = true;
    $('no-wasm').hidden = false;
    return;
  }
  if (typeof OrdelinCore !== 'function') {
    halt(PROGRAM_FAILED, 'ordelin-core.js');
    return;
  }
  oneInstance(startOrReport);
})();
