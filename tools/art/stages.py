"""Stage backgrounds (1100 x 600, tiling horizontally), the block sets of the six
stages (one template, a palette per stage), ice blocks, water, rails, the cart
and the balloon."""
import math

from registry import draws
from svg import HURT_RIM, OUTLINE, Rng, circle, ellipse, f, group, path, polygon, rect, star_points, text

W, H = 1100, 600

# Per stage: sky gradient, far and near ridge colours, ground material, accent.
THEMES = {
    1: dict(name="snowfield", sky=["#4aa3ef", "#9fd6ff", "#e9f7ff"], far="#b9d9f2", near="#e6f4ff",
            body="#7d9cc4", dark="#55729c", light="#a8c4e6", snow="#ffffff", accent="#2f6fd6", deco="pine", style="brick"),
    2: dict(name="forest", sky=["#3a7fc2", "#8cc8e8", "#d8f0f0"], far="#8fb8c8", near="#c9e4e6",
            body="#7a8f6c", dark="#4f6447", light="#a7bb94", snow="#f4fbff", accent="#3c9a78", deco="birch", style="log"),
    3: dict(name="cavern", sky=["#06132e", "#153b73", "#2d6aa8"], far="#1b4a85", near="#2a66a3",
            body="#3e6fb0", dark="#23477e", light="#7fb2ea", snow="#c8f0ff", accent="#7fe8ff", deco="crystal", style="crystal",
            deco_far="#3d7cc0", deco_near="#8fdcff"),
    4: dict(name="mine", sky=["#5b4a9e", "#e58fb0", "#ffd6a8"], far="#8f7fb8", near="#d8c6e0",
            body="#8b6b5a", dark="#5e4538", light="#b8927a", snow="#fff6f0", accent="#e0913a", deco="pine", style="rock"),
    5: dict(name="aurora", sky=["#020818", "#0b2350", "#1f4c7e"], far="#13315c", near="#2b5784",
            body="#4a5f8a", dark="#2c3a5c", light="#7d93bf", snow="#e8f4ff", accent="#6dffc4", deco="pine", style="brick"),
    6: dict(name="palace", sky=["#2a1858", "#6a4cb0", "#c7b6ff"], far="#8a74cf", near="#b9a8ee",
            body="#9fb8ff", dark="#6a7fd0", light="#dfe8ff", snow="#ffffff", accent="#b88cff", deco="pillar", style="tile",
            deco_far="#9a86dc", deco_near="#cbbdf6"),
}


def ridge(base, waves, step=10):
    """Closed path of a ridge over 0..W whose height repeats every W pixels."""
    pts_ = []
    for x in range(0, W + step, step):
        y = base + sum(a * math.sin(2 * math.pi * k * x / W + ph) for k, a, ph in waves)
        pts_.append(f"{x},{f(y)}")
    return "M0,600 L" + " L".join(pts_) + f" L{W},600 Z"


def ridge_y(x, base, waves):
    return base + sum(a * math.sin(2 * math.pi * k * x / W + ph) for k, a, ph in waves)


def tiled(elements_at, xs):
    """Places an element at each x, and again one width away when it crosses an edge."""
    out = []
    for x in xs:
        for shift in (-W, 0, W):
            if -120 < x + shift < W + 120:
                out.append(elements_at(x + shift))
    return out


def pine(x, y, h, colour, snow):
    w = h * 0.45
    tiers = []
    for i in range(3):
        top = y - h + i * h * 0.25
        bot = top + h * 0.45
        ww = w * (0.55 + 0.25 * i)
        tiers.append(polygon([(x, top), (x - ww, bot), (x + ww, bot)], fill=colour))
        tiers.append(path(f"M{f(x)},{f(top)} L{f(x - ww * 0.6)},{f(top + h * 0.27)} Q{f(x)},{f(top + h * 0.2)} "
                          f"{f(x + ww * 0.6)},{f(top + h * 0.27)} Z", fill=snow))
    return group([path(f"M{f(x)},{f(y)} L{f(x)},{f(y - h * 0.2)}", stroke="#4d3a2e", stroke_width=max(2, h * 0.06))]
                 + tiers)


def birch(x, y, h, colour, snow):
    return group([
        rect(x - h * 0.03, y - h, h * 0.06, h, fill="#f2f2ea"),
        path(f"M{f(x - h * 0.03)},{f(y - h * 0.6)} l{f(h * 0.04)},0 M{f(x)},{f(y - h * 0.35)} l{f(h * 0.03)},0",
             stroke="#3a3a3a", stroke_width=2),
        ellipse(x, y - h * 0.85, h * 0.22, h * 0.3, fill=colour, opacity=0.9),
        ellipse(x - h * 0.05, y - h * 1.02, h * 0.14, h * 0.08, fill=snow),
    ])


def crystal(x, y, h, colour, snow):
    w = h * 0.22
    return group([
        polygon([(x - w, y), (x - w * 0.8, y - h * 0.7), (x, y - h), (x + w * 0.8, y - h * 0.7), (x + w, y)],
                fill=colour, opacity=0.9),
        polygon([(x, y - h), (x + w * 0.8, y - h * 0.7), (x + w, y), (x + w * 0.15, y)], fill="#000000",
                opacity=0.18),
        polygon([(x - w * 1.6, y), (x - w * 1.3, y - h * 0.45), (x - w * 0.9, y - h * 0.55), (x - w * 0.6, y)],
                fill=colour, opacity=0.75),
        path(f"M{f(x - w * 0.45)},{f(y - h * 0.65)} L{f(x - w * 0.35)},{f(y - h * 0.15)}", stroke=snow,
             stroke_width=max(1.5, h * 0.03), opacity=0.8),
    ])


def pillar(x, y, h, colour, snow):
    """An ice-palace tower with a pointed roof."""
    w = 30 + h * 0.1
    return group([
        rect(x - w / 2, y - h * 0.75, w, h * 0.75, fill=colour),
        rect(x - w / 2 + 5, y - h * 0.75, 6, h * 0.75, fill="#ffffff", opacity=0.35),
        polygon([(x - w / 2 - 6, y - h * 0.75), (x, y - h * 1.15), (x + w / 2 + 6, y - h * 0.75)], fill=snow,
                opacity=0.95),
        rect(x - 5, y - h * 0.6, 10, 16, rx=5, fill="#fff6b0", opacity=0.9),
        rect(x - w / 2 - 4, y - h * 0.78, w + 8, 7, fill=snow, opacity=0.9),
    ])


# The colour a drop fades into at the foot of each background: a pit's depth.
PIT = {1: "#16294a", 2: "#15281e", 3: "#030a1c", 4: "#2a1830", 5: "#020614", 6: "#170c36"}

DECOS = {"pine": pine, "birch": birch, "crystal": crystal, "pillar": pillar}


def background(n):
    th = THEMES[n]

    def draw(canvas, entry):
        rng = Rng(n * 101)
        sky = canvas.linear(f"sky{n}", [(0, th["sky"][0]), (0.6, th["sky"][1]), (1, th["sky"][2])])
        canvas.add(rect(0, 0, W, H, fill=sky))
        if n in (3, 5, 6):
            for i in range(90):  # stars or glints; x in 0..W so the tile seams show nothing
                x, y = rng.uniform(0, W), rng.uniform(0, 330)
                canvas.add(circle(x, y, rng.uniform(0.6, 1.8), fill="#ffffff", opacity=f(rng.uniform(0.3, 0.9))))
        if n == 5:
            aurora = canvas.linear("aurora", [(0, "#6dffc4", 0), (0.5, "#6dffc4", 0.55), (1, "#6d8cff", 0)])
            for k, (amp, base, ph) in enumerate(((40, 120, 0.0), (30, 170, 1.7))):
                # starts on the curve itself, so both ends meet where the picture tiles
                d = "M" + " L".join(
                    f"{x},{f(ridge_y(x, base, [(2, amp, ph), (5, amp / 3, ph * 2)]))}" for x in range(0, W + 10, 10))
                canvas.add(path(d, stroke=aurora, stroke_width=70 - 20 * k, fill="none", opacity=0.8))
        if n in (1, 2, 4):
            sun_x = {1: 820, 2: 260, 4: 560}[n]
            glow = canvas.radial(f"sun{n}", [(0, "#ffffff"), (0.25, "#fff6d8", 0.9), (1, "#fff6d8", 0)])
            canvas.add(circle(sun_x, 120, 110, fill=glow))
            for cx, cy, s in ((150, 90, 1.0), (480, 60, 0.8), (900, 150, 1.2)):
                canvas.add(group([ellipse(cx, cy, 70 * s, 18 * s, fill="#ffffff", opacity=0.8),
                                  ellipse(cx - 30 * s, cy - 12 * s, 40 * s, 18 * s, fill="#ffffff", opacity=0.8),
                                  ellipse(cx + 25 * s, cy - 8 * s, 36 * s, 16 * s, fill="#ffffff", opacity=0.8)]))
        if n == 3:
            for x in range(0, W, 55):  # stalactites hanging from the cave roof
                h = 40 + 50 * (0.5 + 0.5 * math.sin(x * 0.05)) + rng.uniform(0, 30)
                canvas.add(polygon([(x, 0), (x + 30, 0), (x + 15, h)], fill="#0a1f45"))
        far = [(2, 40, 0.3), (3, 25, 1.1), (7, 12, 2.0)]
        canvas.add(path(ridge(330, far), fill=th["far"]))
        canvas.add(path(ridge(330, [(k, a * 0.6, p) for k, a, p in far]).replace("M0,600", "M0,600", 1),
                        fill="#ffffff", opacity=0.12))
        mid = [(1, 20, 0.7), (4, 18, 0.2), (9, 6, 1.3)]
        deco = DECOS[th["deco"]]
        xs = [i * (W / 11) + rng.uniform(-25, 25) for i in range(11)]
        for x in xs:
            canvas.add(*tiled(lambda xx, h=rng.uniform(70, 120): deco(xx, ridge_y(xx % W, 430, mid) + 6, h,
                                                                      th.get("deco_far", th["dark"]), th["snow"]),
                              [x]))
        canvas.add(path(ridge(430, mid), fill=th["near"]))
        near = [(2, 14, 2.5), (5, 10, 0.4), (11, 4, 1.0)]
        xs2 = [i * (W / 7) + rng.uniform(-30, 30) for i in range(7)]
        for x in xs2:
            canvas.add(*tiled(lambda xx, h=rng.uniform(110, 160): deco(xx, ridge_y(xx % W, 520, near) + 8, h,
                                                                       th.get("deco_near", th["body"]), th["snow"]),
                              [x]))
        # No snowfield at floor height: the near slope is a shaded cliff face falling into a dark,
        # fogged drop, so wherever no block stands the picture reads as a pit, not as ground.
        canvas.add(path(ridge(520, near), fill=th["dark"], opacity=0.75))
        haze = canvas.linear(f"haze{n}", [(0, th["sky"][2], 0), (1, th["sky"][2], 0.35)])
        canvas.add(rect(0, 260, W, H - 260, fill=haze))  # pushes the scenery back behind the blocks
        drop = canvas.linear(f"drop{n}", [(0, PIT[n], 0), (0.35, PIT[n], 0.78), (1, PIT[n], 0.97)])
        canvas.add(rect(0, 420, W, H - 420, fill=drop))
        for i in range(120):  # falling snow, drawn on the tile only
            x, y = rng.uniform(4, W - 4), rng.uniform(4, H - 4)
            canvas.add(circle(x, y, rng.uniform(1, 2.6), fill="#ffffff", opacity=f(rng.uniform(0.4, 0.95))))
    return draw


# ----------------------------------------------------------------- blocks

def snow_cap(th, y, x0=0, x1=80, depth=10):
    """A rounded snow cover whose top lies at y, with drips."""
    return path(f"M{x0},{y + 3} Q{x0},{y} {x0 + 6},{y} L{x1 - 6},{y} Q{x1},{y} {x1},{y + 3} L{x1},{y + depth - 2} "
                f"Q{x1 - 10},{y + depth + 3} {x1 - 20},{y + depth - 1} Q{(x0 + x1) / 2},{y + depth + 5} "
                f"{x0 + 18},{y + depth} Q{x0 + 8},{y + depth + 4} {x0},{y + depth - 1} Z",
                fill=th["snow"], stroke=OUTLINE, stroke_width=1.2, stroke_linejoin="round")


def brick_body(th, top, bottom=80):
    """Stone bricks of the stage's colour from top to bottom."""
    parts = [rect(0.6, top, 78.8, bottom - top - 0.6, fill=th["body"], stroke=OUTLINE, stroke_width=1.2)]
    rows = max(1, round((bottom - top) / 20))
    rh = (bottom - top) / rows
    for r in range(rows):
        y = top + r * rh
        if r:
            parts.append(path(f"M1,{f(y)} L79,{f(y)}", stroke=th["dark"], stroke_width=1.5))
        off = 20 if r % 2 else 40
        parts.append(path(f"M{off},{f(y)} L{off},{f(y + rh)}", stroke=th["dark"], stroke_width=1.5))
        parts.append(path(f"M3,{f(y + 3)} L{off - 3},{f(y + 3)}", stroke=th["light"], stroke_width=1.5, opacity=0.8))
    return parts


def log_body(th, top, bottom=80):
    """Stacked logs seen end-on at the left, bark along."""
    bark, dark, light = "#9a7048", "#6a4a2c", "#c89a68"
    parts = [rect(0.6, top, 78.8, bottom - top - 0.6, fill=dark, stroke=OUTLINE, stroke_width=1.2)]
    n = max(1, round((bottom - top) / 23))
    lh = (bottom - top) / n
    for i in range(n):
        y = top + i * lh
        parts += [rect(1, y + 1, 78, lh - 2, rx=lh / 2 - 1, fill=bark, stroke=dark, stroke_width=1.4),
                  path(f"M14,{f(y + lh * 0.35)} L70,{f(y + lh * 0.35)}", stroke=light, stroke_width=1.5),
                  ellipse(8, y + lh / 2, lh * 0.32, lh / 2 - 2, fill="#d8c090", stroke=dark, stroke_width=1.2),
                  ellipse(8, y + lh / 2, lh * 0.14, lh * 0.2, fill="none", stroke="#a88a58", stroke_width=1)]
    return parts


def crystal_body(th, top, bottom=80):
    """Ice crystal masonry: faceted, lit from the top left."""
    h = bottom - top
    return [rect(0.6, top, 78.8, h - 0.6, fill=th["body"], stroke=OUTLINE, stroke_width=1.2),
            polygon([(1, top), (40, top), (24, top + h * 0.55), (1, top + h * 0.4)], fill=th["light"], opacity=0.85),
            polygon([(40, top), (79, top), (79, top + h * 0.5), (56, top + h * 0.7), (24, top + h * 0.55)],
                    fill="#5a8ed0", opacity=0.9),
            polygon([(1, top + h * 0.4), (24, top + h * 0.55), (56, top + h * 0.7), (40, bottom - 1), (1, bottom - 1)],
                    fill=th["dark"], opacity=0.8),
            path(f"M8,{f(top + 6)} L30,{f(top + 6)}", stroke="#ffffff", stroke_width=2, opacity=0.8),
            path(f"M24,{f(top + h * 0.55)} L40,{f(top)} M56,{f(top + h * 0.7)} L79,{f(top + h * 0.5)}",
                 stroke="#dff6ff", stroke_width=1, opacity=0.7)]


def rock_body(th, top, bottom=80):
    """Rough mountain rock with embedded stones."""
    h = bottom - top
    return [rect(0.6, top, 78.8, h - 0.6, rx=4, fill=th["body"], stroke=OUTLINE, stroke_width=1.2),
            ellipse(22, top + h * 0.35, 12, 8, fill=th["light"], stroke=th["dark"], stroke_width=1.2),
            ellipse(56, top + h * 0.6, 15, 9, fill=th["light"], stroke=th["dark"], stroke_width=1.2),
            ellipse(28, top + h * 0.8, 8, 5, fill=th["dark"], opacity=0.8),
            circle(64, top + h * 0.25, 3, fill=th["dark"])]


def tile_body(th, top, bottom=80):
    """Palace marble with gold trim."""
    h = bottom - top
    return [rect(0.6, top, 78.8, h - 0.6, fill=th["light"], stroke=OUTLINE, stroke_width=1.2),
            rect(5, top + 5, 70, h - 10, fill=th["body"], stroke="#ffd24a", stroke_width=2),
            path(f"M10,{f(top + h * 0.3)} Q30,{f(top + h * 0.2)} 44,{f(top + h * 0.45)} T70,{f(top + h * 0.6)}",
                 stroke="#ffffff", stroke_width=1.2, fill="none", opacity=0.7),
            polygon([(40, top + h / 2 - 6), (46, top + h / 2), (40, top + h / 2 + 6), (34, top + h / 2)],
                    fill="#ffd24a")]


BODIES = {"brick": brick_body, "log": log_body, "crystal": crystal_body, "rock": rock_body, "tile": tile_body}


def icicles(th, y, xs):
    """Harmless trim: short, soft and see-through, unlike the spikes that hurt."""
    return [polygon([(x - 3, y), (x + 3, y), (x, y + 5 + (x * 7) % 3)], fill="#dff6ff", opacity=0.45) for x in xs]


def face_shade(top=40, bottom=80):
    """The shaded face under a solid block's lit top."""
    return rect(1.2, top, 77.6, bottom - top - 1.2, fill="#000000", opacity=0.16)


def arrow(cx, cy, angle, colour, size=16):
    pts_ = [(-size, -5), (2, -5), (2, -11), (size, 0), (2, 11), (2, 5), (-size, 5)]
    a = math.radians(angle)
    rot = [(cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)) for x, y in pts_]
    return polygon(rot, fill=colour, stroke=OUTLINE, stroke_width=1.3, stroke_linejoin="round")


# ----------------------------------------------------------------- platforms
# The platform picture is five cells side by side, one for each way the platform moves (the
# map gives all of them the plain platform's picture number, the game draws the cell of the
# platform's behaviour): it stays; it moves (steel end stops); it lifts (rails and a double
# arrow under it); it crumbles (cracks and falling chips); it launches up-left (a spring pad).
# Neutral steel and dark lines: none of the marks hurts.
STEEL, STEEL_LIT = "#8d9bb0", "#e4ecf6"


def plain_platform(th):
    return [rect(1, 12, 78, 16, rx=3, fill=th["body"], stroke=OUTLINE, stroke_width=1.2),
            path("M4,22 L76,22", stroke=th["dark"], stroke_width=1.5), snow_cap(th, 10, depth=7)] \
        + icicles(th, 28, [12, 30, 52, 68])


def end_stop(x):
    return [rect(x, 6, 7, 26, rx=2, fill=STEEL, stroke=OUTLINE, stroke_width=1.3),
            rect(x + 1.5, 8, 2, 22, fill=STEEL_LIT), circle(x + 3.5, 19, 1.4, fill=OUTLINE)]


def lift_rails():
    rails = []
    for x in (9, 71):
        rails += [path(f"M{x},28 L{x},80", stroke=OUTLINE, stroke_width=5),
                  path(f"M{x},28 L{x},80", stroke=STEEL_LIT, stroke_width=2.5)]
    return rails + [arrow(40, 50, -90, STEEL_LIT, 11), arrow(40, 66, 90, STEEL_LIT, 11)]


def cracks():
    crack = "#1d2638"
    return [path("M18,10 L23,17 L19,22 L25,28 M46,10 L43,15 L49,20 L45,28 M62,12 L66,18 L63,24",
                 stroke=crack, stroke_width=2, fill="none", stroke_linejoin="round"),
            polygon([(30, 33), (35, 32), (34, 37)], fill=crack, opacity=0.75),
            polygon([(52, 37), (56, 35), (57, 40)], fill=crack, opacity=0.75),
            polygon([(40, 43), (43, 42), (42, 46)], fill=crack, opacity=0.6)]


def platform_cells(th):
    """Each cell is clipped to its own 80 x 80 (an inner svg), so no stroke spills into the next:
    the first cell is the plain platform to the pixel."""
    marks = [[], end_stop(0) + end_stop(73), lift_rails(), cracks(), launcher(th, -135)]
    return [f'<svg x="{80 * k}" y="0" width="80" height="80">' + "".join(plain_platform(th) + mark) + "</svg>"
            for k, mark in enumerate(marks)]


def launcher(th, angle):
    """Spring pad whose low box spans y 10..40, with an arrow showing where it throws."""
    return [rect(4, 26, 72, 14, rx=3, fill=th["dark"], stroke=OUTLINE, stroke_width=1.2),
            path("M10,26 L18,18 L26,26 L34,18 L42,26 L50,18 L58,26 L66,18 L72,24", stroke="#c0c8d8", stroke_width=3,
                 fill="none", stroke_linejoin="round"),
            rect(2, 10, 76, 9, rx=3, fill="#ffcf3f", stroke=OUTLINE, stroke_width=1.2),
            rect(6, 12, 68, 2.5, fill="#fff2b0"),
            arrow(40, 60, angle, "#ffcf3f", 14)]


def sign(th, angle):
    """A wooden signpost with an arrow."""
    return [rect(37, 40, 6, 40, fill="#7a5637", stroke=OUTLINE, stroke_width=1),
            rect(12, 14, 56, 32, rx=4, fill="#b07f50", stroke=OUTLINE, stroke_width=1.3),
            path("M14,16 L66,16", stroke="#d9a877", stroke_width=2),
            path("M12,18 Q40,8 68,18 L68,14 Q40,4 12,14 Z", fill=th["snow"], stroke=OUTLINE, stroke_width=1),
            arrow(40, 31, angle, "#ffffff", 14)]


def scenery(parts):
    """A decoration that stands in front of nothing: no outline, no bright snow top, and half
    see-through, so it sits back behind what can be stood on."""
    return [group(parts, opacity=0.55)]


# The map code 'V' selects a stage's vertical sign, which points down unless the stage's maps
# stand it only beside lifts that go up: then it points up. (Stage 6: its one 'V' stands at the
# foot of the lift that carries her to the upper floors.)
VERTICAL_SIGN = {6: -90}


def block_set(n):
    th = THEMES[n]
    body = BODIES[th["style"]]
    drawers = {
        "b1": lambda: body(th, 10) + [face_shade(), snow_cap(th, 10)],
        "b2": lambda: body(th, 0) + [face_shade(), rect(1, 0.6, 78, 4, fill=th["snow"], opacity=0.75)],  # walls
        "b3": lambda: platform_cells(th),
        "sb0": lambda: launcher(th, -90),
        "sb1": lambda: launcher(th, -45),
        "goal": lambda: goal_pad(th),
        "ib02": lambda: breakable_ice(),
        "y1": lambda: scenery([ellipse(40, 66, 34, 16, fill=th["dark"]),
                               ellipse(26, 60, 16, 12, fill=th["body"]), ellipse(52, 58, 18, 13, fill=th["body"]),
                               path("M8,62 Q20,46 40,52 Q60,44 74,60 Q60,54 40,58 Q20,52 8,62 Z",
                                    fill=th["light"])]),
        "y2": lambda: sign(th, 0),
        "y3": lambda: sign(th, 180),
        "y4": lambda: sign(th, VERTICAL_SIGN.get(n, 90)),
        "y5": lambda: scenery([pine(40, 80, 80, th["dark"], th["light"])]),
    }
    for name, fn in drawers.items():
        if n == 2 and name == "y5":
            continue
        draws(f"img/stage{n}/{name}.dat")(lambda canvas, entry, fn=fn: canvas.add(*fn()))


def goal_pad(th):
    """The goal: a star pad (surface at y 10, like the launchers) that throws the heroine out of the area."""
    return [ellipse(40, 8, 38, 7, fill="#fff6b0", opacity=0.6),
            rect(2, 10, 76, 14, rx=5, fill="#ffd84a", stroke=OUTLINE, stroke_width=1.4),
            rect(6, 12, 68, 3, rx=1.5, fill="#fff6d0"),
            polygon(star_points(40, 17, 6, 2.6, 5), fill="#ff5a7a", stroke=OUTLINE, stroke_width=0.8),
            path("M8,24 L72,24 L66,40 L14,40 Z", fill="#e04a6a", stroke=OUTLINE, stroke_width=1.3,
                 stroke_linejoin="round"),
            text(40, 37, "ゴール", 12, fill="#ffffff"),
            polygon(star_points(10, 4, 4, 1.5, 4), fill="#ffffff"),
            polygon(star_points(70, 5, 3.5, 1.3, 4), fill="#ffffff")]


def breakable_ice():
    return [rect(1, 10, 78, 70, rx=3, fill="#bfeaff", stroke="#3a78b8", stroke_width=1.6, opacity=0.92),
            path("M6,16 L74,16 M6,16 L6,74", stroke="#ffffff", stroke_width=3, opacity=0.8),
            path("M24,10 L32,34 L22,48 L34,64 M32,34 L52,40 L58,60 M52,40 L66,28", stroke="#5aa0d8",
                 stroke_width=1.6, fill="none", stroke_linejoin="round"),
            path("M58,66 L72,66 L72,52", stroke="#8ecff5", stroke_width=2, fill="none")]


for _n in THEMES:
    draws(f"img/stage{_n}/stage{_n}.dat")(background(_n))
    block_set(_n)


def ice_cube(canvas, size, key):
    g = canvas.linear(f"ice{key}", [(0, "#f0fcff"), (0.45, "#9fe3ff"), (1, "#4aa8e8")], 0, 0, 1, 1)
    s = size
    inset = s * 0.12
    return [rect(1, 1, s - 2, s - 2, rx=s * 0.08, fill=g, stroke="#2d6fb0", stroke_width=max(1.2, s / 40),
                 opacity=0.93),
            path(f"M{f(inset)},{f(s - inset)} L{f(inset)},{f(inset)} L{f(s - inset)},{f(inset)}", stroke="#ffffff",
                 stroke_width=s / 16, fill="none", stroke_linecap="round", opacity=0.9),
            polygon([(s * 0.55, s * 0.2), (s * 0.8, s * 0.2), (s * 0.35, s * 0.8), (s * 0.2, s * 0.8)],
                    fill="#ffffff", opacity=0.35),
            path(f"M{f(s * 0.7)},{f(s * 0.55)} L{f(s * 0.82)},{f(s * 0.68)} L{f(s * 0.78)},{f(s * 0.84)}",
                 stroke="#2d6fb0", stroke_width=max(1, s / 50), fill="none", opacity=0.6)]


@draws("img/stage1/ice.dat")
def large_ice(canvas, entry):
    canvas.add(*ice_cube(canvas, 80, "large"))


@draws("img/eff/ib.dat")
def small_ice(canvas, entry):
    canvas.add(*ice_cube(canvas, 40, "small"))


def water_frame(k):
    def draw(canvas, entry):
        # see-through: the water is drawn after everything, the status display included, so
        # whatever it covers (the HP bar, the life icons, the portrait) must still read through it
        body = canvas.linear("water", [(0, "#7fd8ff", 0.4), (1, "#1f5fb0", 0.5)])
        phase = k * math.pi / 2
        top = [(x, 10 + 3 * math.sin(2 * math.pi * x / 80 + phase) + 1.5 * math.sin(2 * math.pi * x / 160 - phase))
               for x in range(0, 321, 8)]
        d = "M0,80 L" + " L".join(f"{x},{f(y)}" for x, y in top) + " L320,80 Z"
        crest = "M" + " L".join(f"{x},{f(y)}" for x, y in top)
        canvas.add(path(d, fill=body), path(crest, stroke="#ffffff", stroke_width=3, fill="none", opacity=0.9))
        for i in range(8):
            x = (i * 40 + k * 10) % 320
            canvas.add(ellipse(x + 12, 34 + (i % 3) * 14, 10, 1.6, fill="#ffffff", opacity=0.45))
    return draw


for _k in range(4):
    draws(f"img/water/water{_k}.dat")(water_frame(_k))


# ----------------------------------------------------------------- stage 4 rails, cart; balloon

RAIL = "#6b7a8c"


def rail_line(x0, y0, x1, y1):
    """Wooden ties under a steel rail from (x0, y0) to (x1, y1) (the rail's running surface)."""
    parts = []
    for t in (0.15, 0.5, 0.85):
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        parts.append(rect(x - 4, y + 2, 8, 14, fill="#7a5637", stroke=OUTLINE, stroke_width=1))
    parts.append(path(f"M{x0},{y0 + 2} L{x1},{y1 + 2}", stroke=OUTLINE, stroke_width=7, stroke_linecap="butt"))
    parts.append(path(f"M{x0},{y0 + 2} L{x1},{y1 + 2}", stroke="#c9d3de", stroke_width=4.5))
    return parts


def rock_fill(th, poly):
    return [polygon(poly, fill=th["body"], stroke=OUTLINE, stroke_width=1),
            circle(24, 52, 5, fill=th["dark"], opacity=0.6), circle(56, 66, 4, fill=th["dark"], opacity=0.6)]


def register_rails():
    th = THEMES[4]
    rails = {
        "rail04": lambda: rail_line(0, 10, 80, 10),
        "rail05": lambda: rock_fill(th, [(0, 0), (80, 0), (80, 80), (0, 80)]),
        "rail06": lambda: rock_fill(th, [(0, 14), (80, 54), (80, 80), (0, 80)]) + rail_line(0, 10, 80, 50),
        "rail07": lambda: rock_fill(th, [(0, 54), (80, 80), (0, 80)]) + rail_line(0, 50, 80, 90),
        "rail08": lambda: rock_fill(th, [(0, 80), (80, 14), (80, 80)]) + rail_line(0, 90, 80, 10),
        "rail09": lambda: rock_fill(th, [(0, 0), (80, 0), (80, 80), (0, 80)]) + [
            path("M0,0 L80,0", stroke=th["snow"], stroke_width=6)],
    }
    for name, fn in rails.items():
        draws(f"img/stage4/{name}.dat")(lambda canvas, entry, fn=fn: canvas.add(*fn()))


register_rails()


@draws("img/stage4/b4.dat")
def damaging_block(canvas, entry):
    """Hot ore spikes: hurt the heroine's feet."""
    th = THEMES[4]
    spikes = [(x, 10 + (0 if i % 2 else 22)) for i, x in enumerate(range(0, 81, 10))]
    canvas.add(*brick_body(th, 30),
               polygon([(0, 30)] + spikes + [(80, 30)], fill="#ff6a2a", stroke=HURT_RIM, stroke_width=2,
                       stroke_linejoin="round"),
               path("M10,28 L14,16 M50,28 L54,16", stroke="#ffd08a", stroke_width=1.5))


@draws("img/stage4/s1.dat")
def cart(canvas, entry):
    """A mine sled; its deck (y 60) is the cart's standing surface 20 px below its centre."""
    canvas.add(path("M6,60 L154,60 L146,74 L14,74 Z", fill="#b0643a", stroke=OUTLINE, stroke_width=1.5),
               rect(8, 56, 144, 6, rx=2, fill="#e0913a", stroke=OUTLINE, stroke_width=1.2),
               path("M24,66 L136,66", stroke="#7a3f22", stroke_width=2),
               path("M2,78 L150,78 Q160,78 158,70", stroke=OUTLINE, stroke_width=5, fill="none",
                    stroke_linecap="round"),
               path("M2,78 L150,78 Q160,78 158,70", stroke="#dfe6ef", stroke_width=3, fill="none",
                    stroke_linecap="round"),
               circle(30, 66, 2.5, fill="#ffd24a"), circle(130, 66, 2.5, fill="#ffd24a"))


@draws("img/stage3/sb2.dat")
def balloon(canvas, entry):
    """A plank riding on a round balloon; the plank's top (y 10) is where she stands."""
    body = canvas.radial("balloon", [(0, "#ffb8d0"), (0.6, "#ff5a8a"), (1, "#c8285a")], 0.4, 0.35, 0.65)
    canvas.add(path("M40,22 L34,30 M40,22 L46,30", stroke="#5e4538", stroke_width=1.5),
               ellipse(40, 52, 27, 25, fill=body, stroke=OUTLINE, stroke_width=1.5),
               ellipse(31, 42, 7, 9, fill="#ffffff", opacity=0.5),
               polygon([(37, 77), (43, 77), (40, 80)], fill="#c8285a"),
               rect(4, 10, 72, 10, rx=3, fill="#c89058", stroke=OUTLINE, stroke_width=1.3),
               path("M6,13 L74,13", stroke="#f0c48a", stroke_width=1.5))
