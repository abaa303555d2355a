// The sounds the page starts, as the browser's Web Audio plays them:
// seikai.wav on a completed kanji, miss.wav on a mistake, none with 効果音
// off. Each buffer started is told by its length from the site's own WAV
// files.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { withPage } = require('./harness');
const L = require('./learner');

const site = process.env.ORDELIN_WEB_SITE;
const [nichi] = L.readGroup(site);

// A WAV file's length in seconds, from its header: the data chunk's size
// over the byte rate of the fmt chunk.
function wavSeconds(file) {
  const bytes = fs.readFileSync(file);
  let byteRate = 0;
  for (let at = 12; at + 8 <= bytes.length;) {
    const id = bytes.toString('ascii', at, at + 4);
    const size = bytes.readUInt32LE(at + 4);
    if (id === 'fmt ') byteRate = bytes.readUInt32LE(at + 16);
    if (id === 'data') return size / byteRate;
    at += 8 + size + (size & 1);
  }
  throw new Error(`${file}: no data chunk`);
}
const SOUNDS = ['seikai.wav', 'miss.wav'].map((name) => ({ name, seconds: wavSeconds(path.join(site, name)) }));

// Before the page's scripts: notes the length of every buffer that a
// source node starts.
function countStarts() {
  window.__started = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function started(...args) {
    window.__started.push(this.buffer ? this.buffer.duration : -1);
    return start.apply(this, args);
  };
}

// The sounds started so far, by name, once `count` have been (the page
// starts a sound once its file is decoded); fails with what it has.
async function sounds(page, count) {
  await page.waitForFunction((n) => window.__started.length >= n, { timeout: 5000 }, count).catch(() => {});
  await new Promise((r) => setTimeout(r, 200));
  const seconds = await page.evaluate(() => window.__started);
  return seconds.map((s) => SOUNDS.find((sound) => Math.abs(sound.seconds - s) < 0.005)?.name || `${s} s`);
}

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
    await page.evaluateOnNewDocument(countStarts);
    await L.open(page, url);
    assert.deepEqual(await sounds(page, 0), [], 'before any press');
    assert.equal((await L.itemState(page, '効果音')).checked, true, '効果音 at start-up');

    await L.complete(page, '1', nichi);
    assert.deepEqual(await sounds(page, 1), ['seikai.wav'], 'after 日 was completed');
    await L.press(page, 5, 5);
    await L.pressCell(page, nichi.kanji);
    await L.press(page, nichi.strokes[1].x, nichi.strokes[1].y);
    await L.expectCaption(page, '間違い');
    assert.deepEqual(await sounds(page, 2), ['seikai.wav', 'miss.wav'], 'after a mistake');
    await L.press(page, 5, 5);
    await L.press(page, 399, 399, 'right');

    await L.choose(page, 'その他', '効果音');
    assert.equal((await L.itemState(page, '効果音')).checked, false, '効果音 after it was chosen');
    await completeThenMiss(page);
    assert.deepEqual(await sounds(page, 2), ['seikai.wav', 'miss.wav'], 'with 効果音 off');

    await L.choose(page, 'その他', '効果音');
    assert.equal((await L.itemState(page, '効果音')).checked, true, '効果音 chosen again');
    await completeThenMiss(page);
    assert.deepEqual(await sounds(page, 4), ['seikai.wav', 'miss.wav', 'seikai.wav', 'miss.wav'], 'with 効果音 on again');
  });
});
