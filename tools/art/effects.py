"""Effect pictures: bright shapes on transparency, made to be drawn additively
(mist, shards, sparks, rings, orbs, flames, lasers, lightning, portals)."""
import math

from registry import draws
from svg import Rng, circle, ellipse, f, group, path, polygon, rect, regular, sheet, snow_crystal, star_points

ICE = ["#ffffff", "#bff4ff", "#5ac8ff"]


def glow(canvas, key, colours, size, core=0.15):
    inner, mid, outer = colours
    g = canvas.radial(key, [(0, inner), (core, inner), (0.45, mid, 0.8), (1, outer, 0)])
    return circle(size / 2, size / 2, size / 2, fill=g)


def simple(path_, fn):
    draws(path_)(fn)


# --- round glows and mists
def glow_picture(key, colours, core=0.15):
    return lambda canvas, e: canvas.add(glow(canvas, key, colours, e.width, core))


simple("img/eff/orb.dat", glow_picture("orb", ["#ffffff", "#9fe8ff", "#2a8cff"], 0.2))
simple("img/eff/lazer_eff1.dat", glow_picture("lz1", ["#ffffff", "#ffd0ff", "#b040ff"], 0.1))
simple("img/eff/ch_dam_eff.dat", glow_picture("chdam", ["#ffffff", "#ffb0b0", "#ff3030"], 0.05))
simple("img/eff/stop_ice.dat", glow_picture("stopice", ["#ffffff", "#bff4ff", "#40a0ff"], 0.3))


def mist(key, colour, seed, stops=None):
    def draw(canvas, e):
        s = e.width
        g = canvas.radial(key, stops or [(0, "#ffffff", 0.95), (0.5, colour, 0.6), (1, colour, 0)])
        rng = Rng(seed)
        for i in range(7):
            a = 2 * math.pi * i / 7 + rng.uniform(0, 0.5)
            r = s * rng.uniform(0.1, 0.2)
            canvas.add(circle(s / 2 + s * 0.18 * math.cos(a), s / 2 + s * 0.18 * math.sin(a), s * 0.32, fill=g,
                              opacity=0.6))
        canvas.add(circle(s / 2, s / 2, s * 0.3, fill=g))
        for i in range(6):  # frost glints in the mist
            canvas.add(snow_crystal(s * rng.uniform(0.25, 0.75), s * rng.uniform(0.25, 0.75), s * 0.06,
                                    "#ffffff", s / 90))
    return draw


# The spray cloud: light and hollow-hearted, so the heroine and the shots around her show through
# the dozens of puffs that are added onto each other while she sprays.
simple("img/eff/moya.dat", mist("moya", "#9fe8ff", 3, [(0, "#ffffff", 0.03), (0.55, "#7fd0ff", 0.13),
                                                      (1, "#7fd0ff", 0)]))
simple("img/eff/moya1.dat", mist("moya1", "#d8f6ff", 5))


def burst(key, colours, rays, seed):
    def draw(canvas, e):
        s = e.width
        rng = Rng(seed)
        canvas.add(glow(canvas, key, colours, s, 0.1))
        pts_ = []
        for i in range(2 * rays):
            a = math.pi * i / rays
            r = s * (0.48 if i % 2 == 0 else 0.18) * (rng.uniform(0.75, 1.0) if i % 2 == 0 else 1)
            pts_.append((s / 2 + r * math.cos(a), s / 2 + r * math.sin(a)))
        canvas.add(polygon(pts_, fill=colours[1], opacity=0.55), circle(s / 2, s / 2, s * 0.16, fill="#ffffff"))
    return draw


simple("img/eff/baku_eff.dat", burst("baku", ["#ffffff", "#ffe08a", "#ff7a20"], 12, 1))
simple("img/eff/b_death_eff.dat", burst("bdeath", ["#ffffff", "#c8f0ff", "#4a9cff"], 16, 2))
simple("img/eff/ch_death.dat", burst("chdeath", ["#ffffff", "#ffd0e8", "#ff5aa0"], 10, 3))


@draws("img/eff/nodam.dat")
def no_damage(canvas, e):
    """The spark fan of a spray particle bouncing off armour."""
    canvas.add(glow(canvas, "nodam", ["#ffffff", "#fff2a0", "#ffb020"], 64, 0.05),
               polygon(star_points(32, 32, 30, 6, 4), fill="#fffbe0"),
               polygon(star_points(32, 32, 18, 5, 4, math.pi / 4), fill="#ffe680", opacity=0.8))


@draws("img/eff/ice2.dat")
def ice_shard(canvas, e):
    canvas.add(polygon([(2, 13), (10, 3), (22, 8), (15, 21)], fill="#dff8ff", stroke="#7fd0ff", stroke_width=1),
               polygon([(10, 3), (22, 8), (13, 10)], fill="#ffffff"))


def flame(key, colours):
    def draw(canvas, e):
        g = canvas.radial(key, [(0, "#ffffff"), (0.3, colours[0]), (0.7, colours[1], 0.7), (1, colours[1], 0)],
                          0.5, 0.62, 0.5)
        canvas.add(path("M32,4 C40,18 54,26 52,42 C50,56 40,62 32,62 C24,62 14,56 12,42 C10,28 22,24 24,12 "
                        "C28,20 30,20 32,4 Z", fill=g))
    return draw


simple("img/eff/fire_b.dat", flame("fireb", ["#ffe070", "#ff5a1a"]))
simple("img/eff/fire_green.dat", flame("fireg", ["#d8ffb0", "#30d060"]))


def ring(key, colour, width_frac, fade=True):
    def draw(canvas, e):
        s = e.width
        g = canvas.radial(key, [(0, colour, 0), (0.7, colour, 0), (0.86, "#ffffff", 1), (1, colour, 0)])
        canvas.add(circle(s / 2, s / 2, s / 2, fill=g))
    return draw


simple("img/eff/ring_eff1.dat", ring("ring1", "#9fe8ff", 0.1))
simple("img/eff/wa2.dat", ring("wa2", "#ffc8ff", 0.1))


@draws("img/eff/maku.dat")
def barrier(canvas, e):
    """A hexagonal ice barrier."""
    canvas.add(glow(canvas, "maku", ["#bff4ff", "#5ac8ff", "#2060ff"], 128, 0.0),
               polygon(regular(64, 64, 58, 6, math.pi / 6), fill="none", stroke="#ffffff", stroke_width=4),
               polygon(regular(64, 64, 40, 6, math.pi / 6), fill="none", stroke="#bff4ff", stroke_width=2))


def beam(key, colours, vertical=False, glow_opacity=0.8):
    """A soft beam: colours[0] along its middle, colours[1] fading to its edges."""
    def draw(canvas, e):
        w, h = e.width, e.height
        stops = [(0, colours[1], 0), (0.3, colours[1], glow_opacity), (0.5, colours[0]),
                 (0.7, colours[1], glow_opacity), (1, colours[1], 0)]
        g = canvas.linear(key, stops, 0, 0, 1, 0) if vertical else canvas.linear(key, stops)
        canvas.add(rect(0, 0, w, h, rx=min(w, h) / 2, fill=g))
    return draw


# The stage-4 ice-breaking shot's trail and the stage-6 pillar's light are warm and faint, so the
# hot, dark-rimmed hazard under them stays readable.
simple("img/eff/lazer1.dat", beam("lazer1", ["#ffb070", "#ff5a20"], glow_opacity=0.5))
simple("img/eff/lazer2.dat", beam("lazer2", ["#ffffff", "#80c0ff"]))
simple("img/eff/lazery.dat", beam("lazery", ["#ff9ad8", "#c040a0"], vertical=True, glow_opacity=0.35))


def bolt_path(x0, y0, x1, y1, seed, jag):
    rng = Rng(seed)
    pts_ = [(x0, y0)]
    n = 8
    for i in range(1, n):
        t = i / n
        pts_.append((x0 + (x1 - x0) * t + rng.uniform(-jag, jag) * (y1 - y0 != 0),
                     y0 + (y1 - y0) * t + rng.uniform(-jag, jag) * (x1 - x0 != 0)))
    pts_.append((x1, y1))
    return "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts_)


def lightning(horizontal):
    def draw(canvas, e):
        w, h = e.width, e.height
        d = bolt_path(0, h / 2, w, h / 2, 7, h * 0.35) if horizontal else bolt_path(w / 2, 0, w / 2, h, 9, w * 0.3)
        canvas.add(path(d, stroke="#6ab8ff", stroke_width=8, fill="none", opacity=0.5, stroke_linejoin="round"),
                   path(d, stroke="#ffffff", stroke_width=3, fill="none", stroke_linejoin="round"))
    return draw


simple("img/eff/lightning_h.dat", lightning(True))
simple("img/eff/lightning.dat", lightning(False))


@draws("img/eff/yuki.dat")
def snowflake(canvas, e):
    canvas.add(glow(canvas, "yuki", ["#ffffff", "#bff4ff", "#80c8ff"], 64, 0.0),
               snow_crystal(32, 32, 26, "#ffffff", 3.2))


@draws("img/eff/yuki2_wh.dat")
def snowflake_white(canvas, e):
    canvas.add(snow_crystal(32, 32, 28, "#ffffff", 3.5), circle(32, 32, 5, fill="#ffffff"))


@draws("img/eff/mask.dat")
def mask(canvas, e):
    g = canvas.radial("mask", [(0, "#ffffff"), (1, "#000000")])
    canvas.add(rect(0, 0, 64, 64, fill=g))


# --- sheets
@draws("img/eff/circle_l2.dat")
def ring_sheet(canvas, e):
    """Eight glowing rings of different colours and widths (cell 3 is the charge/flash ring)."""
    colours = ["#9fe8ff", "#ffffff", "#ffd0ff", "#c0ffb0", "#ffe08a", "#80b0ff", "#ff9fc0", "#d0c0ff"]

    def cell(i, c, w, h):
        g = c.radial(f"l2_{i}", [(0, colours[i], 0), (0.62 - 0.03 * (i % 4), colours[i], 0),
                                 (0.82, "#ffffff"), (0.9, colours[i], 0.7), (1, colours[i], 0)])
        return [circle(64, 64, 62, fill=g)]
    sheet(canvas, e, cell)


@draws("img/eff/light2.dat")
def motes(canvas, e):
    colours = ["#ffffff", "#bff4ff", "#ffd0ff", "#fff2a0"]

    def cell(i, c, w, h):
        return [glow(c, f"light2_{i}", [colours[i], colours[i], colours[i]], 64, 0.1),
                polygon(star_points(32, 32, 26, 4, 4, i * 0.4), fill="#ffffff", opacity=0.9)]
    sheet(canvas, e, cell)


@draws("img/eff/circle_emp.dat")
def burst_rings(canvas, e):
    def cell(i, c, w, h):
        hue = ["#ffffff", "#bff4ff", "#9fd0ff", "#ffe0a0", "#ffb0d0"][i % 5]
        thick = 0.1 if i < 5 else 0.2
        g = c.radial(f"emp{i}", [(0, hue, 0.3 if i >= 5 else 0), (0.8 - thick, hue, 0.2), (0.88, "#ffffff"),
                                 (1, hue, 0)])
        return [circle(64, 64, 62, fill=g)]
    sheet(canvas, e, cell)


@draws("img/eff/Circle_Hex.dat")
def hex_rings(canvas, e):
    def cell(i, c, w, h):
        hue = ["#9fe8ff", "#ffffff", "#c0b0ff", "#80ffd8", "#ffd0ff", "#b0d8ff", "#fff2a0", "#ffb0b0"][i]
        return [glow(c, f"hex{i}", ["#ffffff", hue, hue], 256, 0.0),
                polygon(regular(128, 128, 120, 6, i * 0.2), fill="none", stroke="#ffffff", stroke_width=5),
                polygon(regular(128, 128, 100, 6, i * 0.2 + math.pi / 6), fill="none", stroke=hue, stroke_width=3),
                snow_crystal(128, 128, 60, hue, 4, i * 0.2)]
    sheet(canvas, e, cell)


@draws("img/stage6/ys00.dat")
def portal(canvas, e):
    """A violet portal opening over eight cells."""
    def cell(i, c, w, h):
        t = (i + 2) / 9
        g = c.radial(f"ys{i}", [(0, "#ffffff"), (0.3, "#e0c0ff", 0.9), (0.8, "#7a30ff", 0.7), (1, "#3a0080", 0)])
        r = 56 * t
        return [ellipse(60, 60, r, r * 0.9, fill=g),
                path(f"M{f(60 - r * 0.7)},60 Q60,{f(60 - r * 0.9)} {f(60 + r * 0.7)},60", stroke="#ffffff",
                     stroke_width=2, fill="none", opacity=0.8),
                group([polygon(star_points(60, 60, r * 0.5, r * 0.15, 5), fill="#ffffff", opacity=0.7)],
                      transform=f"rotate({i * 20} 60 60)")]
    sheet(canvas, e, cell)


@draws("img/eff/eff1.dat")
def sparkle_sheet(canvas, e):
    def cell(i, c, w, h):
        r = 4 + 12 * math.sin(math.pi * (i + 0.5) / 10)
        return [polygon(star_points(16, 16, r, r * 0.25, 4, i * 0.15), fill="#ffffff"),
                circle(16, 16, r * 0.4, fill="#bff4ff")]
    sheet(canvas, e, cell)


@draws("img/bullet/bullet6.dat")
def trail_sheet(canvas, e):
    """Streaks of light, pointing left; cell 3 is the dash trail."""
    colours = ["#ffffff", "#bff4ff", "#ffd0ff", "#c0d8ff", "#fff2a0"]

    def cell(i, c, w, h):
        hue = colours[i % 5]
        g = c.linear(f"b6_{i}", [(0, "#ffffff"), (0.3, hue, 0.9), (1, hue, 0)], 0, 0, 1, 0)
        th = 10 if i < 5 else 18
        return [path(f"M2,16 Q10,{16 - th / 2} 62,16 Q10,{16 + th / 2} 2,16 Z", fill=g)]
    sheet(canvas, e, cell)


@draws("img/eff/right_t.dat")
def pillar_base(canvas, e):
    """Ten bursts of lightning light; cell 2 sits at the foot of the lightning pillar."""
    def cell(i, c, w, h):
        rng = Rng(40 + i)
        out = [glow(c, f"rt{i}", ["#ffffff", "#a0d8ff", "#4060ff"], 256, 0.05)]
        for k in range(6):
            a = 2 * math.pi * k / 6 + rng.uniform(0, 1)
            out.append(path(bolt_path(128, 128, 128 + 120 * math.cos(a), 128 + 120 * math.sin(a), i * 10 + k, 14),
                            stroke="#ffffff", stroke_width=3, fill="none", stroke_linejoin="round"))
        return out
    sheet(canvas, e, cell)


@draws("img/eff/cut_ef.dat")
def slash(canvas, e):
    """A sword slash arc, thin in cell 0 and full in cell 3."""
    def cell(i, c, w, h):
        t = (i + 2) / 5
        g = c.linear(f"cut{i}", [(0, "#ffffff", 0.2), (0.5, "#ffffff"), (1, "#9fe8ff", 0.2)], 0, 0, 1, 1)
        w = 10 + 22 * t
        return [path(f"M14,108 Q{f(8 + 20 * t)},14 {f(60 + 50 * t)},8 Q{f(20 + 20 * t + w)},{f(30 + w)} 14,108 Z",
                     fill=g),
                path(f"M14,108 Q{f(8 + 20 * t)},14 {f(60 + 50 * t)},8", stroke="#ffffff", stroke_width=2,
                     fill="none")]
    sheet(canvas, e, cell)
