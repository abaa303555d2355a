// The offline copy: scripts/web/finish-site.sh and the service worker of
// app/web/site/ (its routes to the cache too), on a small folder of their
// own (a page that registers the worker, with a button in #app for the
// learner and the notice #update, the manifest, a file in a subfolder and a
// kanji set's two files), so that what is tested is the worker and the
// build step, whatever the page does; then
// the same folder as some hosts serve it (…/index.html sent on to …/), and
// two copies of it on one host.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { withPage, newPage } = require('./harness');

const repo = path.resolve(__dirname, '..', '..', '..');

// A folder like the built one, finished; `text` is what its page shows.
// (sw.js is written by finish-site.sh alone: a worker is never served half made.)
function makeSite(folder, text) {
  fs.mkdirSync(path.join(folder, 'licenses'), { recursive: true });
  for (const name of fs.readdirSync(path.join(repo, 'app', 'web', 'site'))) {
    if (name !== 'sw.js') fs.copyFileSync(path.join(repo, 'app', 'web', 'site', name), path.join(folder, name));
  }
  fs.writeFileSync(path.join(folder, 'index.html'),
    '<!doctype html><html lang="ja"><head><meta charset="utf-8"><title>Ordelin</title>' +
    '<link rel="icon" href="data:,"><link rel="manifest" href="manifest.webmanifest">' +
    '<script type="application/json" id="site-files">[]</script>' +
    '<script src="sw-register.js" defer></script></head><body>' +
    `<div id="app"><p id="text">${text}</p><button id="press">press</button></div>` +
    '<div id="update" hidden><button id="update-now">新しい版にする</button></div></body></html>');
  fs.writeFileSync(path.join(folder, 'licenses', 'a.txt'), 'licence\n');
  for (const name of setFiles) fs.writeFileSync(path.join(folder, name), `${name} ${text}\n`);
  execFileSync('bash', [path.join(repo, 'scripts', 'web', 'finish-site.sh'), folder], { stdio: 'ignore' });
}

// A kanji set's data set and glyph font: kept once fetched, not at install.
const setFiles = ['KanjiDataXP-grade4.txt', 'OrdelinKyokasho-grade4.ttf'];

// VERSION, FILES and ON_DEMAND as finish-site.sh wrote them into the
// folder's sw.js, and the list of the folder's files it wrote into the page.
function workerList(folder) {
  const source = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
  return {
    version: JSON.parse(source.match(/^const VERSION = (.*);$/m)[1]),
    files: JSON.parse(source.match(/^const FILES = (\[[^\]]*\]);$/m)[1]),
    onDemand: JSON.parse(source.match(/^const ON_DEMAND = (\[[^\]]*\]);$/m)[1]),
    siteFiles: JSON.parse(fs.readFileSync(path.join(folder, 'index.html'), 'utf8')
      .match(/<script type="application\/json" id="site-files">(.*?)<\/script>/s)[1]),
  };
}

// The page's #text once it reads `wanted` (or what it reads after 20 s),
// across the reloads on the way.
async function shownText(page, wanted) {
  let text = null;
  for (let attempt = 0; attempt < 100 && text !== wanted; attempt++) {
    text = await page.$eval('#text', (element) => element.textContent).catch(() => null);
    if (text !== wanted) await new Promise((resolve) => setTimeout(resolve, 200));
  }
  return text;
}

// Whether the page at `address` shows #text reading `text`.
async function shows(page, address, text) {
  try {
    await page.goto(address);
    return await page.$eval('#text', (element) => element.textContent) === text;
  } catch (error) {
    console.log(`${address}: ${error.message}`);
    return false;
  }
}

function emptyFolder(folder) {
  for (const name of fs.readdirSync(folder)) fs.rmSync(path.join(folder, name), { recursive: true });
}

test('finish-site.sh lists every file of the folder but sw.js, a kanji set\'s apart, and its version follows their contents', () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ordelin-site-'));
  try {
    makeSite(folder, 'one');
    const first = workerList(folder);
    const pageFiles = fs.readdirSync(path.join(repo, 'app', 'web', 'site')).filter((name) => name !== 'sw.js');
    const expected = [...new Set([...pageFiles, 'icons/ordelin-192.png', 'icons/ordelin-32.png',
      'icons/ordelin-512.png', 'icons/ordelin-maskable-512.png', 'index.html', 'licenses/a.txt'])].sort();
    assert.deepEqual(first.files, expected);
    assert.deepEqual(first.onDemand, setFiles);
    assert.deepEqual(first.siteFiles, [...expected, ...setFiles].sort());
    assert.match(first.version, /^[0-9a-f]{16}$/);
    const written = ['sw.js', 'index.html'].map((name) => fs.readFileSync(path.join(folder, name)));
    execFileSync('bash', [path.join(repo, 'scripts', 'web', 'finish-site.sh'), folder], { stdio: 'ignore' });
    assert.deepEqual(['sw.js', 'index.html'].map((name) => fs.readFileSync(path.join(folder, name))), written,
      'a second run changes sw.js or index.html');
    for (const file of ['licenses/a.txt', setFiles[0]]) {
      const before = workerList(folder).version;
      fs.writeFileSync(path.join(folder, file), `${file}, changed\n`);
      execFileSync('bash', [path.join(repo, 'scripts', 'web', 'finish-site.sh'), folder], { stdio: 'ignore' });
      assert.notEqual(workerList(folder).version, before, `a changed ${file} keeps the version`);
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('the worker keeps every file, a kanji set\'s once fetched, answers from its cache when the server has none, and a new version replaces the old cache', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ordelin-site-'));
  try {
    makeSite(folder, 'one');
    const first = workerList(folder);
    await withPage(async (page, url) => {
      await page.goto(url);
      const kept = await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        const names = await caches.keys();
        const requests = await (await caches.open(names[0])).keys();
        return { names, urls: requests.map((request) => request.url) };
      });
      assert.deepEqual(kept.names, [`ordelin ${url} ${first.version}`]);
      assert.deepEqual(kept.urls.sort(), ['./', ...first.files].map((file) => new URL(file, url).href).sort());

      // With the worker stopped, the page comes from the cache without
      // starting it (the install's routes), and the worker controls it.
      const devtools = await page.createCDPSession();
      await devtools.send('ServiceWorker.enable');
      await devtools.send('ServiceWorker.stopAllWorkers');
      await page.goto(url);
      assert.deepEqual(await page.evaluate(() => ({
        workerStarted: performance.getEntriesByType('navigation')[0].workerStart > 0,
        controlled: navigator.serviceWorker.controller !== null,
        text: document.getElementById('text').textContent,
      })), { workerStarted: false, controlled: true, text: 'one' }, 'the page from the cache');

      // A kanji set's files, fetched by a page the worker controls, are kept.
      await page.reload();
      const setKept = await page.evaluate(async (files) => {
        const texts = [];
        for (const file of files) texts.push(await (await fetch(file)).text());
        return { texts, kept: await Promise.all(files.map(async (file) => !!(await caches.match(file)))) };
      }, setFiles);
      assert.deepEqual(setKept, { texts: setFiles.map((name) => `${name} one\n`), kept: [true, true] });

      // The server has nothing left: the page, its address with and without
      // index.html, and a GET or HEAD of a kept file come from the cache.
      emptyFolder(folder);
      for (const address of [url, `${url}index.html`]) {
        await page.goto(address);
        assert.equal(await page.$eval('#text', (element) => element.textContent), 'one', address);
      }
      const answers = await page.evaluate(async () => {
        const status = async (file, method) => (await fetch(file, { method })).status;
        return [await status('licenses/a.txt', 'GET'), await status('manifest.webmanifest', 'HEAD'),
          await status('KanjiData2000.txt', 'HEAD'), await status('KanjiDataXP-grade4.txt', 'GET')];
      });
      assert.deepEqual(answers, [200, 200, 404, 200]);

      // A new version of the folder reaches the page at its next start: the
      // start finds it, and as the learner has not pressed anything the
      // page moves to it at once, reloading itself; only its cache is left.
      makeSite(folder, 'two');
      const second = workerList(folder);
      await page.reload();
      assert.equal(await shownText(page, 'two'), 'two', 'the next start still shows the old version');
      assert.deepEqual(await page.evaluate(() => caches.keys()), [`ordelin ${url} ${second.version}`]);
      // The new version's set is not the old one's: fetched anew, then kept.
      assert.deepEqual(await page.evaluate(async (file) => [!!(await caches.match(file)), await (await fetch(file)).text(),
        !!(await caches.match(file))], setFiles[0]), [false, `${setFiles[0]} two\n`, true]);

      // Once the learner has pressed, a new version waits for the button of
      // 新しい版があります: the page stays as it is until it is pressed.
      await page.click('#press');
      makeSite(folder, 'three');
      await page.evaluate(() => { window.stillHere = true; return navigator.serviceWorker.ready.then((r) => r.update()); });
      await page.waitForFunction(() => !document.getElementById('update').hidden, { timeout: 20000 });
      assert.deepEqual(await page.evaluate(() => [window.stillHere, document.getElementById('text').textContent]), [true, 'two']);
      await page.click('#update-now');
      assert.equal(await shownText(page, 'three'), 'three');
    }, { folder });
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('a host that sends index.html on to its folder, a query string, and two copies on one host: each online and offline', async () => {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'ordelin-host-'));
  try {
    // Two copies of different versions, one folder each.
    for (const [name, text] of [['ordelin', 'one'], ['ordelin-test', 'test']]) {
      fs.mkdirSync(path.join(top, name));
      makeSite(path.join(top, name), text);
    }
    await withPage(async (page, url, { browser, stopServer }) => {
      const [one, other] = [`${url}ordelin/`, `${url}ordelin-test/`];
      for (const [address, text] of [[one, 'one'], [other, 'test']]) {
        assert.ok(await shows(page, address, text), `${address} on the first visit`);
        await page.evaluate(() => navigator.serviceWorker.ready);
        // The second visit, through the worker, which kept the page the
        // server sent on from index.html.
        assert.ok(await shows(page, address, text), `${address} on the second visit`);
      }
      assert.deepEqual((await page.evaluate(() => caches.keys())).map((name) => name.split(' ')[1]).sort(), [one, other].sort());
      await stopServer();
      const offline = await newPage(browser);
      for (const [address, text] of [[one, 'one'], [other, 'test'], [`${one}?from=launcher`, 'one'], [`${one}index.html`, 'one']]) {
        assert.ok(await shows(offline, address, text), `${address} offline`);
      }
    }, { folder: top, redirectIndex: true });
  } finally {
    fs.rmSync(top, { recursive: true, force: true });
  }
});
