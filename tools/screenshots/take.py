#!/usr/bin/env python3
"""Takes the README's set of screenshots in one language with the simulator.

    tools/screenshots/take.py build/frostline-sim build/dat docs/screenshots/en --lang en

Writes title, options, stage_select, conversation, stage_play, boss_card, clear_time,
ranking, pause, game_over and ending (.png) into the folder. Every run plays on a copy of
the shipped lists with every stage open, so nothing the player saved shows or changes.
Where a screen needs a scene first, a run with --until-scene finds the frame it starts in.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPTS = os.path.join(ROOT, "tests", "scripts")
SCENE_CLEAR_TIME, SCENE_TALK4, SCENE_ENDING, SCENE_GAME_OVER = 22, 36, 37, 39


class Camera:
    def __init__(self, sim, data, out, lang, tmp):
        self.sim, self.data, self.out, self.lang, self.tmp = sim, data, out, lang, tmp

    def run(self, args, script="", shots=()):
        save = os.path.join(self.tmp, "save")
        shutil.rmtree(save, ignore_errors=True)
        shutil.copytree(os.path.join(ROOT, "content", "config"), os.path.join(save, "config"))
        shutil.copytree(os.path.join(ROOT, "content", "list"), os.path.join(save, "list"))
        with open(os.path.join(save, "list", "select.lst"), "w", newline="") as f:
            f.write("/1,2,3,4,5,6\r\n1,1,1,1,1,1\r\n")
        path = os.path.join(self.tmp, "script.txt")
        with open(path, "w") as f:
            f.write(script)
        command = [self.sim, "--data", self.data, "--save-dir", save, "--lang", self.lang,
                   "--script", path, "--report"] + args
        for frame, name in shots:
            command += ["--shot", f"{frame}:{os.path.join(self.out, name + '.png')}"]
        proc = subprocess.run(command, capture_output=True, text=True)
        if proc.returncode not in (0, 3):
            sys.exit(f"{' '.join(command)}\n{proc.stderr}")
        return json.loads(proc.stdout.strip().splitlines()[-1])

    def first_frame_of(self, scene, args, script=""):
        report = self.run(args + ["--until-scene", str(scene)], script)
        if report["scene"] != scene:
            sys.exit(f"scene {scene} not reached with {args}")
        return report["frames"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("sim")
    parser.add_argument("data")
    parser.add_argument("out")
    parser.add_argument("--lang", default="en", choices=["ja", "en"])
    a = parser.parse_args()
    os.makedirs(a.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        c = Camera(os.path.abspath(a.sim), os.path.abspath(a.data), os.path.abspath(a.out), a.lang, tmp)
        # The title from frame 11 (Z skips the opening), its fade-in done by frame 76;
        # Down moves the cursor, Z chooses, and the next screen follows a 64-frame fade.
        c.run(["--frames", "120"], "10 Z\n", [(110, "title")])
        c.run(["--frames", "200"], "10 Z\n80 Down\n90 Z\n", [(190, "options")])
        c.run(["--frames", "200"], "10 Z\n80 Down\n84 Down\n90 Z\n", [(190, "stage_select")])
        # The first conversation, its first page typed.
        c.run(["--talk", "0_1", "--frames", "80"], "", [(75, "conversation")])
        c.run(["--stage", "1", "--area", "0", "--frames", "560"], "300 Right 200\n", [(500, "stage_play")])
        # Stage 3's fight opens on its boss's title card, shown 15 frames in 30.
        c.run(["--stage", "3", "--area", "1", "--frames", "80"], "", [(70, "boss_card")])
        c.run(["--stage", "1", "--area", "0", "--frames", "330"], "300 Escape\n310 Down\n", [(320, "pause")])
        clear_script = open(os.path.join(SCRIPTS, "stage1-main-clear.txt")).read()
        clear = c.first_frame_of(SCENE_CLEAR_TIME, ["--stage", "1", "--area", "0", "--frames", "20000"], clear_script)
        c.run(["--stage", "1", "--area", "0", "--frames", str(clear + 500)], clear_script,
              [(clear + 180, "clear_time"), (clear + 480, "ranking")])
        # Standing still in the stage-1 boss fight loses every life.
        over = c.first_frame_of(SCENE_GAME_OVER, ["--stage", "1", "--area", "1", "--frames", "40000"])
        c.run(["--stage", "1", "--area", "1", "--frames", str(over + 200)], "", [(over + 190, "game_over")])
        # The true ending: its conversation raced with the fast-text key, then the picture.
        ending = c.first_frame_of(SCENE_ENDING, ["--talk", "6_4", "--frames", "3000"], "3 C 2000\n")
        c.run(["--talk", "6_4", "--frames", str(ending + 100)], "3 C 2000\n", [(ending + 90, "ending")])
    print(f"screenshots in {a.out}")


if __name__ == "__main__":
    main()
