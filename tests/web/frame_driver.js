// Plays an input script in the page frame by frame, as the simulator plays it, and keeps
// every frame's update and drawing times.
//
// The page's game calls Module.frostlineBeforeFrame(frame) before each frame it runs
// (src/app/main_browser.cpp), also when it runs an overdue frame behind another in the
// same animation frame. There the driver presses and releases the keys that change in
// that frame, and keeps the times of the frame before in one array, read once at the end
// (no call from the test between frames). The game keeps its own pace: frames run at the
// browser's animation frames as in any page.
'use strict';

// Runs in the page, before its scripts: changes holds the frames where the keys change
// ([frame, [DOM key, ...]]), in order.
function installFrameDriver(changes) {
  const down = new Map();  // code -> DOM key
  let next = 0;
  const driver = window.frostlineDriver = {times: []};  // [frame, update ms, drawing ms]
  const send = (type, key) => {
    const target = document.getElementById('canvas');
    target.dispatchEvent(new KeyboardEvent(type, {...key, which: key.keyCode, bubbles: true, cancelable: true}));
  };
  const pressFor = (frame) => {
    while (next + 1 < changes.length && changes[next + 1][0] <= frame) ++next;
    if (!changes.length || changes[next][0] > frame) return;
    const wanted = new Map(changes[next][1].map((key) => [key.code, key]));
    for (const [code, key] of down) {
      if (!wanted.has(code)) {
        send('keyup', key);
        down.delete(code);
      }
    }
    for (const [code, key] of wanted) {
      if (!down.has(code)) {
        send('keydown', key);
        down.set(code, key);
      }
    }
  };
  window.Module = Object.assign(window.Module || {}, {
    frostlineBeforeFrame(frame) {
      if (frame > 0) driver.times.push([frame - 1, Module._frostline_update_ms(), Module._frostline_draw_ms()]);
      pressFor(frame);
    },
  });
}

// The key changes of a script's events for installFrameDriver.
function keyChanges(events, DOM_KEYS, keysByFrame) {
  const byFrame = keysByFrame(events);
  const frames = [...new Set(events.flatMap((e) => [e.frame, e.frame + e.length]))].sort((a, b) => a - b);
  return frames.map((f) => [f, [...(byFrame.get(f) || [])].map((name) => DOM_KEYS[name])]);
}

module.exports = {installFrameDriver, keyChanges};
