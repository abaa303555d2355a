// Touch on the surface, through the DevTools protocol's touch events (as a
// touch screen sends them): a tap on the ink, a tap on White 4 px beside a
// stroke (judged at the nearest ink), a tap 14 px or more from any ink
// (nothing), a second finger while the first is down (ignored), and a
// double tap on a kanji cell (opens the kanji, judges nothing).
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { withPage } = require('./harness');
const L = require('./learner');

const group = L.readGroup(process.env.ORDELIN_WEB_SITE);
const [nichi] = group;
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Fingers on the screen: down(id, x, y) and up(id) in surface pixels, each
// sending every finger still down, as a touch screen does.
async function fingers(page) {
  await page.setViewport({ width: 800, height: 600, hasTouch: true });
  const cdp = await page.createCDPSession();
  const down = new Map();
  const send = (type) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: [...down].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 1, radiusY: 1 })) });
  return {
    async down(id, x, y) {
      down.set(id, await L.surfacePoint(page, x, y));
      await send('touchStart');
    },
    async up(id) {
      down.delete(id);
      await send('touchEnd');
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

    // 14 px or more from any ink: nothing.
    const far = besideInk(glyph, s2, 14, 16);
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
