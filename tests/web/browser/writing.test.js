// Strokes written with なぞって書く (その他), as a tablet's pen and finger
// write them through the DevTools protocol: 日 written stroke by stroke with
// a pen and with a finger, each stroke green once lifted and its line drawn
// over the surface (#trail) while it is written, the surface itself left
// alone meanwhile, and the line gone after; strokes that
// judge nothing (stopped halfway, lost to the browser); a stroke whose points
// all come in one event's coalesced points; a mouse that writes past the
// board's edge; the stroke that was due shown after a mistake; and a finger
// held still on White, which goes back. Screenshots of a stroke being
// written and of the right stroke shown, at a tablet's size, go to
// $ORDELIN_WEB_SCREENSHOTS (ctest: screenshots/ in the build folder).
//
// Each stroke's way comes from the surface itself: the glyph's Black ink,
// cut by the record's separators into regions, the stroke's own from the
// seeds of its regions; it runs along the ink from one end of the stroke to
// the other, the end nearer the first seed first.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const { withPage } = require('./harness');
const L = require('./learner');

const [nichi] = L.readGroup(process.env.ORDELIN_WEB_SITE);
const screens = process.env.ORDELIN_WEB_SCREENSHOTS || path.join(os.tmpdir(), 'ordelin-web-screenshots');
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const WRITE = 'なぞって書く';
const SHOW_RIGHT = '間違えたら正しい画を見せる';

// ------------------------------------------------------------ stroke ways

const SIDE = 400;
const NEIGHBOURS = [[-1, -1], [0, -1], [1, -1], [-1, 0], [1, 0], [-1, 1], [0, 1], [1, 1]];

// Steps from `from` (a pixel number) over the pixels that `open` lets in, to
// the eight neighbours: { step, back } with each pixel's number of steps
// (-1 where not reached) and the pixel it was reached from.
function walk(open, from) {
  const step = new Int32Array(SIDE * SIDE).fill(-1);
  const back = new Int32Array(SIDE * SIDE).fill(-1);
  const queue = [from];
  step[from] = 0;
  for (let head = 0; head < queue.length; head++) {
    const at = queue[head];
    const x = at % SIDE, y = Math.floor(at / SIDE);
    for (const [dx, dy] of NEIGHBOURS) {
      const X = x + dx, Y = y + dy, next = Y * SIDE + X;
      if (X < 0 || Y < 0 || X >= SIDE || Y >= SIDE || step[next] >= 0 || !open(next)) continue;
      step[next] = step[at] + 1;
      back[next] = at;
      queue.push(next);
    }
  }
  return { step, back };
}

const pixelOf = (p) => p.y * SIDE + p.x;
const pointOf = (i) => ({ x: i % SIDE, y: Math.floor(i / SIDE) });

// The pixel of `piece` (a Set) nearest to point `p`.
function nearestIn(piece, p) {
  let best = -1, bestDistance = Infinity;
  for (const i of piece) {
    const q = pointOf(i), d = Math.hypot(q.x - p.x, q.y - p.y);
    if (d < bestDistance) { best = i; bestDistance = d; }
  }
  return best;
}

// The far end of `piece` (a Set) along it from its pixel nearest `p`: the
// middle of the pixels farthest from there (the middle of a stroke's end,
// not one of its corners), as a pixel of the piece.
function farthestAlong(piece, p) {
  const { step } = walk((i) => piece.has(i), nearestIn(piece, p));
  let most = 0;
  for (const i of piece) most = Math.max(most, step[i]);
  let x = 0, y = 0, n = 0;
  for (const i of piece) {
    if (step[i] < most - 1) continue;
    x += pointOf(i).x;
    y += pointOf(i).y;
    n++;
  }
  return pointOf(nearestIn(piece, { x: x / n, y: y / n }));
}

// Each stroke's way for `kanji` as printed (`glyph`: the surface's pixels
// with every stroke Black), in surface pixels, from its start to its end.
function strokeWays(glyph, kanji) {
  // The separators, a pixel thick to each side, so that no piece leaks past one.
  const cut = new Uint8Array(SIDE * SIDE);
  for (const s of kanji.separators) {
    const n = Math.ceil(4 * Math.hypot(s.x2 - s.x1, s.y2 - s.y1)) + 1;
    for (let k = 0; k <= n; k++) {
      const x = Math.round(s.x1 + ((s.x2 - s.x1) * k) / n), y = Math.round(s.y1 + ((s.y2 - s.y1) * k) / n);
      for (const [dx, dy] of [[0, 0], ...NEIGHBOURS]) {
        if (x + dx >= 0 && y + dy >= 0 && x + dx < SIDE && y + dy < SIDE) cut[(y + dy) * SIDE + x + dx] = 1;
      }
    }
  }
  const ink = (i) => glyph[i] === L.inks.black;
  const pieceOf = (seed) => {
    const { step } = walk((i) => ink(i) && !cut[i], pixelOf(seed));
    const piece = new Set();
    step.forEach((s, i) => { if (s >= 0) piece.add(i); });
    return piece;
  };
  return kanji.strokes.map((stroke, n) => {
    const pieces = stroke.regions.map(pieceOf);
    const seed = stroke.regions[0];
    let start, end;
    if (pieces.length > 1) {
      start = farthestAlong(pieces[0], stroke.regions[1]);
      end = farthestAlong(pieces[pieces.length - 1], stroke.regions[pieces.length - 2]);
    } else {
      // One region: its two ends along it, the one the seed lies near first
      // (midway, the one up and to the left).
      const a = farthestAlong(pieces[0], seed);
      const b = farthestAlong(pieces[0], a);
      const toA = Math.hypot(a.x - seed.x, a.y - seed.y), toB = Math.hypot(b.x - seed.x, b.y - seed.y);
      const aFirst = Math.min(toA, toB) < 0.6 * Math.max(toA, toB) ? toA < toB : a.x + a.y <= b.x + b.y;
      [start, end] = aFirst ? [a, b] : [b, a];
    }
    // From end to end along the middle of the stroke's ink, as a pen goes:
    // over its pixels as far inside it as lets the way through.
    const own = new Uint8Array(SIDE * SIDE);
    const owned = [];
    for (let i = 0; i < own.length; i++) {
      own[i] = ink(i) && (cut[i] || pieces.some((p) => p.has(i))) ? 1 : 0;
      if (own[i]) owned.push(i);
    }
    for (let depth = 12; depth >= 0; depth--) {
      const inside = new Set();
      for (const i of owned) {
        const { x, y } = pointOf(i);
        let all = own[i] === 1;
        for (let dy = -depth; dy <= depth && all; dy++) {
          for (let dx = -depth; dx <= depth && all; dx++) all = own[(y + dy) * SIDE + x + dx] === 1;
        }
        if (all) inside.add(i);
      }
      if (inside.size === 0) continue;
      // Deep enough inside to pass, not so deep that it leaves out the ends.
      const from = nearestIn(inside, start), to = nearestIn(inside, end);
      const near = (i, p) => Math.hypot(pointOf(i).x - p.x, pointOf(i).y - p.y) <= 2 * depth + 2;
      if (!near(from, start) || !near(to, end)) continue;
      const { back } = walk((i) => inside.has(i), from);
      if (from !== to && back[to] < 0) continue;
      const steps = [];
      for (let i = to; i >= 0; i = back[i]) steps.push(pointOf(i));
      return smooth([start, ...steps.reverse(), end]);
    }
    throw new Error(`${kanji.kanji}: no way along stroke ${n + 1}'s ink`);
  });
}

// A way with its steps' corners rounded off, as a hand draws it: each point
// the mean of those up to 6 before and after it, the ends kept.
function smooth(way) {
  return way.map((p, i) => {
    if (i === 0 || i === way.length - 1) return p;
    const near = way.slice(Math.max(0, i - 6), i + 7);
    return { x: Math.round(near.reduce((sum, q) => sum + q.x, 0) / near.length),
      y: Math.round(near.reduce((sum, q) => sum + q.y, 0) / near.length) };
  });
}

// Every `every`th point of a way, its last included.
function thin(way, every = 3) {
  return way.filter((p, i) => i % every === 0 || i === way.length - 1);
}

// ----------------------------------------------------------------- writers

// A pen ('pen', through the protocol's mouse events, as Chromium takes a
// pen's), a finger ('finger', its touch events) or the mouse, as the
// browser reports them: down, move and up at CSS points; a finger can also
// be lost (the browser's touchcancel).
async function writer(page, kind) {
  const cdp = await page.createCDPSession();
  if (kind === 'finger') {
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: type === 'touchCancel' ? [] : [{ id: 0, x: p.x, y: p.y, radiusX: 1, radiusY: 1 }] });
    return {
      down: (p) => touch('touchStart', p),
      move: (p) => touch('touchMove', p),
      up: (p) => touch('touchEnd', p),
      cancel: () => touch('touchCancel'),
    };
  }
  const pointerType = kind === 'pen' ? 'pen' : 'mouse';
  const mouse = (type, p, buttons) => cdp.send('Input.dispatchMouseEvent',
    { type, x: p.x, y: p.y, button: 'left', buttons, clickCount: type === 'mouseMoved' ? 0 : 1, pointerType });
  return {
    down: async (p) => { await mouse('mouseMoved', p, 0); await mouse('mousePressed', p, 1); },
    move: (p) => mouse('mouseMoved', p, 1),
    up: (p) => mouse('mouseReleased', p, 0),
  };
}

// The CSS points of surface points.
function cssPoints(page, points) {
  return Promise.all(points.map((p) => L.surfacePoint(page, p.x, p.y)));
}

// Down at a way's first point and along the others, still down.
async function writeWithoutLifting(tool, points) {
  await tool.down(points[0]);
  for (const p of points.slice(1)) await tool.move(p);
}

// A whole way written and lifted.
async function write(tool, points) {
  await writeWithoutLifting(tool, points);
  await tool.up(points[points.length - 1]);
}

// The trail canvas as it stands: how many of its pixels are drawn at all
// and how many in the Trail colour exactly, and which of the surface points
// `at` lie on Trail-coloured pixels.
function trailLook(page, at = []) {
  return page.$eval('canvas#trail', (c, trail, points) => {
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const rgb = (i) => (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2];
    let drawn = 0, colored = 0;
    for (let i = 0; i < c.width * c.height; i++) {
      if (data[4 * i + 3] !== 0) drawn++;
      if (data[4 * i + 3] === 255 && rgb(i) === trail) colored++;
    }
    const scale = c.width / 400;
    const on = points.map((p) => {
      const i = Math.floor((p.y + 0.5) * scale) * c.width + Math.floor((p.x + 0.5) * scale);
      return data[4 * i + 3] === 255 && rgb(i) === trail;
    });
    return { drawn, colored, on };
  }, L.inks.trail, at);
}

// The surface's colour at surface pixel `p`.
async function surfaceAt(page, p) {
  return (await L.surfacePixels(page))[p.y * SIDE + p.x];
}

// The page at a tablet's size with なぞって書く (and any other options of
// その他 in `options`) checked, 日 open; resolves to its strokes' ways.
async function openNichi(page, url, options = []) {
  await page.setViewport({ width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  // Every drawing of the surface's canvas counted (window.surfaceDraws).
  await page.evaluateOnNewDocument(() => {
    window.surfaceDraws = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      if (this.canvas.id === 'surface') window.surfaceDraws++;
      return put.apply(this, args);
    };
  });
  await L.open(page, url);
  for (const option of [WRITE, ...options]) {
    await L.choose(page, 'その他', option);
    assert.equal((await L.itemState(page, option)).checked, true, option);
  }
  await L.pressCell(page, '1');
  await L.pressCell(page, nichi.kanji);
  await L.expectCaption(page, '次の画数 1', `${nichi.kanji} opened`);
  return strokeWays(await L.surfacePixels(page), nichi);
}

// ------------------------------------------------------------------- tests

test('日 written with a pen and with a finger: each stroke green once lifted, its line alone drawn while it is written', async () => {
  for (const kind of ['pen', 'finger']) {
    await withPage(async (page, url) => {
      const ways = await openNichi(page, url);
      const tool = await writer(page, kind);
      for (const [n, way] of ways.entries()) {
        const what = `stroke ${n + 1} written with a ${kind}`;
        const points = thin(way);
        const drawsBefore = await page.evaluate(() => window.surfaceDraws);
        await writeWithoutLifting(tool, await cssPoints(page, points));
        assert.equal(await page.evaluate(() => window.surfaceDraws), drawsBefore, `${what}: the surface drawn while it is written`);
        const middle = points[Math.floor(points.length / 2)];
        const writing = await trailLook(page, [points[0], middle]);
        assert.ok(writing.colored > 0, `${what}: no line drawn while it is written`);
        assert.deepEqual(writing.on, [true, true], `${what}: the line at its start and its middle`);
        await L.expectCaption(page, `次の画数 ${n + 1}`, `${what}, not lifted yet`);
        await tool.up((await cssPoints(page, [way[way.length - 1]]))[0]);
        const next = n + 1 < ways.length ? `次の画数 ${n + 2}` : `正解 総画数 ${ways.length}`;
        await L.expectCaption(page, next, what);
        assert.equal(await surfaceAt(page, middle), L.inks.green, `${what}: its middle`);
        assert.equal((await trailLook(page)).drawn, 0, `${what}: the line after it was lifted`);
      }
    });
  }
});

test('a stroke stopped halfway, lost to the browser, or written in one event\'s coalesced points', async () => {
  await withPage(async (page, url) => {
    const ways = await openNichi(page, url);
    const pen = await writer(page, 'pen');
    const finger = await writer(page, 'finger');
    const stroke1 = await cssPoints(page, thin(ways[0]));
    const half = stroke1.slice(0, Math.floor(stroke1.length / 2));
    const cases = [
      // [what, written, the caption after]
      ['stroke 1 stopped halfway and lifted', () => write(pen, half), '次の画数 1'],
      ['stroke 1 written whole, then the finger lost to the browser', async () => {
        await writeWithoutLifting(finger, stroke1);
        await finger.cancel();
      }, '次の画数 1'],
      // One pointermove carrying the way's points as its coalesced ones, its
      // own the last: the way turns a corner, which the last point alone
      // would cut.
      ['stroke 1, then stroke 2 (a turn) in one move\'s coalesced points', async () => {
        await write(pen, stroke1);
        await L.expectCaption(page, '次の画数 2', 'stroke 1');
        const points = await cssPoints(page, ways[1]);
        await page.evaluate((ps) => {
          const canvas = document.getElementById('surface');
          const init = (p) => ({ bubbles: true, cancelable: true, pointerId: 41, pointerType: 'pen', isPrimary: true,
            button: -1, buttons: 1, clientX: p.x, clientY: p.y });
          const last = ps[ps.length - 1];
          canvas.dispatchEvent(new PointerEvent('pointerdown', { ...init(ps[0]), button: 0 }));
          canvas.dispatchEvent(new PointerEvent('pointermove', { ...init(last),
            coalescedEvents: ps.slice(1).map((p) => new PointerEvent('pointermove', init(p))) }));
          canvas.dispatchEvent(new PointerEvent('pointerup', { ...init(last), button: 0, buttons: 0 }));
        }, points);
      }, '次の画数 3'],
    ];
    for (const [what, written, caption] of cases) {
      await written();
      await pause(100);
      await L.expectCaption(page, caption, what);
      assert.equal((await trailLook(page)).drawn, 0, `${what}: the line after it`);
    }
  });
});

test('a mouse that writes past the board\'s edge draws the line to the edge', async () => {
  await withPage(async (page, url) => {
    const ways = await openNichi(page, url);
    const mouse = await writer(page, 'mouse');
    const start = ways[0][0];
    const board = await page.$eval('#board', (b) => b.getBoundingClientRect().toJSON());
    const [at] = await cssPoints(page, [start]);
    await mouse.down(at);
    // Straight down, in one move, to 60 CSS px below the board.
    const below = { x: at.x, y: board.bottom + 60 };
    await mouse.move(below);
    const edge = { x: start.x, y: SIDE - 2 };
    assert.deepEqual((await trailLook(page, [edge])).on, [true], 'the line at the board\'s bottom edge');
    await mouse.up(below);
    assert.equal((await trailLook(page)).drawn, 0, 'the line after the release below the board');
  });
});

test('with 間違えたら正しい画を見せる, stroke 2 written while stroke 1 is due shows stroke 1 in blue', async () => {
  await withPage(async (page, url) => {
    const ways = await openNichi(page, url, [SHOW_RIGHT]);
    await write(await writer(page, 'pen'), await cssPoints(page, thin(ways[1])));
    await L.expectCaption(page, '間違い', 'stroke 2 written while stroke 1 is due');
    const middle = (way) => way[Math.floor(way.length / 2)];
    assert.equal(await surfaceAt(page, middle(ways[0])), L.inks.rightStroke, 'stroke 1, the one due');
    assert.equal(await surfaceAt(page, middle(ways[1])), L.inks.red, 'stroke 2, the one written');
  });
});

test('a finger held still on White during practice goes back to the kanji cells; a tap or a slide does not', async () => {
  await withPage(async (page, url) => {
    await page.setViewport({ width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await L.open(page, url);
    const finger = await writer(page, 'finger');
    const [white, away] = await cssPoints(page, [{ x: 20, y: 20 }, { x: 20, y: 60 }]);
    const screen = () => page.evaluate(() => document.documentElement.dataset.screen);
    await L.pressCell(page, '1');
    const cases = [
      // [what, held for (ms), lifted at, the screen after (2 the kanji cells, 3 practice)]
      ['a finger held 600 ms on White', 600, white, '2'],
      ['a quick tap on White', 0, white, '3'],
      ['a finger held 600 ms on White, then slid away', 600, away, '3'],
    ];
    for (const [what, held, lifted, after] of cases) {
      if (await screen() !== '3') {
        await pause(600);
        await L.pressCell(page, nichi.kanji);
      }
      await L.expectCaption(page, '次の画数 1', what);
      await pause(600);
      await finger.down(white);
      await pause(held);
      if (lifted !== white) await finger.move(lifted);
      await finger.up(lifted);
      await pause(300);
      assert.equal(await screen(), after, what);
    }
  });
});

test('screenshots at a tablet\'s size: a stroke being written, and the right stroke after a mistake', async () => {
  await withPage(async (page, url) => {
    fs.mkdirSync(screens, { recursive: true });
    const ways = await openNichi(page, url, [SHOW_RIGHT]);
    // A pen: Chromium sends a finger held down through a screenshot once
    // more, at the wrong scale.
    const pen = await writer(page, 'pen');
    for (const way of ways.slice(0, 2)) await write(pen, await cssPoints(page, thin(way)));
    await L.expectCaption(page, '次の画数 3', 'strokes 1 and 2');
    const third = thin(ways[2]);
    const begun = third.slice(0, Math.ceil(third.length * 0.6));
    await writeWithoutLifting(pen, await cssPoints(page, begun));
    await page.screenshot({ path: path.join(screens, 'web-writing.png') });
    await pen.up((await cssPoints(page, [begun[begun.length - 1]]))[0]);
    await L.expectCaption(page, '次の画数 3', 'stroke 3 stopped short');

    await L.press(page, 399, 399, 'right');
    await L.expectCaption(page, 'Ordelin', 'back to the kanji cells');
    await L.pressCell(page, nichi.kanji);
    await L.expectCaption(page, '次の画数 1', `${nichi.kanji} again`);
    await write(pen, await cssPoints(page, thin(ways[0])));
    await write(pen, await cssPoints(page, thin(ways[2])));
    await L.expectCaption(page, '間違い', 'stroke 3 written while stroke 2 is due');
    await page.screenshot({ path: path.join(screens, 'web-right-stroke.png') });
  });
});
