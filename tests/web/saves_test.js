// Saves survive a reload: the language chosen on the title and a level changed in the
// options screen are written to the browser's storage, and the reloaded game starts with
// them. The simulator, replaying the first visit's input, says what the files must hold.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('node:test');
const game = require('./game_page');

// The saved settings and language as the page's game finds them.
async function savedLists(page) {
  return page.evaluate(() => ({config: frostlineHooks.savedFile('config/config.cfg'),
                               lang: frostlineHooks.savedFile('config/lang.cfg')}));
}

test('a setting and the language chosen in the browser are kept after a reload', async (t) => {
  const dir = game.testDir(t, 'saves');
  const {browser, url} = await game.startBrowser(t, dir);
  // No --lang: the game starts in the browser's language (English here) and keeps a choice.
  const page = await game.openGame(browser, url, ['--record', '/tmp/saves.txt']);
  await game.waitForFrame(page, 10);
  await game.hold(page, 'z');           // skip the opening picture
  await game.waitFrames(page, 80);
  await game.hold(page, 'ArrowRight');  // the other language: Japanese
  await game.hold(page, 'ArrowDown');   // options
  await game.hold(page, 'z');
  await game.waitFrames(page, 60);
  await game.hold(page, 'ArrowDown');   // the BGM row
  await game.hold(page, 'ArrowDown');
  await game.hold(page, 'ArrowRight');  // one level louder
  await game.hold(page, 'ArrowDown');   // the effects row
  await game.hold(page, 'ArrowDown');   // confirm
  await game.hold(page, 'z');
  await game.waitFrames(page, 60);
  const script = await game.endRecording(page, '/tmp/saves.txt');

  // The simulator plays the same input from the shipped lists and writes its own files.
  const scriptFile = path.join(dir, 'first-visit.txt');
  fs.writeFileSync(scriptFile, script);
  const saves = game.freshSaveDir(dir);
  game.runSim(['--script', scriptFile, '--lang', 'en', '--save-dir', saves]);
  const expected = {
    config: fs.readFileSync(path.join(saves, 'config', 'config.cfg'), 'latin1'),
    lang: fs.readFileSync(path.join(saves, 'config', 'lang.cfg'), 'latin1'),
  };
  const shipped = fs.readFileSync(path.join(game.SOURCE_DIR, 'content', 'config', 'config.cfg'), 'latin1');
  assert.notEqual(expected.config, shipped, 'the input changed a setting');
  assert.match(expected.lang, /ja/);

  // The reloaded game finds both, and plays in Japanese: its opening frames are those of
  // the simulator (which plays in Japanese) replaying the second visit.
  await page.reload({waitUntil: 'load'});
  await game.waitForFrame(page, 3);
  const kept = await savedLists(page);
  assert.equal(kept.config, expected.config);
  assert.equal(kept.lang, expected.lang);
  await game.startSampler(page);
  await game.waitForFrame(page, 60);
  await game.hold(page, 'z');
  const played = await game.stopSampler(page);
  const secondScript = await game.endRecording(page, '/tmp/saves.txt');
  const secondFile = path.join(dir, 'second-visit.txt');
  fs.writeFileSync(secondFile, secondScript);
  // The opening picture has the language's words: compared before the key that leaves it.
  const samples = game.framesBeforeFirstKey(played, secondScript);
  assert.ok(samples.length >= 10);
  const last = samples[samples.length - 1].frame;
  const traceFile = path.join(dir, 'pixels.txt');
  game.runSim(['--script', secondFile, '--save-dir', saves, '--frames', String(last + 1), '--pixel-trace', traceFile]);
  const unlike = game.framesUnlike(samples, game.readPixelTrace(traceFile));
  assert.deepEqual(unlike.slice(0, 5), [], `${unlike.length} of ${samples.length} frames differ`);
  assert.deepEqual(page.errors, []);
});
