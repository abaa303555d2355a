// Times the web page's start-up in Debian's Chromium, headless: from the
// navigation to document.documentElement.dataset.ready === "1" (the page
// sets it when the seven group cells are shown), as the page's own clock
// reads it (performance.now(), which starts at the navigation).
//
//   node scripts/web/bench-startup.js SITE_DIR BARE_DIR [RUNS]
//
// Three figures, each the median of RUNS (11) starts, taken in turn so that
// the machine's load falls on all three alike:
//   bare   the floor: BARE_DIR's page (an empty WebAssembly module, one canvas)
//          with a cold cache, in a new browser profile each time;
//   cold   Ordelin's page with a cold cache, in a new browser profile each time;
//   warm   Ordelin's page in a profile whose service worker holds the files.
// Both folders are served on 127.0.0.1 by scripts/serve-web.sh. Needs
// puppeteer-core on NODE_PATH (tests/web/browser/install.sh).
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const puppeteer = require('puppeteer-core');
const { chromiumFlags } = require('../../tests/web/browser/harness.js');

const repo = path.resolve(__dirname, '..', '..');
const readyTimeout = Number(process.env.ORDELIN_BENCH_READY_TIMEOUT || 60) * 1000;

// Runs in the page before its own scripts: notes the page's clock when
// data-ready becomes "1".
function watchReady() {
  const note = () => {
    if (window.__benchReadyAt === undefined && document.documentElement &&
        document.documentElement.dataset.ready === '1') {
      window.__benchReadyAt = performance.now();
    }
  };
  new MutationObserver(note).observe(document, {
    subtree: true, attributes: true, attributeFilter: ['data-ready'],
  });
}

// scripts/serve-web.sh on `folder`; its first line of output is the address.
async function serveFolder(folder) {
  const server = spawn('bash', [path.join(repo, 'scripts', 'serve-web.sh'), folder],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  const url = await new Promise((resolve, reject) => {
    server.once('exit', (code) => reject(new Error(`serve-web.sh ${folder} ended with status ${code}`)));
    readline.createInterface({ input: server.stdout }).once('line', resolve);
  });
  return { url, stop: () => server.kill() };
}

function launch(profile) {
  return puppeteer.launch({
    executablePath: process.env.ORDELIN_CHROMIUM || '/usr/bin/chromium',
    ignoreDefaultArgs: true,
    args: [...chromiumFlags, `--user-data-dir=${profile}`, 'about:blank'],
  });
}

// One start of the page at `url` in a browser on `profile`: milliseconds
// from the navigation to ready, and whether a service worker answered.
async function start(url, profile) {
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(watchReady);
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    try {
      await page.waitForFunction(() => window.__benchReadyAt !== undefined,
        { timeout: readyTimeout, polling: 50 });
    } catch {
      throw new Error(`the page at ${url} never set document.documentElement.dataset.ready = "1" ` +
        `(waited ${readyTimeout / 1000} s). Is the page (app/web/) built into the site folder? ` +
        'The placeholder page never sets it.');
    }
    return await page.evaluate(() => ({
      ms: window.__benchReadyAt,
      controlled: navigator.serviceWorker !== undefined && navigator.serviceWorker.controller !== null,
    }));
  } finally {
    await browser.close();
  }
}

// A profile in which the page's service worker is active and holds the files.
async function warmProfile(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ordelin-bench-warm-'));
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.goto(url, { waitUntil: 'load' });
    const caches = await page.evaluate(async (ms) => {
      if (!('serviceWorker' in navigator)) return [];
      const timeout = new Promise((resolve) => setTimeout(resolve, ms));
      await Promise.race([navigator.serviceWorker.ready, timeout]);
      return window.caches.keys();
    }, readyTimeout);
    if (!caches.some((name) => name.startsWith('ordelin'))) {
      throw new Error(`no service worker of the page at ${url} became active with its cache ` +
        '(does index.html load sw-register.js, and does the folder hold a finished sw.js?)');
    }
    return profile;
  } catch (error) {
    fs.rmSync(profile, { recursive: true, force: true });
    throw error;
  } finally {
    await browser.close();
  }
}

// One start in a new, empty profile, removed afterwards.
async function coldStart(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ordelin-bench-cold-'));
  try {
    return await start(url, profile);
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

async function main() {
  const [site, bare, runsText = '11'] = process.argv.slice(2);
  if (!site || !bare) throw new Error('usage: bench-startup.js SITE_DIR BARE_DIR [RUNS]');
  const runs = Number(runsText);
  const servers = [await serveFolder(site), await serveFolder(bare)];
  const [siteUrl, bareUrl] = servers.map((server) => server.url);
  let warm;
  try {
    // One start of each first, not counted: the files come into the
    // system's page cache and Chromium's own files are read once.
    await coldStart(bareUrl);
    await coldStart(siteUrl);
    warm = await warmProfile(siteUrl);
    const times = { bare: [], cold: [], warm: [] };
    for (let run = 0; run < runs; run++) {
      times.bare.push((await coldStart(bareUrl)).ms);
      times.cold.push((await coldStart(siteUrl)).ms);
      const controlled = await start(siteUrl, warm);
      if (!controlled.controlled) throw new Error('the warm start was not answered by the service worker');
      times.warm.push(controlled.ms);
    }
    const [bareMs, coldMs, warmMs] = [times.bare, times.cold, times.warm].map(median);
    const load = fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
    console.log(`bare page (empty WebAssembly module, one canvas), cold: ${bareMs.toFixed(1)} ms`);
    console.log(`ordelin, cold cache:                                 ${coldMs.toFixed(1)} ms`);
    console.log(`ordelin, service worker's cache warm:                ${warmMs.toFixed(1)} ms`);
    console.log(`start-up ordelin cold / bare page       ${(coldMs / bareMs).toFixed(3)}   goal <= 2`);
    console.log(`start-up ordelin warm / bare page       ${(warmMs / bareMs).toFixed(3)}`);
    console.log(`load average at the end                 ${load}`);
  } finally {
    for (const server of servers) server.stop();
    if (warm) fs.rmSync(warm, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`bench-startup: ${error.message}`);
  process.exit(1);
});
