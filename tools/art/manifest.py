"""Reads content/manifest.txt: one line per file of the data tree."""
import re
from dataclasses import dataclass

PICTURE_KINDS = ("image", "sheet", "mask")


@dataclass
class Entry:
    path: str
    kind: str
    details: str
    cell_w: int = 0
    cell_h: int = 0
    count: int = 1
    cols: int = 1
    rows: int = 1

    @property
    def width(self):
        return self.cell_w * self.cols

    @property
    def height(self):
        return self.cell_h * self.rows


def parse_size(kind, details):
    """'80x80' for images and masks, '80x80x4' or '128x128x8@4x2' for sheets."""
    if kind in ("image", "mask"):
        m = re.fullmatch(r"(\d+)x(\d+)", details)
        if not m:
            raise ValueError(f"bad picture size '{details}'")
        return int(m[1]), int(m[2]), 1, 1, 1
    m = re.fullmatch(r"(\d+)x(\d+)x(\d+)(?:@(\d+)x(\d+))?", details)
    if not m:
        raise ValueError(f"bad sheet layout '{details}'")
    w, h, n = int(m[1]), int(m[2]), int(m[3])
    cols, rows = (int(m[4]), int(m[5])) if m[4] else (n, 1)
    if cols * rows < n:
        raise ValueError(f"sheet '{details}' has fewer places than cells")
    return w, h, n, cols, rows


def read(path):
    entries = []
    with open(path, encoding="utf-8") as fh:
        for number, raw in enumerate(fh, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 3:
                raise ValueError(f"{path}:{number}: expected path<TAB>kind<TAB>details")
            e = Entry(*parts)
            if e.kind in PICTURE_KINDS:
                try:
                    e.cell_w, e.cell_h, e.count, e.cols, e.rows = parse_size(e.kind, e.details)
                except ValueError as err:
                    raise ValueError(f"{path}:{number}: {err}") from None
            entries.append(e)
    return entries
