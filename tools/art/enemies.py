"""Enemy sheets (fairies, fluff-balls, armoured knights; four cells each, facing
left) and the enemy shot."""
import math

from registry import draws
from svg import FREEZE_RIM, HURT_RIM, OUTLINE, circle, ellipse, f, group, path, polygon, sheet

FAIRIES = {
    "yousei1": dict(dress="#ff7aa8", dark="#c8457a", hair="#ffd36b"),
    "yousei2": dict(dress="#5fd08a", dark="#2f9a5c", hair="#ff9f5a"),
    "yousei3": dict(dress="#a680ff", dark="#6e4cd0", hair="#f4f4ff"),
}


def fairy_cell(colours, t):
    flap = math.sin(2 * math.pi * t)
    bob = 2 * math.sin(2 * math.pi * t + 1)
    wing_h = 16 + 8 * flap
    wings = []
    for dx, shade in ((6, 0.55), (0, 0.8)):
        wings.append(ellipse(40 + dx, 26 + bob - wing_h / 2 + 4, 9, wing_h / 2 + 2, fill="#dff8ff",
                             stroke="#7fc8ff", stroke_width=1.2, opacity=shade,
                             transform=f"rotate({f(25 + 15 * flap)} {40 + dx} {30 + bob})"))
    body = [
        path(f"M26,{f(36 + bob)} L38,{f(36 + bob)} L43,{f(52 + bob)} Q32,{f(56 + bob)} 21,{f(52 + bob)} Z",
             fill=colours["dress"], stroke=OUTLINE, stroke_width=1.3, stroke_linejoin="round"),
        path(f"M22,{f(50 + bob)} Q32,{f(54 + bob)} 42,{f(50 + bob)}", stroke="#ffffff", stroke_width=2,
             fill="none"),
        path(f"M28,{f(55 + bob)} L27,{f(61 + bob)} M36,{f(55 + bob)} L37,{f(61 + bob)}", stroke=OUTLINE,
             stroke_width=3, stroke_linecap="round"),
        path(f"M27,{f(40 + bob)} L20,{f(46 + bob - 4 * flap)}", stroke="#ffe9dc", stroke_width=3.2,
             stroke_linecap="round"),
        circle(32, 26 + bob, 11, fill=colours["hair"], stroke=OUTLINE, stroke_width=1.3),
        path(f"M22,{f(27 + bob)} Q21,{f(36 + bob)} 29,{f(36 + bob)} Q35,{f(36 + bob)} 36,{f(29 + bob)} L36,{f(24 + bob)} Z",
             fill="#ffe9dc", stroke=OUTLINE, stroke_width=1.1),
        path(f"M21,{f(26 + bob)} Q24,{f(15 + bob)} 34,{f(16 + bob)} Q42,{f(18 + bob)} 43,{f(26 + bob)} L38,{f(24 + bob)} "
             f"L35,{f(27 + bob)} L32,{f(23 + bob)} L28,{f(27 + bob)} L25,{f(23 + bob)} Z",
             fill=colours["hair"], stroke=OUTLINE, stroke_width=1.1, stroke_linejoin="round"),
        ellipse(26, 29 + bob, 1.8, 2.6, fill=OUTLINE),
        circle(25.4, 28 + bob, 0.7, fill="#ffffff"),
        path(f"M23,{f(33 + bob)} Q25,{f(34.5 + bob)} 27,{f(33 + bob)}", stroke="#8a3b3b", stroke_width=0.9,
             fill="none"),
        polygon([(36, 14 + bob), (40, 8 + bob), (42, 15 + bob)], fill=colours["dark"], stroke=OUTLINE,
                stroke_width=1),
    ]
    sparkle = circle(16 + 3 * flap, 46 + bob, 1.5 + flap, fill="#ffffff", opacity=0.8)
    return wings + body + [sparkle]


def kedama_cell(t):
    """A fluff-ball that bounces: squashed on the ground, stretched in the air."""
    squash = math.cos(2 * math.pi * t)
    rx, ry = 14 + 2 * squash, 14 - 2 * squash
    cy = 40 - ry - 4 - 2 * max(0.0, -squash)
    fur = []
    for i in range(18):
        a = 2 * math.pi * i / 18
        fur.append((20 + (rx + 3) * math.cos(a), cy + (ry + 3) * math.sin(a)))
        a2 = a + math.pi / 18
        fur.append((20 + (rx - 1) * math.cos(a2), cy + (ry - 1) * math.sin(a2)))
    return [
        ellipse(20, 38.5, rx * 0.8, 1.5, fill="#000000", opacity=0.2),
        polygon(fur, fill="#f6fbff", stroke=OUTLINE, stroke_width=1.1, stroke_linejoin="round"),
        ellipse(22, cy + 2, rx * 0.7, ry * 0.7, fill="#dcecff"),
        ellipse(14, cy - 1, 2.2, 3.2, fill=OUTLINE),
        ellipse(21, cy - 1, 2.2, 3.2, fill=OUTLINE),
        circle(13.4, cy - 2.2, 0.9, fill="#ffffff"),
        circle(20.4, cy - 2.2, 0.9, fill="#ffffff"),
        ellipse(11, cy + 4, 2, 1, fill="#ffb0c8"),
        path(f"M15,{f(cy + 4)} Q17.5,{f(cy + 6)} 20,{f(cy + 4)}", stroke=OUTLINE, stroke_width=1, fill="none"),
    ]


def yoroi_cell(t):
    """An armoured knight of blue steel marching with a spear."""
    s = math.sin(2 * math.pi * t)
    bob = abs(math.cos(2 * math.pi * t)) * -1.5
    steel, steel_dark, plume = "#8da6c4", "#56708f", "#d94a5a"
    legs = []
    for off, sign, col in ((3, -1, steel_dark), (-3, 1, steel)):
        hx, hy = 32 + off, 42 + bob
        fx, fy = hx - sign * 7 * s, 60
        legs.append(path(f"M{f(hx)},{f(hy)} L{f(fx)},{f(fy - 3)}", stroke=OUTLINE, stroke_width=8.5,
                         stroke_linecap="round"))
        legs.append(path(f"M{f(hx)},{f(hy)} L{f(fx)},{f(fy - 3)}", stroke=col, stroke_width=6,
                         stroke_linecap="round"))
        legs.append(path(f"M{f(fx + 3)},{f(fy)} L{f(fx - 6)},{f(fy)} L{f(fx - 5)},{f(fy - 4)} L{f(fx + 3)},{f(fy - 5)} Z",
                         fill=steel_dark, stroke=OUTLINE, stroke_width=1))
    return legs + [
        path(f"M14,{f(6 + bob)} L14,{f(62)}", stroke="#6b4a2b", stroke_width=2.5),
        polygon([(14, 2 + bob), (11, 10 + bob), (17, 10 + bob)], fill="#e6f2ff", stroke=OUTLINE, stroke_width=1),
        path(f"M22,{f(24 + bob)} Q32,{f(19 + bob)} 42,{f(24 + bob)} L44,{f(44 + bob)} Q32,{f(48 + bob)} 20,{f(44 + bob)} Z",
             fill=steel, stroke=OUTLINE, stroke_width=1.4, stroke_linejoin="round"),
        path(f"M24,{f(30 + bob)} Q32,{f(27 + bob)} 41,{f(30 + bob)}", stroke="#d5e3f3", stroke_width=2, fill="none"),
        path(f"M24,{f(8 + bob)} Q32,{f(2 + bob)} 40,{f(8 + bob)} L41,{f(22 + bob)} L23,{f(22 + bob)} Z",
             fill=steel, stroke=OUTLINE, stroke_width=1.4, stroke_linejoin="round"),
        path(f"M23,{f(13 + bob)} L33,{f(13 + bob)} L33,{f(16 + bob)} L23,{f(16 + bob)} Z", fill="#1a2233"),
        circle(26, 14.5 + bob, 1.2, fill="#7ff0ff"),
        path(f"M38,{f(6 + bob)} Q48,{f(2 + bob + 2 * s)} 52,{f(12 + bob + 2 * s)} Q46,{f(8 + bob)} 40,{f(10 + bob)} Z",
             fill=plume, stroke=OUTLINE, stroke_width=1),
        path(f"M20,{f(30 + bob)} L14,{f(36 + bob)}", stroke=OUTLINE, stroke_width=6, stroke_linecap="round"),
        path(f"M20,{f(30 + bob)} L14,{f(36 + bob)}", stroke=steel_dark, stroke_width=4, stroke_linecap="round"),
        path(f"M30,{f(26 + bob)} L42,{f(26 + bob)} L42,{f(42 + bob)} Q36,{f(48 + bob)} 30,{f(42 + bob)} Z",
             fill="#3a5fa0", stroke=OUTLINE, stroke_width=1.2),
        polygon([(36, 29 + bob), (40, 34 + bob), (36, 40 + bob), (32, 34 + bob)], fill="#ffd24a",
                stroke=OUTLINE, stroke_width=0.8),
    ]


def animated(cell):
    def draw(canvas, entry):
        n = entry.count
        sheet(canvas, entry, lambda i, c, w, h: cell((n - 1 - i) / n))
    return draw


for _name, _colours in FAIRIES.items():
    draws(f"img/enemy/{_name}.dat")(animated(lambda t, c=_colours: fairy_cell(c, t)))
draws("img/enemy/kedama.dat")(animated(kedama_cell))
draws("img/enemy/yoroi.dat")(animated(yoroi_cell))


@draws("img/enemy/eb01.dat")
def enemy_shot(canvas, entry):
    """A freezable dart: warm inside (it hurts), frosty cyan rim (the spray freezes it); drawn turned by
    its angle minus pi, so its head is on the left."""
    core = canvas.radial("eb01core", [(0, "#fff2c0"), (0.5, "#ff8a3a"), (1, "#e0401a")])
    canvas.add(path("M1,12 L12,4 L23,12 L12,20 Z", fill=FREEZE_RIM, stroke=HURT_RIM, stroke_width=1.2,
                    stroke_linejoin="round"),
               path("M4.5,12 L12,7 L19.5,12 L12,17 Z", fill=core),
               circle(9, 12, 2, fill="#ffffff"))
