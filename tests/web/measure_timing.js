#!/usr/bin/env node
// Measures the game's own work per frame (update + drawing, timed inside the game) in
// headless Chromium, in stage-1 play and in the stage-4 boss fight, beside the native
// simulator's figures for the same frames:
//
//   node tests/web/measure_timing.js     (after make web and the simulator's build)
//
// Each part starts directly in its area (the game's --stage N --area A, seed 1, in
// Japanese as the area scripts are played) and plays its committed area script frame by
// frame at the game's own pace (frame_driver.js), which keeps every frame's times in one
// array in the page, read once at the end. The page is served cross-origin isolated, so
// its clock reads to 5 microseconds rather than 100. The page records what it played; the
// simulator replays that recording with --trace and --timing-log, which give the scene of
// each frame and the simulator's own times for the same frames. The frames measured are
// those of the part's scene (stage play, boss fight) in the simulator's trace: each one
// that starts and ends in it (so not the frame that loads the area). It is a measurement,
// not a test: it fails only when the page did not play the script's input.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const game = require('./game_page');
const script = require('./input_script');
const {installFrameDriver, keyChanges} = require('./frame_driver');

const SEED = 1;
const PARTS = [
  {name: 'stage-1 play', stage: 1, area: 0, script: 'stage1-main-clear.txt', scene: 21},
  {name: 'stage-4 boss fight', stage: 4, area: 1, script: 'stage4-boss-clear.txt', scene: 25},
];

function areaArgs(part) {
  return ['--seed', String(SEED), '--stage', String(part.stage), '--area', String(part.area)];
}

// The simulator's run of a script from the part's start: {scenes: frame -> scene, times:
// frame -> [update, draw]} for its frames 0..frames-1.
function simRun(part, scriptFile, frames, dir) {
  const traceFile = path.join(dir, `${part.stage}-${part.area}-trace.txt`);
  const timingFile = path.join(dir, `${part.stage}-${part.area}-timing.txt`);
  game.runSim([...areaArgs(part), '--script', scriptFile, '--frames', String(frames), '--save-dir',
               game.freshSaveDir(dir), '--trace', traceFile, '--timing-log', timingFile]);
  const rows = (file) => fs.readFileSync(file, 'utf8').trim().split('\n').map((line) => line.split(' ').map(Number));
  return {scenes: new Map(rows(traceFile).map(([frame, scene]) => [frame, scene])),
          times: new Map(rows(timingFile).map(([frame, update, draw]) => [frame, [update, draw]]))};
}

// The frames of a run that start and end in the part's scene, and the frame after the last of them.
function sceneFrames(part, scenes) {
  const frames = [...scenes].filter(([frame, scene]) => scene === part.scene && scenes.get(frame - 1) === part.scene)
    .map(([frame]) => frame);
  if (!frames.length) throw new Error(`${part.name}: the script never reaches scene ${part.scene}`);
  return {frames: new Set(frames), end: Math.max(...frames) + 1};
}

// Plays the part's events for frames 0..end-1 (and the next, which hands over the last
// one's times) in a fresh page; returns the page's times ([frame, update, draw]), its
// recording and the scene it ended in.
async function playInBrowser(browser, url, part, events, end) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.evaluateOnNewDocument(installFrameDriver, keyChanges(events, script.DOM_KEYS, script.keysByFrame));
  const started = Date.now();
  await page.goto(game.gameUrl(url, [...areaArgs(part), '--lang', 'ja', '--record', '/tmp/timing.txt']),
                  {waitUntil: 'load'});
  await page.waitForFunction((n) => window.Module && Module.calledRun && Module._frostline_frame_count() >= n,
                             {timeout: (end / 60 * 6 + 120) * 1000, polling: 1000}, end + 1);
  const played = await page.evaluate(() => {
    Module._frostline_end_recording();
    return {recording: FS.readFile('/tmp/timing.txt', {encoding: 'utf8'}), times: frostlineDriver.times,
            scene: Module._frostline_scene(), frames: Module._frostline_frame_count(),
            isolated: window.crossOriginIsolated};
  });
  played.seconds = (Date.now() - started) / 1000;
  played.errors = errors;
  await page.close();
  return played;
}

function spread(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mean = sorted.reduce((sum, v) => sum + v, 0) / sorted.length;
  const round = (v) => +v.toFixed(3);
  return {mean: round(mean), p99: round(sorted[Math.ceil(0.99 * sorted.length) - 1]), max: round(sorted[sorted.length - 1])};
}

// Update, drawing and both over [frame, update, draw] rows.
function figures(rows) {
  return {update: spread(rows.map((r) => r[1])), draw: spread(rows.map((r) => r[2])),
          both: spread(rows.map((r) => r[1] + r[2]))};
}

// The frames where the keys down differ between two scripts' events, before end.
function inputDifferences(expected, played, end) {
  const a = script.keysByFrame(expected);
  const b = script.keysByFrame(played);
  const names = (map, f) => [...(map.get(f) || [])].sort().join('+');
  const differ = [];
  for (let f = 0; f < end; ++f) if (names(a, f) !== names(b, f)) differ.push(`frame ${f}: ${names(a, f)} / ${names(b, f)}`);
  return differ;
}

async function measure(browser, url, part, dir) {
  const scriptFile = path.join(game.SOURCE_DIR, 'tests', 'scripts', part.script);
  const events = script.readScript(scriptFile);
  const planned = sceneFrames(part, simRun(part, scriptFile, 6000, dir).scenes);
  const played = await playInBrowser(browser, url, part, events, planned.end);
  assert.deepEqual(played.errors, [], `${part.name}: errors on the page`);
  const recording = path.join(dir, `${part.stage}-${part.area}-recording.txt`);
  fs.writeFileSync(recording, played.recording);
  const differ = inputDifferences(events, script.parseScript(played.recording), planned.end);
  assert.deepEqual(differ.slice(0, 5), [], `${part.name}: the page played other keys in ${differ.length} frames`);

  const sim = simRun(part, recording, played.frames, dir);
  const inScene = sceneFrames(part, sim.scenes).frames;
  const browserRows = played.times.filter(([f]) => inScene.has(f));
  const simRows = browserRows.map(([f]) => [f, ...sim.times.get(f)]);
  return {
    part: part.name,
    frames: `${inScene.size} in the scene (${Math.min(...inScene)}..${Math.max(...inScene)}),` +
            ` ${browserRows.length} timed in both`,
    browser_ms: figures(browserRows),
    simulator_ms: figures(simRows),
    page: `${played.frames} frames in ${played.seconds.toFixed(0)} s, cross-origin isolated: ${played.isolated};` +
          ` ended in scene ${played.scene}, the simulator's replay in scene ${sim.scenes.get(played.frames - 1)}`,
  };
}

function tableRow(result, where) {
  const f = result[where];
  const cell = (s) => `${s.mean.toFixed(2)} / ${s.p99.toFixed(2)}`;
  return `| ${result.part} | ${where === 'browser_ms' ? 'headless Chromium' : 'native simulator'} |` +
         ` ${cell(f.update)} | ${cell(f.draw)} | ${cell(f.both)} |`;
}

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `frostline-web-timing-${process.pid}-`));
  const cleanups = [];
  const t = {after: (fn) => cleanups.push(fn)};
  try {
    const load = os.loadavg().map((v) => v.toFixed(2)).join(' ');
    const {browser, url} = await game.startBrowser(t, dir, {'Cross-Origin-Opener-Policy': 'same-origin',
                                                            'Cross-Origin-Embedder-Policy': 'require-corp'});
    const results = [];
    for (const part of PARTS) {
      const result = await measure(browser, url, part, dir);
      console.log(JSON.stringify(result, null, 1));
      results.push(result);
    }
    console.log(`\n${os.cpus().length} cores; load average ${load} at the start,` +
                ` ${os.loadavg().map((v) => v.toFixed(2)).join(' ')} at the end (1, 5, 15 minutes)\n`);
    console.log('| part | where | update ms (mean / p99) | drawing ms (mean / p99) | both ms (mean / p99) |');
    console.log('|---|---|---|---|---|');
    for (const result of results) for (const where of ['browser_ms', 'simulator_ms']) console.log(tableRow(result, where));
  } finally {
    for (const fn of cleanups.reverse()) await fn();
    if (process.env.FROSTLINE_KEEP_TEST_FILES) {
      console.log(`# files kept in ${dir}`);
    } else {
      fs.rmSync(dir, {recursive: true, force: true});
    }
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
