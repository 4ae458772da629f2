// Input scripts as the simulator reads them (FRAME NAME [LENGTH] lines), for composing a
// play from the committed scripts and for feeding it to the page frame by frame.
'use strict';
const fs = require('node:fs');

// The DOM key of each keyboard name the scripts use.
const DOM_KEYS = {
  Left: {key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37},
  Right: {key: 'ArrowRight', code: 'ArrowRight', keyCode: 39},
  Up: {key: 'ArrowUp', code: 'ArrowUp', keyCode: 38},
  Down: {key: 'ArrowDown', code: 'ArrowDown', keyCode: 40},
  Z: {key: 'z', code: 'KeyZ', keyCode: 90},
  C: {key: 'c', code: 'KeyC', keyCode: 67},
  LShift: {key: 'Shift', code: 'ShiftLeft', keyCode: 16, location: 1},
  Escape: {key: 'Escape', code: 'Escape', keyCode: 27},
};

// The key events of a script: [{frame, name, length}], comments and seed/frames lines left out.
function parseScript(text) {
  const events = [];
  for (const raw of text.split('\n')) {
    const words = raw.replace(/#.*/, '').trim().split(/\s+/);
    if (words.length < 2 || !/^\d+$/.test(words[0])) continue;
    events.push({frame: Number(words[0]), name: words[1], length: words[2] ? Number(words[2]) : 1});
  }
  return events;
}

function readScript(file) {
  return parseScript(fs.readFileSync(file, 'utf8'));
}

// The events of a script written for an area starting in frame from, moved to start in frame to.
function moved(events, from, to) {
  return events.map((e) => ({...e, frame: e.frame - from + to}));
}

function formatScript(events, seed) {
  const lines = events.map((e) => `${e.frame} ${e.name} ${e.length}`);
  if (seed !== undefined) lines.unshift(`seed ${seed}`);
  return lines.join('\n') + '\n';
}

// Which keys are down in each frame: frame -> Set of names.
function keysByFrame(events) {
  const down = new Map();
  for (const e of events) {
    for (let f = e.frame; f < e.frame + e.length; ++f) {
      if (!down.has(f)) down.set(f, new Set());
      down.get(f).add(e.name);
    }
  }
  return down;
}

module.exports = {DOM_KEYS, parseScript, readScript, moved, formatScript, keysByFrame};
