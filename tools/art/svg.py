"""Small SVG writing helpers shared by every picture family.

A drawer gets a Canvas: it appends SVG elements to `body` and registers
gradients and filters once per document through `grad`/`radial`/`filter`.
"""
import math

FONT = "IPAPGothic"
OUTLINE = "#1b2a4a"
# The visual rule (README.md): what hurts has a dark rim, what can be frozen a frosty cyan one.
HURT_RIM = "#2a0a0a"
FREEZE_RIM = "#8ff4ff"


def f(v):
    """Number for an SVG attribute: short, stable text."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = {}
        self.body = []

    def add(self, *elements):
        self.body.extend(elements)

    def define(self, key, text):
        self.defs.setdefault(key, text)
        return f"url(#{key})"

    def linear(self, key, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        s = "".join(stop(o, c, a) for o, c, a in norm_stops(stops))
        return self.define(key, f'<linearGradient id="{key}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" '
                                f'y2="{f(y2)}" gradientUnits="{units}">{s}</linearGradient>')

    def radial(self, key, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        s = "".join(stop(o, c, a) for o, c, a in norm_stops(stops))
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        return self.define(key, f'<radialGradient id="{key}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" '
                                f'fx="{f(fx)}" fy="{f(fy)}">{s}</radialGradient>')

    def blur(self, key, deviation):
        return self.define(key, f'<filter id="{key}" x="-50%" y="-50%" width="200%" height="200%">'
                                f'<feGaussianBlur stdDeviation="{f(deviation)}"/></filter>')

    def text(self):
        defs = "".join(self.defs[k] for k in sorted(self.defs))
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}"><defs>{defs}</defs>\n'
                + "\n".join(self.body) + "\n</svg>\n")


def norm_stops(stops):
    out = []
    for s in stops:
        if len(s) == 2:
            out.append((s[0], s[1], 1))
        else:
            out.append(s)
    return out


def stop(offset, colour, opacity=1):
    return f'<stop offset="{f(offset)}" stop-color="{colour}" stop-opacity="{f(opacity)}"/>'


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{f(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(out)


def rect(x, y, w, h, **kw):
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" {attrs(**kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {attrs(**kw)}/>'


def line(x1, y1, x2, y2, **kw):
    return f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" {attrs(**kw)}/>'


def polygon(points, **kw):
    return f'<polygon points="{pts(points)}" {attrs(**kw)}/>'


def polyline(points, **kw):
    return f'<polyline points="{pts(points)}" {attrs(**kw)}/>'


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def group(elements, transform=None, **kw):
    t = f' transform="{transform}"' if transform else ""
    a = attrs(**kw)
    return f"<g{t}{' ' + a if a else ''}>" + "".join(elements) + "</g>"


def text(x, y, s, size, fill="#ffffff", anchor="middle", weight="bold", stroke=None, stroke_width=0,
         spacing=None, length=None, **kw):
    extra = ""
    if stroke:
        extra += f' stroke="{stroke}" stroke-width="{f(stroke_width)}" stroke-linejoin="round" paint-order="stroke"'
    if spacing is not None:
        extra += f' letter-spacing="{f(spacing)}"'
    if length is not None:
        extra += f' textLength="{f(length)}" lengthAdjust="spacingAndGlyphs"'
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{FONT}" font-size="{f(size)}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{fill}"{extra} {attrs(**kw)}>{s}</text>')


def star_points(cx, cy, r_out, r_in, n, rot=0.0):
    out = []
    for i in range(2 * n):
        a = rot + math.pi * i / n - math.pi / 2
        r = r_out if i % 2 == 0 else r_in
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def regular(cx, cy, r, n, rot=0.0):
    return [(cx + r * math.cos(rot + 2 * math.pi * i / n), cy + r * math.sin(rot + 2 * math.pi * i / n))
            for i in range(n)]


def snow_crystal(cx, cy, r, colour="#ffffff", width=None, rot=0.0, opacity=1):
    """A six-armed snow crystal with side branches."""
    w = width if width is not None else max(1.0, r / 6)
    d = []
    for i in range(6):
        a = rot + i * math.pi / 3
        ca, sa = math.cos(a), math.sin(a)
        d.append(f"M{f(cx)},{f(cy)} L{f(cx + r * ca)},{f(cy + r * sa)}")
        for t, b in ((0.45, 0.32), (0.72, 0.22)):
            px, py = cx + r * t * ca, cy + r * t * sa
            for s in (1, -1):
                ba = a + s * math.pi / 4
                d.append(f"M{f(px)},{f(py)} L{f(px + r * b * math.cos(ba))},{f(py + r * b * math.sin(ba))}")
    return path(" ".join(d), stroke=colour, stroke_width=w, stroke_linecap="round", fill="none",
                opacity=opacity)


def sheet(canvas, layout, cell):
    """Lays out cell(i, canvas, w, h) -> list of elements, cell by cell, row by row."""
    cw, ch = layout.cell_w, layout.cell_h
    clip = canvas.define("cellclip", f'<clipPath id="cellclip"><rect x="0" y="0" width="{cw}" height="{ch}"/></clipPath>')
    for i in range(layout.count):
        x = (i % layout.cols) * cw
        y = (i // layout.cols) * ch
        canvas.add(group(cell(i, canvas, cw, ch), transform=f"translate({x},{y})", clip_path=clip))


class Rng:
    """Deterministic small random generator so every build draws the same picture."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.next()
