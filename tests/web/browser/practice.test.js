// Practice by mouse presses on the served page: a kanji completed stroke by
// stroke, a mistake, a wrong start under strict judging, and the colour of
// the kanji's cell after each (black, green, red, orange as on the desktop);
// a second mouse button pressed while one is held, and released.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { withPage } = require('./harness');
const L = require('./learner');

const group = L.readGroup(process.env.ORDELIN_WEB_SITE);
const [nichi] = group;  // 日, the first cell of group 1
// A kanji of group 1 whose stroke 2 begins at a seed of its own, for a mistake.
const other = group.find((k, i) => i > 0 && k.strokes.length >= 2);

// A Black pixel of stroke 1's first region that lies forward of its seed
// along its start code (the side a stroke does not begin on): the start of
// the stroke pressed from the wrong end. Looked for next to the seed, where
// the region is.
async function wrongStartPoint(page, stroke) {
  const pixels = await L.surfacePixels(page);
  const step = { 1: [1, 0], 2: [0, 1], 3: [-1, 0], 4: [0, -1] }[stroke.dir];
  assert.ok(step, `stroke 1 of 日 has start code ${stroke.dir}, which tests no start`);
  for (let d = 3; d >= 1; d--) {
    const x = stroke.x + step[0] * d, y = stroke.y + step[1] * d;
    if (pixels[y * 400 + x] === 0) return { x, y };
  }
  throw new Error('no Black pixel forward of the seed of stroke 1');
}

test('日 completed by mouse presses, a mistake and a wrong start, with the cells\' colours', async () => {
  await withPage(async (page, url) => {
    await L.open(page, url);
    await L.expectCaption(page, 'Ordelin', 'the group cells');
    assert.equal((await L.cellLook(page, '1')).color, L.colors.none);

    // 日 stroke by stroke: 次の画数 1..4, then 正解 総画数 4.
    await L.complete(page, '1', nichi);
    await L.press(page, 5, 5);  // any press after the attempt leads back
    await L.expectCaption(page, 'Ordelin', 'back to the kanji cells');
    const passed = await L.cellLook(page, nichi.kanji);
    assert.equal(passed.color, L.colors.passed, '日 after it was completed');
    assert.match(passed.label, /日/);
    assert.match(passed.label, /正解/);

    // A mouse press on White is judged nowhere: the caption stays.
    await L.pressCell(page, other.kanji);
    await L.expectCaption(page, '次の画数 1', other.kanji);
    await L.press(page, 0, 0);
    await L.expectCaption(page, '次の画数 1', 'a mouse press on White');

    // Stroke 2 pressed while stroke 1 is due: 間違い, the cell red.
    await L.press(page, other.strokes[1].x, other.strokes[1].y);
    await L.expectCaption(page, '間違い', `${other.kanji}: stroke 2 while stroke 1 is due`);
    await L.press(page, 5, 5);
    await L.expectCaption(page, 'Ordelin', 'back after the mistake');
    const failed = await L.cellLook(page, other.kanji);
    assert.equal(failed.color, L.colors.failed, `${other.kanji} after the mistake`);
    assert.match(failed.label, /間違い/);
    assert.equal((await L.cellLook(page, nichi.kanji)).color, L.colors.passed, '日 stays green');

    // The same kanji completed after the mistake: orange.
    await L.pressCell(page, other.kanji);
    for (const s of other.strokes) await L.press(page, s.x, s.y);
    await L.expectCaption(page, `正解 総画数 ${other.strokes.length}`, `${other.kanji} completed after the mistake`);
    await L.press(page, 5, 5);
    assert.equal((await L.cellLook(page, other.kanji)).color, L.colors.passedAfterFailing);

    // Lenient judging: stroke 1 of 日 begun from its wrong side still counts.
    await L.pressCell(page, nichi.kanji);
    await L.expectCaption(page, '次の画数 1', '日 again');
    const wrong = await wrongStartPoint(page, nichi.strokes[0]);
    await L.press(page, wrong.x, wrong.y);
    await L.expectCaption(page, '次の画数 2', `a press at ${wrong.x},${wrong.y} with lenient judging`);
    await L.press(page, 399, 399, 'right');
    await L.expectCaption(page, 'Ordelin', 'back to the kanji cells');
    assert.equal((await L.cellLook(page, nichi.kanji)).color, L.colors.passed, '日 after an abandoned attempt');

    // Strict judging on (その他 → 書き始め判定を厳しくする): the same press is
    // 書き始め間違い and 日 turns red.
    assert.equal((await L.itemState(page, '書き始め判定を厳しくする')).checked, false);
    await L.choose(page, 'その他', '書き始め判定を厳しくする');
    assert.equal((await L.itemState(page, '書き始め判定を厳しくする')).checked, true);
    await L.pressCell(page, nichi.kanji);
    await L.expectCaption(page, '次の画数 1', '日 with strict judging');
    await L.press(page, wrong.x, wrong.y);
    await L.expectCaption(page, '書き始め間違い', `a press at ${wrong.x},${wrong.y} with strict judging`);
    await L.press(page, 200, 200);
    await L.expectCaption(page, 'Ordelin', 'back after the wrong start');
    const wrongStart = await L.cellLook(page, nichi.kanji);
    assert.equal(wrongStart.color, L.colors.failed, '日 after the wrong start');
    assert.match(wrongStart.label, /間違い/);

    // The seeds themselves still pass with strict judging.
    await L.pressCell(page, nichi.kanji);
    for (const s of nichi.strokes) await L.press(page, s.x, s.y);
    await L.expectCaption(page, '正解 総画数 4', '日 with strict judging from the seeds');
  });
});

// A contrast theme (Windows' high contrast: forced colours, here a dark one)
// recolours the page's own parts but not the surface.
test('in a contrast theme the cells keep the surface\'s White paper and the results\' colours', async () => {
  await withPage(async (page, url) => {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setEmulatedMedia', {
      features: [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: 'dark' }],
    });
    await L.open(page, url);
    assert.ok(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), 'forced colours on');
    await L.complete(page, '1', nichi);
    await L.press(page, 5, 5);
    await L.expectCaption(page, 'Ordelin', 'back to the kanji cells');
    const look = async (text) => (await L.cell(page, text)).evaluate((cell) => {
      const style = getComputedStyle(cell);
      return { color: style.color, paper: style.backgroundColor, border: style.borderTopColor };
    });
    const paper = 'rgb(255, 255, 255)';
    assert.deepEqual(await look(nichi.kanji), { color: L.colors.passed, paper, border: L.colors.none }, '日 completed');
    assert.deepEqual(await look(other.kanji), { color: L.colors.none, paper, border: L.colors.none }, `${other.kanji} untried`);
  });
});

test('a second mouse button pressed while one is held is a press of its own; its release is none', async () => {
  await withPage(async (page, url) => {
    await L.open(page, url);
    const screen = () => page.evaluate(() => document.documentElement.dataset.screen);
    await L.pressCell(page, '1');
    await L.pressCell(page, nichi.kanji);
    await L.expectCaption(page, '次の画数 1');
    const white = await L.surfacePoint(page, 5, 5);
    await page.mouse.move(white.x, white.y);
    await page.mouse.down({ button: 'left' });
    await L.expectCaption(page, '次の画数 1', 'the left button held on White');
    // The right button, while the left is held: back to the kanji cells.
    await page.mouse.down({ button: 'right' });
    await page.waitForFunction(() => document.documentElement.dataset.screen === '2', { timeout: 5000 }).catch(() => {});
    assert.equal(await screen(), '2', 'the right button pressed while the left is held');
    // Released while the left is still held (later than a double press):
    // no press, the kanji cells stay.
    await new Promise((r) => setTimeout(r, 600));
    await page.mouse.up({ button: 'right' });
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await screen(), '2', 'the right button released while the left is held');
    await page.mouse.up({ button: 'left' });
  });
});
