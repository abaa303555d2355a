// Touch on the surface, through the DevTools protocol's touch events (as a
// touch screen sends them): a tap on the ink, a tap on White 4 px beside a
// stroke (judged at the nearest ink), a tap more than 18 CSS px from any
// ink (nothing), a second finger while the first is down (ignored), a double
// tap on a kanji cell (opens the kanji, judges nothing); a finger held off
// the board, lost or lifted elsewhere that never holds the board; what
// ends a double tap and how far one drifts; a tap beside a stroke already
// written, given the ink still to be written; a pen beside a stroke; a key
// or a menu between two quick taps.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { withPage } = require('./harness');
const L = require('./learner');

const group = L.readGroup(process.env.ORDELIN_WEB_SITE);
const [nichi] = group;
// The fingers' clock, in seconds since the epoch: every touch event is
// stamped with it, a step after the one before, and a pause moves it on by
// its length. Two taps sent one after the other are then as quick as a
// learner's, and a tap is never a press and hold, however slowly a busy
// machine passes the events on.
let clock = Date.now() / 1000;
const TOUCH_STEP = 0.03;
const pause = (ms) => {
  clock += ms / 1000;
  return new Promise((r) => setTimeout(r, ms));
};

// Fingers on the screen: down(id, x, y) and up(id) in surface pixels, each
// sending every finger still down, as a touch screen does.
async function fingers(page) {
  await page.setViewport({ width: 800, height: 600, hasTouch: true });
  const cdp = await page.createCDPSession();
  const down = new Map();
  const stamp = () => (clock += TOUCH_STEP);
  const send = (type) => cdp.send('Input.dispatchTouchEvent',
    { type, timestamp: stamp(), touchPoints: [...down].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 1, radiusY: 1 })) });
  return {
    async down(id, x, y) {
      await this.downAt(id, await L.surfacePoint(page, x, y));
    },
    // At a CSS point, anywhere on the page; moved to another; lost (the
    // browser's touchcancel, as when it takes the touch for a gesture).
    async downAt(id, point) {
      down.set(id, point);
      await send('touchStart');
    },
    async moveTo(id, point) {
      down.set(id, point);
      await send('touchMove');
    },
    async cancel() {
      if (down.size === 0) return;
      down.clear();
      await send('touchCancel');
    },
    // A finger lifted: touchEnd names the finger it releases.
    async up(id) {
      const point = down.get(id);
      down.delete(id);
      await cdp.send('Input.dispatchTouchEvent',
        { type: 'touchEnd', timestamp: stamp(), touchPoints: [{ id, x: point.x, y: point.y, radiusX: 1, radiusY: 1 }] });
    },
    async tap(x, y) {
      await this.down(0, x, y);
      await this.up(0);
    },
    // A tap at a CSS point.
    async tapAt(x, y) {
      down.set(0, { x, y });
      await send('touchStart');
      down.delete(0);
      await send('touchEnd');
    },
  };
}

// A White point `min`..`max` px from the nearest ink, found by walking out
// of `seed` up, down, left and right: past the stroke's edge, with the
// stroke's own Black edge pixel, where the walk left the ink, as near as any
// ink (so that the nearest ink is Black and the stroke's).
function besideInk(pixels, seed, min, max) {
  const at = (x, y) => pixels[y * 400 + x];
  for (const [dx, dy] of [[0, -1], [0, 1], [-1, 0], [1, 0]]) {
    let d = 0;
    while (at(seed.x + dx * d, seed.y + dy * d) !== L.white) d++;
    const edge = { x: seed.x + dx * (d - 1), y: seed.y + dy * (d - 1) };
    if (at(edge.x, edge.y) !== 0) continue;
    for (let more = 0; more < 40; more++) {
      const x = seed.x + dx * (d + more), y = seed.y + dy * (d + more);
      if (x < 0 || y < 0 || x > 399 || y > 399 || at(x, y) !== L.white) break;
      const distance = L.inkDistance(pixels, x, y, Math.ceil(max) + 1);
      if (distance >= min && distance <= max && Math.hypot(x - edge.x, y - edge.y) <= distance) return { x, y, distance };
    }
  }
  throw new Error(`no White point ${min}..${max} px from the ink beside ${seed.x},${seed.y}`);
}

test('taps on the ink, beside it and far from it, and a second finger', async () => {
  await withPage(async (page, url) => {
    await L.open(page, url);
    const touch = await fingers(page);
    await L.pressCell(page, '1');
    await L.pressCell(page, nichi.kanji);
    await L.expectCaption(page, '次の画数 1');
    await pause(600);
    const glyph = await L.surfacePixels(page);
    const [s1, s2, s3, s4] = nichi.strokes;

    // On the ink: stroke 1.
    await touch.tap(s1.x, s1.y);
    await L.expectCaption(page, '次の画数 2', 'a tap on stroke 1');

    // Farther than 18 CSS px from any ink: nothing.
    const width = await page.$eval('canvas#surface', (c) => c.getBoundingClientRect().width);
    const radius = (18 * 400) / width;  // in surface pixels
    const far = besideInk(glyph, s2, radius + 1, radius + 3);
    await touch.tap(far.x, far.y);
    await pause(300);
    await L.expectCaption(page, '次の画数 2', `a tap ${far.distance.toFixed(1)} px from the ink at ${far.x},${far.y}`);

    // 4 px beside stroke 2, on White: a mouse press there does nothing, a
    // tap is judged on the nearest ink.
    const beside = besideInk(glyph, s2, 4, 4.5);
    await L.press(page, beside.x, beside.y);
    await pause(300);
    await L.expectCaption(page, '次の画数 2', `a mouse press on White ${beside.distance.toFixed(1)} px beside stroke 2`);
    await touch.tap(beside.x, beside.y);
    await L.expectCaption(page, '次の画数 3', `a tap ${beside.distance.toFixed(1)} px beside stroke 2 at ${beside.x},${beside.y}`);

    // A second finger on stroke 3 while the first rests on White: ignored.
    await touch.down(0, far.x, far.y);
    await touch.down(1, s3.x, s3.y);
    await pause(300);
    await touch.up(1);
    await touch.up(0);
    await pause(300);
    await L.expectCaption(page, '次の画数 3', 'a second finger on stroke 3');

    // The first finger on stroke 3, a second on stroke 4 while it is down:
    // stroke 3 counts, the second finger does not.
    await pause(600);
    await touch.down(0, s3.x, s3.y);
    await L.expectCaption(page, '次の画数 4', 'the first finger on stroke 3');
    await touch.down(1, s4.x, s4.y);
    await pause(300);
    await touch.up(1);
    await touch.up(0);
    await pause(300);
    await L.expectCaption(page, '次の画数 4', 'a second finger on stroke 4');
    await pause(600);
    await touch.tap(s4.x, s4.y);
    await L.expectCaption(page, '正解 総画数 4', 'a tap on stroke 4');
  });
});

test('a double tap on a kanji cell opens the kanji and judges nothing', async () => {
  await withPage(async (page, url) => {
    await L.open(page, url);
    const touch = await fingers(page);
    await L.pressCell(page, '1');
    // A kanji whose own glyph has ink within 8 px of its cell's middle, so
    // that a second tap there would be judged if it were acted on.
    const cells = await page.$$eval('button.cell', (all) => all.map((b) => {
      const r = b.getBoundingClientRect();
      return { text: b.textContent.trim(), x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }));
    const rect = await page.$eval('canvas#surface', (c) => c.getBoundingClientRect().toJSON());
    const toSurface = (c) => ({ x: Math.floor((c.x - rect.left) * 400 / rect.width), y: Math.floor((c.y - rect.top) * 400 / rect.height) });
    // Nearest the surface's middle first, where glyphs have their ink.
    cells.sort((a, b) => Math.hypot(a.x - rect.left - rect.width / 2, a.y - rect.top - rect.height / 2) -
      Math.hypot(b.x - rect.left - rect.width / 2, b.y - rect.top - rect.height / 2));
    let subject = null;
    for (const c of cells.slice(0, 12)) {
      await L.pressCell(page, c.text);
      await L.expectCaption(page, '次の画数 1', c.text);
      const p = toSurface(c);
      const near = L.inkDistance(await L.surfacePixels(page), p.x, p.y, 8) <= 6;
      await page.click('#back');
      await L.expectCaption(page, 'Ordelin');
      if (near) { subject = c; break; }
    }
    assert.ok(subject, 'no kanji cell near the middle lies on its own glyph\'s ink');
    await pause(600);

    await touch.tapAt(subject.x, subject.y);
    await touch.tapAt(subject.x, subject.y);
    await pause(400);
    await L.expectCaption(page, '次の画数 1', `a double tap on ${subject.text}`);

    // The same tap once more, on its own: judged there.
    await pause(600);
    await touch.tapAt(subject.x, subject.y);
    await page.waitForFunction(() => document.title !== '次の画数 1', { timeout: 5000 }).catch(() => {});
    assert.notEqual(await L.caption(page), '次の画数 1', `a single tap on ${subject.text} where its cell was is judged`);
  });
});

// Right presses until the page shows screen `screen` (1 the group cells,
// 2 the kanji cells).
async function backTo(page, screen) {
  for (let i = 0; i < 3 && await page.evaluate(() => document.documentElement.dataset.screen) !== String(screen); i++) {
    await L.press(page, 399, 399, 'right');
  }
  assert.equal(await page.evaluate(() => document.documentElement.dataset.screen), String(screen));
}

// The middle of the element `selector` (a CSS point).
async function middleOf(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

test('a finger held on the header, lost, or lifted off the board never holds the board', async () => {
  await withPage(async (page, url) => {
    await L.open(page, url);
    const touch = await fingers(page);
    const [s1, s2] = nichi.strokes;
    const cases = [
      // [what, before the taps on strokes 1 and 2 (finger 5 off the board, finger 0 on White)]
      ['a thumb held on the header', async () => touch.downAt(5, await middleOf(page, '#menubar'))],
      ['a finger on the board lost to the browser', async () => { await touch.down(0, 40, 40); await touch.cancel(); }],
      ['a finger slid off the board and lifted on the header', async () => {
        await touch.down(0, 40, 40);
        await touch.moveTo(0, await middleOf(page, '#back'));
        await touch.up(0);
      }],
    ];
    for (const [what, before] of cases) {
      await L.pressCell(page, '1');
      await L.pressCell(page, nichi.kanji);
      await L.expectCaption(page, '次の画数 1', what);
      await before();
      await pause(600);
      await touch.tap(s1.x, s1.y);
      await L.expectCaption(page, '次の画数 2', `a tap on stroke 1 after ${what}`);
      await pause(600);
      await touch.tap(s2.x, s2.y);
      await L.expectCaption(page, '次の画数 3', `a tap on stroke 2 after ${what}`);
      await touch.cancel();
      await backTo(page, 1);
    }
  });
});

// The Black pixels reached from the seeds of stroke 1's regions: its ink
// and any ink that touches it, as pixel numbers (y * 400 + x).
function strokeOneInk(pixels, stroke) {
  const reached = new Set();
  const todo = stroke.regions.map((r) => r.y * 400 + r.x);
  while (todo.length > 0) {
    const i = todo.pop();
    if (reached.has(i) || pixels[i] !== 0) continue;
    reached.add(i);
    const x = i % 400;
    if (x > 0) todo.push(i - 1);
    if (x < 399) todo.push(i + 1);
    if (i >= 400) todo.push(i - 400);
    if (i < 399 * 400) todo.push(i + 400);
  }
  return reached;
}

// For kanji `kanji` shown (`pixels`), whose kanji cell had the box `cell`:
// a point well inside the ink of a stroke other than stroke 1 (Black 2 px
// round, none of it touching stroke 1's ink) at a CSS point 16 px from a
// point inside the cell, where a finger's second tap lands when it drifts
// from the cell onto a stroke that is not due; null when there is none.
function driftOntoWrongStroke(pixels, kanji, cell, rect) {
  const css = (x, y) => ({ x: rect.left + (x + 0.5) * rect.width / 400, y: rect.top + (y + 0.5) * rect.height / 400 });
  const inside = (p) => p.x > cell.x + 2 && p.x < cell.x + cell.width - 2 && p.y > cell.y + 2 && p.y < cell.y + cell.height - 2;
  const first = strokeOneInk(pixels, kanji.strokes[0]);
  const wellInside = (x, y) => {
    for (let dy = -2; dy <= 2; dy++) {
      for (let dx = -2; dx <= 2; dx++) {
        const i = (y + dy) * 400 + x + dx;
        if (pixels[i] !== 0 || first.has(i)) return false;
      }
    }
    return true;
  };
  for (let y = 2; y < 398; y++) {
    for (let x = 2; x < 398; x++) {
      if (!wellInside(x, y)) continue;
      const second = css(x, y);
      for (const [dx, dy] of [[-16, 0], [16, 0], [0, -16], [0, 16]]) {
        const tap = { x: second.x + dx, y: second.y + dy };
        if (inside(tap)) return { first: tap, second };
      }
    }
  }
  return null;
}

test('what ends a double tap, how far it drifts, and a tap beside a stroke already written', async () => {
  await withPage(async (page, url) => {
    await L.open(page, url);
    const touch = await fingers(page);
    const [s1] = nichi.strokes;
    await L.pressCell(page, '1');
    // A kanji of group 1 whose cell lies over its own glyph: the cells
    // nearest the surface's middle first, where glyphs have their ink.
    const rect = await page.$eval('canvas#surface', (c) => c.getBoundingClientRect().toJSON());
    const boxes = new Map();
    for (const text of await L.cellTexts(page)) boxes.set(text, await (await L.cell(page, text)).boundingBox());
    const middle = (b) => Math.hypot(b.x + b.width / 2 - rect.left - rect.width / 2, b.y + b.height / 2 - rect.top - rect.height / 2);
    let subject = null;
    let drift = null;
    for (const kanji of group.filter((k) => boxes.has(k.kanji)).sort((a, b) => middle(boxes.get(a.kanji)) - middle(boxes.get(b.kanji)))) {
      await L.pressCell(page, kanji.kanji);
      await L.expectCaption(page, '次の画数 1', kanji.kanji);
      drift = driftOntoWrongStroke(await L.surfacePixels(page), kanji, boxes.get(kanji.kanji), rect);
      await L.press(page, 399, 399, 'right');
      await L.expectCaption(page, 'Ordelin', `back on the kanji cells from ${kanji.kanji}`);
      if (drift) { subject = kanji; break; }
    }
    assert.ok(subject, 'no kanji of group 1 has ink of a stroke other than its first 16 px from its cell');
    const cellBox = boxes.get(subject.kanji);
    const cellMiddle = { x: cellBox.x + cellBox.width / 2, y: cellBox.y + cellBox.height / 2 };

    const mouseAt = (p) => page.mouse.click(p.x, p.y);
    const cases = [
      // [what, from the kanji cells, quickly, the caption after]
      ['戻る between two quick taps on one cell (the second opens the kanji again)', async () => {
        await touch.tapAt(cellMiddle.x, cellMiddle.y);
        await touch.tapAt(...Object.values(await middleOf(page, '#back')));
        await touch.tapAt(cellMiddle.x, cellMiddle.y);
      }, '次の画数 1', 3],
      [`a double tap drifting 16 px from the cell of ${subject.kanji} onto a stroke not due`, async () => {
        await touch.tapAt(drift.first.x, drift.first.y);
        await touch.tapAt(drift.second.x, drift.second.y);
      }, '次の画数 1', 3],
      ['a mouse\'s two presses 16 px apart are two presses', async () => {
        await mouseAt(drift.first);
        await mouseAt(drift.second);
      }, '間違い', 4],
    ];
    for (const [what, presses, expected, screen] of cases) {
      await pause(600);
      await presses();
      await pause(300);
      await L.expectCaption(page, expected, what);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.screen), String(screen), what);
      await pause(600);
      await backTo(page, 2);
    }

    // 日: stroke 1 written (Green), then a tap on White 1 px from its Green
    // and about 3 px from the Black of stroke 2: stroke 2 is judged.
    await L.pressCell(page, nichi.kanji);
    await L.expectCaption(page, '次の画数 1');
    await touch.tap(s1.x, s1.y);
    await L.expectCaption(page, '次の画数 2', 'a tap on stroke 1');
    const pixels = await L.surfacePixels(page);
    const green = 0x00ff00;
    const s2 = nichi.strokes[1];
    const only = (color) => pixels.map((p) => (p === color ? 0 : 0xffffff));
    const greens = only(green), blacks = only(0);
    let beside = null;
    for (let y = 1; y < 399; y++) {
      for (let x = 1; x < 399; x++) {
        if (pixels[y * 400 + x] !== L.white || L.inkDistance(greens, x, y, 1) !== 1) continue;
        const black = L.inkDistance(blacks, x, y, 4);
        if (black < 2.5 || black > 3.5) continue;
        const candidate = { x, y, black, toStroke2: Math.hypot(x - s2.x, y - s2.y) };
        if (!beside || candidate.toStroke2 < beside.toStroke2) beside = candidate;
      }
    }
    assert.ok(beside, 'no White point 1 px from stroke 1\'s Green and 3 px from Black');
    await pause(600);
    await touch.tap(beside.x, beside.y);
    await L.expectCaption(page, '次の画数 3',
      `a tap at ${beside.x},${beside.y}, 1 px from stroke 1's Green and ${beside.black.toFixed(1)} px from Black`);
  });
});

test('a pen beside a stroke is given its ink as a finger is; a mouse there is not', async () => {
  await withPage(async (page, url) => {
    await L.open(page, url);
    await L.pressCell(page, '1');
    await L.pressCell(page, nichi.kanji);
    await L.expectCaption(page, '次の画数 1');
    const beside = besideInk(await L.surfacePixels(page), nichi.strokes[0], 4, 4.5);
    const at = await L.surfacePoint(page, beside.x, beside.y);
    // A press and release as the browser reports them for `type`.
    const press = (type) => page.evaluate((t, p) => {
      const init = { bubbles: true, cancelable: true, pointerId: 40, pointerType: t, isPrimary: true,
        button: 0, buttons: 1, clientX: p.x, clientY: p.y };
      const canvas = document.getElementById('surface');
      canvas.dispatchEvent(new PointerEvent('pointerdown', init));
      canvas.dispatchEvent(new PointerEvent('pointerup', { ...init, buttons: 0 }));
    }, type, at);
    for (const [type, caption] of [['mouse', '次の画数 1'], ['pen', '次の画数 2']]) {
      await pause(600);
      await press(type);
      await pause(300);
      await L.expectCaption(page, caption, `a ${type} ${beside.distance.toFixed(1)} px beside stroke 1 at ${beside.x},${beside.y}`);
    }
  });
});

test('a key or a menu between two quick taps ends the pair; with nothing between, they pair', async () => {
  await withPage(async (page, url) => {
    await L.open(page, url);
    const touch = await fingers(page);
    const one = await (await L.cell(page, '1')).boundingBox();
    const at = { x: one.x + one.width / 2, y: one.y + one.height / 2 };
    const cases = [
      // [what, between the tap on group cell 1 and a quick tap on the same spot, the screen after]
      ['nothing (the second tap is not judged)', async () => {}, '2'],
      ['a key', async () => page.keyboard.press('Shift'), '3'],
      ['a menu opened and closed', async () => {
        const title = await middleOf(page, '#menubar .menu:last-child .menu-title');
        await touch.tapAt(title.x, title.y);
        await touch.tapAt(title.x, title.y);
      }, '3'],
    ];
    for (const [what, between, screen] of cases) {
      await pause(600);
      await touch.tapAt(at.x, at.y);
      await between();
      await touch.tapAt(at.x, at.y);
      await pause(300);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.screen), screen, what);
      await backTo(page, 1);
    }
  });
});
