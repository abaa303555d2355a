// The way back (戻る and a right press) on every screen where it goes
// back, the menus' states on the four screens, the version box, and a data
// set switch (a file fetched when first chosen) that clears the results.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { withPage, withSiteCopy } = require('./harness');
const L = require('./learner');

const site = process.env.ORDELIN_WEB_SITE;
const [nichi] = L.readGroup(site);
const groupCells = ['1', '2', '3', '4', '5', '6', '7'];

// Which screen shows: 'groups', 'kanji' (the kanji cells) or 'practice'.
async function screen(page) {
  const cells = await L.cellTexts(page);
  if (cells.join() === groupCells.join()) return 'groups';
  if (cells.includes(nichi.kanji)) return 'kanji';
  if (cells.length === 0) return 'practice';
  return `cells ${cells.join(' ')}`;
}

async function back(page, how) {
  if (how === '戻る') {
    const button = await page.$('#back');
    assert.ok(button && await button.isVisible(), '戻る is not shown');
    await button.click();
  } else if (how === 'right press on a cell') {
    await L.pressCell(page, (await L.cellTexts(page))[0], 'right');
  } else {
    await L.press(page, 399, 399, 'right');  // beyond the cell grid, on the surface
  }
}

test('戻る and a right press go back from the kanji cells and from practice, with no context menu', async () => {
  await withPage(async (page, url) => {
    await L.open(page, url);
    // Whether the page let the browser's context menu show: the last
    // contextmenu event's defaultPrevented, read after the page's own handlers.
    await page.evaluate(() => window.addEventListener('contextmenu', (e) => { window.__menuPrevented = e.defaultPrevented; }));
    const cases = [
      // [screen it starts on, how, screen it leads to]
      ['kanji', '戻る', 'groups'],
      ['kanji', 'right press on a cell', 'groups'],
      ['kanji', 'right press on the surface', 'groups'],
      ['practice', '戻る', 'kanji'],
      ['practice', 'right press on the surface', 'kanji'],
      ['attempt over', '戻る', 'kanji'],
      ['attempt over', 'right press on the surface', 'kanji'],
      ['groups', 'right press on a cell', 'groups'],
      ['groups', 'right press on the surface', 'groups'],
    ];
    for (const [from, how, to] of cases) {
      if (from !== 'groups') await L.pressCell(page, '1');
      if (from === 'practice' || from === 'attempt over') await L.pressCell(page, nichi.kanji);
      if (from === 'attempt over') {
        await L.press(page, nichi.strokes[1].x, nichi.strokes[1].y);
        await L.expectCaption(page, '間違い', 'a mistake to end the attempt');
      }
      await page.evaluate(() => { window.__menuPrevented = null; });
      await back(page, how);
      await new Promise((r) => setTimeout(r, 200));
      assert.equal(await screen(page), to, `${how} on ${from}`);
      await L.expectCaption(page, 'Ordelin', `${how} on ${from}`);
      if (how.startsWith('right')) {
        assert.equal(await page.evaluate(() => window.__menuPrevented), true, `the browser's context menu after ${how} on ${from}`);
      }
      while (await screen(page) !== 'groups') await back(page, '戻る');
    }
  });
});

test('the menus on the four screens, and the version box', async () => {
  await withPage(async (page, url) => {
    await L.open(page, url);
    // 使用OS and 学年 on the group cells alone, その他 on both selection screens.
    const expect = async (where, groups, other) => {
      assert.deepEqual(await L.menuStates(page), { 使用OS: !groups, 学年: !groups, その他: !other }, `menus disabled on ${where}`);
      // A disabled menu opens nothing when pressed.
      for (const [name, enabled] of [['使用OS', groups], ['学年', groups], ['その他', other]]) {
        if (enabled) continue;
        const menu = await page.evaluateHandle((n) => [...document.querySelectorAll('[role="menubar"] [role="menuitem"][aria-haspopup="true"]')]
          .find((m) => m.textContent.trim() === n), name);
        await menu.asElement().click();
        assert.equal(await L.menuShown(page), false, `${name} opened on ${where}`);
      }
    };
    await expect('the group cells', true, true);
    await L.pressCell(page, '1');
    await expect('the kanji cells', false, true);
    await L.pressCell(page, nichi.kanji);
    await L.expectCaption(page, '次の画数 1');
    await expect('practice', false, false);
    await L.press(page, nichi.strokes[1].x, nichi.strokes[1].y);
    await L.expectCaption(page, '間違い');
    await expect('an attempt over', false, false);
    await L.press(page, 5, 5);
    await expect('the kanji cells again', false, true);

    // The version box from the kanji cells, closed with OK.
    await L.choose(page, 'その他', 'バージョン情報');
    const dialog = await page.waitForSelector('dialog[open]', { timeout: 5000 });
    assert.match(await dialog.evaluate((d) => d.textContent), /Ordelin ver1\.33/);
    const ok = await page.waitForFunction(() => [...document.querySelectorAll('dialog[open] button')]
      .find((b) => b.textContent.trim() === 'OK'));
    await ok.asElement().click();
    await page.waitForFunction(() => !document.querySelector('dialog[open]'), { timeout: 5000 });
    await expect('the kanji cells after the version box', false, true);
  });
});

test('a data set switch clears the results; an item whose file is missing is disabled', async () => {
  // The site with a second data set: 2000 as a copy of XP.
  await withSiteCopy([['KanjiDataXP.txt', 'KanjiData2000.txt']], async (folder) => {
    await withPage(async (page, url) => {
      await L.open(page, url);
      assert.deepEqual(await L.itemState(page, 'XP'), { checked: true, disabled: false });
      assert.deepEqual(await L.itemState(page, '98/ME'), { checked: false, disabled: true });
      assert.deepEqual(await L.itemState(page, '2000'), { checked: false, disabled: false });

      await L.complete(page, '1', nichi);
      await L.press(page, 5, 5);
      assert.equal((await L.cellLook(page, nichi.kanji)).color, L.colors.passed);
      await L.press(page, 399, 399, 'right');
      assert.equal(await screen(page), 'groups');

      await L.choose(page, '使用OS', '2000');
      // The site's 2000 data set is downloaded first (the command's files).
      await L.idle(page);
      assert.equal((await L.itemState(page, '2000')).checked, true);
      assert.equal((await L.itemState(page, 'XP')).checked, false);
      await L.expectCaption(page, 'Ordelin', 'after the switch');
      assert.equal(await screen(page), 'groups');
      await L.pressCell(page, '1');
      const look = await L.cellLook(page, nichi.kanji);
      assert.equal(look.color, L.colors.none, '日 after the switch');
      assert.doesNotMatch(look.label, /正解|間違い/);
    }, { folder });
  });
});
