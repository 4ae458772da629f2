// The game's own ways in the page: a game pad, a start in a chosen stage area, and Quit.
// There is no pad on a test machine: a stand-in for the browser's navigator.getGamepads,
// installed before the page's scripts, is the pad that SDL's browser code reads, plugged in
// after the start as a browser announces a real one (at its first button press). Quit on
// the title menu ends the game for good; the page then says so and offers to play again.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('node:test');
const game = require('./game_page');

// Runs in the page before its scripts: a standard-mapping pad, unplugged until
// frostlinePad.plug(), whose stick and buttons frostlinePad.set(axes, pressed) moves.
function installPadStandIn() {
  const pad = {id: 'stand-in pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
               timestamp: 0, axes: [0, 0, 0, 0],
               buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
  let plugged = false;
  Object.defineProperty(navigator, 'getGamepads', {configurable: true, value: () => [plugged ? pad : null, null, null, null]});
  window.frostlinePad = {
    plug() {
      plugged = true;
      pad.timestamp = performance.now();
      const event = new Event('gamepadconnected');
      Object.defineProperty(event, 'gamepad', {value: pad});
      window.dispatchEvent(event);
    },
    // axes: the four stick axes, -1..1; pressed: the numbers of the buttons held.
    set(axes, pressed) {
      pad.axes = axes;
      pad.buttons = pad.buttons.map((_, i) => ({pressed: pressed.includes(i), touched: pressed.includes(i),
                                                value: pressed.includes(i) ? 1 : 0}));
      pad.timestamp = performance.now();
    },
  };
}

// Holds the pad's stick and buttons for count of the game's frames, then lets go.
async function holdPad(page, axes, pressed, count = 4) {
  await page.evaluate((a, p) => frostlinePad.set(a, p), axes, pressed);
  await game.waitFrames(page, count);
  await page.evaluate(() => frostlinePad.set([0, 0, 0, 0], []));
  await game.waitFrames(page, 3);
}

// From the opening picture to the title menu, which takes keys 66 frames after it fades in.
async function toTitle(page) {
  await game.waitForFrame(page, 60);
  await game.hold(page, 'z');
  await game.waitFrames(page, 80);
}

async function scene(page) {
  return page.evaluate(() => frostlineHooks.scene());
}

const SCENE_TITLE = 6;
const SCENE_OPTIONS = 8;
const SCENE_EXIT = 40;
const SCENE_BOSS_FIGHT = 25;

// The simulator's report after replaying a recording of the page (with these flags too).
function replay(dir, name, script, args = []) {
  const scriptFile = path.join(dir, name);
  fs.writeFileSync(scriptFile, script);
  return JSON.parse(game.runSim(['--script', scriptFile, '--lang', 'en', '--save-dir', game.freshSaveDir(dir),
                                 ...args, '--report']).trim().split('\n').pop());
}

test('a pad, a chosen stage area and Quit in the page', async (t) => {
  const dir = game.testDir(t, 'page-game');
  const {browser, url} = await game.startBrowser(t, dir);

  await t.test('a pad plugged in on the title moves the menu\'s cursor and chooses', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(installPadStandIn);
    await game.openGame(browser, url, ['--lang', 'en', '--record', '/tmp/pad.txt'], page);
    await toTitle(page);
    assert.equal(await scene(page), SCENE_TITLE);
    await page.evaluate(() => frostlinePad.plug());
    await game.waitFrames(page, 3);
    await holdPad(page, [0, 1, 0, 0], []);  // the stick down: from New game to Options
    await holdPad(page, [0, 0, 0, 0], [0]);  // button 1 (A) chooses
    await game.waitFrames(page, 90);
    const played = await page.evaluate(() => ({scene: frostlineHooks.scene(), script: frostlineHooks.endRecording('/tmp/pad.txt')}));
    assert.deepEqual(page.errors, []);
    assert.equal(played.scene, SCENE_OPTIONS, 'the options screen, the menu\'s second item');
    assert.match(played.script, /^\d+ PadDown \d+$/m);
    assert.match(played.script, /^\d+ Pad1 \d+$/m);

    // The simulator, given the pad input the page recorded, ends in the same scene.
    assert.equal(replay(dir, 'pad.txt', played.script).scene, played.scene);
    await page.close();
  });

  await t.test('--stage 4 --area 1 starts the stage-4 boss fight, as the simulator\'s warp does', async () => {
    const page = await game.openGame(browser, url, ['--lang', 'en', '--stage', '4', '--area', '1', '--record', '/tmp/warp.txt']);
    await game.waitForFrame(page, 30);
    const played = await page.evaluate(() => ({scene: frostlineHooks.scene(), script: frostlineHooks.endRecording('/tmp/warp.txt')}));
    assert.deepEqual(page.errors, []);
    assert.equal(played.scene, SCENE_BOSS_FIGHT);
    const report = replay(dir, 'warp.txt', played.script, ['--stage', '4', '--area', '1']);
    assert.deepEqual([report.scene, report.stage], [played.scene, 4]);
    await page.close();
  });

  await t.test('Quit on the title menu ends the game: the page says so and plays again', async () => {
    const page = await game.openGame(browser, url, ['--lang', 'en']);
    await toTitle(page);
    for (let item = 0; item < 3; ++item) await game.hold(page, 'ArrowDown');  // to Quit, the last item
    await game.hold(page, 'z');
    await page.waitForSelector('#ended:not([hidden])', {timeout: 30000});
    const ended = await page.evaluate(() => ({
      scene: frostlineHooks.scene(),
      frames: frostlineHooks.frames(),
      canvasShown: getComputedStyle(document.getElementById('canvas')).display !== 'none',
      text: document.getElementById('ended').innerText,
      focused: document.activeElement.id,
    }));
    assert.equal(ended.scene, SCENE_EXIT, 'the game\'s own end');
    assert.equal(ended.canvasShown, false, 'the last picture is not left standing');
    assert.match(ended.text, /The game has ended/);
    assert.match(ended.text, /Play again/);
    assert.equal(ended.focused, 'again');
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.equal(await game.frames(page), ended.frames, 'no frame runs after the end');
    assert.deepEqual(page.errors, [], 'the end is no error');

    // Play again: the page starts the game anew.
    await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.keyboard.press('Enter')]);
    await game.waitForFrame(page, 30);
    assert.equal(await page.evaluate(() => document.getElementById('ended').hidden), true);
    assert.equal(await scene(page) < SCENE_EXIT, true);
    await page.close();
  });
});
