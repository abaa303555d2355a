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
  // The page's scripts, written into it, each naming its file.
  const written = [...page.matchAll(/<script data-src="([^"]+)" data-written-in>([\s\S]*?)<\/script>/g)]
    .map((m) => [m[1], m[2]]);
  const scripts = written.map(([name]) => name);
  const core = scripts.find((name) => name.startsWith('ordelin-core'));
  const named = core.match(/^ordelin-core-([0-9a-f]{16})\.js$/);
  assert.ok(named, `the program's script is ${core}`);
  assert.ok(page.includes(`href="ordelin-core-${named[1]}.wasm"`), 'index.html preloads another .wasm');
  assert.ok(fs.readFileSync(path.join(site, core), 'utf8').includes(`"ordelin-core-${named[1]}.wasm"`),
    'the script asks for another .wasm');
  assert.deepEqual(fs.readdirSync(site).filter((name) => name.startsWith('ordelin-core')).sort(),
    [`ordelin-core-${named[1]}.js`, `ordelin-core-${named[1]}.wasm`]);
  // Each written-in script is its file as the folder holds it, which the
  // page runs instead where a policy refuses what is written into a page.
  for (const [name, source] of written) {
    assert.equal(source, `\n${fs.readFileSync(path.join(site, name), 'utf8')}`, `${name} written into the page`);
  }
  assert.ok(page.includes('<style data-href="style.css" data-written-in>'), 'the style sheet is not written in');
  // Safari before 13.1 reads no ?. nor ??: the browser check, the first
  // of the page's scripts, the script that runs them from their files, and
  // the script written in at the top (run as the page is read) have
  // neither (outside their comments).
  assert.equal(scripts[0], 'browser-check.js');
  const fallback = [...page.matchAll(/<script src="([^"]+)" defer>/g)].map((m) => m[1]);
  assert.deepEqual(fallback, ['inline-refused.js']);
  const top = [...page.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m, i) => [`inline script ${i + 1}`, m[1]]);
  assert.ok(top.length > 0, 'no script written in at the top of the page');
  const old = [written[0], ['inline-refused.js', fs.readFileSync(path.join(site, 'inline-refused.js'), 'utf8')], ...top];
  for (const [name, source] of old) {
    const text = source.replace(/\/\/.*$/gm, '');
    assert.deepEqual(text.match(/\?\.(?!\d)|\?\?/g), null, name);
  }
});
