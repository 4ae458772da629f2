#!/usr/bin/env node
// Unfinished: the long run to the stage-4 boss has stalled the page (a DevTools call timed
// out), and the simulator reports no drawing figure for a run that ends before the play.
// Measures the game's own work per frame (update + drawing, timed inside the game) in
// headless Chromium, in stage-1 play and in the stage-4 boss fight, beside the native
// simulator's figures for the same frames (the game in Japanese, as the scripts play it):
//
//   node tests/web/measure_timing.js     (after make web and the simulator's build)
//
// The page plays the committed whole-game script (tests/scripts/full-game.txt, seed 1)
// frame by frame (paced_driver.js) up to the end of the stage-4 boss's clear, at the
// browser's animation frames in the two timed parts and as fast as it can between them,
// and records what it played; the simulator replays that recording. The parts' frames
// are those the simulator's trace puts in stage 1's play and in stage 4's boss fight.
// The simulator's report covers a whole run, so its mean over the same frames is the
// difference of two runs' sums (to the part's end and to its start); its p99 is the
// whole run's to the part's end.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const game = require('./game_page');
const script = require('./input_script');
const {installPacedDriver, keyChanges} = require('./paced_driver');

const SEED = 1;
const STAGE_PLAY = 21;
const BOSS_FIGHT = 25;
const TIMED_FRAMES = 1800;

// The frames of a simulator trace: [{frame, scene, stage}] (stage index 0..5).
function simTrace(dir, scriptFile, frames) {
  const traceFile = path.join(dir, 'trace.txt');
  game.runSim(['--script', scriptFile, '--frames', String(frames), '--save-dir',
               game.freshSaveDir(dir), '--trace', traceFile]);
  return fs.readFileSync(traceFile, 'utf8').trim().split('\n').map((line) => {
    const [frame, scene, stage] = line.split(' ').map(Number);
    return {frame, scene, stage};
  });
}

function firstFrameOf(trace, scene, stage) {
  const row = trace.find((r) => r.scene === scene && r.stage === stage);
  if (!row) throw new Error(`the play never reaches scene ${scene} of stage ${stage + 1}`);
  return row.frame;
}

function simTiming(scriptFile, frames, dir) {
  const output = game.runSim(['--script', scriptFile, '--frames', String(frames),
                              '--save-dir', game.freshSaveDir(dir), '--report']);
  return JSON.parse(output.trim().split('\n').pop()).timing;
}

function spread(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mean = sorted.reduce((sum, v) => sum + v, 0) / sorted.length;
  const p99 = sorted[Math.ceil(0.99 * sorted.length) - 1];
  return {mean: +mean.toFixed(3), p99: +p99.toFixed(3), frames: sorted.length};
}

async function playInBrowser(browser, url, events, parts, frames) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(installPacedDriver, keyChanges(events, script.DOM_KEYS, script.keysByFrame),
                                   parts.map((p) => [p.from, p.to]));
  await page.goto(game.gameUrl(url, ['--seed', String(SEED), '--lang', 'ja', '--record', '/tmp/timing.txt']),
                  {waitUntil: 'load'});
  await page.waitForFunction((n) => window.Module && Module._frostline_frame_count && Module._frostline_frame_count() >= n,
                             {timeout: 1800 * 1000, polling: 1000}, frames);
  const result = await page.evaluate(() => {
    Module._frostline_end_recording();
    return {recording: FS.readFile('/tmp/timing.txt', {encoding: 'utf8'}), samples: frostlineDriver.samples,
            skipped: frostlineDriver.skipped};
  });
  await page.close();
  return result;
}

// The browser's and the simulator's figures over one part's frames.
function figures(part, played, trace, recording, dir) {
  const inPart = new Set(trace.filter((r) => r.frame >= part.from && r.frame < part.to && r.scene === part.scene)
    .map((r) => r.frame));
  const samples = played.samples.filter(([f]) => inPart.has(f));
  const sim = [part.from, part.to].map((frames) => simTiming(recording, frames, dir));
  const mean = (key) => (sim[1][key].mean * part.to - sim[0][key].mean * part.from) / (part.to - part.from);
  return {
    part: part.name,
    frames: `${part.from}..${part.to - 1}: ${inPart.size} in the scene, ${samples.length} timed in the browser`,
    browser_ms: {update: spread(samples.map((s) => s[1])), draw: spread(samples.map((s) => s[2])),
                 update_plus_draw: spread(samples.map((s) => s[1] + s[2]))},
    simulator_ms: {update_mean: +mean('update_ms').toFixed(3), draw_mean: +mean('draw_ms').toFixed(3),
                   run_to_part_end: sim[1]},
  };
}

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `frostline-web-timing-${process.pid}-`));
  const cleanups = [];
  const t = {after: (fn) => cleanups.push(fn)};
  try {
    const whole = script.readScript(path.join(game.SOURCE_DIR, 'tests', 'scripts', 'full-game.txt'));
    const planFile = path.join(dir, 'plan.txt');
    fs.writeFileSync(planFile, script.formatScript(whole, SEED));
    const planned = simTrace(dir, planFile, 31000);
    const stageOne = firstFrameOf(planned, STAGE_PLAY, 0);
    const bossFour = firstFrameOf(planned, BOSS_FIGHT, 3);
    const parts = [{name: 'stage-1 play', scene: STAGE_PLAY, from: stageOne, to: stageOne + TIMED_FRAMES},
                   {name: 'stage-4 boss fight', scene: BOSS_FIGHT, from: bossFour, to: bossFour + TIMED_FRAMES}];
    const end = parts[1].to;
    const {browser, url} = await game.startBrowser(t, dir);
    const started = Date.now();
    const played = await playInBrowser(browser, url, whole.filter((e) => e.frame < end), parts, end);
    console.log(`# ${end} frames in ${((Date.now() - started) / 1000).toFixed(0)} s in the browser,` +
                ` ${played.skipped} frames run two or more to an animation frame`);
    const recording = path.join(dir, 'recording.txt');
    fs.writeFileSync(recording, played.recording);
    const trace = simTrace(dir, recording, end);
    for (const part of parts) console.log(JSON.stringify(figures(part, played, trace, recording, dir), null, 1));
  } finally {
    for (const fn of cleanups.reverse()) await fn();
    if (!process.env.FROSTLINE_KEEP_TEST_FILES) fs.rmSync(dir, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
