// The menu bar and the kanji sets of the 学年 menu on the page: the menu bar
// drawn from the module's tables (labels, order, roles, check marks, arrow
// keys along the bar); a set's files fetched only when the set is first
// chosen, with 読み込み中… meanwhile; a download that fails (the server
// answers 404, the network is gone) keeping the set in use with a Japanese
// message; a practice in another set whose switch back clears the results;
// and a set chosen once working offline after a reload.
//
// The site copy holds 4年 and 5年 as copies of the common set (its data set
// and glyph font under the sets' names), so that 日 of group 1 is in them.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { withPage, withSiteCopy } = require('./harness');
const L = require('./learner');

const [nichi] = L.readGroup(process.env.ORDELIN_WEB_SITE);
const COMMON = 'よく使う漢字';
const LOADING = '読み込み中…';
const LOAD_FAILED = '漢字データを読み込めませんでした。ネットワークを確かめてください。';
const setFiles = (suffix) => [[`KanjiDataXP.txt`, `KanjiDataXP${suffix}.txt`], ['OrdelinKyokasho.ttf', `OrdelinKyokasho${suffix}.ttf`]];
const fakeSets = [...setFiles('-grade4'), ...setFiles('-grade5')];
const isSetFile = (url) => /\/(KanjiDataXP|OrdelinKyokasho)-grade\d\.(txt|ttf)$/.test(new URL(url).pathname);

// Waits until `done()` is true, for at most 5 s; fails with `what` otherwise.
async function until(done, what) {
  for (let i = 0; i < 250 && !done(); i++) await new Promise((r) => setTimeout(r, 20));
  if (!done()) assert.fail(`not seen: ${what}`);
}

// The module's menu tables, from a module of the page's own made for the test.
function menuModel(page) {
  return page.evaluate(async () => {
    const module = await OrdelinCore({ page: {} });
    return JSON.parse(module.UTF8ToString(module._menuModel()));
  });
}

// The menu bar as drawn: per menu its title and its items.
function drawnMenus(page) {
  return page.$$eval('[role="menubar"] [role="menuitem"][aria-haspopup="true"]', (titles) => titles.map((title) => ({
    label: title.textContent.trim(),
    items: [...document.getElementById(title.getAttribute('aria-controls')).children].map((item) => ({
      label: item.textContent.trim(),
      role: item.getAttribute('role'),
      checked: item.hasAttribute('aria-checked') ? item.getAttribute('aria-checked') === 'true' : null,
    })),
  })));
}

// The message box shown now: { title, text }, or null.
function shownMessage(page) {
  return page.evaluate(() => {
    const dialog = document.querySelector('dialog[open]');
    return dialog && { title: dialog.querySelector('h2').textContent, text: dialog.querySelector('p').textContent };
  });
}

async function closeMessage(page) {
  await page.click('dialog[open] button');
  await page.waitForFunction(() => !document.querySelector('dialog[open]'), { timeout: 5000 });
}

// The cache's entries for the fake sets' files, as file names.
function cachedSetFiles(page) {
  return page.evaluate(async () => {
    const names = [];
    for (const key of await caches.keys()) {
      for (const request of await (await caches.open(key)).keys()) {
        const name = new URL(request.url).pathname.split('/').pop();
        if (/-grade\d\./.test(name)) names.push(name);
      }
    }
    return names.sort();
  });
}

test('the menu bar is the module\'s menu tables: labels, order, roles, check marks and the arrow keys', async () => {
  await withPage(async (page, url) => {
    await L.open(page, url);
    const model = await menuModel(page);
    const roles = { command: 'menuitem', option: 'menuitemcheckbox', choice: 'menuitemradio' };
    assert.deepEqual(await drawnMenus(page), model.menus.map((menu, m) => ({
      label: menu.label,
      items: model.items.filter((item) => item.menu === m).map((item) => ({
        label: item.label, role: roles[item.kind], checked: item.kind === 'command' ? null : item.checked,
      })),
    })));
    assert.deepEqual(model.menus.map((menu) => menu.label), ['使用OS', '学年', 'その他']);
    assert.equal(await page.title(), model.texts.windowTitle);

    // The arrow keys along the bar, round its ends, from a title and from an
    // open menu's item; the title focused, and the menu open when one was.
    const last = model.menus.length - 1;
    const cases = [
      // [menu focused, open, key, menu focused after, open after]
      [0, false, 'ArrowRight', 1, false],
      [0, false, 'ArrowLeft', last, false],
      [last, false, 'ArrowRight', 0, false],
      [0, true, 'ArrowRight', 1, true],
      [1, true, 'ArrowLeft', 0, true],
      [0, true, 'ArrowLeft', last, true],
    ];
    for (const [from, open, key, to, openAfter] of cases) {
      const why = `${key} from ${model.menus[from].label}${open ? ' open' : ''}`;
      await page.focus(`#${model.menus[from].name}`);
      if (open) await page.keyboard.press('ArrowDown');
      await page.keyboard.press(key);
      const state = await page.evaluate(() => {
        const popup = [...document.querySelectorAll('[role="menu"]')].find((m) => !m.hidden);
        const focused = document.activeElement;
        return {
          open: popup ? popup.getAttribute('aria-labelledby') : null,
          focus: focused.closest('[role="menu"]')?.getAttribute('aria-labelledby') || focused.id,
        };
      });
      assert.deepEqual(state, { open: openAfter ? model.menus[to].name : null, focus: model.menus[to].name }, why);
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
    }
  });
});

test('a set is fetched only when first chosen, 読み込み中… meanwhile; a failed download keeps the set in use', async () => {
  await withSiteCopy(fakeSets, async (folder) => {
    await withPage(async (page, url) => {
      // A set's files, once the page has started, wait for the test's answer.
      const requested = [];
      const held = [];
      let holding = false;
      page.on('request', (request) => {
        if (isSetFile(request.url())) requested.push(new URL(request.url()).pathname.slice(1));
        if (request.isInterceptResolutionHandled()) return;
        if (holding && isSetFile(request.url())) held.push(request);
        else request.continue();
      });
      await page.setRequestInterception(true);
      await L.open(page, url);
      assert.equal(await page.evaluate(L.serviceWorkerReady), true);
      assert.deepEqual(requested, [], 'a set\'s files fetched on the first visit');
      assert.deepEqual(await cachedSetFiles(page), [], 'a set\'s files kept by the service worker at install');
      assert.deepEqual(await L.itemState(page, '4年'), { checked: false, disabled: false });
      const model = await menuModel(page);
      holding = true;

      const outcomes = [
        // [what happens to the requests, how, whether 4年 is then in use]
        ['the server answers 404', (r) => r.respond({ status: 404, body: 'Not Found' }), false],
        ['the network is gone', (r) => r.abort('internetdisconnected'), false],
        ['the files come', (r) => r.continue(), true],
      ];
      for (const [what, answer, switched] of outcomes) {
        requested.length = 0;
        await L.choose(page, '学年', '4年');
        await until(() => held.length === 2, `the set's two files requested (${what})`);
        await page.waitForFunction((t) => document.getElementById('caption').textContent === t, { timeout: 5000 }, LOADING)
          .catch(() => assert.fail(`no ${LOADING} while the files come (${what})`));
        // Presses wait for the download.
        await L.pressCell(page, '1');
        assert.deepEqual(await L.cellTexts(page), ['1', '2', '3', '4', '5', '6', '7'], `a press during the download (${what})`);
        for (const request of held.splice(0)) await answer(request);
        await L.expectCaption(page, 'Ordelin', what);
        assert.deepEqual(requested.sort(), ['KanjiDataXP-grade4.txt', 'OrdelinKyokasho-grade4.ttf'], what);
        assert.equal((await L.itemState(page, '4年')).checked, switched, `4年 checked when ${what}`);
        assert.equal((await L.itemState(page, COMMON)).checked, !switched, `${COMMON} checked when ${what}`);
        if (switched) {
          assert.equal(await shownMessage(page), null, what);
        } else {
          await page.waitForSelector('dialog[open]', { timeout: 5000 });
          assert.deepEqual(await shownMessage(page), { title: model.texts.errorTitle, text: LOAD_FAILED }, what);
          await closeMessage(page);
        }
      }

      // Once fetched, a set is chosen again without the network's help.
      requested.length = 0;
      await L.choose(page, '学年', COMMON);
      await L.choose(page, '学年', '4年');
      assert.equal((await L.itemState(page, '4年')).checked, true);
      assert.deepEqual(requested, [], 'a set fetched again');
    }, { folder });
  });
});

test('日 completed in 4年, in its glyph font; back to よく使う漢字 the results are cleared', async () => {
  await withSiteCopy(fakeSets, async (folder) => {
    await withPage(async (page, url) => {
      await L.open(page, url);
      await L.choose(page, '学年', '4年');
      await L.expectCaption(page, 'Ordelin');
      assert.deepEqual(await L.itemState(page, '4年'), { checked: true, disabled: false });
      assert.equal((await L.itemState(page, COMMON)).checked, false);

      await L.complete(page, '1', nichi);
      await L.press(page, 5, 5);
      assert.equal((await L.cellLook(page, nichi.kanji)).color, L.colors.passed, '日 in 4年');
      // The kanji cells in the set's own font, which the browser has read.
      const font = await (await L.cell(page, nichi.kanji)).evaluate(async (cell) => {
        const family = getComputedStyle(cell).fontFamily.split(',')[0].replace(/"/g, '').trim();
        await document.fonts.ready;
        return { family, loaded: [...document.fonts].some((f) => f.family.replace(/"/g, '') === family && f.status === 'loaded') };
      });
      assert.match(font.family, /grade4/, 'the kanji cells\' font in 4年');
      assert.equal(font.loaded, true, `${font.family} not loaded`);

      await L.press(page, 399, 399, 'right');
      await L.choose(page, '学年', COMMON);
      assert.equal((await L.itemState(page, COMMON)).checked, true);
      await L.pressCell(page, '1');
      const look = await L.cellLook(page, nichi.kanji);
      assert.equal(look.color, L.colors.none, '日 back in よく使う漢字');
      assert.doesNotMatch(look.label, /正解|間違い/);
      assert.doesNotMatch(await (await L.cell(page, nichi.kanji)).evaluate((c) => getComputedStyle(c).fontFamily), /grade4/);
    }, { folder });
  });
});

test('a set chosen once works offline after a reload; one never chosen says it cannot be read', async () => {
  // On the first visit the service worker does not control the page yet;
  // after a reload it does: the set is kept either way.
  for (const reloadFirst of [false, true]) {
    await withSiteCopy(fakeSets, async (folder) => {
      await withPage(async (page, url, { stopServer }) => {
        const when = reloadFirst ? 'chosen after a reload' : 'chosen on the first visit';
        await L.open(page, url);
        assert.equal(await page.evaluate(L.serviceWorkerReady), true);
        if (reloadFirst) await L.open(page, url);
        await L.choose(page, '学年', '4年');
        await L.idle(page);
        assert.equal((await L.itemState(page, '4年')).checked, true, when);
        await page.waitForFunction(async () => {
          const kept = await Promise.all(['KanjiDataXP-grade4.txt', 'OrdelinKyokasho-grade4.ttf'].map((f) => caches.match(f)));
          return kept.every(Boolean);
        }, { timeout: 10000, polling: 100 }).catch(() => assert.fail(`4年 not kept by the service worker (${when})`));
        assert.deepEqual(await cachedSetFiles(page), ['KanjiDataXP-grade4.txt', 'OrdelinKyokasho-grade4.ttf'], when);

        await stopServer();
        await L.open(page, url);
        await L.choose(page, '学年', '4年');
        await L.idle(page);
        assert.equal((await L.itemState(page, '4年')).checked, true, `4年 offline (${when})`);
        assert.equal(await shownMessage(page), null, when);
        await L.complete(page, '1', nichi);
        for (let i = 0; i < 2; i++) await page.click('#back');  // to the kanji cells, to the group cells

        await L.choose(page, '学年', '5年');
        await page.waitForSelector('dialog[open]', { timeout: 5000 });
        assert.equal((await shownMessage(page)).text, LOAD_FAILED, `5年 offline (${when})`);
        await closeMessage(page);
        assert.equal((await L.itemState(page, '4年')).checked, true, `4年 still in use (${when})`);
        assert.equal((await L.itemState(page, '5年')).checked, false);
      }, { folder });
    });
  }
});
