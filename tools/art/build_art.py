#!/usr/bin/env python3
"""Builds every picture of the manifest into the data tree.

For each picture line of content/manifest.txt the drawer registered for its
path writes an SVG into the work folder; the SVG is rasterised with
rsvg-convert into the data tree only when its text changed (or the picture is
missing), so a rebuild redraws only what changed.

usage: build_art.py MANIFEST ART_SOURCE_DIR SVG_WORK_DIR DATA_DIR STAMP
"""
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import manifest  # noqa: E402
import registry  # noqa: E402
from svg import Canvas  # noqa: E402


def render(entry):
    canvas = Canvas(entry.width, entry.height)
    registry.DRAWERS[entry.path](canvas, entry)
    return canvas.text()


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as fh:
            if fh.read() == text:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write(text)
    os.replace(tmp, path)
    return True


def rasterise(job):
    svg_path, out_path = job
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    tmp = out_path + ".part"
    result = subprocess.run(["rsvg-convert", "--format=png", "-o", tmp, svg_path],
                            capture_output=True, text=True)
    if result.returncode != 0:
        return f"{svg_path}: {result.stderr.strip()}"
    os.replace(tmp, out_path)
    return None


def main(argv):
    if len(argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    manifest_path, art_dir, svg_dir, data_dir, stamp = argv[1:]
    registry.load(art_dir)
    pictures = [e for e in manifest.read(manifest_path) if e.kind in manifest.PICTURE_KINDS]

    listed = {e.path for e in pictures}
    missing = sorted(listed - registry.DRAWERS.keys())
    unused = sorted(registry.DRAWERS.keys() - listed)
    if missing or unused:
        for p in missing:
            print(f"build_art: no drawer for manifest picture {p}", file=sys.stderr)
        for p in unused:
            print(f"build_art: drawer for {p}, which the manifest does not list", file=sys.stderr)
        return 1

    jobs = []
    for e in pictures:
        svg_path = os.path.join(svg_dir, e.path + ".svg")
        out_path = os.path.join(data_dir, e.path)
        changed = write_if_changed(svg_path, render(e))
        if changed or not os.path.exists(out_path):
            jobs.append((svg_path, out_path))

    with ThreadPoolExecutor(max_workers=max(1, min(4, os.cpu_count() or 1))) as pool:
        errors = [err for err in pool.map(rasterise, jobs) if err]
    for err in errors:
        print(f"build_art: rsvg-convert failed: {err}", file=sys.stderr)
    if errors:
        return 1

    # Pictures whose SVG did not change keep their pixels but must look newer
    # than the generator, or the build tool would ask for them again.
    for e in pictures:
        os.utime(os.path.join(data_dir, e.path))
    print(f"build_art: {len(pictures)} pictures, {len(jobs)} rasterised")
    with open(stamp, "w") as fh:
        fh.write(f"{len(pictures)}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
