// The browser tests' harness: serves a folder on this machine with
// scripts/serve-web.sh and drives Debian's Chromium, headless, on it through
// puppeteer-core (pinned in package.json; tests/web/browser/install.sh puts
// it on NODE_PATH's folder).
//
//   const { withPage } = require('./harness');
//   await withPage(async (page, url) => { await page.goto(url); ... });
//
// The folder is $ORDELIN_WEB_SITE (ctest sets it to the build's site/), the
// browser $ORDELIN_CHROMIUM or /usr/bin/chromium, each run with a new empty
// profile that is removed afterwards. withSiteCopy() makes a copy of the
// folder with files of its own added, for a test that needs them.
'use strict';

const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const puppeteer = require('puppeteer-core');

const repo = path.resolve(__dirname, '..', '..', '..');

// Headless, and nothing that reaches out of the machine or asks a question.
const chromiumFlags = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// Starts scripts/serve-web.sh on `folder`; resolves to its address and a stop().
function serve(folder) {
  const server = spawn('bash', [path.join(repo, 'scripts', 'serve-web.sh'), folder],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const stop = () => new Promise((resolve) => {
    if (server.exitCode !== null || server.signalCode !== null) return resolve();
    server.once('exit', () => resolve());
    server.kill();
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error(`serve-web.sh ended with status ${code}`)));
    readline.createInterface({ input: server.stdout }).once('line', (url) => resolve({ url, stop }));
  });
}

// A static server of this test's own on `folder`, on 127.0.0.1, as some
// hosts serve a site: `redirectIndex` sends every …/index.html on to its
// folder's address (…/) with a 301. Resolves to its address and a stop().
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.ttf': 'font/ttf', '.wav': 'audio/wav', '.txt': 'text/plain' };
function serveStatic(folder, { redirectIndex = false } = {}) {
  const http = require('node:http');
  const server = http.createServer((request, response) => {
    const { pathname } = new URL(request.url, 'http://127.0.0.1');
    if (redirectIndex && pathname.endsWith('/index.html')) {
      response.writeHead(301, { Location: pathname.slice(0, -'index.html'.length), 'Cache-Control': 'no-store' });
      return response.end();
    }
    let file = path.join(folder, decodeURIComponent(pathname));
    if (!file.startsWith(folder)) file = folder;
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Cache-Control': 'no-store' });
      return response.end();
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    response.end(request.method === 'HEAD' ? undefined : fs.readFileSync(file));
  });
  const sockets = new Set();
  server.on('connection', (socket) => { sockets.add(socket); socket.on('close', () => sockets.delete(socket)); });
  const stop = () => new Promise((resolve) => {
    if (!server.listening) return resolve();
    server.close(() => resolve());
    for (const socket of sockets) socket.destroy();
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve({ url: `http://127.0.0.1:${server.address().port}/`, stop }));
  });
}

// A new tab of `browser`; what the page writes to its console and any error
// it throws show in the test's output.
async function newPage(browser) {
  const page = await browser.newPage();
  page.on('console', (message) => console.log(`page: ${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  return page;
}

// Runs `test(page, url, { browser, stopServer })` on a new page of a new
// headless Chromium, with the site folder served at `url`; stopServer() ends
// the server early (for the tests of the page offline). The browser, its
// profile and the server go away afterwards, whatever the test does. With
// `own` (or `redirectIndex`) the folder is served by serveStatic() instead.
async function withPage(test, { folder = process.env.ORDELIN_WEB_SITE, redirectIndex = false, own = false } = {}) {
  if (!folder) throw new Error('no site folder: set ORDELIN_WEB_SITE');
  const server = own || redirectIndex ? await serveStatic(folder, { redirectIndex }) : await serve(folder);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ordelin-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: process.env.ORDELIN_CHROMIUM || '/usr/bin/chromium',
      ignoreDefaultArgs: true,
      args: [...chromiumFlags, `--user-data-dir=${profile}`, 'about:blank'],
    });
    const page = await newPage(browser);
    await test(page, server.url, { browser, stopServer: server.stop });
  } finally {
    if (browser) await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// Runs `test(folder)` on a copy of the site folder in which each [from, to]
// of `copies` (file names in the folder) is copied once more under its new
// name, finished again by scripts/web/finish-site.sh so that the page's and
// the service worker's lists hold the new files; the copy is removed
// afterwards.
async function withSiteCopy(copies, test, { from = process.env.ORDELIN_WEB_SITE } = {}) {
  if (!from) throw new Error('no site folder: set ORDELIN_WEB_SITE');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ordelin-site-'));
  try {
    fs.cpSync(from, folder, { recursive: true });
    for (const [source, name] of copies) fs.copyFileSync(path.join(folder, source), path.join(folder, name));
    execFileSync('bash', [path.join(repo, 'scripts', 'web', 'finish-site.sh'), folder], { stdio: 'ignore' });
    await test(folder);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

module.exports = { withPage, withSiteCopy, newPage, serve, serveStatic, chromiumFlags };
