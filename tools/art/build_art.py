#!/usr/bin/env python3
"""Builds every picture of the manifest into the data tree.

For each picture line of content/manifest.txt the drawer registered for its
path writes an SVG into the work folder; the SVG is rasterised with
rsvg-convert into the data tree only when its text changed (or the picture is
missing), so a rebuild redraws only what changed.

A picture whose SVG writes Japanese words gets an English copy in the
language layer (DATA_DIR/lang/en/<same path>), its texts rewritten from the
table of tools/art/words.py in the Latin face found in LATIN_FONT_DIR. The
builder checks that each English copy has its Japanese picture's size, lists
the pictures with words that keep only their Japanese copy, and writes that
account beside the stamp (english.txt: path<TAB>en, or path<TAB>ja<TAB>the
texts without English).

usage: build_art.py MANIFEST ART_SOURCE_DIR SVG_WORK_DIR DATA_DIR STAMP LATIN_FONT_DIR
"""
import os
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import manifest  # noqa: E402
import registry  # noqa: E402
import words  # noqa: E402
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


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    return struct.unpack(">II", head[16:24])


def english_copies(pictures, drawn, english, svg_dir, data_dir):
    """Draws the English copy of every picture with words from its drawn SVG; returns
    the rasterising jobs, the account lines, and the copies made (path pairs)."""
    jobs, account, copies = [], [], []
    for e in pictures:
        if not words.has_words(drawn[e.path]):
            continue
        out_path = os.path.join(data_dir, words.LAYER, e.path)
        result = english.translate(drawn[e.path], e.width)
        for say, fraction in result.squeezed:
            if fraction < words.MOST_SQUEEZE:
                raise ValueError(f"{e.path}: '{say}' must be squeezed to {fraction:.0%} of its width to fit; "
                                 "shorten it or give it a smaller size in tools/art/words.py")
        if result.missing:
            account.append(f"{e.path}\tja\t" + " | ".join(result.missing))
            if os.path.exists(out_path):
                os.remove(out_path)
            continue
        account.append(f"{e.path}\ten")
        svg_path = os.path.join(svg_dir, words.LAYER, e.path + ".svg")
        if write_if_changed(svg_path, result.svg) or not os.path.exists(out_path):
            jobs.append((svg_path, out_path))
        copies.append((os.path.join(data_dir, e.path), out_path))
    return jobs, account, copies


def main(argv):
    if len(argv) != 7:
        print(__doc__, file=sys.stderr)
        return 2
    manifest_path, art_dir, svg_dir, data_dir, stamp, font_dir = argv[1:]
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

    jobs, drawn = [], {}
    for e in pictures:
        svg_path = os.path.join(svg_dir, e.path + ".svg")
        out_path = os.path.join(data_dir, e.path)
        drawn[e.path] = render(e)
        changed = write_if_changed(svg_path, drawn[e.path])
        if changed or not os.path.exists(out_path):
            jobs.append((svg_path, out_path))
    try:
        english_jobs, account, copies = english_copies(pictures, drawn, words.English(font_dir), svg_dir,
                                                       data_dir)
    except ValueError as err:
        print(f"build_art: {err}", file=sys.stderr)
        return 1
    jobs += english_jobs

    with ThreadPoolExecutor(max_workers=max(1, min(4, os.cpu_count() or 1))) as pool:
        errors = [err for err in pool.map(rasterise, jobs) if err]
    for err in errors:
        print(f"build_art: rsvg-convert failed: {err}", file=sys.stderr)
    if errors:
        return 1
    for japanese, english in copies:
        if png_size(japanese) != png_size(english):
            print(f"build_art: {english} is {png_size(english)}, its Japanese picture {png_size(japanese)}",
                  file=sys.stderr)
            return 1

    # Pictures whose SVG did not change keep their pixels but must look newer
    # than the generator, or the build tool would ask for them again.
    for e in pictures:
        os.utime(os.path.join(data_dir, e.path))
    for line in account:
        if "\tja\t" in line:
            print("build_art: only in Japanese: " + line.replace("\tja\t", ", lacking English for: "))
    print(f"build_art: {len(pictures)} pictures, {len(copies)} in English, {len(jobs)} rasterised")
    with open(os.path.join(os.path.dirname(stamp), "english.txt"), "w", encoding="utf-8") as fh:
        fh.write("".join(line + "\n" for line in account))
    with open(stamp, "w") as fh:
        fh.write(f"{len(pictures)}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
