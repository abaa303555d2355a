// The page offline and alone: the first visit registers the service worker,
// which caches every file of the folder but the kanji sets' that no one has
// chosen (kanji-sets.test.js follows those); with the web server stopped a
// reload shows the group cells and a kanji can be practised; a second tab
// shows #other-instance until the first is closed; nothing is asked of
// another origin during a whole practice; nothing is stored. Two copies of
// the folder on one host run one instance each, and ここで使う in a second
// tab takes over from the first, which then stops.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const os = require('node:os');
const { withPage, newPage } = require('./harness');
const L = require('./learner');

const site = process.env.ORDELIN_WEB_SITE;
const [nichi] = L.readGroup(site);

// Every file of the folder, as paths relative to it.
function filesOf(folder, under = '') {
  return fs.readdirSync(path.join(folder, under), { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? filesOf(folder, path.posix.join(under, e.name)) : [path.posix.join(under, e.name)]);
}

// Whether #other-instance is shown, with Japanese and English in it.
function otherInstance(page) {
  return page.evaluate(() => {
    const el = document.getElementById('other-instance');
    return !!el && el.getClientRects().length > 0 && /[\u3040-\u30ff\u4e00-\u9fff]/.test(el.textContent) &&
      /[A-Za-z]{3,}/.test(el.textContent);
  });
}

async function started(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1' ||
    document.getElementById('other-instance')?.getClientRects().length > 0, { timeout: 30000 });
  return page.evaluate(() => document.documentElement.dataset.ready === '1');
}

test('offline after the first visit, one instance, no other origin, nothing stored', async () => {
  await withPage(async (first, url, { browser, stopServer }) => {
    const origin = new URL(url).origin;
    const elsewhere = [];
    const watch = (page) => page.on('request', (r) => {
      if (!r.url().startsWith(origin + '/') && !r.url().startsWith('data:') && !r.url().startsWith('blob:')) elsewhere.push(r.url());
    });
    watch(first);

    // The first visit: a whole practice, the service worker and its cache.
    await L.open(first, url);
    await L.complete(first, '1', nichi);
    await L.press(first, 5, 5);
    await L.expectCaption(first, 'Ordelin');
    assert.equal(await first.evaluate(L.serviceWorkerReady), true, 'no service worker active after the first visit');
    const onDemand = JSON.parse(fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/^const ON_DEMAND = (\[[^\]]*\]);$/m)[1]);
    const cached = await first.evaluate(async (files) => {
      const found = {};
      for (const f of files) found[f] = !!(await caches.match(new URL(f, location.href).href));
      return found;
    }, filesOf(site).filter((f) => f !== 'sw.js'));  // the browser keeps the worker's own script
    assert.deepEqual(Object.keys(cached).filter((f) => cached[f] === onDemand.includes(f)), [],
      'files of the folder not in the cache, or a kanji set\'s in it');
    const resources = await first.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name));
    assert.deepEqual([...elsewhere, ...resources.filter((n) => !n.startsWith(origin + '/'))], [],
      'requests to another origin');

    // A second tab of the same page while the first is open.
    const second = await newPage(browser);
    watch(second);
    assert.equal(await started(second, url), false, 'the second tab started a practice');
    assert.equal(await otherInstance(second), true, 'the second tab shows no #other-instance message');
    await second.close();
    // Closing the first lets the next start.
    await first.close();
    const third = await newPage(browser);
    watch(third);
    assert.equal(await started(third, url), true, 'a tab after the first was closed did not start');
    assert.equal(await otherInstance(third), false);

    // The web server stopped: a reload through the service worker.
    await stopServer();
    await third.reload().catch((e) => console.log(`reload: ${e.message}`));
    await third.waitForFunction(() => document.documentElement.dataset.ready === '1', { timeout: 30000 })
      .catch(() => assert.fail('the reload with the web server stopped did not start'));
    assert.deepEqual(await L.cellTexts(third), ['1', '2', '3', '4', '5', '6', '7'], 'the group cells offline');
    await L.complete(third, '1', nichi);
    assert.deepEqual(elsewhere, [], 'requests to another origin');

    const stored = await third.evaluate(async () => ({
      localStorage: localStorage.length,
      indexedDB: (await indexedDB.databases()).map((d) => d.name),
      cookie: document.cookie,
    }));
    assert.deepEqual(stored, { localStorage: 0, indexedDB: [], cookie: '' });
  });
});

test('two copies on one host run side by side; ここで使う takes over from the first tab, which stops', async () => {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'ordelin-host-'));
  try {
    for (const name of ['ordelin', 'ordelin-test']) fs.symlinkSync(path.resolve(site), path.join(top, name));
    await withPage(async (first, url, { browser }) => {
      const [one, other] = [`${url}ordelin/`, `${url}ordelin-test/`];
      await L.open(first, one);
      const copy = await newPage(browser);
      assert.equal(await started(copy, other), true, 'the other copy did not start beside the first');

      const second = await newPage(browser);
      assert.equal(await started(second, one), false, 'a second tab of the same copy started');
      await second.click('#take-over');
      await second.waitForFunction(() => document.documentElement.dataset.ready === '1', { timeout: 30000 });
      await first.waitForFunction(() => !document.getElementById('taken-over').hidden, { timeout: 10000 });
      const after = await first.evaluate(() => {
        const cell = document.querySelector('.cell:not([hidden])');
        const screen = document.documentElement.dataset.screen;
        cell.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true, cancelable: true, isPrimary: true, button: 0, buttons: 1, pointerType: 'mouse' }));
        return { app: document.getElementById('app').hidden, same: document.documentElement.dataset.screen === screen,
          text: /ほかのタブ/.test(document.getElementById('taken-over').textContent) };
      });
      assert.deepEqual(after, { app: true, same: true, text: true }, 'the first tab after the take-over');
      await L.complete(second, '1', nichi);
    }, { folder: top, own: true });
  } finally {
    fs.rmSync(top, { recursive: true, force: true });
  }
});
