#!/usr/bin/env python3
"""Builds tests/scripts/full-game.txt from the per-area clear scripts.

Each area's clear script is written for the simulator's level warp, where the area
starts in frame 2. This tool plays the whole game in the simulator, one step at a
time: it finds the frame where the next area really starts and appends that area's
script shifted to it, and between areas it holds the fast-text key through each
conversation. Every step is checked (no death, the expected scene reached) so a
script that no longer fits the game fails here with the step's name. An area whose
play draws random numbers (the stage-1, stage-3 and stage-6 bosses aim and appear by
them) replays only if it starts from the same random state as under the warp, which a
whole run does not give: such a step fails with the scene it missed.

    tools/full_game/compose.py build/frostline-sim build/dat -o tests/scripts/full-game.txt

With -o FILE the script is written to a temporary file beside FILE and renamed over
it only when every step fitted, so a failed rebuild leaves the committed script as
it was; without -o it goes to standard output.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPTS = os.path.join(ROOT, "tests", "scripts")
WARP_START = 2  # the frame a warped area starts in
SCENE_STAGE_START, SCENE_CLEAR_TIME, SCENE_BOSS_START = 19, 22, 24
SCENE_BOSS_BEATEN, SCENE_TALK3_LOAD, SCENE_TALK4_LOAD = 28, 16, 35
SCENE_ENDING, SCENE_RESET = 37, 1


class Composer:
    def __init__(self, sim, data):
        self.sim, self.data = sim, data
        self.lines = []  # (frame, key, length, comment)
        self.after = -1  # the last frame of the step before: a scene counts only after it

    def text(self):
        out = [l if isinstance(l, str) else f"{l[0]} {l[1]} {l[2]}" for l in self.lines]
        return "\n".join(out) + "\n"

    def run_until(self, scene, step):
        # A step that misses its scene fails within a few minutes of game time.
        ends = [l[0] + l[2] for l in self.lines if isinstance(l, tuple)]
        frames = max(ends + [self.after]) + 15000
        # The simulator saves its lists in a temporary folder of its own, never in the data tree.
        with tempfile.TemporaryDirectory() as tmp:
            script = os.path.join(tmp, "script.txt")
            with open(script, "w") as f:
                f.write(self.text())
            proc = subprocess.run(
                [self.sim, "--data", self.data, "--script", script, "--until-scene", str(scene), "--until-after", str(max(self.after, 0)),
                 "--frames", str(frames), "--report"], capture_output=True, text=True)
        if proc.returncode != 0:
            kept = os.path.join(tempfile.gettempdir(), "full-game-failed.txt")
            with open(kept, "w") as f:
                f.write(self.text())
            sys.exit(f"{step}: scene {scene} not reached (exit {proc.returncode}); the script so far "
                     f"is in {kept}\n{proc.stdout[-2000:]}")
        report = json.loads(proc.stdout.strip().splitlines()[-1])
        if report["stats"]["deaths"] != 0:
            sys.exit(f"{step}: the heroine died ({report['stats']['deaths']})")
        self.after = report["frames"] - 1
        return report

    def comment(self, text):
        self.lines.append(f"# {text}")

    def add(self, frame, key, length=1):
        self.lines.append((frame, key, length))

    def append_area(self, name, start, end_scene, step):
        """The area script name, shifted so its frame 2 is start; events from the
        frame its goal is reached on are dropped."""
        events = []
        with open(os.path.join(SCRIPTS, name)) as f:
            for raw in f:
                line = raw.split("#", 1)[0].split()
                if not line or line[0] == "seed":
                    continue
                events.append((int(line[0]) - WARP_START + start, line[1],
                               int(line[2]) if len(line) > 2 else 1))
        self.comment(f"{step}: {name}, shifted to start in frame {start}")
        self.lines.extend(events)
        end = self.run_until(end_scene, step)["frames"]
        # Keep only what the area needed: drop events at or after its end, cut holds.
        kept = []
        for line in self.lines:
            if isinstance(line, tuple) and line in events:
                frame, key, length = line
                if frame >= end:
                    continue
                line = (frame, key, min(length, end - frame))
            kept.append(line)
        self.lines = kept
        return end

    def hold_talk(self, start, until_scene, step):
        self.comment(f"{step}: the fast-text key held through the conversation")
        self.lines.append((start, "C", 100000))
        end = self.run_until(until_scene, step)["frames"]
        self.lines[-1] = (start, "C", max(1, end - start))
        return end


def write_atomically(path, text):
    folder = os.path.dirname(os.path.abspath(path))
    fd, tmp = tempfile.mkstemp(dir=folder, prefix=".compose-", suffix=".tmp")
    try:
        with os.fdopen(fd, "w") as out:
            out.write(text)
            out.flush()
            os.fsync(out.fileno())
        os.replace(tmp, path)
    except BaseException:
        os.unlink(tmp)
        raise


def main():
    parser = argparse.ArgumentParser(description="Builds the whole-game script from the area scripts.")
    parser.add_argument("sim", help="the simulator, e.g. build/frostline-sim")
    parser.add_argument("data", help="the data tree, e.g. build/dat")
    parser.add_argument("-o", "--output", help="write the script here (atomically) instead of to standard output")
    args = parser.parse_args()
    c = Composer(args.sim, args.data)
    c.lines.append("# The whole game from boot: the title, a new game, every conversation,")
    c.lines.append("# the six main areas and the six bosses, the ending picture and back to")
    c.lines.append("# the title, with no life lost (deaths 0). Made by tools/full_game/compose.py")
    c.lines.append("# from the per-area clear scripts; rebuild it with that tool when one changes.")
    with open(os.path.join(SCRIPTS, "story-start.txt")) as f:
        for raw in f:
            line = raw.split("#", 1)[0].split()
            if line:
                c.add(int(line[0]), line[1], int(line[2]) if len(line) > 2 else 1)
    c.comment("title, new game and the first conversation: story-start.txt")
    start = c.run_until(SCENE_STAGE_START, "stage 1 start")["frames"]
    for stage in range(1, 7):
        # The conversation key may still be held: cut it where the stage starts.
        c.lines = [(l[0], l[1], min(l[2], start - l[0])) if isinstance(l, tuple) and l[1] == "C"
                   and l[0] < start else l for l in c.lines]
        clear = c.append_area(f"stage{stage}-main-clear.txt", start, SCENE_CLEAR_TIME,
                              f"stage {stage} main area")
        boss_start = c.hold_talk(clear + 1, SCENE_BOSS_START, f"stage {stage} clear time and talk")
        c.append_area(f"stage{stage}-boss-clear.txt", boss_start, SCENE_BOSS_BEATEN,
                      f"stage {stage} boss")
        after = c.run_until(SCENE_TALK3_LOAD, f"stage {stage} boss beaten")["frames"]
        nxt = SCENE_TALK4_LOAD if stage == 6 else SCENE_STAGE_START
        start = c.hold_talk(after, nxt, f"stage {stage} after the boss")
    c.hold_talk(start, SCENE_ENDING, "ending talk")
    c.run_until(SCENE_RESET, "back to the title")
    if args.output:
        write_atomically(args.output, c.text())
    else:
        sys.stdout.write(c.text())


if __name__ == "__main__":
    main()
