// The page at the sizes of a laptop, a Chromebook, an iPad in both
// orientations and a phone in both: the whole surface, the caption, the
// menu bar, each menu open and 戻る in the viewport, no scrolling, cells of at least 40 CSS
// px on tablets; the surface's backing store 400 x 400 whatever the device
// pixel ratio. A screenshot of each size and screen goes to
// $ORDELIN_WEB_SCREENSHOTS (ctest: screenshots/ in the build folder).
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
fs.mkdirSync(screens, { recursive: true });

const sizes = L.viewports;

// What lies outside the viewport or scrolls on the screen shown now.
function layout(page, needBack) {
  return page.evaluate(L.layoutProblems, needBack);
}

// The smallest width and height of the cells shown.
function smallestCell(page) {
  return page.$$eval('button.cell', (cells) => Math.min(...cells.filter((c) => c.getClientRects().length)
    .map((c) => { const r = c.getBoundingClientRect(); return Math.min(r.width, r.height); })));
}

for (const size of sizes) {
  test(`${size.width} x ${size.height} (${size.name})`, async () => {
    await withPage(async (page, url) => {
      await page.setViewport({ width: size.width, height: size.height, isMobile: !!size.touch, hasTouch: !!size.touch });
      await L.open(page, url);
      assert.deepEqual(await layout(page, false), [], 'the group cells');
      await page.screenshot({ path: path.join(screens, `${size.name}-1-groups.png`) });
      // Each menu open, whole on the screen; 学年 in a screenshot of its own.
      const titles = await page.$$('[role="menubar"] [role="menuitem"][aria-haspopup="true"]');
      for (const title of titles) {
        const name = await title.evaluate((t) => t.textContent.trim());
        await title.click();
        assert.equal(await L.menuShown(page), true, `${name} not open`);
        assert.deepEqual(await layout(page, false), [], `the menu ${name} open`);
        if (name === '学年') await page.screenshot({ path: path.join(screens, `${size.name}-0-grade-menu.png`) });
        await title.click();
      }
      await L.pressCell(page, '1');
      assert.deepEqual(await layout(page, true), [], 'the kanji cells');
      if (size.tablet) assert.ok(await smallestCell(page) >= 40, `kanji cells ${await smallestCell(page)} CSS px`);
      await page.screenshot({ path: path.join(screens, `${size.name}-2-kanji.png`) });
      await L.pressCell(page, nichi.kanji);
      await L.expectCaption(page, '次の画数 1');
      for (const s of nichi.strokes.slice(0, 2)) await L.press(page, s.x, s.y);
      await L.expectCaption(page, '次の画数 3');
      assert.deepEqual(await layout(page, true), [], 'practice');
      await page.screenshot({ path: path.join(screens, `${size.name}-3-practice.png`) });
    });
  });
}

test('the backing store stays 400 x 400 at device pixel ratios 1, 2 and 3', async () => {
  await withPage(async (page, url) => {
    for (const deviceScaleFactor of [1, 2, 3]) {
      await page.setViewport({ width: 820, height: 1180, deviceScaleFactor, isMobile: true, hasTouch: true });
      await L.open(page, url);
      assert.equal(await page.evaluate(() => devicePixelRatio), deviceScaleFactor);
      assert.deepEqual(await page.$eval('canvas#surface', (c) => [c.width, c.height]), [400, 400], `at ratio ${deviceScaleFactor}`);
      // Presses land on the same pixels at every ratio.
      await L.complete(page, '1', nichi);
    }
  });
});
