"""The status display: screen frames of the main and boss areas, hit points,
name plates, the clock and its gauge, the boss gauge, chain popups and
clear-time texts."""
import math

from heroine import head
from labels import label, label_drawer
from registry import draws
from svg import HURT_RIM, OUTLINE, circle, f, group, path, polygon, rect, snow_crystal, star_points, text

PANEL = "#0a1f45"
FROST = "#bfefff"


def frame(title, clock=True):
    """800 x 600, transparent over the play field. On the right only what the status parts need:
    a plate for the title and the clock's number box (676..786, 44..88), a thin see-through back
    for the gauge (675..785, 118..408) that ends where the name plate (620, 390) starts, and along
    the bottom a bar for the hit points and lives. Without the clock (the boss area) the plate
    holds only the title, and the title has the whole plate's width."""
    def draw(canvas, entry):
        g = canvas.linear("panel", [(0, PANEL, 0.7), (1, "#163a78", 0.6)])
        plate_bottom = 112 if clock else 46
        canvas.add(
            path(f"M668,0 L800,0 L800,{plate_bottom} L668,{plate_bottom} Q662,{plate_bottom} 662,"
                 f"{plate_bottom - 6} L662,6 Q662,0 668,0 Z", fill=g, stroke=FROST, stroke_width=2),
            rect(670, plate_bottom, 122, 410 - plate_bottom, fill=PANEL, opacity=0.35),
            path("M0,546 L640,546 Q648,546 652,540 L662,520 L800,520 L800,600 L0,600 Z", fill=g, stroke=FROST,
                 stroke_width=2),
            text(731, 32, title, 17 if clock else 15, fill="#ffffff", stroke="#143a7a", stroke_width=4),
            snow_crystal(700, 560, 10, FROST, 1.8), snow_crystal(740, 575, 7, FROST, 1.5),
            snow_crystal(775, 556, 9, FROST, 1.6),
        )
        if clock:
            canvas.add(rect(676, 44, 110, 44, rx=8, fill="#04102a", stroke=FROST, stroke_width=1.5),
                       text(731, 108, "▼", 12, fill=FROST),
                       snow_crystal(676, 18, 8, FROST, 1.6), snow_crystal(786, 18, 8, FROST, 1.6))
    return draw


draws("img/inter_face/gb0.dat")(frame("のこりじかん"))
draws("img/inter_face/bb0.dat")(frame("ボスのたいりょく", clock=False))


@draws("img/inter_face/bb1.dat")
def boss_hit(canvas, entry):
    """The sign of a hit on a boss: a bursting star with impact lines, no words, so it reads as a
    success in any language and not as a warning."""
    burst = canvas.radial("hitburst", [(0, "#ffffff"), (0.35, "#fff3a0"), (0.8, "#ffb020"), (1, "#ff6a10")])
    lines = "".join(f"M{f(200 + 88 * math.cos(a))},{f(70 + 62 * math.sin(a))} "
                    f"L{f(200 + 128 * math.cos(a))},{f(70 + 68 * math.sin(a))} "
                    for a in (k * math.pi / 6 + 0.26 for k in range(12)))
    canvas.add(path(lines, stroke="#ffe060", stroke_width=7, stroke_linecap="round", opacity=0.9),
               path(lines, stroke="#ffffff", stroke_width=3, stroke_linecap="round"),
               polygon([(200 + x * 1.6, 70 + y) for x, y in star_points(0, 0, 66, 30, 12)], fill=burst,
                       stroke=HURT_RIM, stroke_width=4, stroke_linejoin="round"),
               polygon([(200 + x * 1.6, 70 + y) for x, y in star_points(0, 0, 30, 16, 8, 0.2)], fill="#ffffff"))


@draws("img/inter_face/hp/ch/hp0.dat")
def hp_frame(canvas, entry):
    canvas.add(rect(1, 1, 614, 26, rx=8, fill="#04102a", stroke=FROST, stroke_width=2, opacity=0.9),
               rect(9, 5, 600, 18, rx=3, fill="#1a2e55"))


@draws("img/inter_face/hp/ch/hp1.dat")
def hp_unit(canvas, entry):
    g = canvas.linear("hp1", [(0, "#e8fff4"), (0.4, "#5af0b0"), (1, "#1a9a70")])
    canvas.add(rect(0, 0, 2, 16, fill=g))


def name_plate(expression, mouth, tint, caption):
    """180 x 100 at (620, 390); its top 20 rows stay clear of the gauge above."""
    def draw(canvas, entry):
        g = canvas.linear(f"plate{tint}", [(0, tint), (1, "#0a1f45")])
        canvas.add(rect(2, 22, 176, 74, rx=12, fill=g, stroke=FROST, stroke_width=2, opacity=0.72),
                   circle(40, 59, 30, fill="#dff4ff", stroke=FROST, stroke_width=2),
                   group([head(expression, mouth)], transform="translate(42,64) scale(2.1)"),
                   text(124, 56, "フレルカ", 20, fill="#ffffff", stroke="#143a7a", stroke_width=5),
                   text(124, 82, caption, 13, fill=FROST))
    return draw


draws("img/inter_face/ch_name/cf0.dat")(name_plate("open", "smile", "#2f6fd6", "ゆきのまもりて"))
draws("img/inter_face/ch_name/cf1.dat")(name_plate("wince", "open", "#c83a5a", "いたたっ！"))
draws("img/inter_face/ch_name/cf2.dat")(name_plate("determined", "open", "#2fa0a0", "いくよっ！"))


def gauge_back(key, colours):
    def draw(canvas, entry):
        g = canvas.linear(key, [(0, colours[0]), (1, colours[1])])
        canvas.add(rect(8, 8, 94, 274, rx=6, fill=g))
        for y in range(36, 282, 28):
            canvas.add(path(f"M12,{y} L30,{y}", stroke="#ffffff", stroke_width=2, opacity=0.6))
    return draw


def gauge_frame(canvas, entry):
    canvas.add(rect(3, 3, 104, 284, rx=10, fill="none", stroke=OUTLINE, stroke_width=6),
               rect(3, 3, 104, 284, rx=10, fill="none", stroke=FROST, stroke_width=3),
               path("M14,14 L14,120", stroke="#ffffff", stroke_width=3, opacity=0.5, stroke_linecap="round"))


def gauge_segment(colour):
    return lambda canvas, entry: canvas.add(rect(0, 0, 16, 16, fill=colour))


draws("img/inter_face/time/t2.dat")(gauge_back("clock", ["#bff4ff", "#2a8cff"]))
draws("img/inter_face/time/t1.dat")(gauge_segment("#0d1a33"))
draws("img/inter_face/time/t0.dat")(gauge_frame)
draws("img/inter_face/hp/boss/t2.dat")(gauge_back("bosshp", ["#ffe08a", "#ff3a4a"]))
draws("img/inter_face/hp/boss/t1.dat")(gauge_segment("#1a0d1a"))
draws("img/inter_face/hp/boss/t0.dat")(gauge_frame)

for _d in range(10):
    draws(f"img/inter_face/limit_num/{_d}.dat")(label_drawer(str(_d), "white", 30))
    draws(f"img/inter_face/f_num/{_d}.dat")(label_drawer(str(_d), "ice", 66))

# smaller than its box: the popup's place at the foot of the screen is fixed and lies over the floor
draws("img/inter_face/f_num/freez.dat")(label_drawer("フリーズ！", "ice", 30))
draws("img/inter_face/f_num/byou.dat")(label_drawer("秒", "ice", 54))
draws("img/inter_face/cleartime.dat")(label_drawer("クリアタイム", "gold", 30))
