#!/usr/bin/env python3
"""A before/after contact sheet of play frames, for reviewing a change of pictures.

Plays each line of the shot list (stage, area, frame, caption) with its area's
clear script in two builds, takes the frame with --shot, and lays the pairs out
side by side (before left, after right) in one PNG.

usage: before_after.py SHOTS SCRIPTS_DIR BEFORE_SIM BEFORE_DATA AFTER_SIM AFTER_DATA OUT.png
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svg import rect, text  # noqa: E402

SCALE, GAP, CAPTION = 0.4, 8, 18
PAIR_W = 2 * 800 * SCALE + GAP
PAIRS_PER_ROW = 2


def read_shots(path):
    shots = []
    with open(path, encoding="utf-8") as fh:
        for line in fh:
            line = line.split("#", 1)[0].strip()
            if line:
                stage, area, frame, caption = line.split(None, 3)
                shots.append((int(stage), int(area), int(frame), caption))
    return shots


def take(sim, data, scripts, shots, folder):
    """Runs each area once with every shot of it; returns {shot index: png path}."""
    os.makedirs(os.path.join(folder, "save"), exist_ok=True)
    by_area = {}
    for i, (stage, area, frame, _) in enumerate(shots):
        by_area.setdefault((stage, area), []).append((i, frame))
    files = {}
    for (stage, area), items in by_area.items():
        script = os.path.join(scripts, f"stage{stage}-{'boss' if area else 'main'}-clear.txt")
        args = [sim, "--data", data, "--save-dir", os.path.join(folder, "save"), "--stage", str(stage),
                "--area", str(area), "--script", script, "--frames", str(max(f for _, f in items) + 1)]
        for i, frame in items:
            files[i] = os.path.join(folder, f"shot{i}.png")
            args += ["--shot", f"{frame}:{files[i]}"]
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return files


def main(argv):
    if len(argv) != 8:
        print(__doc__, file=sys.stderr)
        return 2
    shots_path, scripts, before_sim, before_data, after_sim, after_data, out = argv[1:]
    shots = read_shots(shots_path)
    with tempfile.TemporaryDirectory() as work:
        before = take(before_sim, before_data, scripts, shots, os.path.join(work, "before"))
        after = take(after_sim, after_data, scripts, shots, os.path.join(work, "after"))
        w, h = 800 * SCALE, 600 * SCALE
        body = []
        rows = (len(shots) + PAIRS_PER_ROW - 1) // PAIRS_PER_ROW
        for i, (stage, area, frame, caption) in enumerate(shots):
            x = GAP + (i % PAIRS_PER_ROW) * (PAIR_W + 3 * GAP)
            y = GAP + (i // PAIRS_PER_ROW) * (h + CAPTION + 2 * GAP)
            where = f"stage {stage} {'boss' if area else 'main'} frame {frame}: {caption}"
            body.append(text(x, y + 13, where, 13, fill="#ffffff", anchor="start", weight="normal"))
            for k, picture in enumerate((before[i], after[i])):
                body.append(f'<image x="{x + k * (w + GAP)}" y="{y + CAPTION}" width="{w}" height="{h}" '
                            f'href="{os.path.relpath(picture, work)}" preserveAspectRatio="none"/>')
        width = GAP + PAIRS_PER_ROW * (PAIR_W + 3 * GAP)
        height = GAP + rows * (h + CAPTION + 2 * GAP)
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{int(width)}" height="{int(height)}">'
               + rect(0, 0, width, height, fill="#1b2a4a") + "".join(body) + "</svg>\n")
        svg_path = os.path.join(work, "sheet.svg")  # beside the shots: rsvg reads only files under it
        with open(svg_path, "w", encoding="utf-8") as fh:
            fh.write(svg)
        subprocess.run(["rsvg-convert", "-o", out, svg_path], check=True)
    print(f"before_after: {out} ({len(shots)} pairs, before left, after right)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
