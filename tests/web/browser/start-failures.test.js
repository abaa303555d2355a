// When the page cannot start: the program's .wasm that cannot be had (a
// filter, a server that refuses it, the folder opened from disk), a browser
// without WebAssembly's exceptions, the data set that the network does not
// bring, each said once, in Japanese; and the message box where the
// browser has no <dialog> (Safari before 15.4), shown over the page, whose
// OK does not reload it. Each case in a browser context of its own.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { withPage } = require('./harness');

const PROGRAM = 'プログラムを読み込めませんでした。ネットワークを確かめて、再読み込みしてください。';
const DATA = '漢字データを読み込めませんでした。ネットワークを確かめて、再読み込みしてください。';

// Before any script of the page: counts the message boxes opened.
function countMessages() {
  window.__messages = 0;
  const show = HTMLDialogElement.prototype.showModal;
  HTMLDialogElement.prototype.showModal = function showModal() {
    window.__messages += 1;
    return show.call(this);
  };
}
// A browser whose WebAssembly has no exceptions: it validates no module
// that uses them (nor, here, any other).
function noExceptions() {
  WebAssembly.validate = () => false;
}
// A browser without <dialog> (its methods, and a form's method="dialog",
// which such a browser sends as a GET: a reload).
function noDialog() {
  document.addEventListener('DOMContentLoaded', () => document.querySelector('#message form').setAttribute('method', 'get'));
  delete HTMLDialogElement.prototype.showModal;
  delete HTMLDialogElement.prototype.show;
  delete HTMLDialogElement.prototype.close;
  window.__messages = 0;
  new MutationObserver(() => {
    if (document.getElementById('message').hasAttribute('open')) window.__messages += 1;
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['open'] });
}

const cases = [
  { name: 'the .wasm blocked', block: /\.wasm$/, before: [countMessages], message: PROGRAM },
  { name: 'the .wasm answered by a filter\'s page', block: /\.wasm$/, filterPage: true, before: [countMessages], message: PROGRAM },
  { name: 'no WebAssembly exceptions', before: [countMessages, noExceptions], notice: true },
  { name: 'the data set unreachable', block: /KanjiDataXP\.txt$/, before: [countMessages], message: DATA },
  { name: 'the data set unreachable, no <dialog>', block: /KanjiDataXP\.txt$/, before: [noDialog], message: DATA },
];

test('a start that fails says why once, in Japanese', async () => {
  await withPage(async (unused, url, { browser }) => {
    for (const c of cases) {
      const context = await browser.createBrowserContext();
      try {
        const page = await context.newPage();
        page.on('pageerror', (error) => console.log(`page error (${c.name}): ${error.message}`));
        for (const script of c.before) await page.evaluateOnNewDocument(script);
        if (c.block) {
          await page.setRequestInterception(true);
          page.on('request', (request) => {
            if (!c.block.test(new URL(request.url()).pathname)) return request.continue();
            if (!c.filterPage) return request.abort('blockedbyclient');
            return request.respond({ status: 200, contentType: 'text/html', body: '<html><p>Blocked</p></html>' });
          });
        }
        await page.goto(url);
        await page.evaluate(() => { window.stillHere = true; });
        if (c.notice) {
          await page.waitForFunction(() => !document.getElementById('no-wasm').hidden, { timeout: 20000 });
          assert.deepEqual(await page.evaluate(() => ({
            notice: /WebAssembly に対応していない/.test(document.getElementById('no-wasm').textContent),
            app: document.getElementById('app').hidden,
            messages: window.__messages,
          })), { notice: true, app: true, messages: 0 }, c.name);
          continue;
        }
        await page.waitForFunction(() => document.getElementById('message').hasAttribute('open'), { timeout: 20000 });
        const shown = await page.evaluate(() => {
          const box = document.getElementById('message').getBoundingClientRect();
          const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
          return {
            text: document.getElementById('message-text').textContent,
            overThePage: !!top && !!top.closest('#message'),
            ready: document.documentElement.dataset.ready === '1',
          };
        });
        assert.deepEqual(shown, { text: c.message, overThePage: true, ready: false }, c.name);
        // OK: the box closes, no other comes after it, the page stays.
        await page.click('#message-ok');
        assert.deepEqual(await page.evaluate(() => ({
          open: document.getElementById('message').hasAttribute('open'),
          shown: getComputedStyle(document.getElementById('message')).display,
          messages: window.__messages,
          stillHere: window.stillHere === true,
        })), { open: false, shown: 'none', messages: 1, stillHere: true }, c.name);
      } finally {
        await context.close();
      }
    }
  });
});
