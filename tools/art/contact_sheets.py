#!/usr/bin/env python3
"""Contact sheets of the built pictures, for reviewing the art.

Each sheet is an SVG written beside the data tree that places the built
pictures (rows of one family, labelled, over a checkerboard so transparency
shows), rasterised with rsvg-convert into OUT_DIR. The sheet "english" shows
the English copies of the pictures with words (the language layer
DATA_DIR/lang/en), one row for each of the other sheets, at least at half
size so their words can be read.

usage: contact_sheets.py MANIFEST DATA_DIR OUT_DIR
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import manifest  # noqa: E402
import words  # noqa: E402
from svg import rect, text  # noqa: E402

# sheet name, scale, and the manifest paths it shows (regular expressions), one row each
SHEETS = [
    ("heroine", 1.5, [("heroine sheets", r"img/char/c\d\d\.dat"), ("life icon", r"img/inter_face/cont_img\.dat")]),
    ("enemies", 1.5, [("enemies, shot", r"img/enemy/.*")]),
    ("bosses", 1.0, [("stage 1 boss", r"img/stage1/p0\d\.dat"), ("stage 2 boss", r"img/stage2/n0\d\.dat"),
                     ("companion", r"img/stage2/nr00\.dat"), ("stage 3 boss", r"img/stage3/k0\d\.dat"),
                     ("stage 4 boss", r"img/stage4/e0\d\.dat"), ("stage 6 boss", r"img/stage6/y0\d\.dat"),
                     ("bullets, mirror",
                      r"img/(stage1/bb1|stage4/bb2|stage6/bb2|bullet/i_shot|stage3/kagami)\.dat")]),
    ("giant", 0.5, [("stage 5 boss", r"img/stage5/a0\d\.dat")]),
    ("boss_cards", 1.0, [("boss portraits", r"img/inter_face/boss/.*"), ("title cards", r"img/stage\d/\w+_t\.png")]),
    ("blocks", 1.0, [(f"stage {n} blocks", rf"img/stage{n}/(b\d|sb\d|goal|ib02|y\d)\.dat") for n in range(1, 7)]
     + [("rails, cart, ice", r"img/stage4/(rail\d\d|s1)\.dat|img/stage3/sb2\.dat|img/stage1/ice\.dat|img/eff/ib\.dat"),
        ("water", r"img/water/.*")]),
    ("backgrounds", 0.25, [("stages", r"img/stage\d/stage\d\.dat"),
                           ("opening, menus", r"img/(title|option|select)/(zl00|t01|ob|sb02)\.dat"),
                           ("conversations", r"img/back/ab[0-4]\.dat"),
                           ("endings, game over", r"img/back/(ab[5-9]\.dat|gameover\.png)"),
                           ("status frames", r"img/inter_face/(gb0|bb0)\.dat")]),
    ("effects", 0.5, [("rings", r"img/eff/(circle_l2|circle_emp)\.dat"), ("hex, slash", r"img/eff/(Circle_Hex|cut_ef)\.dat"),
                      ("pillar light", r"img/eff/right_t\.dat"),
                      ("portal, motes", r"img/(stage6/ys00|eff/light2|eff/eff1|bullet/bullet6)\.dat"),
                      ("single effects", r"img/eff/(?!circle|Circle|cut_ef|right_t|light2|eff1|ib\.)[^/]*")]),
    ("status", 1.0, [("digits", r"img/inter_face/(limit_num|f_num)/.*"),
                     ("gauges, warning", r"img/inter_face/(time|hp/boss)/.*|img/inter_face/bb1\.dat"),
                     ("plates, hit points", r"img/inter_face/(ch_name/.*|hp/ch/.*|cleartime\.dat)")]),
    ("menus", 1.0, [("bars, title items", r"img/title/t0[2-6]\.dat|img/select/sb01\.dat"),
                    ("options", r"img/option/(ot|normal|large).*"), ("stage select", r"img/select/stage/.*"),
                    ("ranking", r"img/rank/.*"), ("speech boxes", r"img/adv/sb0\d\.dat")]),
    ("portraits", 0.4, [("heroine, friends", r"img/adv/(frelka|dobrel|tibbe).*"),
                        ("bosses 1, 2", r"img/adv/(vantoro|pimsa).*"),
                        ("bosses 3 to 6", r"img/adv/(holvet|sedrun|mirta|orlenz).*")]),
]

GAP, LABEL_W, MAX_W = 10, 150, 2200
ENGLISH_LEAST_SCALE = 0.5


def checker(canvas_defs):
    canvas_defs.append('<pattern id="checker" width="16" height="16" patternUnits="userSpaceOnUse">'
                       '<rect width="16" height="16" fill="#6f8fb0"/><rect width="8" height="8" fill="#7f9fc0"/>'
                       '<rect x="8" y="8" width="8" height="8" fill="#7f9fc0"/></pattern>')


def layout(rows, layer=""):
    """Places pictures row by row (title, entries, scale), wrapping long rows, taking the
    pictures from the data tree's layer; returns elements and the total size."""
    out, y, width = [], GAP, 0
    for title, entries, scale in rows:
        x, row_h = LABEL_W, 0
        out.append(text(8, y + 18, title, 14, fill="#ffffff", anchor="start", weight="normal"))
        for e in entries:
            w, h = e.width * scale, e.height * scale
            if x + w > MAX_W and x > LABEL_W:
                x, y, row_h = LABEL_W, y + row_h + GAP, 0
            out.append(rect(x, y, w, h, fill="url(#checker)"))
            out.append(f'<image x="{x}" y="{y}" width="{w}" height="{h}" href="dat/{layer}{e.path}" '
                       f'preserveAspectRatio="none"/>')
            out.append(text(x + 2, y + h + 11, e.path.split("/")[-1], 10, fill="#dfe8ff", anchor="start",
                            weight="normal"))
            x += w + GAP
            row_h = max(row_h, h + 14)
            width = max(width, x)
        y += row_h + GAP
    return out, width, y


def write_sheet(name, rows, layer, base, out_dir):
    body, w, h = layout(rows, layer)
    defs = []
    checker(defs)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{int(w + GAP)}" height="{int(h)}">'
           f'<defs>{"".join(defs)}</defs><rect width="100%" height="100%" fill="#1b2a4a"/>'
           + "".join(body) + "</svg>\n")
    svg_path = os.path.join(base, f"contact_{name}.svg")
    with open(svg_path, "w", encoding="utf-8") as fh:
        fh.write(svg)
    out = os.path.join(out_dir, f"{name}.png")
    subprocess.run(["rsvg-convert", "-o", out, svg_path], check=True)
    print(f"contact_sheets: {out}")


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    manifest_path, data_dir, out_dir = argv[1:]
    entries = [e for e in manifest.read(manifest_path) if e.kind in manifest.PICTURE_KINDS]
    base = os.path.dirname(os.path.abspath(data_dir.rstrip("/")))
    os.makedirs(out_dir, exist_ok=True)
    english_rows = []
    for name, scale, patterns in SHEETS:
        rows = []
        for title, p in patterns:
            matched = [e for e in entries if re.fullmatch(p, e.path)]
            if matched:
                rows.append((title, matched, scale))
        write_sheet(name, rows, "", base, out_dir)
        translated = [e for _, matched, _ in rows for e in matched
                      if os.path.exists(os.path.join(data_dir, words.LAYER, e.path))]
        if translated:
            english_rows.append((name.replace("_", " "), translated, max(scale, ENGLISH_LEAST_SCALE)))
    write_sheet("english", english_rows, words.LAYER + "/", base, out_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
