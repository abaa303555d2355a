// What a learner does on the page and what the tests read back, in the
// page's own terms: the caption, the surface's pixels, the cells and the
// menus. Positions on the surface are surface pixels (0..399), turned into
// CSS points through the canvas's box, at the middle of the pixel's square.
//
// Where the strokes are comes from the served data set itself (as the
// Windows learner test reads it): the seed of each stroke's first region
// lies on that stroke's ink, and a press there begins the stroke.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

// The kanji of group `group` of data set `file` in `folder`, in order: each
// { kanji, strokes: [{ x, y, dir, regions }], separators } with the seed of
// the stroke's first region, its start-direction code and the seeds of all
// its regions ({ x, y }), and the lines that cut the ink into regions
// ({ x1, y1, x2, y2 }).
function readGroup(folder, group = '1', file = 'KanjiDataXP.txt') {
  const lines = new TextDecoder('shift_jis').decode(fs.readFileSync(path.join(folder, file))).split('\r\n');
  const kanji = [];
  let i = 0;
  while (i + 1 < lines.length && lines[i]) {
    const head = lines[i + 1].split(',');
    const [s, , t, m] = head.slice(1, 5).map(Number);
    if (lines[i] === group) {
      const xs = lines[i + 2 + m + s].split(',').map(Number);
      const ys = lines[i + 3 + m + s].split(',').map(Number);
      const counts = lines[i + 4 + m + s].split(',').map(Number);
      const dirs = lines[i + 5 + m + s].split(',').map(Number);
      let region = 0;
      const strokes = counts.map((count, k) => {
        const regions = xs.slice(region, region + count).map((x, r) => ({ x, y: ys[region + r] }));
        const seed = { x: xs[region], y: ys[region], dir: dirs[k], regions };
        region += count;
        return seed;
      });
      if (strokes.length !== t) throw new Error(`${head[0]}: ${strokes.length} strokes, the record says ${t}`);
      const separators = lines.slice(i + 2 + m, i + 2 + m + s).map((line) => {
        const [x1, y1, x2, y2] = line.split(',').map(Number);
        return { x1, y1, x2, y2 };
      });
      kanji.push({ kanji: head[0], strokes, separators });
    }
    i += s + m + 7;
  }
  return kanji;
}

// Goes to `url` and waits until start-up is done (the group cells shown).
async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1', { timeout: 30000 });
}

// The caption: document.title, which the element #caption repeats.
async function caption(page) {
  return page.evaluate(() => {
    const shown = document.getElementById('caption');
    return shown && shown.textContent.trim() === document.title ? document.title
      : `${document.title} (#caption: ${shown ? shown.textContent.trim() : 'none'})`;
  });
}

// Waits until the caption (title and #caption both) reads `text`; fails
// with what it reads otherwise.
async function expectCaption(page, text, why = '') {
  try {
    await page.waitForFunction((t) => document.title === t &&
      document.getElementById('caption')?.textContent.trim() === t, { timeout: 5000 }, text);
  } catch {
    throw new Error(`caption '${await caption(page)}', expected '${text}'${why ? ` (${why})` : ''}`);
  }
}

// The CSS point in the middle of surface pixel (x, y).
async function surfacePoint(page, x, y) {
  const rect = await page.$eval('canvas#surface', (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: rect.left + (x + 0.5) * rect.width / 400, y: rect.top + (y + 0.5) * rect.height / 400 };
}

// A mouse press and release at surface pixel (x, y); button 'left',
// 'right' or 'middle'.
async function press(page, x, y, button = 'left') {
  const p = await surfacePoint(page, x, y);
  await page.mouse.click(p.x, p.y, { button });
}

// The cell whose text is `text` (a group number or a kanji), once shown.
async function cell(page, text) {
  const handle = await page.waitForFunction((t) => [...document.querySelectorAll('button.cell')]
    .find((b) => b.textContent.trim() === t && b.getClientRects().length > 0), { timeout: 5000 }, text)
    .catch(() => null);
  if (!handle) throw new Error(`no cell '${text}' shown (caption '${await caption(page)}')`);
  return handle.asElement();
}

// A mouse press on the middle of the cell `text`.
async function pressCell(page, text, button = 'left') {
  const box = await (await cell(page, text)).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button });
}

// The texts of the cells shown now, in order.
function cellTexts(page) {
  return page.$$eval('button.cell', (cells) =>
    cells.filter((b) => b.getClientRects().length > 0).map((b) => b.textContent.trim()));
}

// The cell's text colour ('rgb(0, 255, 0)') and accessible name.
async function cellLook(page, text) {
  return (await cell(page, text)).evaluate((b) => ({ color: getComputedStyle(b).color, label: b.getAttribute('aria-label') }));
}

// The results' colours, as the desktop draws them.
const colors = {
  none: 'rgb(0, 0, 0)',
  passed: 'rgb(0, 255, 0)',
  failed: 'rgb(255, 0, 0)',
  passedAfterFailing: 'rgb(255, 153, 0)',
};
// The surface's colours of a stroke (0xRRGGBB): written, wrong, the stroke
// that was due shown after a mistake, and the line of a stroke being written.
const inks = { black: 0x000000, green: 0x00ff00, red: 0xff0000, rightStroke: 0x0070e0, trail: 0xaa00c8 };

// Every surface pixel as 0xRRGGBB, row by row (400 * 400 numbers).
function surfacePixels(page) {
  return page.$eval('canvas#surface', (c) => {
    const data = c.getContext('2d').getImageData(0, 0, 400, 400).data;
    const out = new Array(400 * 400);
    for (let i = 0; i < out.length; i++) out[i] = (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2];
    return out;
  });
}
const white = 0xffffff;

// The distance from (x, y) to the nearest pixel that is not White (ink of
// any colour), looked for within `limit` pixels; Infinity beyond.
function inkDistance(pixels, x, y, limit = 20) {
  let best = Infinity;
  for (let dy = -limit; dy <= limit; dy++) {
    for (let dx = -limit; dx <= limit; dx++) {
      const X = x + dx, Y = y + dy;
      if (X < 0 || Y < 0 || X > 399 || Y > 399 || pixels[Y * 400 + X] === white) continue;
      best = Math.min(best, Math.hypot(dx, dy));
    }
  }
  return best;
}

// The menubar's menus by text: { '使用OS': disabled, '学年': disabled, … }.
function menuStates(page) {
  return page.$$eval('[role="menubar"] [role="menuitem"][aria-haspopup="true"]', (items) => Object.fromEntries(items.map((m) =>
    [m.textContent.trim(), m.getAttribute('aria-disabled') === 'true' || m.disabled === true])));
}

// Whether a menu (role="menu") is shown now.
function menuShown(page) {
  return page.$$eval('[role="menu"]', (menus) => menus.some((m) => m.getClientRects().length > 0 &&
    getComputedStyle(m).visibility !== 'hidden'));
}

// Presses the menubar's menu `name`, then its item `item` once shown.
async function choose(page, name, item) {
  const menu = await page.waitForFunction((n) => [...document.querySelectorAll('[role="menubar"] [role="menuitem"][aria-haspopup="true"]')]
    .find((m) => m.textContent.trim() === n), { timeout: 5000 }, name);
  await menu.asElement().click();
  const entry = await page.waitForFunction((t) => [...document.querySelectorAll(
    '[role="menu"] [role="menuitem"], [role="menu"] [role="menuitemradio"], [role="menu"] [role="menuitemcheckbox"]')]
    .find((m) => m.textContent.trim() === t && m.getClientRects().length > 0), { timeout: 5000 }, item)
    .catch(() => null);
  if (!entry) throw new Error(`menu ${name} shows no item ${item}`);
  await entry.asElement().click();
}

// Waits until no command's files are being fetched (the page marks #app
// aria-busy meanwhile, presses waiting), for at most 10 s: after choosing a
// kanji set, before its check mark is read or a cell pressed.
async function idle(page) {
  await page.waitForFunction(() => !document.getElementById('app').hasAttribute('aria-busy'), { timeout: 10000 })
    .catch(() => { throw new Error('the page still fetches a command\'s files after 10 s'); });
}

// The state of menu item `item`: { checked, disabled } (checked is null for
// an item that is neither radio nor checkbox).
async function itemState(page, item) {
  const state = await page.$$eval('[role="menuitem"], [role="menuitemradio"], [role="menuitemcheckbox"]', (items, t) => {
    const m = items.find((i) => i.textContent.trim() === t);
    return m && { checked: m.hasAttribute('aria-checked') ? m.getAttribute('aria-checked') === 'true' : null,
      disabled: m.getAttribute('aria-disabled') === 'true' || m.disabled === true };
  }, item);
  if (!state) throw new Error(`no menu item ${item}`);
  return state;
}

// Opens group `group`'s kanji `kanji` from the group cells and presses its
// strokes `strokes` (surface pixels) in order with the mouse, checking the
// caption after each.
async function complete(page, group, kanji) {
  await pressCell(page, group);
  await pressCell(page, kanji.kanji);
  await expectCaption(page, '次の画数 1', `${kanji.kanji} opened`);
  for (const [n, s] of kanji.strokes.entries()) {
    await press(page, s.x, s.y);
    const next = n + 1 < kanji.strokes.length ? `次の画数 ${n + 2}` : `正解 総画数 ${kanji.strokes.length}`;
    await expectCaption(page, next, `${kanji.kanji}: stroke ${n + 1} pressed at ${s.x},${s.y}`);
  }
}

// The screens the page must fit: a laptop, a Chromebook, an iPad in both
// orientations and a phone in both (CSS pixels).
const viewports = [
  { name: 'laptop', width: 1280, height: 800 },
  { name: 'chromebook', width: 1024, height: 768 },
  { name: 'tablet-portrait', width: 820, height: 1180, touch: true, tablet: true },
  { name: 'tablet-landscape', width: 1180, height: 820, touch: true, tablet: true },
  { name: 'phone-portrait', width: 390, height: 844, touch: true },
  { name: 'phone-landscape', width: 844, height: 390, touch: true },
];

// Run in the page: what lies outside the viewport or scrolls on the screen
// shown now (the surface, the caption, the menu bar, a menu open, the cells
// shown and, with `needBack`, 戻る), as texts; none when all is well.
function layoutProblems(needBack) {
  const out = [];
  const inside = (what, el) => {
    if (!el || el.getClientRects().length === 0) return out.push(`${what} not shown`);
    const r = el.getBoundingClientRect();
    if (r.left < 0 || r.top < 0 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5) {
      out.push(`${what} at ${r.left},${r.top}..${r.right},${r.bottom} outside ${innerWidth}x${innerHeight}`);
    }
    return 0;
  };
  inside('the surface', document.querySelector('canvas#surface'));
  inside('the caption', document.getElementById('caption'));
  inside('the menu bar', document.querySelector('[role="menubar"]'));
  if (needBack) inside('戻る', document.getElementById('back'));
  for (const m of document.querySelectorAll('[role="menu"]')) {
    if (m.getClientRects().length) inside(`the open menu ${m.getAttribute('aria-labelledby')}`, m);
  }
  for (const c of document.querySelectorAll('button.cell')) {
    if (c.getClientRects().length) inside(`cell ${c.textContent.trim()}`, c);
  }
  const s = document.scrollingElement;
  if (s.scrollHeight > innerHeight) out.push(`scrolls down: ${s.scrollHeight} > ${innerHeight}`);
  if (s.scrollWidth > innerWidth) out.push(`scrolls across: ${s.scrollWidth} > ${innerWidth}`);
  return out;
}

// Run in the page: whether a service worker is active for it within 20 s.
function serviceWorkerReady() {
  if (!('serviceWorker' in navigator)) return false;
  return Promise.race([navigator.serviceWorker.ready.then(() => true), new Promise((r) => setTimeout(() => r(false), 20000))]);
}

module.exports = {
  viewports, serviceWorkerReady, layoutProblems,
  readGroup, open, caption, expectCaption, surfacePoint, press, cell, pressCell, cellTexts, cellLook, colors,
  surfacePixels, inkDistance, white, inks, menuStates, menuShown, choose, idle, itemState, complete,
};
