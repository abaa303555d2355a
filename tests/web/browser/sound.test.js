// The sounds the page starts, as it counts them in window.__ordelinSounds:
// seikai.wav on a completed kanji, miss.wav on a mistake, none with 効果音 off.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { withPage } = require('./harness');
const L = require('./learner');

const [nichi] = L.readGroup(process.env.ORDELIN_WEB_SITE);
const sounds = (page) => page.evaluate(() => [...(window.__ordelinSounds || [])]);

// 日 completed, then a mistake on 日 (stroke 2 while stroke 1 is due); ends
// on the group cells.
async function completeThenMiss(page) {
  await L.complete(page, '1', nichi);
  await L.press(page, 5, 5);
  await L.pressCell(page, nichi.kanji);
  await L.press(page, nichi.strokes[1].x, nichi.strokes[1].y);
  await L.expectCaption(page, '間違い');
  await L.press(page, 5, 5);
  await L.press(page, 399, 399, 'right');
  await L.expectCaption(page, 'Ordelin');
}

test('seikai.wav on completion and miss.wav on a mistake; nothing with 効果音 off', async () => {
  await withPage(async (page, url) => {
    await L.open(page, url);
    assert.deepEqual(await sounds(page), [], 'before any press');
    assert.equal((await L.itemState(page, '効果音')).checked, true, '効果音 at start-up');

    await L.complete(page, '1', nichi);
    assert.deepEqual(await sounds(page), ['seikai.wav'], 'after 日 was completed');
    await L.press(page, 5, 5);
    await L.pressCell(page, nichi.kanji);
    await L.press(page, nichi.strokes[1].x, nichi.strokes[1].y);
    await L.expectCaption(page, '間違い');
    assert.deepEqual(await sounds(page), ['seikai.wav', 'miss.wav'], 'after a mistake');
    await L.press(page, 5, 5);
    await L.press(page, 399, 399, 'right');

    await L.choose(page, 'その他', '効果音');
    assert.equal((await L.itemState(page, '効果音')).checked, false, '効果音 after it was chosen');
    await completeThenMiss(page);
    assert.deepEqual(await sounds(page), ['seikai.wav', 'miss.wav'], 'with 効果音 off');

    await L.choose(page, 'その他', '効果音');
    assert.equal((await L.itemState(page, '効果音')).checked, true, '効果音 chosen again');
    await completeThenMiss(page);
    assert.deepEqual(await sounds(page), ['seikai.wav', 'miss.wav', 'seikai.wav', 'miss.wav'], 'with 効果音 on again');
  });
});
