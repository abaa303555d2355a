// Ordelin's page: the browser's side of the shell. The module
// (ordelin-core.js, made by OrdelinCore()) runs the program; this script is
// its host: it builds the menu bar from the module's menu tables, fetches
// the program's files into the module's memory file system (those of the
// start-up first, a kanji set's when it is first chosen), keeps the caption,
// the menus and their check marks, the cells, the message box and the sounds
// that the module asks for (the `page` object below, called from
// app/web/WebHost.cpp and WebCell.cpp), draws the surface and the line of a
// stroke being written that the module hands it, and hands the learner's
// presses and menu clicks to the module:
//   _menuModel()           the menus and items, and what the page must know, as JSON (app/web/main.cpp)
//   _startFiles()          the files the start-up reads, as JSON
//   _start()               the start-up, 1 when the group cells show
//   _pointerDown(kind, id, button, buttons, time, x, y, dpr, side, cell)
//                          a pointer pressed on the board, as the browser reports it
//   _pointerMove(kind, id, buttons, time, x, y, dpr, side)
//                          a pointer held down moved, each point the browser coalesced
//   _pointerUp(kind, id, button, time, x, y, dpr, side)
//                          a pointer released, wherever it is
//   _pointerCancel(kind, id, time, x, y, dpr, side)
//                          a pointer lost to the browser, wherever it is
//   _pressBack()           戻る
//   _pressCellFromKey(index)  a cell chosen from the keyboard
//   _breakDoublePress()    another key, or a menu opened
//   _filesOf(item)         the files a menu item would read, as JSON
//   _click(item)           a menu item, numbered as data-item
//   _glyphFontFile()       the glyph font of the kanji set in use
//   _screen()              the screen shown, a number
// The module decides what a press means (its pixel, a double press, the ink
// a finger is given); the page only reports where and how it came. Which
// files the site holds comes from the list that scripts/web/finish-site.sh
// writes beside the page.
'use strict';

(() => {
  // The pointer kinds as the module numbers them.
  const POINTER_KINDS = { mouse: 0, touch: 1, pen: 2 };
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

  const $ = (id) => document.getElementById(id);
  const app = $('app');
  const board = $('board');
  const stage = $('stage');
  const canvas = $('surface');
  const trailCanvas = $('trail');
  const caption = $('caption');
  const back = $('back');
  const menubar = $('menubar');
  const dialog = $('message');

  let core = null;           // the module, once started
  let model = null;          // the module's menu tables, window texts and page facts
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

  // The surface as the canvas's RGBA bytes, a view on the module's memory
  // that is drawn at once and not kept (the memory may move as it grows).
  function drawSurface(rgba, width, height) {
    context.putImageData(new ImageData(rgba, width, height), 0, 0);
  }

  // The board as large a square as the stage holds under the caption;
  // --unit is one surface pixel in CSS pixels, for the cells' fonts. The
  // canvas is as large as the surface (its side, from the module, once
  // known); the trail's canvas has a pixel for each of the screen's.
  function fitBoard() {
    const size = Math.max(40, Math.floor(Math.min(stage.clientWidth, stage.clientHeight - caption.offsetHeight)));
    board.style.width = `${size}px`;
    board.style.height = `${size}px`;
    board.style.setProperty('--unit', `${size / canvas.width}px`);
    fitTrail(size);
  }

  // ----------------------------------------------------------------- trail

  // The line of a stroke being written, as the module hands it on while the
  // pen moves: on a canvas of its own over the surface (#trail, which no
  // pointer sees), whose backing store has the screen's own pixels, so that
  // the line is smooth at any size of the board. Only that canvas is drawn
  // on: each new stretch of the line is added to it, and it is cleared when
  // the stroke has been judged. The points, in surface pixels, are kept to
  // draw the line again when the board changes size.
  const TRAIL_WIDTH = 3; // CSS pixels
  const trailContext = trailCanvas.getContext('2d');
  let trailPoints = [];  // x0, y0, x1, y1, …
  let trailRatio = 1;    // the trail's canvas pixels to the CSS pixel

  function fitTrail(size) {
    const ratio = window.devicePixelRatio || 1;
    const side = Math.max(1, Math.round(size * ratio));
    if (trailCanvas.width === side && trailCanvas.height === side) return;
    trailCanvas.width = side;
    trailCanvas.height = side;
    trailRatio = side / size;
    drawTrail(0);
  }

  // Points (a view on the module's memory, read at once) added to the line;
  // with `fresh`, a line of their own.
  function addTrail(points, fresh) {
    if (fresh) clearTrail();
    const from = Math.max(0, trailPoints.length - 2);
    for (let i = 0; i < points.length; i++) trailPoints.push(points[i]);
    drawTrail(from);
  }

  function clearTrail() {
    if (trailPoints.length === 0) return;
    trailPoints = [];
    trailContext.clearRect(0, 0, trailCanvas.width, trailCanvas.height);
  }

  // The line from point `from` (an index into trailPoints) on; a line of
  // one point is a dot.
  function drawTrail(from) {
    if (trailPoints.length === 0 || !model) return;
    const scale = trailCanvas.width / canvas.width;
    const at = (i) => (trailPoints[i] + 0.5) * scale;
    const c = trailContext;
    c.strokeStyle = c.fillStyle = `#${model.page.trail.toString(16).padStart(6, '0')}`;
    c.lineWidth = TRAIL_WIDTH * trailRatio;
    c.lineCap = 'round';
    c.lineJoin = 'round';
    c.beginPath();
    if (trailPoints.length === 2) {
      c.arc(at(0), at(1), c.lineWidth / 2, 0, 2 * Math.PI);
      c.fill();
      return;
    }
    c.moveTo(at(from), at(from + 1));
    for (let i = from + 2; i < trailPoints.length; i += 2) c.lineTo(at(i), at(i + 1));
    c.stroke();
  }

  // ----------------------------------------------------------------- cells

  const cells = new Map(); // id -> button

  function cellLabel(cell) {
    if (!cell.classList.contains('glyph')) {
      cell.removeAttribute('aria-label');
      return;
    }
    const results = model.page.results;
    const result = results.find((r) => r.color === Number(cell.dataset.color)) || results[0];
    cell.setAttribute('aria-label', `${cell.textContent} ${result.name}`);
  }

  const percent = (pixels) => `${(pixels * 100) / canvas.width}%`;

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
    if (core) core._breakDoublePress();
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
      .filter((name) => !core.FS.analyzePath(model.page.folder + name).exists);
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
    for (const name of model.page.sounds) {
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

  // Every pointer pressed on the board goes to the module as the browser
  // reports it, whichever finger it is (a thumb held on the header makes
  // every later tap a pointer that is not the primary one): the module
  // decides which pixel, which ink and which press it is.
  const kindOf = (event) => POINTER_KINDS[event.pointerType] ?? 0;

  // Where and when `event` happened, as the module takes it: its time stamp,
  // (x, y) from the canvas's corner, the device pixel ratio and the canvas's
  // side, in CSS pixels.
  function placeOf(event, rect) {
    return [event.timeStamp, event.clientX - rect.left, event.clientY - rect.top, window.devicePixelRatio || 1, rect.width];
  }

  function pointerDown(event) {
    if (!core || busy) return;
    wakeAudio();
    const cell = event.target.closest('.cell');
    const args = [kindOf(event), event.pointerId, event.button, event.buttons,
      ...placeOf(event, canvas.getBoundingClientRect()), cell ? Number(cell.dataset.index) : -1];
    handOn(() => {
      core._pointerDown(...args);
      afterCommand();
    });
  }

  // A pointer held down moved: every point the browser gathered into this
  // event since the last (a fast pen gives several a frame), in order, so
  // that a stroke being written loses none of its way.
  function pointerMove(event) {
    if (!core) return;
    const rect = canvas.getBoundingClientRect();
    const coalesced = typeof event.getCoalescedEvents === 'function' ? event.getCoalescedEvents() : [];
    const moves = (coalesced.length > 0 ? coalesced : [event])
      .map((e) => [kindOf(event), event.pointerId, e.buttons, ...placeOf(e, rect)]);
    handOn(() => {
      for (const move of moves) core._pointerMove(...move);
    });
  }

  // The learner's presses go to the module in their order: at once, or,
  // while the kanji cells wait for the glyph font (which the module reads
  // for the kanji a press opens), once it has come.
  let held = null; // what the presses waiting for the glyph font follow

  function handOn(press) {
    if (!held && glyphFontComing && core._screen() >= model.page.kanjiScreen) held = waitForGlyphFont();
    if (!held) {
      press();
      return;
    }
    const next = held.then(() => { if (core) press(); });
    held = next;
    next.then(() => { if (held === next) held = null; });
  }

  board.addEventListener('pointerdown', (event) => {
    // No focus move, no selection, no mouse events made up from touch.
    event.preventDefault();
    // The canvas keeps a pointer pressed on it: its moves and its release
    // come to the board wherever it goes, a stroke written past the board's
    // edge included. (A pointer already up, or made up by a script, cannot
    // be kept.)
    if (event.target === canvas) {
      try {
        canvas.setPointerCapture(event.pointerId);
      } catch (error) {
        // nothing to keep
      }
    }
    pointerDown(event);
  });

  // A pointer held down moved. Another mouse button pressed while one is
  // held comes as a move with that button (and one released, as a move
  // without it in `buttons`, which the module leaves out).
  board.addEventListener('pointermove', (event) => {
    if (event.buttons !== 0) pointerMove(event);
    if (event.button >= 0) pointerDown(event);
  });

  // A pointer's release or loss, wherever it happens (a finger that slid
  // off the board, a touch the browser took for a scroll): the module
  // holds a finger as down until it hears of it. The release ends a stroke
  // being written, which is judged then, and a press and hold; a loss only
  // drops them. A touch's release also counts as the page's user
  // activation in some browsers, its press in others: the sound may start
  // from either.
  window.addEventListener('pointerup', (event) => {
    if (!core) return;
    wakeAudio();
    const args = [kindOf(event), event.pointerId, event.button, ...placeOf(event, canvas.getBoundingClientRect())];
    handOn(() => {
      core._pointerUp(...args);
      afterCommand();
    });
  }, true);
  window.addEventListener('pointercancel', (event) => {
    if (!core) return;
    const args = [kindOf(event), event.pointerId, ...placeOf(event, canvas.getBoundingClientRect())];
    handOn(() => core._pointerCancel(...args));
  }, true);
  board.addEventListener('contextmenu', (event) => event.preventDefault());

  // A cell pressed from the keyboard (Enter or Space: a click without a
  // pointer) is a left press.
  board.addEventListener('click', (event) => {
    const cell = event.target.closest('.cell');
    if (!cell || event.detail !== 0 || !core || busy) return;
    wakeAudio();
    const index = Number(cell.dataset.index);
    handOn(() => {
      keyboardPress = true;
      core._pressCellFromKey(index);
      afterCommand();
    });
  });

  // Any other key ends a double press.
  document.addEventListener('keydown', () => { if (core) handOn(() => core._breakDoublePress()); }, true);

  // 戻る: a right press, on the screens where one goes back.
  back.addEventListener('click', () => {
    if (!core || busy || isDisabled(back)) return;
    wakeAudio();
    handOn(() => {
      core._pressBack();
      afterCommand();
      if (isDisabled(back)) (board.querySelector('.cell') || canvas).focus?.();
    });
  });

  // What every press and command may have changed besides what the module
  // set itself: 戻る, and the focus of a keyboard user whose cell went.
  function afterCommand() {
    const screen = core._screen();
    document.documentElement.dataset.screen = String(screen);
    setDisabled(back, screen < model.page.kanjiScreen);
    if (screen >= model.page.kanjiScreen) waitForGlyphFont();
    if (keyboardPress) {
      keyboardPress = false;
      if (!board.contains(document.activeElement)) board.querySelector('.cell')?.focus();
    }
  }

  // ------------------------------------------------------------------ files

  async function fetchBytesNow(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    return new Uint8Array(await response.arrayBuffer());
  }

  // A file's bytes: those fetched early, once, else from the network.
  function fetchBytes(name) {
    const bytes = early.get(name);
    early.delete(name);
    return bytes || fetchBytesNow(name);
  }

  // The names of the site's files, which the module takes for files of its
  // folder before they are fetched (page.siteHolds); null when the list
  // cannot be had, and then only the files fetched count.
  async function fetchSiteFiles() {
    try {
      return new Set(JSON.parse(new TextDecoder().decode(await fetchBytes(model.page.siteFiles))));
    } catch (error) {
      return null;
    }
  }

  function siteHolds(name) {
    return siteFiles !== null && siteFiles.has(name);
  }

  // Writes the files `names` into the module's /app/: all of them, or none
  // when any cannot be fetched.
  async function fetchIntoFolder(names) {
    const bytes = await Promise.all(names.map(fetchBytes));
    names.forEach((name, i) => core.FS.writeFile(model.page.folder + name, bytes[i]));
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
    if (!file || file === glyphFontInUse || !core.FS.analyzePath(model.page.folder + file).exists) return;
    glyphFontInUse = file;
    let family = glyphFamilies.get(file);
    if (!family) {
      const first = model.page.glyphFamily;
      family = glyphFamilies.size === 0 ? first : `${first} ${file.replace(/\.[^.]*$/, '')}`;
      glyphFamilies.set(file, family);
      if (typeof FontFace === 'function') {
        const face = new FontFace(family, core.FS.readFile(model.page.folder + file), { weight: 'bold' });
        document.fonts.add(face);
        face.load().catch(() => {});
      }
    }
    board.style.setProperty('--glyph-family', `"${family}"`);
  }

  // -------------------------------------------------------------- start-up

  // What the start-up needs comes at once, while the page waits for its
  // turn to run (one instance): the module, made as soon as the script
  // runs, and the files that the page's <link rel="preload"> asks for
  // (the site's list and the start-up's data set), fetched from there into
  // `early`, by name, where fetchBytes takes them when the module names them.
  const early = new Map(); // file name -> a promise of its bytes
  let loading = null;      // a promise of the module

  function loadEarly() {
    for (const link of document.querySelectorAll('link[rel="preload"][as="fetch"]')) {
      const name = link.getAttribute('href');
      if (name.endsWith('.wasm')) continue;
      const bytes = fetchBytesNow(name);
      bytes.catch(() => {});  // the start-up hears of a failure when it asks
      early.set(name, bytes);
    }
    // The program that cannot be had (no network, a filter, a server that
    // refuses .wasm) is said so once, whether the module aborts, rejects or both.
    const settings = {
      page: { setCaption, playSound, drawSurface, addTrail, clearTrail, showMessage, siteHolds, ...menuHost, ...cellHost },
      onAbort: (what) => (core ? showError(what) : halt(PROGRAM_FAILED, what)),
    };
    // The program compiled while the page was read (ordelin-early.js); when
    // that script has not run yet, the module fetches the program itself,
    // and the script, when it comes, leaves it alone.
    const compiled = window.ordelinCompiled;
    if (!compiled) window.ordelinCompiled = null;
    if (compiled) {
      settings.instantiateWasm = (imports, receive) => {
        compiled.then((wasm) => WebAssembly.instantiate(wasm, imports))
          .then((instance) => receive(instance), (error) => halt(PROGRAM_FAILED, error));
        return {};
      };
    }
    loading = OrdelinCore(settings);
    loading.catch(() => {});
  }

  async function run() {
    fitBoard();
    let module;
    try {
      module = await loading;
    } catch (error) {
      halt(PROGRAM_FAILED, error);
      return;
    }
    if (halted || stopped) return;
    model = JSON.parse(module.UTF8ToString(module._menuModel()));
    canvas.width = model.page.surfaceSide;
    canvas.height = model.page.surfaceSide;
    fitBoard();
    buildMenus();
    siteFiles = await fetchSiteFiles();
    core = module;
    core.FS.mkdir(model.page.folder);
    // The files the start-up reads; one the site does not hold is left to
    // the start-up, which says what is missing; one that the network could
    // not bring stops the start with a message of its own.
    const names = JSON.parse(core.UTF8ToString(core._startFiles()));
    const unreached = [];
    await Promise.all(names.map((name) => fetchIntoFolder([name]).catch((error) => {
      if (error instanceof TypeError || siteHolds(name)) unreached.push(error);
    })));
    if (unreached.length > 0) {
      halt(START_DATA_FAILED, unreached[0]);
      return;
    }
    if (stopped) return;
    if (core._start()) {
      afterCommand();
      document.documentElement.dataset.ready = '1';
      fetchGlyphFont();
      fetchSounds();
    } else {
      afterCommand();
    }
  }

  // The glyph font of the set every start begins with, fetched once the
  // group cells show, which show digits alone: the module reads it for the
  // first kanji. While it comes, the kanji cells say 読み込み中… and the
  // presses on them wait for it (handOn); one that cannot be had is left to
  // the module, which says so when a kanji is opened.
  let glyphFontComing = null;

  function fetchGlyphFont() {
    const file = core.UTF8ToString(core._glyphFontFile());
    if (!file || core.FS.analyzePath(model.page.folder + file).exists) return;
    glyphFontComing = fetchIntoFolder([file])
      .then(() => useGlyphFont(), (error) => console.warn(`Ordelin: ${error && error.message ? error.message : error}`))
      .finally(() => { glyphFontComing = null; });
  }

  let fontAwaited = null; // the glyph font coming, while the page says so

  // Resolves once the glyph font has come (or could not).
  function waitForGlyphFont() {
    if (!glyphFontComing) return Promise.resolve();
    if (!fontAwaited) {
      fontAwaited = glyphFontComing;
      app.setAttribute('aria-busy', 'true');
      caption.textContent = LOADING;
      fontAwaited.finally(() => {
        fontAwaited = null;
        if (!busy) {
          app.removeAttribute('aria-busy');
          caption.textContent = document.title;
        }
      });
    }
    return fontAwaited;
  }

  function setCaption(text) {
    document.title = text;
    if (!busy && !fontAwaited) caption.textContent = text;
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
  loadEarly();
  oneInstance(startOrReport);
})();
