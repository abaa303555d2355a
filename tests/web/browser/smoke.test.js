// The harness itself: Chromium loads the served site and reads its title.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { withPage } = require('./harness');

test('Chromium loads the page served from the site folder', async () => {
  await withPage(async (page, url) => {
    const response = await page.goto(url);
    assert.equal(response.status(), 200);
    assert.equal(await page.title(), 'Ordelin');
  });
});
