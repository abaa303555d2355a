// What the page asks of the server as it starts: all that the group cells
// need at once, as the page is read (the program and the data set, each
// once; the list of the site's files is in the page), nothing of the
// layout, which would have the browser lay out the page one more time
// while the program's and the data set's bytes wait, the glyph font only
// after the group cells show (they show digits alone), and no file that the
// site lacks; a kanji pressed before the font has come opens once it comes;
// and a server whose policy refuses what is written into the page (the
// style sheet, the scripts, and the script that asks for the instance lock
// and compiles the program as the page is read) has the page take the style
// sheet and the scripts from their files and do the rest itself.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { withPage } = require('./harness');
const L = require('./learner');

const [nichi] = L.readGroup(process.env.ORDELIN_WEB_SITE);

// Before the page's scripts: notes the page's clock when the group cells
// show, and for each file the page's script fetches whether they showed
// by then.
function watchReady() {
  new MutationObserver(() => {
    if (window.__readyAt === undefined && document.documentElement.dataset.ready === '1') window.__readyAt = performance.now();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-ready'] });
  window.__fetched = [];
  const fetch = window.fetch;
  window.fetch = function fetched(resource, ...rest) {
    window.__fetched.push({
      name: String(resource).split('/').pop(), ready: document.documentElement.dataset.ready === '1',
      early: typeof window.OrdelinCore !== 'function',  // before the page's scripts ran
    });
    return fetch.call(this, resource, ...rest);
  };
}

// Holds the page's requests whose address matches `pattern` until the test
// continues them, and lets every other through; resolves to those held.
async function holdRequests(page, pattern) {
  const held = [];
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.isInterceptResolutionHandled()) return;
    if (pattern.test(request.url())) held.push(request);
    else request.continue();
  });
  return held;
}

test('the start asks for the group cells\' files at once, the glyph font after them, and no absent file', async () => {
  await withPage(async (page, url) => {
    const failed = [];
    page.on('response', (response) => { if (response.status() >= 400) failed.push(`${response.status()} ${response.url()}`); });
    page.on('requestfailed', (request) => failed.push(`${request.failure()?.errorText} ${request.url()}`));
    await page.evaluateOnNewDocument(watchReady);
    await page.goto(url);
    await page.waitForFunction(() => window.__readyAt !== undefined, { timeout: 30000 });
    await page.waitForFunction(() => performance.getEntriesByType('resource').some((e) => /\.ttf$/.test(e.name)),
      { timeout: 10000 }).catch(() => {});
    const { readyAt, fetched, resources } = await page.evaluate(() => ({
      readyAt: window.__readyAt,
      fetched: window.__fetched,
      resources: performance.getEntriesByType('resource').map((e) => ({
        name: new URL(e.name).pathname.split('/').pop(), start: e.startTime, initiator: e.initiatorType,
      })),
    }));
    const named = (pattern) => resources.filter((r) => pattern.test(r.name));

    // The program preloaded, the data set fetched by the script at the top
    // of the page, each once, as the page is read.
    for (const [what, pattern, initiator] of [['the program', /^ordelin-core-[0-9a-f]+\.wasm$/, 'link'],
      ['the data set', /^KanjiDataXP\.txt$/, 'fetch']]) {
      const asked = named(pattern);
      assert.equal(asked.length, 1, `${what} asked for ${asked.length} times`);
      assert.equal(asked[0].initiator, initiator, `${what} asked for by ${asked[0].initiator}`);
      assert.ok(asked[0].start < readyAt, `${what} asked for after the group cells showed`);
    }
    assert.deepEqual(fetched.filter((f) => f.name === 'KanjiDataXP.txt').map((f) => f.early), [true],
      'the data set fetched once, before the page\'s scripts ran');
    assert.equal(named(/\.ttf$/).length, 1, 'the glyph font asked for once');
    assert.deepEqual(fetched.filter((f) => /\.ttf$/.test(f.name)).map(({ name, ready }) => ({ name, ready })),
      [{ name: 'OrdelinKyokasho.ttf', ready: true }],
      'the glyph font fetched once the group cells showed');
    assert.deepEqual(failed, [], 'requests the site could not answer');
  });
});

// Before the page's scripts: notes what the page's scripts read of the
// layout (each read of a box's size or place makes the browser lay the
// page out then), and counts the surfaces drawn, before the group cells
// show.
function watchStartWork() {
  window.__layoutReads = [];
  window.__drawn = 0;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function drawn(...args) {
    if (document.documentElement.dataset.ready !== '1') window.__drawn += 1;
    return put.apply(this, args);
  };
  const note = (name) => {
    if (document.documentElement.dataset.ready !== '1') window.__layoutReads.push(name);
  };
  for (const [proto, names] of [[Element.prototype, ['clientWidth', 'clientHeight', 'scrollWidth', 'scrollHeight']],
    [HTMLElement.prototype, ['offsetWidth', 'offsetHeight', 'offsetTop', 'offsetLeft']]]) {
    for (const name of names) {
      const { get } = Object.getOwnPropertyDescriptor(proto, name);
      Object.defineProperty(proto, name, { configurable: true, get() { note(name); return get.call(this); } });
    }
  }
  for (const name of ['getBoundingClientRect', 'getClientRects']) {
    const call = Element.prototype[name];
    Element.prototype[name] = function read(...args) { note(name); return call.apply(this, args); };
  }
  const style = window.getComputedStyle;
  window.getComputedStyle = function read(...args) { note('getComputedStyle'); return style.apply(this, args); };
}

test('the start reads nothing of the layout nor draws the blank surface, and the board is the largest square the stage holds', async () => {
  await withPage(async (page, url) => {
    await page.evaluateOnNewDocument(watchStartWork);
    for (const [width, height] of [[820, 1180], [1180, 820], [390, 844]]) {
      await page.setViewport({ width, height });
      await L.open(page, url);
      assert.deepEqual(await page.evaluate(() => window.__layoutReads), [], `layout read before the group cells showed at ${width} x ${height}`);
      assert.equal(await page.evaluate(() => window.__drawn), 0, 'surfaces drawn before the group cells showed (the canvas is blank paper already)');
      const sizes = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        const stage = box('stage');
        const cell = document.querySelector('button.cell:not([hidden])');
        return {
          board: [box('board').width, box('board').height],
          fits: Math.max(40, Math.floor(Math.min(stage.width, stage.height - box('caption').height))),
          cell: [cell.getBoundingClientRect().height, parseFloat(getComputedStyle(cell).fontSize)],
        };
      });
      assert.deepEqual(sizes.board, [sizes.fits, sizes.fits], `the board at ${width} x ${height}`);
      // A cell's font is as high as the cell, as its surface pixels say.
      assert.ok(Math.abs(sizes.cell[0] - sizes.cell[1]) < 0.5, `a group cell ${sizes.cell[0]} px high, its font ${sizes.cell[1]} px`);
    }
  });
});

test('a kanji pressed before the glyph font has come opens once it comes', async () => {
  await withPage(async (page, url) => {
    const held = await holdRequests(page, /OrdelinKyokasho\.ttf$/);
    await L.open(page, url);
    await L.pressCell(page, '1');
    await L.pressCell(page, nichi.kanji);
    await page.waitForFunction((t) => document.getElementById('caption').textContent === t, { timeout: 5000 }, '読み込み中…')
      .catch(() => assert.fail('no 読み込み中… while the glyph font comes'));
    assert.equal(held.length, 1, 'the glyph font asked for');
    await held[0].continue();
    await L.expectCaption(page, '次の画数 1', `${nichi.kanji} pressed before the glyph font came`);
  });
});

test('the board is blank paper while the program comes', async () => {
  await withPage(async (page, url) => {
    const held = await holdRequests(page, /\.wasm$/);
    page.goto(url).catch(() => {});
    await page.waitForFunction(() => typeof window.OrdelinCore === 'function' && document.readyState !== 'loading',
      { timeout: 30000, polling: 50 });
    const corners = await page.$eval('canvas#surface', (c) => {
      const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const at = (x, y) => [...data.slice((y * c.width + x) * 4, (y * c.width + x) * 4 + 3)];
      return [at(0, 0), at(c.width >> 1, c.height >> 1), at(c.width - 1, c.height - 1)];
    });
    assert.deepEqual(corners, [[255, 255, 255], [255, 255, 255], [255, 255, 255]], 'the board before the program came');
    for (const request of held) await request.continue();
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1', { timeout: 30000, polling: 50 });
  });
});

test('a kanji screen shown before the page asked for the glyph font asks for it', async () => {
  await withPage(async (page, url) => {
    // The request the start makes once a frame shows the group cells never
    // comes (as in a tab in the background, which draws no frame): the
    // page's frame callback that makes it is dropped, every other runs.
    await page.evaluateOnNewDocument(() => {
      const frame = window.requestAnimationFrame.bind(window);
      window.__dropped = 0;
      window.requestAnimationFrame = (callback) => {
        if (!String(callback).includes('glyphFont')) return frame(callback);
        window.__dropped += 1;
        return 0;
      };
    });
    await L.open(page, url);
    await L.pressCell(page, '1');
    await L.pressCell(page, nichi.kanji);
    await L.expectCaption(page, '次の画数 1', `${nichi.kanji} opened`);
    assert.equal(await page.evaluate(() => window.__dropped), 1, 'the start\'s request for the font not dropped');
  });
});

test('a policy that refuses inline scripts and styles: the page takes them from their files and runs', async () => {
  await withPage(async (page, url) => {
    const refused = [];
    page.on('console', (message) => { if (/Content Security Policy/.test(message.text())) refused.push(message.text()); });
    // The page as the server sends it, with the policy that the README gives
    // for servers that send one, refusing inline styles too.
    await page.setRequestInterception(true);
    page.on('request', async (request) => {
      if (request.isInterceptResolutionHandled()) return;
      if (request.url() !== url) return request.continue();
      const response = await fetch(url);
      return request.respond({
        status: response.status, contentType: 'text/html',
        headers: { 'Content-Security-Policy': "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'" },
        body: Buffer.from(await response.arrayBuffer()),
      });
    });
    await L.open(page, url);
    assert.equal(await page.evaluate(() => window.ordelinLockAsked === undefined && window.ordelinCompiled === null), true,
      'the inline script ran');
    assert.ok(refused.length > 0, 'no inline script refused');
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('bar')).display), 'flex',
      'the page is not styled');
    await L.pressCell(page, '1');
    await L.pressCell(page, nichi.kanji);
    await L.expectCaption(page, '次の画数 1', `${nichi.kanji} opened`);
  });
});
