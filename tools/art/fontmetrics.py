"""Advance widths and cap height of an OpenType font, read straight from its
tables (head, hhea, hmtx, OS/2 and the Unicode BMP cmap), so the art tools
can measure a line of text before rsvg-convert draws it."""
import struct


class Face:
    def __init__(self, path):
        with open(path, "rb") as fh:
            data = fh.read()
        tables = {}
        count = struct.unpack_from(">H", data, 4)[0]
        for i in range(count):
            tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
            tables[tag.decode("latin-1")] = data[offset:offset + length]
        for needed in ("head", "hhea", "hmtx", "cmap", "OS/2"):
            if needed not in tables:
                raise ValueError(f"{path}: no {needed} table")
        self.units = struct.unpack_from(">H", tables["head"], 18)[0]
        metrics = struct.unpack_from(">H", tables["hhea"], 34)[0]
        hmtx = tables["hmtx"]
        self.advances = [struct.unpack_from(">H", hmtx, 4 * i)[0] for i in range(metrics)]
        self.cap_height = struct.unpack_from(">h", tables["OS/2"], 88)[0] / self.units
        self.glyphs = unicode_cmap(tables["cmap"], path)

    def has(self, ch):
        return ord(ch) in self.glyphs

    def width(self, s, size, spacing=0.0):
        """Advance of s at size px, with letter-spacing added after every character."""
        total = 0
        for ch in s:
            glyph = self.glyphs.get(ord(ch), 0)
            total += self.advances[min(glyph, len(self.advances) - 1)]
        return total * size / self.units + spacing * len(s)


def unicode_cmap(cmap, path):
    """Code point -> glyph from the Windows Unicode BMP subtable (format 4)."""
    count = struct.unpack_from(">H", cmap, 2)[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack_from(">HHI", cmap, 4 + 8 * i)
        if (platform, encoding) == (3, 1) and struct.unpack_from(">H", cmap, offset)[0] == 4:
            return format4(cmap, offset)
    raise ValueError(f"{path}: no Unicode BMP cmap")


def format4(cmap, base):
    segments = struct.unpack_from(">H", cmap, base + 6)[0] // 2
    ends_at = base + 14
    starts_at = ends_at + 2 * segments + 2
    deltas_at = starts_at + 2 * segments
    ranges_at = deltas_at + 2 * segments
    out = {}
    for s in range(segments):
        end = struct.unpack_from(">H", cmap, ends_at + 2 * s)[0]
        start = struct.unpack_from(">H", cmap, starts_at + 2 * s)[0]
        delta = struct.unpack_from(">h", cmap, deltas_at + 2 * s)[0]
        range_offset = struct.unpack_from(">H", cmap, ranges_at + 2 * s)[0]
        for code in range(start, min(end, 0xFFFE) + 1):
            if range_offset == 0:
                glyph = (code + delta) & 0xFFFF
            else:
                at = ranges_at + 2 * s + range_offset + 2 * (code - start)
                glyph = struct.unpack_from(">H", cmap, at)[0]
                glyph = (glyph + delta) & 0xFFFF if glyph else 0
            if glyph:
                out[code] = glyph
    return out
