// Plays an input script in the page frame by frame, as the simulator plays it.
//
// The page's game runs its frames at the browser's animation frames, as many as its
// pacer finds due (one, mostly; sometimes none or two). To give each frame its own keys,
// the driver makes the game's clock (performance.now) step exactly one frame's time per
// animation frame, so exactly one frame is due in each: before it (Module.preMainLoop)
// the driver sets the keys of that frame, after it (Module.postMainLoop) it reads the
// frame's update and drawing times. The clock still runs at the real speed inside a
// frame, so the times are the real ones.
//
// Outside the frames to be timed (realTime: [[from, to], ...]) the driver asks for the
// next frame by a zero timeout instead of at the next animation frame, so a long way to a late
// part of the game takes less than its real time.
'use strict';

// Runs in the page, before its scripts: changes holds the frames where the keys change
// ([frame, [DOM key, ...]]), in order.
function installPacedDriver(changes, realTime) {
  const realNow = performance.now.bind(performance);
  let offset = 0;
  let tick = null;
  performance.now = () => realNow() + offset;

  const down = new Map();  // code -> DOM key
  let next = 0;
  const driver = window.frostlineDriver = {samples: [], skipped: 0, timed: true};
  const send = (type, key) => {
    const target = document.getElementById('canvas');
    target.dispatchEvent(new KeyboardEvent(type, {...key, which: key.keyCode, bubbles: true, cancelable: true}));
  };

  window.Module = Object.assign(window.Module || {}, {
    preMainLoop() {
      const real = realNow();
      tick = tick === null ? real : tick + 1000 / 60;
      offset = tick - real;
      const frame = Module._frostline_frame_count();
      while (next + 1 < changes.length && changes[next + 1][0] <= frame) ++next;
      if (changes.length && changes[next][0] <= frame) {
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
      }
      driver.before = frame;
      const timed = realTime.some(([from, to]) => frame >= from && frame < to);
      if (timed !== driver.timed) {
        // 1, 1: at every animation frame; 0, 0: by a zero timeout, which leaves the page
        // (and the test's own calls) room between frames (Emscripten's main loop timing modes).
        _emscripten_set_main_loop_timing(timed ? 1 : 0, timed ? 1 : 0);
        driver.timed = timed;
      }
    },
    postMainLoop() {
      const count = Module._frostline_frame_count();
      if (count === driver.before + 1) {
        driver.samples.push([count - 1, Module._frostline_update_ms(), Module._frostline_draw_ms()]);
      } else if (count !== driver.before) {
        driver.skipped += count - driver.before;
      }
    },
  });
}

// The key changes of a script's events for installPacedDriver.
function keyChanges(events, DOM_KEYS, keysByFrame) {
  const byFrame = keysByFrame(events);
  const frames = [...new Set(events.flatMap((e) => [e.frame, e.frame + e.length]))].sort((a, b) => a - b);
  return frames.map((f) => [f, [...(byFrame.get(f) || [])].map((name) => DOM_KEYS[name])]);
}

module.exports = {installPacedDriver, keyChanges};
