// The page around the canvas: the game's keys go to the game and never scroll the page
// while the canvas has the focus; without it, the page's keys work as on any page and
// the game does not see them. Alt+Enter switches full screen. The canvas keeps 4:3 in
// any window.
'use strict';
const assert = require('node:assert/strict');
const {test} = require('node:test');
const game = require('./game_page');

const SCROLLING_KEYS = ['ArrowDown', 'Space', 'PageDown', 'End'];

async function scrollTop(page) {
  return page.evaluate(() => document.scrollingElement.scrollTop);
}

async function canvasBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return {width: box.width, height: box.height};
  });
}

test('the page around the canvas', async (t) => {
  const dir = game.testDir(t, 'page-keys');
  const {browser, url} = await game.startBrowser(t, dir);
  const page = await game.openGame(browser, url, ['--record', '/tmp/keys.txt']);
  const unseen = {};  // the frames while keys were pressed outside the canvas
  const seen = {};    // and on it

  await t.test('the page is taller than the window, so a key could scroll it', async () => {
    assert.ok(await page.evaluate(() => document.scrollingElement.scrollHeight > window.innerHeight + 100));
  });

  await t.test('without the focus, the keys scroll the page and the game does not see them', async () => {
    await page.evaluate(() => document.activeElement.blur());
    unseen.from = await game.frames(page);
    await game.hold(page, 'ArrowDown', 4);
    await game.hold(page, 'z', 4);
    unseen.to = await game.frames(page);
    assert.ok(await scrollTop(page) > 0, 'ArrowDown did not scroll the page');
    await page.evaluate(() => window.scrollTo(0, 0));
  });

  await t.test('with the canvas focused, the game\'s keys do not scroll the page', async () => {
    await page.click('#canvas');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
    seen.from = await game.frames(page);
    for (const key of SCROLLING_KEYS) {
      await game.hold(page, key, 4);
      assert.equal(await scrollTop(page), 0, `${key} scrolled the page`);
    }
    seen.to = await game.frames(page);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas', 'the canvas kept the focus');
  });

  await t.test('the game recorded the keys pressed on the canvas, and only those', async () => {
    const script = await game.endRecording(page, '/tmp/keys.txt');
    const events = script.split('\n').filter((line) => /^\d+ \w+/.test(line))
      .map((line) => ({frame: Number(line.split(' ')[0]), key: line.split(' ')[1]}));
    assert.deepEqual(events.filter((e) => e.frame >= unseen.from && e.frame <= unseen.to), []);
    const onCanvas = events.filter((e) => e.frame >= seen.from && e.frame <= seen.to).map((e) => e.key);
    assert.ok(onCanvas.includes('Down'), `recorded: ${JSON.stringify(events)}`);
  });

  await t.test('Alt+Enter on the canvas switches full screen on and off, as the page\'s button does', async () => {
    const windowed = await canvasBox(page);
    for (const full of [true, false]) {
      await page.keyboard.down('Alt');
      await page.keyboard.press('Enter');
      await page.keyboard.up('Alt');
      await page.waitForFunction((on) => (document.fullscreenElement !== null) === on, {timeout: 5000}, full);
      const state = await page.evaluate(() => ({full: document.fullscreenElement && document.fullscreenElement.id,
                                                focused: document.activeElement.id}));
      assert.deepEqual(state, {full: full ? 'stage' : null, focused: 'canvas'});
      const box = await canvasBox(page);
      if (full) {
        assert.ok(box.width > windowed.width || box.height > windowed.height,
                  `${box.width} x ${box.height} in full screen, ${windowed.width} x ${windowed.height} in the window`);
      } else {
        assert.deepEqual(box, windowed);
      }
    }
  });

  await t.test('the canvas keeps 4:3 and fills the window\'s width or height', async () => {
    for (const [width, height] of [[1024, 768], [1600, 700], [700, 1000]]) {
      await page.setViewport({width, height});
      const box = await canvasBox(page);
      assert.ok(Math.abs(box.width * 3 - box.height * 4) <= 8, `${box.width} x ${box.height} in ${width} x ${height}`);
      assert.ok(box.width >= width - 40 || box.height >= height - 72 - 40, `${box.width} x ${box.height} is small`);
    }
  });
});
