// The page in WebKit, the engine of Safari on the iPad: WebKitGTK's
// MiniBrowser driven by Debian's WebKitWebDriver over WebDriver (plain HTTP
// with fetch) on an Xvfb display. 日 completed by pointer presses
// (WebDriver actions), in the common set and in 4年 (a copy of it, fetched
// when chosen), every viewport size without anything outside it or
// scrolling, and a reload with the web server stopped, in which 4年, chosen
// once, is chosen again.
//   node webkit.js          (ctest: web_webkit; exits 77, skipped, when
//                            WebKitWebDriver or Xvfb is missing)
'use strict';

const { execFileSync, spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const assert = require('node:assert/strict');

const driverProgram = process.env.ORDELIN_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const miniBrowser = process.env.ORDELIN_WEBKIT_BROWSER ||
  ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser']
    .find((p) => fs.existsSync(p));
const skip = (why) => { console.log(`SKIP: ${why}`); process.exit(77); };

if (!fs.existsSync(driverProgram)) skip(`no ${driverProgram} (Debian's webkit2gtk-driver)`);
if (!miniBrowser) skip('no MiniBrowser of WebKitGTK 4.1 (libwebkit2gtk-4.1-0)');
// A display of its own, large enough for the tablet in landscape with the
// browser's frame.
if (!process.env.ORDELIN_WEBKIT_DISPLAY) {
  if (spawnSync('which', ['xvfb-run']).status !== 0) skip('no xvfb-run (xvfb) for the browser\'s display');
  const run = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1600x1400x24', process.execPath, __filename],
    { stdio: 'inherit', env: { ...process.env, ORDELIN_WEBKIT_DISPLAY: '1' } });
  process.exit(run.status ?? 1);
}

const { test } = require('node:test');
const { serve } = require('./harness');
const L = require('./learner');

const [nichi] = L.readGroup(process.env.ORDELIN_WEB_SITE);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

// A WebDriver session on a new MiniBrowser; call(method, path, body).
async function webkit() {
  const port = await freePort();
  const driver = spawn(driverProgram, [`--port=${port}`], { stdio: ['ignore', 'inherit', 'inherit'] });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(base + path, { method, body: body === undefined ? undefined : JSON.stringify(body),
      headers: { 'content-type': 'application/json' } });
    const answer = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  };
  for (let i = 0; ; i++) {
    try { if ((await call('GET', '/status')).ready) break; } catch (e) { if (i > 100) throw e; }
    await pause(100);
  }
  const session = await call('POST', '/session', { capabilities: { alwaysMatch: {
    'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } } } });
  const s = `/session/${session.sessionId}`;
  return {
    call: (method, path = '', body) => call(method, s + path, body),
    // Runs function `fn` in the page with `args`; its (awaited) result.
    run: (fn, ...args) => call('POST', s + '/execute/async', {
      script: `const done = arguments[arguments.length - 1];
        Promise.resolve((${fn}).apply(null, Array.from(arguments).slice(0, -1))).then(done, (e) => done('error: ' + e));`,
      args }),
    async close() {
      await call('DELETE', s).catch(() => {});
      driver.kill();
    },
  };
}

// What the learner does, through WebDriver.
function learner(wk) {
  const self = {
    async waitFor(fn, what, ...args) {
      for (let i = 0; i < 100; i++) {
        if (await wk.run(fn, ...args)) return;
        await pause(100);
      }
      throw new Error(`${what}: caption '${await wk.run(() => document.title)}'`);
    },
    ready: () => self.waitFor(() => document.documentElement.dataset.ready === '1', 'start-up'),
    caption: (text, why) => self.waitFor((t) => document.title === t &&
      document.getElementById('caption')?.textContent.trim() === t, `expected '${text}' (${why})`, text),
    // A mouse press at CSS point (x, y), rounded to whole CSS pixels.
    async pressAt(x, y) {
      await wk.call('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
          { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }] });
      await wk.call('DELETE', '/actions');
    },
    async press(x, y) {
      const p = await wk.run((x, y) => {
        const r = document.querySelector('canvas#surface').getBoundingClientRect();
        return { x: r.left + (x + 0.5) * r.width / 400, y: r.top + (y + 0.5) * r.height / 400 };
      }, x, y);
      await self.pressAt(p.x, p.y);
    },
    // Presses the element that `selector` and `text` find (its middle).
    async pressOn(selector, text) {
      const p = await wk.run((s, t) => {
        const e = [...document.querySelectorAll(s)].find((c) => c.textContent.trim() === t && c.getClientRects().length);
        const r = e && e.getBoundingClientRect();
        return r && { x: r.left + r.width / 2, y: r.top + r.height / 2 };
      }, selector, text);
      assert.ok(p, `no ${selector} ${text} shown`);
      await self.pressAt(p.x, p.y);
    },
    // Menu `menu`'s item `item`, then its check mark once the command ran.
    async choose(menu, item) {
      await self.pressOn('[role="menubar"] [aria-haspopup="true"]', menu);
      await self.pressOn('[role="menu"] [role^="menuitem"]', item);
      await self.waitFor((t) => [...document.querySelectorAll('[role="menuitemradio"]')]
        .some((i) => i.textContent.trim() === t && i.getAttribute('aria-checked') === 'true') &&
        !document.querySelector('dialog[open]'), `${item} chosen`, item);
    },
    async pressCell(text) {
      const p = await wk.run((t) => {
        const b = [...document.querySelectorAll('button.cell')].find((c) => c.textContent.trim() === t && c.getClientRects().length);
        const r = b && b.getBoundingClientRect();
        return r && { x: r.left + r.width / 2, y: r.top + r.height / 2 };
      }, text);
      assert.ok(p, `no cell ${text}`);
      await self.pressAt(p.x, p.y);
    },
    async complete() {
      await self.pressCell('1');
      await self.pressCell(nichi.kanji);
      await self.caption('次の画数 1', '日 opened');
      for (const [n, s] of nichi.strokes.entries()) {
        await self.press(s.x, s.y);
        await self.caption(n + 1 < nichi.strokes.length ? `次の画数 ${n + 2}` : '正解 総画数 4', `stroke ${n + 1}`);
      }
    },
    // Sets the window so that the page's viewport is width x height.
    async viewport(width, height) {
      for (let i = 0; i < 3; i++) {
        const inner = await wk.run(() => [innerWidth, innerHeight]);
        if (inner[0] === width && inner[1] === height) return;
        const rect = await wk.call('GET', '/window/rect');
        await wk.call('POST', '/window/rect', { width: rect.width + width - inner[0], height: rect.height + height - inner[1] });
        await pause(300);
      }
      assert.deepEqual(await wk.run(() => [innerWidth, innerHeight]), [width, height], 'the viewport\'s size');
    },
  };
  return self;
}

// The site with a page that shows it in a frame of a given size: the
// browser's window cannot be made as narrow as a phone (MiniBrowser's
// toolbar), a frame can, and the page in it lays out for the frame's size.
function siteWithFrame() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ordelin-webkit-site-'));
  fs.cpSync(process.env.ORDELIN_WEB_SITE, folder, { recursive: true });
  fs.writeFileSync(path.join(folder, 'ordelin-frame-test.html'),
    '<!doctype html><meta charset="utf-8"><body style="margin:0">' +
    '<iframe id="f" src="index.html" style="border:0;display:block;width:1024px;height:768px"></iframe>');
  // 4年 as a copy of the common set, in the page's and the worker's lists.
  fs.copyFileSync(path.join(folder, 'KanjiDataXP.txt'), path.join(folder, 'KanjiDataXP-grade4.txt'));
  fs.copyFileSync(path.join(folder, 'OrdelinKyokasho.ttf'), path.join(folder, 'OrdelinKyokasho-grade4.ttf'));
  execFileSync('bash', [path.join(__dirname, '..', '..', '..', 'scripts', 'web', 'finish-site.sh'), folder], { stdio: 'ignore' });
  return folder;
}

test('日 by pointer presses, in 4年 too, the viewport sizes and a reload offline in WebKit', async () => {
  const folder = siteWithFrame();
  const server = await serve(folder);
  const wk = await webkit();
  try {
    const page = learner(wk);
    await page.viewport(1024, 768);
    await wk.call('POST', '/url', { url: server.url });
    await page.ready();
    await page.complete();
    await page.press(5, 5);
    await page.caption('Ordelin', 'back to the kanji cells');
    assert.equal(await wk.run(() => getComputedStyle([...document.querySelectorAll('button.cell')]
      .find((c) => c.textContent.trim() === '日')).color), L.colors.passed, '日 after it was completed');

    // 4年, fetched as it is chosen, and 日 in it, in the set's glyph font.
    await page.pressOn('#back', '戻る');
    await page.choose('学年', '4年');
    await page.complete();
    await page.press(5, 5);
    await page.caption('Ordelin', 'back to the kanji cells in 4年');
    assert.match(await wk.run(() => getComputedStyle([...document.querySelectorAll('button.cell')]
      .find((c) => c.textContent.trim() === '日')).fontFamily), /grade4/, 'the kanji cells\' font in 4年');

    // Every viewport size, in a frame of that size.
    await wk.call('POST', '/url', { url: `${server.url}ordelin-frame-test.html` });
    await wk.call('POST', '/frame', { id: 0 });
    await page.ready();
    await page.pressCell('1');
    for (const size of L.viewports) {
      await wk.call('POST', '/frame/parent', {});
      await wk.run((w, h) => Object.assign(document.getElementById('f').style, { width: `${w}px`, height: `${h}px` }),
        size.width, size.height);
      await wk.call('POST', '/frame', { id: 0 });
      await pause(300);
      assert.deepEqual(await wk.run(() => [innerWidth, innerHeight]), [size.width, size.height], 'the frame\'s size');
      assert.deepEqual(await wk.run(L.layoutProblems, true), [], `the kanji cells at ${size.width} x ${size.height}`);
    }
    await wk.call('POST', '/frame', { id: null });
    await wk.call('POST', '/url', { url: server.url });
    await page.ready();

    // The service worker's cache, then the reload with the server stopped.
    assert.equal(await wk.run(L.serviceWorkerReady), true, 'no service worker active after the first visit');
    await server.stop();
    await wk.call('POST', '/refresh', {});
    await page.ready();
    assert.deepEqual(await wk.run(() => [...document.querySelectorAll('button.cell')].map((c) => c.textContent.trim())),
      ['1', '2', '3', '4', '5', '6', '7'], 'the group cells offline');
    await page.choose('学年', '4年');
    await page.complete();
  } finally {
    await wk.close();
    await server.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
