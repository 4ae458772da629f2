#!/usr/bin/env python3
"""The application icon: the heroine's head over a snow crystal on ice.

Writes the scalable icon (SVG) and the hicolor PNG sizes rasterised from it
with rsvg-convert, in the layout of an icon theme:
  OUT/scalable/apps/frostline.svg, OUT/<n>x<n>/apps/frostline.png

usage: icon.py ART_SOURCE_DIR OUT_DIR
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import registry  # noqa: E402
from svg import OUTLINE, Canvas, group, rect, snow_crystal  # noqa: E402

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def icon_svg():
    canvas = Canvas(64, 64)
    ice = canvas.linear("ice", [(0, "#8fd3ff"), (1, "#2f6fd6")])
    canvas.add(rect(2, 2, 60, 60, rx=12, fill=ice, stroke=OUTLINE, stroke_width=2),
               snow_crystal(32, 32, 26, colour="#e4f7ff", width=3, opacity=0.55),
               group([registry.source_group("heroine/head.svg", part)
                      for part in ("head", "eyes-determined", "mouth-smile")],
                     transform="translate(32 38) scale(1.4)"))
    return canvas.text()


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    art_dir, out_dir = argv[1:]
    registry.ART_DIR = art_dir
    scalable = os.path.join(out_dir, "scalable", "apps", "frostline.svg")
    os.makedirs(os.path.dirname(scalable), exist_ok=True)
    with open(scalable, "w", encoding="utf-8") as fh:
        fh.write(icon_svg())
    for size in SIZES:
        png = os.path.join(out_dir, f"{size}x{size}", "apps", "frostline.png")
        os.makedirs(os.path.dirname(png), exist_ok=True)
        subprocess.run(["rsvg-convert", "--format=png", "-w", str(size), "-h", str(size), "-o", png, scalable],
                       check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
