// Times the web page's start-up in Debian's Chromium, headless: from the
// navigation to document.documentElement.dataset.ready === "1" (the page
// sets it when the seven group cells are shown), as the page's own clock
// reads it (performance.now(), which starts at the navigation).
//
//   node scripts/web/bench-startup.js SITE_DIR BARE_DIR [RUNS]
//
// Four figures, each the median of RUNS (11) starts, taken in turn so that
// the machine's load falls on all four alike:
//   bare       the floor: BARE_DIR's page (an empty WebAssembly module, one
//              canvas) with a cold cache, in a new browser profile each time;
//   bare warm  the same page in a profile whose service worker holds its
//              files, answered by the worker's routes as Ordelin's are;
//   cold       Ordelin's page with a cold cache, in a new browser profile each time;
//   warm       Ordelin's page in a profile whose service worker holds the files.
// Every start is a browser just started: a warm start is the page opened
// again another day, from the worker's cache.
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
// data-ready becomes "1", and when the frame after it has been drawn (a
// task posted from that frame's animation callback runs once the frame's
// layout and paint are done), which is when the learner sees the cells.
function watchReady() {
  const note = () => {
    if (window.__benchReadyAt === undefined && document.documentElement &&
        document.documentElement.dataset.ready === '1') {
      window.__benchReadyAt = performance.now();
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { window.__benchDrawnAt = performance.now(); };
        channel.port2.postMessage(0);
      });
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
// from the navigation to ready and to the frame after it drawn, and whether
// a service worker answered.
async function start(url, profile) {
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(watchReady);
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    try {
      await page.waitForFunction(() => window.__benchDrawnAt !== undefined,
        { timeout: readyTimeout, polling: 50 });
    } catch {
      throw new Error(`the page at ${url} never set document.documentElement.dataset.ready = "1" ` +
        `(waited ${readyTimeout / 1000} s). Is the page (app/web/) built into the site folder? ` +
        'The placeholder page never sets it.');
    }
    return await page.evaluate(() => ({
      ms: window.__benchReadyAt,
      drawn: window.__benchDrawnAt,
      controlled: navigator.serviceWorker !== undefined && navigator.serviceWorker.controller !== null,
    }));
  } finally {
    await browser.close();
  }
}

// A profile in which the page's service worker is active and holds the
// files, in a cache whose name begins with `cachePrefix`.
async function warmProfile(url, cachePrefix) {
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
    if (!caches.some((name) => name.startsWith(cachePrefix))) {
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
  const profiles = [];
  try {
    // One start of each first, not counted: the files come into the
    // system's page cache and Chromium's own files are read once.
    await coldStart(bareUrl);
    await coldStart(siteUrl);
    profiles.push(await warmProfile(bareUrl, 'bare-page'), await warmProfile(siteUrl, 'ordelin'));
    const [bareWarm, siteWarm] = profiles;
    const warmStart = async (url, profile) => {
      const controlled = await start(url, profile);
      if (!controlled.controlled) throw new Error(`the warm start of ${url} was not answered by the service worker`);
      return controlled;
    };
    const starts = { bare: [], bareWarm: [], cold: [], warm: [] };
    for (let run = 0; run < runs; run++) {
      starts.bare.push(await coldStart(bareUrl));
      starts.bareWarm.push(await warmStart(bareUrl, bareWarm));
      starts.cold.push(await coldStart(siteUrl));
      starts.warm.push(await warmStart(siteUrl, siteWarm));
    }
    const kinds = ['bare', 'bareWarm', 'cold', 'warm'];
    const [bareMs, bareWarmMs, coldMs, warmMs] = kinds.map((kind) => median(starts[kind].map((s) => s.ms)));
    const drawn = kinds.map((kind) => median(starts[kind].map((s) => s.drawn)).toFixed(1));
    const load = fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
    console.log(`bare page (empty WebAssembly module, one canvas), cold: ${bareMs.toFixed(1)} ms`);
    console.log(`bare page, service worker's cache warm:                ${bareWarmMs.toFixed(1)} ms`);
    console.log(`ordelin, cold cache:                                   ${coldMs.toFixed(1)} ms`);
    console.log(`ordelin, service worker's cache warm:                  ${warmMs.toFixed(1)} ms`);
    console.log(`the frame after it drawn (bare, bare warm, cold, warm): ${drawn.join(', ')} ms`);
    console.log(`start-up ordelin cold / bare page cold   ${(coldMs / bareMs).toFixed(3)}   goal <= 2`);
    console.log(`start-up ordelin warm / bare page warm   ${(warmMs / bareWarmMs).toFixed(3)}   goal <= 1.5`);
    console.log(`start-up ordelin warm / bare page cold   ${(warmMs / bareMs).toFixed(3)}`);
    console.log(`load average at the end                  ${load}`);
  } finally {
    for (const server of servers) server.stop();
    for (const profile of profiles) fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`bench-startup: ${error.message}`);
  process.exit(1);
});
