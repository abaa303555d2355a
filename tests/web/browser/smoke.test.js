// The harness itself: Chromium loads the served site and reads its title;
// and what the folder and the page hold for the devices pupils use: a
// maskable icon in the manifest, no pull to refresh nor swipe back, the name
// under the icon of an iPad's home screen, the program under names with its
// digest, and first scripts that old browsers can read.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { withPage } = require('./harness');

const site = process.env.ORDELIN_WEB_SITE;

test('Chromium loads the page served from the site folder', async () => {
  await withPage(async (page, url) => {
    const response = await page.goto(url);
    assert.equal(response.status(), 200);
    assert.equal(await page.title(), 'Ordelin');

    const shown = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
      const maskable = manifest.icons.filter((icon) => (icon.purpose || '').split(' ').includes('maskable'));
      const sizes = await Promise.all(maskable.map((icon) => new Promise((resolve) => {
        const image = new Image();
        image.onload = () => resolve(`${image.naturalWidth}x${image.naturalHeight}`);
        image.onerror = () => resolve('none');
        image.src = new URL(icon.src, document.querySelector('link[rel="manifest"]').href).href;
      })));
      const style = (element) => getComputedStyle(element);
      return {
        maskable: maskable.map((icon, i) => [icon.sizes, sizes[i]]),
        overscroll: [style(document.documentElement).overscrollBehaviorY, style(document.body).overscrollBehaviorX],
        tapHighlight: style(document.getElementById('board')).webkitTapHighlightColor,
        appTitle: document.querySelector('meta[name="apple-mobile-web-app-title"]')?.content,
      };
    });
    assert.deepEqual(shown, {
      maskable: [['512x512', '512x512']],
      overscroll: ['none', 'none'],
      tapHighlight: 'rgba(0, 0, 0, 0)',
      appTitle: 'Ordelin',
    });
  });
});

test('the page names the program after its digest, and its first scripts read in old browsers', () => {
  const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const scripts = [...page.matchAll(/<script src="([^"]+)"/g)].map((m) => m[1]);
  const core = scripts.find((name) => name.startsWith('ordelin-core'));
  const named = core.match(/^ordelin-core-([0-9a-f]{16})\.js$/);
  assert.ok(named, `the program's script is ${core}`);
  assert.ok(page.includes(`href="ordelin-core-${named[1]}.wasm"`), 'index.html preloads another .wasm');
  assert.ok(fs.readFileSync(path.join(site, core), 'utf8').includes(`"ordelin-core-${named[1]}.wasm"`),
    'the script asks for another .wasm');
  assert.deepEqual(fs.readdirSync(site).filter((name) => name.startsWith('ordelin-core')).sort(),
    [`ordelin-core-${named[1]}.js`, `ordelin-core-${named[1]}.wasm`]);
  // Safari before 13.1 reads no ?. nor ??: the browser check, the first
  // script run in order, any script before it (run as soon as it arrives)
  // and the scripts written into the page (run as it is read) have neither
  // (outside their comments).
  const inOrder = [...page.matchAll(/<script src="([^"]+)"[^>]* defer>/g)].map((m) => m[1]);
  assert.equal(inOrder[0], 'browser-check.js');
  const early = scripts.slice(0, scripts.indexOf('browser-check.js') + 1)
    .map((name) => [name, fs.readFileSync(path.join(site, name), 'utf8')]);
  const inline = [...page.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m, i) => [`inline script ${i + 1}`, m[1]]);
  assert.ok(inline.length > 0, 'no script written into the page');
  for (const [name, source] of [...early, ...inline]) {
    const text = source.replace(/\/\/.*$/gm, '');
    assert.deepEqual(text.match(/\?\.(?!\d)|\?\?/g), null, name);
  }
});
