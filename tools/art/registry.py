"""Maps each picture path of the manifest to the function that draws it.

A drawer is fn(canvas, entry): it fills the canvas, whose size is the
picture's size from the manifest (entry.width x entry.height; for sheets
entry.cell_w, entry.cell_h, entry.count give the cells).
"""
import functools
import importlib
import os
import re

DRAWERS = {}
ART_DIR = None

FAMILIES = ["heroine", "enemies", "stages", "effects", "hud", "frontend", "bosses", "story"]


def draws(*paths):
    def register(fn):
        for p in paths:
            if p in DRAWERS:
                raise ValueError(f"two drawers for {p}")
            DRAWERS[p] = fn
        return fn
    return register


def add(path, fn):
    draws(path)(fn)


def load(art_dir):
    global ART_DIR
    ART_DIR = art_dir
    for name in FAMILIES:
        importlib.import_module(name)


@functools.lru_cache(maxsize=None)
def source(relative):
    """Text of a hand-written SVG under content/art/."""
    with open(os.path.join(ART_DIR, relative), encoding="utf-8") as fh:
        return fh.read()


@functools.lru_cache(maxsize=None)
def source_group(relative, group_id):
    """Inner content of the element <g id="group_id"> of a hand-written SVG."""
    text = source(relative)
    start = re.search(rf'<g id="{re.escape(group_id)}"[^>]*>', text)
    if not start:
        raise KeyError(f"{relative} has no group {group_id}")
    depth, i = 1, start.end()
    for m in re.finditer(r"<(/?)g[\s>]", text[i:]):
        depth += -1 if m[1] else 1
        if depth == 0:
            return text[i:i + m.start()]
    raise ValueError(f"{relative}: group {group_id} is not closed")
