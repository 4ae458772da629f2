"""Text pictures: one template for digits, menu items, headings and labels,
with a few styles (fill gradient, outline, glow)."""
from svg import OUTLINE, rect, text

STYLES = {
    # fill top, fill bottom, outline colour, outline width (as a fraction of the font size)
    "ice": ("#ffffff", "#8fd8ff", "#143a7a", 0.16),
    "gold": ("#fffbe0", "#ffc640", "#6a3a10", 0.16),
    "white": ("#ffffff", "#e8f2ff", "#1b2a4a", 0.14),
    "rose": ("#ffffff", "#ffb0c8", "#7a1a3a", 0.16),
    "dim": ("#d8e2ee", "#98a8bc", "#2a3446", 0.14),
    "red": ("#fff0e0", "#ff6a4a", "#5a0a0a", 0.16),
}


def label(canvas, s, style="ice", size=None, plate=None, anchor="middle", weight="bold"):
    """Writes s centred in the canvas (or from the left with anchor 'start')."""
    w, h = canvas.width, canvas.height
    top, bottom, outline, ow = STYLES[style]
    fill = canvas.linear(f"lbl_{style}", [(0, top), (0.55, top), (1, bottom)])
    size = size or h * 0.78
    if plate:
        canvas.add(rect(1, 1, w - 2, h - 2, rx=h * 0.3, fill=plate, stroke="#bfefff", stroke_width=1.5,
                        opacity=0.9))
    x = w / 2 if anchor == "middle" else h * 0.25
    # The IPA glyph box puts the baseline about 0.12 em above the bottom of the line.
    y = h / 2 + size * 0.36
    pad = max(2.0, size * ow) * 2 + 4
    length = None
    estimate = len(s) * size * (0.62 if s.isascii() else 1.0)
    if estimate > w - pad:
        length = w - pad
    canvas.add(text(x, y, s, size, fill=fill, anchor=anchor, weight=weight, stroke=outline,
                    stroke_width=max(2.0, size * ow) * 2, length=length))


def label_drawer(s, style="ice", size=None, plate=None, anchor="middle"):
    return lambda canvas, entry: label(canvas, s, style, size, plate, anchor)
