// The offline copy: scripts/web/finish-site.sh and the service worker of
// app/web/site/, on a small folder of their own (a page that registers the
// worker, the manifest, a file in a subfolder and a kanji set's two files),
// so that what is tested is the worker and the build step, whatever the page
// does.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { withPage } = require('./harness');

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
    `<script src="sw-register.js" defer></script></head><body><p id="text">${text}</p></body></html>`);
  fs.writeFileSync(path.join(folder, 'licenses', 'a.txt'), 'licence\n');
  for (const name of setFiles) fs.writeFileSync(path.join(folder, name), `${name} ${text}\n`);
  execFileSync('bash', [path.join(repo, 'scripts', 'web', 'finish-site.sh'), folder], { stdio: 'ignore' });
}

// A kanji set's data set and glyph font: kept once fetched, not at install.
const setFiles = ['KanjiDataXP-grade4.txt', 'OrdelinKyokasho-grade4.ttf'];

// VERSION, FILES and ON_DEMAND as finish-site.sh wrote them into the
// folder's sw.js, and the folder's files.json.
function workerList(folder) {
  const source = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
  return {
    version: JSON.parse(source.match(/^const VERSION = (.*);$/m)[1]),
    files: JSON.parse(source.match(/^const FILES = (\[[^\]]*\]);$/m)[1]),
    onDemand: JSON.parse(source.match(/^const ON_DEMAND = (\[[^\]]*\]);$/m)[1]),
    siteFiles: JSON.parse(fs.readFileSync(path.join(folder, 'files.json'), 'utf8')),
  };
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
      'icons/ordelin-512.png', 'index.html', 'licenses/a.txt', 'files.json'])].sort();
    assert.deepEqual(first.files, expected);
    assert.deepEqual(first.onDemand, setFiles);
    assert.deepEqual(first.siteFiles, [...expected, ...setFiles].filter((name) => name !== 'files.json').sort());
    assert.match(first.version, /^[0-9a-f]{16}$/);
    const written = fs.readFileSync(path.join(folder, 'sw.js'));
    execFileSync('bash', [path.join(repo, 'scripts', 'web', 'finish-site.sh'), folder], { stdio: 'ignore' });
    assert.deepEqual(fs.readFileSync(path.join(folder, 'sw.js')), written, 'a second run changes sw.js');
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
      assert.deepEqual(kept.names, [`ordelin-${first.version}`]);
      assert.deepEqual(kept.urls.sort(), ['./', ...first.files].map((file) => new URL(file, url).href).sort());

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

      // A new version of the folder: its worker, installed beside the old
      // one, takes over once no page of the old one is open, and only its
      // own cache is left. (A page opened while the old worker is still
      // active is the old one's: close it and open another.)
      makeSite(folder, 'two');
      const second = workerList(folder);
      const installed = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        for (let wait = 0; wait < 200 && !registration.waiting; wait++) {
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        return registration.waiting !== null;
      });
      assert.ok(installed, 'no new worker installed for the new version of the folder');
      const browser = page.browser();
      await page.close();
      let shown;
      let next;
      for (let attempt = 0; attempt < 50 && shown !== 'two'; attempt++) {
        if (next) await next.close();
        next = await browser.newPage();
        await next.goto(url);
        shown = await next.$eval('#text', (element) => element.textContent);
      }
      assert.equal(shown, 'two');
      assert.deepEqual(await next.evaluate(() => caches.keys()), [`ordelin-${second.version}`]);
      // The new version's set is not the old one's: fetched anew, then kept.
      assert.deepEqual(await next.evaluate(async (file) => [!!(await caches.match(file)), await (await fetch(file)).text(),
        !!(await caches.match(file))], setFiles[0]), [false, `${setFiles[0]} two\n`, true]);
    }, { folder });
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
