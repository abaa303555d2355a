// Times a kanji set switch on the web page in Debian's Chromium, headless,
// and counts the bytes of a first visit.
//
//   node scripts/web/bench-sets.js SITE_DIR [RUNS] [BEFORE_SITE_DIR]
//
// The set is 4年, which the site copy holds as a copy of the common set when
// SITE_DIR has none. A switch is timed by the page's own clock from the
// click on 4年 in the 学年 menu to its check mark (the files fetched when
// needed, written into the module, the set's index built, its font added):
//   uncached  the first choice in a new browser profile: from the server
//   worker    the first choice after a reload, in a profile whose service
//             worker kept the set: from its cache
//   memory    4年 again after よく使う漢字: the files already in the module
// each the median of RUNS (7). The first visit's bytes are every byte the
// server sent (the page's requests and the service worker's install alike)
// until the network is quiet, for SITE_DIR's copy and, when given, for
// BEFORE_SITE_DIR (an earlier build's folder) as it is. Both are served on
// 127.0.0.1 by a small counting server of this script's own, uncached, as
// scripts/serve-web.sh serves them. Needs puppeteer-core on NODE_PATH
// (tests/web/browser/install.sh).
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { chromiumFlags, withSiteCopy } = require('../../tests/web/browser/harness.js');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.ttf': 'font/ttf', '.txt': 'text/plain', '.wav': 'audio/wav',
};

// Serves `folder` on 127.0.0.1; counts the bytes it sends (headers and
// bodies) and the time of the last request.
function countingServer(folder) {
  const counter = { bytes: 0, files: new Map(), last: Date.now() };
  const server = http.createServer((request, response) => {
    counter.last = Date.now();
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '');
    if (name === '' || name.endsWith('/')) name += 'index.html';
    const file = path.join(folder, name);
    let body = null;
    if (!path.relative(folder, file).startsWith('..') && fs.existsSync(file) && fs.statSync(file).isFile()) {
      body = fs.readFileSync(file);
    }
    const headers = { 'Cache-Control': 'no-store', 'Content-Type': TYPES[path.extname(name)] || 'application/octet-stream' };
    response.writeHead(body ? 200 : 404, headers);
    const sent = body && request.method !== 'HEAD' ? body : Buffer.alloc(0);
    response.end(sent);
    const size = sent.length + Object.entries(headers).reduce((n, [k, v]) => n + k.length + String(v).length + 4, 17);
    counter.bytes += size;
    counter.files.set(name, (counter.files.get(name) || 0) + size);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    counter,
    stop: () => new Promise((r) => { server.closeAllConnections?.(); server.close(() => r()); }),
  })));
}

async function withBrowser(run) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ordelin-bench-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.ORDELIN_CHROMIUM || '/usr/bin/chromium',
    ignoreDefaultArgs: true,
    args: [...chromiumFlags, `--user-data-dir=${profile}`, 'about:blank'],
  });
  try {
    return await run(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1', { timeout: 60000 });
}

const workerReady = (page) => page.evaluate(() => navigator.serviceWorker.ready.then(() => true));

// Run in the page: chooses the 学年 item `label` and resolves to the ms from
// the click to its check mark.
function timeChoice(label) {
  const item = [...document.querySelectorAll('[role="menuitemradio"]')].find((i) => i.textContent.trim() === label);
  return new Promise((resolve, reject) => {
    const start = performance.now();
    const observer = new MutationObserver(() => {
      if (item.getAttribute('aria-checked') !== 'true') return;
      observer.disconnect();
      resolve(performance.now() - start);
    });
    observer.observe(item, { attributes: true, attributeFilter: ['aria-checked'] });
    item.click();
    setTimeout(() => reject(new Error(`${label} not chosen within 30 s`)), 30000);
  });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Until the server has had no request for a second.
async function quiet(counter) {
  while (Date.now() - counter.last < 1000) await new Promise((r) => setTimeout(r, 200));
}

// A fresh browser on the page served from `folder`, started and with its
// worker ready and the server quiet; `body(page, server)` then runs.
async function withStartedPage(folder, body) {
  const server = await countingServer(folder);
  try {
    await withBrowser(async (browser) => {
      const page = await browser.newPage();
      await open(page, server.url);
      await workerReady(page);
      await quiet(server.counter);
      await body(page, server);
    });
  } finally {
    await server.stop();
  }
}

async function firstVisit(folder) {
  let counter;
  await withStartedPage(folder, async (page, server) => { counter = server.counter; });
  return counter;
}

async function main() {
  const [site, runsArg, before] = process.argv.slice(2);
  const runs = Number(runsArg || 7);
  const copies = fs.existsSync(path.join(site, 'KanjiDataXP-grade4.txt')) ? []
    : [['KanjiDataXP.txt', 'KanjiDataXP-grade4.txt'], ['OrdelinKyokasho.ttf', 'OrdelinKyokasho-grade4.ttf']];
  await withSiteCopy(copies, async (folder) => {
    const times = { uncached: [], worker: [], memory: [] };
    for (let run = 0; run < runs; run++) {
      await withStartedPage(folder, async (page, server) => {
        times.uncached.push(await page.evaluate(timeChoice, '4年'));
        await page.evaluate(timeChoice, 'よく使う漢字');
        times.memory.push(await page.evaluate(timeChoice, '4年'));
        // The service worker keeps the set (asked by the page, which it
        // did not control yet); a reload is then controlled by it.
        await page.waitForFunction(() => caches.match('OrdelinKyokasho-grade4.ttf').then(Boolean), { polling: 100 });
        await open(page, server.url);
        const fetched = server.counter.files.get('KanjiDataXP-grade4.txt');
        times.worker.push(await page.evaluate(timeChoice, '4年'));
        if (server.counter.files.get('KanjiDataXP-grade4.txt') !== fetched) throw new Error('4年 came from the server');
      });
    }
    console.log(`4年 chosen, click to check mark, median of ${runs} (ms; served on 127.0.0.1):`);
    for (const [what, values] of Object.entries(times)) {
      console.log(`  ${what.padEnd(9)} ${median(values).toFixed(1).padStart(7)}   (${values.map((v) => v.toFixed(1)).join(' ')})`);
    }

    const visits = [['this build, with 4年 in the folder', folder]];
    if (before) visits.unshift(['before (BEFORE_SITE_DIR)', before]);
    console.log('first visit, bytes sent by the server (page and service worker install):');
    for (const [what, dir] of visits) {
      const counter = await firstVisit(dir);
      const sets = [...counter.files.keys()].filter((name) => /-grade\d\./.test(name));
      console.log(`  ${what}: ${counter.bytes} bytes in ${counter.files.size} files; a set's files among them: ${sets.length ? sets.join(' ') : 'none'}`);
      if (process.env.ORDELIN_BENCH_FILES) {
        for (const [name, size] of [...counter.files].sort()) console.log(`    ${String(size).padStart(9)} ${name}`);
      }
    }
  }, { from: site });
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
