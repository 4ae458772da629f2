// What the browser tests share: where the site, the simulator and the data are, a
// headless Chromium with a profile of its own, the game's page and the hooks it exposes,
// and keys held for a number of the game's frames.
'use strict';
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const {serve} = require('./server');

const SOURCE_DIR = path.resolve(__dirname, '..', '..');
const SITE_DIR = process.env.FROSTLINE_WEB_SITE || path.join(SOURCE_DIR, 'build-web', 'site');
const BUILD_DIR = process.env.FROSTLINE_BUILD_DIR || path.join(SOURCE_DIR, 'build');
const SIM = process.env.FROSTLINE_SIM || path.join(BUILD_DIR, 'frostline-sim');
const DATA_DIR = process.env.FROSTLINE_DATA || path.join(BUILD_DIR, 'dat');

// A folder for one test's files, unique to this process and test, removed at the end
// unless FROSTLINE_KEEP_TEST_FILES is set (to look at the screenshots).
function testDir(t, name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `frostline-web-${process.pid}-${name}-`));
  t.after(() => {
    if (process.env.FROSTLINE_KEEP_TEST_FILES) {
      console.log(`# ${name}: files kept in ${dir}`);
    } else {
      fs.rmSync(dir, {recursive: true, force: true});
    }
  });
  return dir;
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

// The site served on 127.0.0.1 (with these headers) and a headless Chromium whose profile
// (and so the page's saved files) lives in dir; both end with the test.
async function startBrowser(t, dir, headers = {}) {
  assert.ok(fs.existsSync(path.join(SITE_DIR, 'index.html')), `no site in ${SITE_DIR}: run make web`);
  const server = await serve(SITE_DIR, headers);
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir: path.join(dir, 'profile'),
    args: ['--no-sandbox', '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
           '--disable-backgrounding-occluded-windows', '--autoplay-policy=no-user-gesture-required'],
    defaultViewport: {width: 1024, height: 768},
    protocolTimeout: 10 * 60 * 1000,
  });
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  return {browser, url: server.url};
}

// The page's address with the game's command line (?args=, words separated by spaces).
function gameUrl(siteUrl, args = []) {
  const url = new URL('index.html', siteUrl);
  if (args.length) url.searchParams.set('args', args.join(' '));
  return url.href;
}

// What the web build exports to the page (src/app/main_browser.cpp), as plain functions:
// the frames run so far, the scene of the last frame, the back buffer's hash as
// --pixel-trace writes it, the last frame's update and drawing times, the end of the
// --record file, and the saved files.
// Installed before the page's own script, so every document of the page has them.
function installHooks() {
  window.frostlineHooks = {
    ready: () => !!(window.Module && Module.calledRun && Module._frostline_frame_count),
    frames: () => Module._frostline_frame_count(),
    scene: () => Module._frostline_scene(),
    pixelHash: () => UTF8ToString(Module._frostline_pixel_hash()),
    updateMs: () => Module._frostline_update_ms(),
    drawMs: () => Module._frostline_draw_ms(),
    endRecording: (file) => {
      Module._frostline_end_recording();
      return FS.readFile(file, {encoding: 'utf8'});
    },
    savedFile: (name) => {
      try {
        // byte for byte, as Node reads 'latin1' (a TextDecoder's latin1 is windows-1252)
        return Array.from(FS.readFile('/saves/frostline/' + name), (b) => String.fromCharCode(b)).join('');
      } catch (error) {
        return null;
      }
    },
  };
}

// Opens the game (in page, else a new page) and waits for its first frames; errors on
// the page are kept in page.errors, so a test can show them.
async function openGame(browser, siteUrl, args = [], page = null) {
  page = page || await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  await page.evaluateOnNewDocument(installHooks);
  await page.goto(gameUrl(siteUrl, args), {waitUntil: 'load'});
  await waitForFrame(page, 3);
  return page;
}

// The frames the game has run (frame frames - 1 of the simulator's traces is the last).
async function frames(page) {
  return page.evaluate(() => (frostlineHooks.ready() ? frostlineHooks.frames() : 0));
}

async function waitForFrame(page, target, timeoutMs = 60000) {
  await page.waitForFunction((n) => frostlineHooks.ready() && frostlineHooks.frames() >= n,
                             {timeout: timeoutMs, polling: 'raf'}, target);
  return frames(page);
}

async function waitFrames(page, count) {
  return waitForFrame(page, (await frames(page)) + count);
}

// Holds a key (a puppeteer key name) for at least that many of the game's frames.
async function hold(page, key, count = 3) {
  await page.keyboard.down(key);
  await waitFrames(page, count);
  await page.keyboard.up(key);
  await waitFrames(page, 2);
}

// Ends the --record file (nothing after it is recorded) and returns the replay script.
async function endRecording(page, file) {
  return page.evaluate((name) => frostlineHooks.endRecording(name), file);
}

// Collects {frame, hash} in every animation frame of the page while the game runs: the
// last frame run and the back buffer it left.
function startSampler(page) {
  return page.evaluate(() => {
    window.frostlineSamples = [];
    const sample = () => {
      const f = frostlineHooks.frames() - 1;
      const last = window.frostlineSamples[window.frostlineSamples.length - 1];
      if (!last || last.frame !== f) window.frostlineSamples.push({frame: f, hash: frostlineHooks.pixelHash()});
      if (!window.frostlineStopSampling) requestAnimationFrame(sample);
    };
    requestAnimationFrame(sample);
  });
}

async function stopSampler(page) {
  return page.evaluate(() => {
    window.frostlineStopSampling = true;
    return window.frostlineSamples;
  });
}

// frame -> hash of a simulator's --pixel-trace file.
function readPixelTrace(file) {
  const hashes = new Map();
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const [f, hash] = line.split(' ');
    if (hash) hashes.set(Number(f), hash);
  }
  return hashes;
}

// The sampled frames before the first key of a recorded play (the opening picture).
function framesBeforeFirstKey(samples, script) {
  const first = Math.min(...script.split('\n').filter((line) => /^\d+ \w+/.test(line)).map((line) => parseInt(line, 10)));
  return samples.filter((s) => s.frame >= 0 && s.frame < first);
}

// The sampled frames whose hash is not the simulator's for that frame, as readable lines.
function framesUnlike(samples, trace) {
  return samples.filter((s) => trace.get(s.frame) !== s.hash)
    .map((s) => `frame ${s.frame}: browser ${s.hash}, simulator ${trace.get(s.frame)}`);
}

// Runs the native simulator; returns its standard output.
function runSim(args) {
  return execFileSync(SIM, ['--data', DATA_DIR, ...args],
                      {encoding: 'utf8', maxBuffer: 1 << 28, stdio: ['ignore', 'pipe', 'pipe']});
}

// The simulator's saves start from the shipped lists in content/, as the site's do.
function freshSaveDir(dir) {
  const saves = path.join(dir, 'saves');
  for (const folder of ['config', 'list']) {
    fs.cpSync(path.join(SOURCE_DIR, 'content', folder), path.join(saves, folder), {recursive: true});
  }
  return saves;
}

module.exports = {SOURCE_DIR, SITE_DIR, SIM, DATA_DIR, testDir, startBrowser, gameUrl, openGame, frames,
                  waitForFrame, waitFrames, hold, endRecording, startSampler, stopSampler, readPixelTrace, framesBeforeFirstKey, framesUnlike, runSim,
                  freshSaveDir};
