"""The six bosses: pose sets (80 x 80 cells, the stage-5 giant in 220 x 320
cells, all facing left and played from the last cell to the first), bullets,
companions, title cards and status-display portraits."""
import math

import heroine as rig
from characters import CAST, character_head, look
from registry import draws
from svg import FREEZE_RIM, HURT_RIM, OUTLINE, circle, ellipse, f, group, path, polygon, rect, sheet, star_points, text

LOOKS = {name: look(c) for name, c in CAST.items()}


def staff(orb):
    def held(hand, angle, pose):
        return group([path("M0,-26 L0,14", stroke=OUTLINE, stroke_width=4.5, stroke_linecap="round"),
                      path("M0,-26 L0,14", stroke="#8a5a30", stroke_width=2.5, stroke_linecap="round"),
                      circle(0, -28, 4.5, fill=orb, stroke=OUTLINE, stroke_width=1),
                      circle(-1.2, -29.2, 1.4, fill="#ffffff")],
                     transform=f"translate({f(hand[0])},{f(hand[1])}) rotate({f(-angle)})")
    return held


def sword(hand, angle, pose):
    return group([path("M0,0 L-30,0", stroke=OUTLINE, stroke_width=5, stroke_linecap="round"),
                  path("M-4,0 L-30,0", stroke="#e8f6ff", stroke_width=3, stroke_linecap="round"),
                  path("M-6,-1 L-28,-1", stroke="#ffffff", stroke_width=1),
                  path("M-3,-4 L-3,4", stroke="#ffd24a", stroke_width=3, stroke_linecap="round"),
                  path("M0,0 L5,0", stroke="#3a4a6a", stroke_width=3, stroke_linecap="round")],
                 transform=f"translate({f(hand[0])},{f(hand[1])}) rotate({f(-angle)})")


def pickaxe(hand, angle, pose):
    return group([path("M0,8 L0,-22", stroke=OUTLINE, stroke_width=4.5, stroke_linecap="round"),
                  path("M0,8 L0,-22", stroke="#8a5a30", stroke_width=2.5, stroke_linecap="round"),
                  path("M-14,-18 Q0,-28 14,-18 Q0,-24 -14,-18 Z", fill="#c9d6e6", stroke=OUTLINE,
                       stroke_width=1.4)],
                 transform=f"translate({f(hand[0])},{f(hand[1])}) rotate({f(-angle)})")


def nothing(hand, angle, pose):
    return ""


def boss_sheet(name, make):
    lk = LOOKS[name]

    def draw(canvas, entry):
        n = entry.count
        sheet(canvas, entry, lambda i, c, w, h: rig.figure(make((n - 1 - i) / n), lk))
    return draw


def hover(t, **kw):
    return rig.stand_pose(t, bob=-4 + 2.5 * math.sin(2 * math.pi * t), front_leg=(10, 20), back_leg=(-5, 25), **kw)


def fly(t, **kw):
    s = math.sin(2 * math.pi * t)
    return rig.Pose(bob=-6 + 1.5 * s, lean=22, front_leg=(-20, 30), back_leg=(-40, 40), front_arm=(60, 20),
                    back_arm=(-60, 10), flare=4 + s, sway=s, **kw)


def hop(t, **kw):
    h = -10 * math.sin(math.pi * t)
    return rig.air_pose(t, bob=h, front_leg=(30, 60), back_leg=(-10, 40), **kw)


def slash(t, **kw):
    return rig.stand_pose(0, lean=10, front_arm=(160 - 200 * t, 20), back_arm=(40, 30), front_leg=(30, 20),
                          back_leg=(-25, 10), sprayer_angle=90 - 180 * t, held=sword, **kw)


POSES = {
    "img/stage1/p00.dat": ("vantoro", lambda t: hover(t, held=staff("#ffb040"), sprayer_angle=10,
                                                        expression="smug")),
    "img/stage1/p02.dat": ("vantoro", lambda t: fly(t, held=staff("#ffb040"), sprayer_angle=80,
                                                      expression="normal")),
    "img/stage1/p01.dat": ("vantoro", lambda t: hover(t, front_arm=(150, 0), back_arm=(-150, 0),
                                                        held=staff("#ff6020"), sprayer_angle=170,
                                                        expression="laugh")),
    "img/stage2/n00.dat": ("pimsa", lambda t: rig.stand_pose(t, held=nothing, expression="smile")),
    "img/stage2/n01.dat": ("pimsa", lambda t: rig.walk_pose(t, held=nothing, expression="normal")),
    "img/stage2/n02.dat": ("pimsa", lambda t: hop(t, held=nothing, expression="laugh")),
    "img/stage2/n03.dat": ("pimsa", lambda t: rig.stand_pose(t, front_arm=(140 + 20 * math.sin(2 * math.pi * t), 10),
                                                               back_arm=(-140, 10), held=nothing,
                                                               expression="angry")),
    "img/stage2/n04.dat": ("pimsa", lambda t: rig.walk_pose(t, stride=34, lean=12, front_arm=(100, 0),
                                                              held=nothing, expression="surprised")),
    "img/stage2/n05.dat": ("pimsa", lambda t: rig.stand_pose(t, front_arm=(70, 60), back_arm=(60, 60),
                                                               held=nothing, expression="laugh")),
    "img/stage3/k00.dat": ("holvet", lambda t: rig.stand_pose(t, front_arm=(30, 40), held=sword, sprayer_angle=-60,
                                                                expression="normal")),
    "img/stage3/k01.dat": ("holvet", lambda t: rig.air_pose(t, held=sword, sprayer_angle=120, expression="angry")),
    "img/stage3/k03.dat": ("holvet", lambda t: slash(t, expression="angry")),
    "img/stage4/e00.dat": ("sedrun", lambda t: rig.stand_pose(t, front_arm=(20, 50), held=pickaxe, sprayer_angle=0,
                                                                expression="smug")),
    "img/stage4/e01.dat": ("sedrun", lambda t: rig.stand_pose(t, front_arm=(170 - 120 * t, 10),
                                                                back_arm=(150 - 120 * t, 10), held=pickaxe,
                                                                sprayer_angle=170 - 120 * t, expression="angry")),
    "img/stage6/y00.dat": ("orlenz", lambda t: hover(t, held=staff("#40ffb0"), sprayer_angle=10,
                                                       expression="normal")),
    "img/stage6/y01.dat": ("orlenz", lambda t: hover(t, front_arm=(95, 0), held=staff("#ffffff"),
                                                       sprayer_angle=60, expression="angry")),
    "img/stage6/y02.dat": ("orlenz", lambda t: hover(t, front_arm=(165, 0), back_arm=(-165, 0),
                                                       held=staff("#ffffff"), sprayer_angle=175,
                                                       expression="angry")),
}

for _path, (_name, _make) in POSES.items():
    draws(_path)(boss_sheet(_name, _make))


@draws("img/stage3/k02.dat")
def holvet_dash(canvas, entry):
    pose = rig.Pose(lean=35, bob=6, front_leg=(70, 60), back_leg=(-60, 10), front_arm=(-40, 10), back_arm=(-70, 0),
                    held=sword, sprayer_angle=-150, flare=5, sway=3, lift=6, expression="angry")
    canvas.add(*rig.figure(pose, LOOKS["holvet"]))


# ----------------------------------------------------------------- the stage-5 giant
def giant(step, swing, lift, expression, arms_up=False):
    """The ice giantess in a 220 x 320 cell: head over (50..170, 10..70), a 120 x 240 body under it,
    feet on y 310. step moves the legs (-1..1), lift raises the whole body."""
    c = CAST["mirta"]
    armour, shade, light = "#7aa8c8", "#4f7c9e", "#dff6ff"
    y0 = -lift
    parts = []
    for side, sign in ((1, -1), (0, 1)):  # back leg first
        dx = 26 * step * sign
        up = max(0.0, 14 * step * sign)
        x = 86 + 48 * side + dx
        parts += [rect(x - 22, 226 + y0 - up, 44, 72, rx=10, fill=shade if side else armour, stroke=OUTLINE,
                       stroke_width=3),
                  rect(x - 30, 286 + y0 - up, 56, 24, rx=8, fill=light, stroke=OUTLINE, stroke_width=3)]
    arm_y = 110 + y0
    for side, sign in ((1, 1), (0, -1)):
        x = 196 if side else 24
        a = (-125 * sign if arms_up else 18 * swing * sign)
        parts.append(group([rect(-18, -8, 36, 96, rx=16, fill=shade if side else armour, stroke=OUTLINE,
                                 stroke_width=3),
                            circle(0, 96, 22, fill=light, stroke=OUTLINE, stroke_width=3)],
                           transform=f"translate({x},{f(arm_y)}) rotate({f(a)})"))
        if side:  # the torso goes between the two arms
            parts += [path(f"M44,{f(86 + y0)} Q110,{f(62 + y0)} 176,{f(86 + y0)} L186,{f(232 + y0)} "
                           f"Q110,{f(256 + y0)} 34,{f(232 + y0)} Z", fill=armour, stroke=OUTLINE, stroke_width=3.5),
                      path(f"M60,{f(110 + y0)} Q110,{f(94 + y0)} 160,{f(110 + y0)}", stroke=light, stroke_width=6,
                           fill="none", stroke_linecap="round"),
                      path(f"M150,{f(100 + y0)} L176,{f(90 + y0)} L184,{f(226 + y0)} L150,{f(240 + y0)} Z",
                           fill=shade, opacity=0.7),
                      # a dull armour stud, not a gem: only her head can be hit
                      polygon([(100, 150 + y0), (116, 134 + y0), (132, 150 + y0), (116, 176 + y0)], fill=shade,
                              stroke=OUTLINE, stroke_width=2.5),
                      path(f"M44,{f(200 + y0)} Q110,{f(220 + y0)} 180,{f(200 + y0)}", stroke=c["trim_dark"],
                           stroke_width=8, fill="none")]
    parts.append(group([character_head(c, expression)], transform=f"translate(112,{f(54 + y0)}) scale(4.2)"))
    parts.append(weak_spot(112, 40 + y0, 56))
    return parts


def weak_spot(cx, cy, r):
    """The mark of where a boss can be hit: a gold target ring with four ticks."""
    ticks = " ".join(f"M{f(cx + dx * (r - 8))},{f(cy + dy * (r - 8))} L{f(cx + dx * (r + 8))},{f(cy + dy * (r + 8))}"
                     for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
    return group([circle(cx, cy, r, fill="none", stroke=OUTLINE, stroke_width=6, opacity=0.6),
                  circle(cx, cy, r, fill="none", stroke="#ffd24a", stroke_width=3, stroke_dasharray="14 8"),
                  path(ticks, stroke="#ffd24a", stroke_width=4, stroke_linecap="round")], opacity=0.9)


@draws("img/stage5/a00.dat")
def giant_standing(canvas, entry):
    n = entry.count
    sheet(canvas, entry, lambda i, c, w, h: giant(0, math.sin(2 * math.pi * (n - 1 - i) / n) * 0.3,
                                                 2 * math.sin(math.pi * (n - 1 - i) / n), "normal"))


@draws("img/stage5/a01.dat")
def giant_walking(canvas, entry):
    n = entry.count

    def cell(i, c, w, h):
        t = (n - 1 - i) / n
        s = math.sin(2 * math.pi * t)
        return giant(s, s, 3 * abs(math.cos(2 * math.pi * t)), "angry")
    sheet(canvas, entry, cell)


@draws("img/stage5/a02.dat")
def giant_leap(canvas, entry):
    canvas.add(*giant(0.4, 0, 6, "angry", arms_up=True))


# ----------------------------------------------------------------- bullets and companions
@draws("img/stage1/bb1.dat")
def fireball(canvas, entry):
    """A rolling fireball, head on the left (bullets are drawn turned by their angle minus pi)."""
    g = canvas.radial("bb1", [(0, "#fff0a0"), (0.25, "#ffb040"), (0.6, "#ff5a10", 0.95), (1, "#d02000", 0)],
                      0.4, 0.5, 0.55)
    canvas.add(path("M8,24 C8,10 22,6 30,10 C38,4 44,12 46,14 C40,16 44,22 47,24 C44,26 40,32 46,34 "
                    "C44,36 38,44 30,38 C22,42 8,38 8,24 Z", fill=g),
               circle(18, 24, 6, fill="#ffe080", opacity=0.9))


@draws("img/bullet/i_shot.dat")
def ice_shot(canvas, entry):
    """A freezable shot: a warm core (it hurts) in a frosty cyan ring (the spray turns it into a small
    ice block), outlined dark so it shows on snow and on night skies alike."""
    core = canvas.radial("ishot", [(0, "#fff2c0"), (0.45, "#ff9a4a"), (1, "#e0401a")])
    canvas.add(circle(16, 16, 14.5, fill=FREEZE_RIM, stroke=HURT_RIM, stroke_width=1.5),
               circle(16, 16, 10, fill=core),
               polygon(star_points(16, 16, 6, 2.2, 4, math.pi / 4), fill="#ffffff", opacity=0.9))


@draws("img/stage4/bb2.dat")
def boulder(canvas, entry):
    """A frozen boulder from the mine."""
    canvas.add(polygon([(8, 24), (20, 6), (42, 4), (58, 18), (60, 42), (46, 60), (22, 60), (6, 44)], fill="#8b6b5a",
                       stroke=OUTLINE, stroke_width=2, stroke_linejoin="round"),
               polygon([(20, 6), (42, 4), (58, 18), (40, 20), (24, 18)], fill="#dff6ff", stroke=OUTLINE,
                       stroke_width=1.2, opacity=0.9),
               path("M18,34 L30,30 L36,44 M40,28 L50,36", stroke="#5e4538", stroke_width=2, fill="none"),
               circle(44, 48, 3, fill="#5e4538"))


@draws("img/stage6/bb2.dat")
def thunder_orb(canvas, entry):
    """The stage-6 boss's aimed ice-breaking shot (drawn added onto the picture): a spiky hot star, never
    round like the freezable shots."""
    g = canvas.radial("bb2s6", [(0, "#ffffff"), (0.3, "#ffd080"), (0.75, "#ff4a1a", 0.9), (1, "#c01010", 0)])
    canvas.add(polygon(star_points(20, 20, 19, 8, 8), fill=g),
               path("M22,8 L15,20 L21,20 L17,32 L27,17 L21,17 Z", fill="#fff0c0", opacity=0.95))


# ----------------------------------------------------------------- hazards
# Boxes that hurt with no bullet picture of their own; each picture fills its box exactly.

@draws("img/bullet/blade.dat")
def blade(canvas, entry):
    """The stage-3 swordswoman's blade box (32 x 100), in front of her: a hot edge that breaks ice."""
    g = canvas.linear("blade", [(0, "#ffe6a0"), (0.5, "#ff7a2a"), (1, "#c8201a")], 0, 0, 1, 0)
    canvas.add(rect(2, 2, 28, 96, rx=10, fill="#ff5a20", opacity=0.25),
               path("M16,2 L27,14 L25,90 L16,98 L7,90 L5,14 Z", fill=g, stroke=HURT_RIM, stroke_width=2.5,
                    stroke_linejoin="round"),
               path("M16,8 L16,92", stroke="#fff6d0", stroke_width=2, opacity=0.9),
               path("M5,30 L1,36 L5,40 M27,54 L31,60 L27,64 M5,70 L1,76 L5,80", stroke=HURT_RIM, stroke_width=2,
                    fill="none", stroke_linejoin="round"))


@draws("img/bullet/guard.dat")
def head_guard(canvas, entry):
    """The stage-3 swordswoman's head guard box (50 x 30): a hot crescent over her head."""
    canvas.add(path("M3,26 Q25,-4 47,26 Q25,12 3,26 Z", fill="#ff8a3a", stroke=HURT_RIM, stroke_width=2.5,
                    stroke_linejoin="round"),
               path("M10,20 Q25,4 40,20", stroke="#ffe6a0", stroke_width=2, fill="none"),
               polygon(star_points(25, 9, 5, 2, 4), fill="#fff6d0", stroke=HURT_RIM, stroke_width=1))


def spiky_orb(canvas, key, size, core, rim_glow):
    """An ice-breaking shot: a hot core with jagged spikes and a dark rim, never round like a freezable one."""
    c = size / 2
    g = canvas.radial(key, [(0, "#ffffff"), (0.35, core), (1, rim_glow)])
    return [polygon(star_points(c, c, c - 1, c * 0.55, 8), fill=g, stroke=HURT_RIM, stroke_width=2,
                    stroke_linejoin="round"),
            circle(c, c, c * 0.3, fill="#fff6d0")]


@draws("img/bullet/breaker.dat")
def breaker(canvas, entry):
    """The stage-4 boss's ice-breaking shot (32 x 32)."""
    canvas.add(*spiky_orb(canvas, "breaker", 32, "#ffb040", "#e0301a"))


@draws("img/bullet/pillar.dat")
def hazard_pillar(canvas, entry):
    """The stage-6 boss's pillar box (32 x 330): a column of hot violet fire that breaks ice."""
    g = canvas.linear("hpillar", [(0, "#ff5ab0"), (0.5, "#ffd0f0"), (1, "#ff5ab0")], 0, 0, 1, 0)
    zig = " ".join(f"L{2 if k % 2 else 6},{k * 22 + 11}" for k in range(15))
    zag = " ".join(f"L{30 if k % 2 else 26},{330 - k * 22 - 11}" for k in range(15))
    canvas.add(path(f"M16,1 {zig} L16,329 {zag} Z", fill=g, stroke=HURT_RIM, stroke_width=2.5,
                    stroke_linejoin="round", opacity=0.9),
               path("M16,10 L16,320", stroke="#ffffff", stroke_width=3, opacity=0.8))


@draws("img/stage2/nr00.dat")
def snow_doll(canvas, entry):
    """The stage-2 boss's companion: a floating snow doll with a pink bonnet."""
    def cell(i, c, w, h):
        t = (7 - i) / 8
        bob = 3 * math.sin(2 * math.pi * t)
        tilt = 8 * math.sin(2 * math.pi * t)
        return [group([
            ellipse(40, 76, 12, 2.5, fill="#000000", opacity=0.15),
            circle(40, 54 + bob, 16, fill="#ffffff", stroke=OUTLINE, stroke_width=1.5),
            circle(40, 32 + bob, 12, fill="#ffffff", stroke=OUTLINE, stroke_width=1.5),
            path(f"M28,{f(28 + bob)} Q40,{f(12 + bob)} 52,{f(28 + bob)} Z", fill="#ff4a8a", stroke=OUTLINE,
                 stroke_width=1.2),
            circle(35, 32 + bob, 1.8, fill=OUTLINE), circle(44, 32 + bob, 1.8, fill=OUTLINE),
            path(f"M37,{f(37 + bob)} Q40,{f(39 + bob)} 43,{f(37 + bob)}", stroke=OUTLINE, stroke_width=1.2,
                 fill="none"),
            path(f"M26,{f(44 + bob)} Q40,{f(50 + bob)} 54,{f(44 + bob)}", stroke="#ff4a8a", stroke_width=4,
                 fill="none"),
            circle(40, 54 + bob, 1.8, fill="#ff4a8a"), circle(40, 61 + bob, 1.8, fill="#ff4a8a"),
            polygon(star_points(58, 20 + bob, 4, 1.5, 4, t * 3), fill="#fff2a0")],
            transform=f"rotate({f(tilt)} 40 50)")]
    sheet(canvas, entry, cell)


@draws("img/stage3/kagami.dat")
def mirror(canvas, entry):
    """One of the mirrors at the arena's edges that send kicked ice back."""
    g = canvas.linear("kagami", [(0, "#ffffff"), (0.4, "#bff4ff"), (1, "#6aa8e8")], 0, 0, 1, 1)
    canvas.add(rect(20, 96, 8, 22, fill="#8a74cf", stroke=OUTLINE, stroke_width=1.2),
               rect(8, 112, 32, 7, rx=3, fill="#8a74cf", stroke=OUTLINE, stroke_width=1.2),
               ellipse(24, 50, 21, 47, fill="#dfe8ff", stroke=OUTLINE, stroke_width=2),
               ellipse(24, 50, 16, 41, fill=g, stroke="#8a74cf", stroke_width=2),
               path("M16,24 L30,18 M14,40 L32,30", stroke="#ffffff", stroke_width=3, stroke_linecap="round"),
               polygon(star_points(24, 4, 5, 2, 4), fill="#ffd24a", stroke=OUTLINE, stroke_width=0.8))


# ----------------------------------------------------------------- title cards and status portraits
def title_card(name):
    c = CAST[name]

    def draw(canvas, entry):
        g = canvas.linear(f"card{name}", [(0, c["coat"], 0), (0.15, c["coat"], 0.9), (0.85, c["coat_shade"], 0.9),
                                           (1, c["coat_shade"], 0)], 0, 0, 1, 0)
        canvas.add(rect(0, 14, 400, 72, fill=g),
                   path("M20,16 L380,16 M20,84 L380,84", stroke="#ffffff", stroke_width=2),
                   text(200, 40, c["title"], 18, fill="#ffffff", stroke=OUTLINE, stroke_width=4),
                   text(200, 76, c["name"], 36, fill="#ffffff", stroke=OUTLINE, stroke_width=7, spacing=6))
    return draw


draws("img/stage1/vantoro_t.png")(title_card("vantoro"))
draws("img/stage3/holvet_t.png")(title_card("holvet"))
draws("img/stage5/mirta_t.png")(title_card("mirta"))


def hud_portrait(name, expression, hurt):
    """180 x 100 at (620, 390) in the boss area; the top 20 rows stay clear of the gauge."""
    c = CAST[name]

    def draw(canvas, entry):
        g = canvas.linear(f"bp{name}{hurt}", [(0, "#c83a5a" if hurt else c["coat"]), (1, "#1a0d1a")])
        canvas.add(rect(2, 22, 176, 74, rx=12, fill=g, stroke="#bfefff", stroke_width=2, opacity=0.72),
                   circle(40, 59, 30, fill="#fff0f0" if hurt else "#dff4ff", stroke="#bfefff", stroke_width=2),
                   group([character_head(c, expression)], transform="translate(42,64) scale(2.1)"),
                   text(124, 58, c["name"], 18 if len(c["name"]) > 4 else 20, fill="#ffffff", stroke=OUTLINE,
                        stroke_width=5),
                   text(124, 82, "ボス", 13, fill="#ffd0d8" if hurt else "#bfefff"))
    return draw


for _folder, _name in [("vantora", "vantoro"), ("pimsova", "pimsa"), ("holvet", "holvet"), ("sedrun", "sedrun"),
                       ("mirtas", "mirta"), ("orlenz", "orlenz")]:
    draws(f"img/inter_face/boss/{_folder}/normal.dat")(hud_portrait(_name, "smug", False))
    draws(f"img/inter_face/boss/{_folder}/damage.dat")(hud_portrait(_name, "hurt", True))
