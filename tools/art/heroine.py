"""The heroine: eleven animation sheets of 80 x 80 cells, facing left.

The head is the hand-drawn content/art/heroine/head.svg; body, coat, limbs
and the freeze sprayer are posed here from a few joint angles per cell.
Sheets play from their last cell to their first, so cell i shows the phase
(count - 1 - i) / count of its cycle.
"""
import math

from registry import draws, source_group
from svg import OUTLINE, circle, f, group, path, polyline, sheet



class Look:
    """Colours and parts of a posed character; the heroine's by default."""

    def __init__(self, **kw):
        self.hair, self.hair_dark = "#8fd3ff", "#5aa9e6"
        self.coat, self.coat_shade = "#ffffff", "#d3e4f6"
        self.trim, self.trim_dark = "#2f6fd6", "#1d4fa8"
        self.legging, self.legging_back = "#3b7be0", "#2a5cb5"
        self.boot, self.boot_back = "#f4f9ff", "#c6d6ea"
        self.head = lambda expression: head(*expression)
        self.ponytail = True
        self.scarf = True
        self.robe = 0.0  # extra length of the coat below the hips (a robe hides the legs)
        self.head_scale = 0.85
        self.__dict__.update(kw)




HEROINE = Look()


def head(expression="open", mouth="smile"):
    return (source_group("heroine/head.svg", "head")
            + source_group("heroine/head.svg", f"eyes-{expression}")
            + source_group("heroine/head.svg", f"mouth-{mouth}"))


def toward(p, length, angle_deg):
    """Point at length from p; angle 0 points down, positive swings forward (to the left)."""
    a = math.radians(angle_deg)
    return (p[0] - length * math.sin(a), p[1] + length * math.cos(a))


def limb(points, colour, width):
    return (polyline(points, fill="none", stroke=OUTLINE, stroke_width=width + 2.4,
                     stroke_linecap="round", stroke_linejoin="round")
            + polyline(points, fill="none", stroke=colour, stroke_width=width,
                       stroke_linecap="round", stroke_linejoin="round"))


def leg(look, hip, thigh, knee, back):
    k = toward(hip, 12, thigh)
    a = toward(k, 12, thigh - knee)
    colour = look.legging_back if back else look.legging
    boot = look.boot_back if back else look.boot
    shin_mid = ((k[0] + a[0]) / 2, (k[1] + a[1]) / 2)
    fa = math.radians(thigh - knee)
    toe = (a[0] - 6 * math.cos(fa), a[1] - 6 * math.sin(fa) + 0.5)
    return (limb([hip, k, a], colour, 6.5)
            + limb([shin_mid, a], boot, 7.2)
            + limb([a, toe], boot, 5.5)
            + polyline([(a[0] + 2.5 * math.cos(fa) + 2.8 * math.sin(fa), a[1] + 2.5 * math.sin(fa) - 2.8 * math.cos(fa)),
                        (toe[0] + 2.8 * math.sin(fa), toe[1] - 2.8 * math.cos(fa) + 2.6)],
                       fill="none", stroke=look.trim, stroke_width=1.4, stroke_linecap="round"))


def arm(look, shoulder, upper, fore, back):
    e = toward(shoulder, 9, upper)
    h = toward(e, 9, upper + fore)
    sleeve = look.coat_shade if back else look.coat
    mitten = circle(h[0], h[1], 2.6, fill=look.trim_dark if back else look.trim, stroke=OUTLINE, stroke_width=1)
    return limb([shoulder, e, h], sleeve, 5.5), mitten, h


def sprayer(hand, angle_deg, spraying, phase):
    """The freeze sprayer held in the front hand, nozzle pointing along angle (0 = forward)."""
    parts = [
        path("M-3,-3 L9,-3 Q11,-3 11,0 Q11,3 9,3 L-3,3 Q-5,3 -5,0 Q-5,-3 -3,-3 Z", fill="#dfe9f5",
             stroke=OUTLINE, stroke_width=1),
        path("M2,-3 L5,-3 L5,3 L2,3 Z", fill=HEROINE.trim),
        path("M-5,-1.6 L-10,-1.2 L-10,1.2 L-5,1.6 Z", fill="#9fb4cc", stroke=OUTLINE, stroke_width=0.9),
        circle(-10.5, 0, 1.4, fill="#bff4ff", stroke=OUTLINE, stroke_width=0.7),
    ]
    if spraying:
        spread = 5 + 2 * math.sin(phase * 2 * math.pi)
        parts.insert(0, path(f"M-10,0 L-30,{f(-spread)} Q-34,0 -30,{f(spread)} Z", fill="#bfefff",
                             opacity=0.65))
        for i in range(3):
            t = (phase + i / 3) % 1
            parts.insert(1, circle(-13 - 16 * t, (i - 1) * 2.5 * t, 1.6 + 2.4 * t, fill="#ffffff",
                                   opacity=f(0.9 - 0.6 * t)))
    return group(parts, transform=f"translate({f(hand[0])},{f(hand[1])}) rotate({f(-angle_deg)})")


def coat(look, hip, lean, flare):
    """Coat from the shoulders to a flared hem, tilted by lean around the hip."""
    x, y0 = hip
    y = y0 + look.robe
    top = y0 - 20
    body = path(f"M{f(x - 6)},{f(top)} Q{f(x)},{f(top - 3)} {f(x + 6)},{f(top)} "
                f"L{f(x + 9 + flare)},{f(y + 7)} Q{f(x)},{f(y + 10)} {f(x - 10 - flare)},{f(y + 7)} Z",
                fill=look.coat, stroke=OUTLINE, stroke_width=1.2, stroke_linejoin="round")
    shade = path(f"M{f(x + 2)},{f(top + 1)} L{f(x + 6)},{f(top)} L{f(x + 9 + flare)},{f(y + 7)} "
                 f"Q{f(x + 5)},{f(y + 8.5)} {f(x + 3)},{f(y + 8.5)} Z", fill=look.coat_shade)
    hem = path(f"M{f(x - 10 - flare)},{f(y + 7)} Q{f(x)},{f(y + 10)} {f(x + 9 + flare)},{f(y + 7)} "
               f"L{f(x + 8.5 + flare)},{f(y + 3.5)} Q{f(x)},{f(y + 6.5)} {f(x - 9.5 - flare)},{f(y + 3.5)} Z",
               fill=look.trim, stroke=OUTLINE, stroke_width=0.9)
    placket = (circle(x - 3, y0 - 12, 1.1, fill=look.trim) + circle(x - 3.4, y0 - 1, 1.1, fill=look.trim))
    belt = path(f"M{f(x - 7.5)},{f(y0 - 6)} L{f(x + 7.5)},{f(y0 - 6)}", stroke=look.trim_dark, stroke_width=2.2,
                fill="none")
    scarf = path(f"M{f(x - 6.5)},{f(top - 1)} Q{f(x)},{f(top + 3)} {f(x + 6.5)},{f(top - 1)} "
                 f"L{f(x + 6)},{f(top + 2.5)} Q{f(x)},{f(top + 6)} {f(x - 6)},{f(top + 2.5)} Z",
                 fill=look.trim, stroke=OUTLINE, stroke_width=1)
    return group([body, shade, hem, placket, belt, scarf], transform=f"rotate({f(-lean)} {f(x)} {f(y)})")


def ponytail(look, head_c, sway, lift):
    """Hair tied at the back of the head, streaming behind her (to the right)."""
    x, y = head_c[0] + 7, head_c[1] - 3
    tip = (x + 16 + lift * 0.4, y + 17 - lift + sway)
    c1 = (x + 9, y - 4 - lift * 0.3)
    c2 = (x + 6, y + 8 - lift * 0.5 + sway * 0.5)
    return (circle(x, y, 2.6, fill=look.trim, stroke=OUTLINE, stroke_width=0.9)
            + path(f"M{f(x)},{f(y - 2)} Q{f(c1[0] + 6)},{f(c1[1])} {f(tip[0])},{f(tip[1])} "
                   f"Q{f(c2[0])},{f(c2[1] + 3)} {f(x)},{f(y + 2)} Z",
                   fill=look.hair, stroke=OUTLINE, stroke_width=1.1, stroke_linejoin="round")
            + path(f"M{f(x + 3)},{f(y - 1)} Q{f(c1[0] + 4)},{f(c1[1] + 3)} {f(tip[0] - 3)},{f(tip[1] - 4)}",
                   fill="none", stroke=look.hair_dark, stroke_width=1, stroke_linecap="round"))


def scarf_tail(look, neck, sway, lift):
    x, y = neck[0] + 4, neck[1] + 1
    return path(f"M{f(x)},{f(y - 1)} Q{f(x + 9)},{f(y - lift * 0.4 + sway)} {f(x + 17)},{f(y + 2 - lift + sway)} "
                f"L{f(x + 16)},{f(y + 6 - lift + sway)} Q{f(x + 8)},{f(y + 4 - lift * 0.4 + sway)} {f(x)},{f(y + 3)} Z",
                fill=look.trim, stroke=OUTLINE, stroke_width=1, stroke_linejoin="round")


class Pose:
    def __init__(self, **kw):
        self.bob = 0.0
        self.lean = 0.0
        self.front_leg = (4, 8)
        self.back_leg = (-4, 8)
        self.front_arm = (10, 30)
        self.back_arm = (-12, 20)
        self.sway = 0.0
        self.lift = 0.0
        self.flare = 0.0
        self.spraying = False
        self.spray_phase = 0.0
        self.sprayer_angle = 10.0
        self.expression = ("open", "smile")
        self.spin = 0.0
        self.held = lambda hand, angle, pose: sprayer(hand, angle, pose.spraying, pose.spray_phase)
        self.__dict__.update(kw)


def figure(p, look=None):
    """The posed character; p.held(hand, angle) draws what the front hand holds."""
    look = look or HEROINE
    hip = (40.0, 52.0 + p.bob)
    # everything above the hip leans with the torso
    neck = toward(hip, -19, -p.lean)
    shoulder = toward(neck, 2, -p.lean)
    head_c = toward(neck, -11, -p.lean)
    parts = []
    if look.ponytail:
        parts.append(ponytail(look, head_c, p.sway, p.lift))
    if look.scarf:
        parts.append(scarf_tail(look, neck, p.sway, p.lift))
    back_sleeve, back_hand, _ = arm(look, shoulder, *p.back_arm, True)
    parts.append(back_sleeve + back_hand)
    parts.append(leg(look, (hip[0] + 2, hip[1]), *p.back_leg, True))
    parts.append(leg(look, (hip[0] - 2, hip[1]), *p.front_leg, False))
    parts.append(coat(look, hip, p.lean, p.flare))
    parts.append(group([look.head(p.expression)],
                       transform=f"translate({f(head_c[0])},{f(head_c[1])}) rotate({f(-p.lean * 0.5)}) "
                                 f"scale({f(look.head_scale)})"))
    a, hand_dot, hand = arm(look, shoulder, *p.front_arm, False)
    if p.held and p.sprayer_angle is not None:
        parts.append(p.held(hand, p.sprayer_angle, p))
    parts.append(a + hand_dot)
    if p.spin:
        return [group(parts, transform=f"rotate({f(p.spin)} 40 44) translate(40 44) scale(0.82) translate(-40 -44)")]
    return parts


def walk_pose(t, stride=28, **kw):
    s = math.sin(2 * math.pi * t)
    c = math.cos(2 * math.pi * t)
    p = Pose(bob=-1.6 * abs(c) + 0.8, front_leg=(stride * s, 8 + 30 * max(0.0, c)),
             back_leg=(-stride * s, 8 + 30 * max(0.0, -c)), front_arm=(-22 * s + 6, 35),
             back_arm=(22 * s - 6, 30), sway=1.5 * s, lift=3, flare=1.5 * abs(s))
    p.__dict__.update(kw)
    return p


def stand_pose(t, **kw):
    b = 0.8 * (1 - math.cos(2 * math.pi * t))
    p = Pose(bob=b, front_leg=(5, 6), back_leg=(-5, 6), front_arm=(12, 40), back_arm=(-10, 25),
             sway=1.2 * math.sin(2 * math.pi * t), lift=0)
    p.__dict__.update(kw)
    return p


def air_pose(t, **kw):
    s = math.sin(2 * math.pi * t)
    p = Pose(bob=-3, front_leg=(45, 70), back_leg=(-15, 55), front_arm=(95 + 10 * s, 25),
             back_arm=(-110 - 10 * s, -20), sway=-2 + 2 * s, lift=7, flare=3)
    p.__dict__.update(kw)
    return p


SPRAY_ARM = dict(front_arm=(80, 10), sprayer_angle=0, spraying=True)
CARRY_ARMS = dict(front_arm=(75, 25), back_arm=(70, 30), sprayer_angle=None)


def cells(make):
    def draw(canvas, entry):
        n = entry.count
        sheet(canvas, entry, lambda i, c, w, h: figure(make((n - 1 - i) / n, i)))
    return draw


SHEETS = {
    "c00": lambda t, i: stand_pose(t),
    "c01": lambda t, i: walk_pose(t),
    "c02": lambda t, i: air_pose(t),
    "c03": lambda t, i: stand_pose(t, spray_phase=t, expression=("determined", "open"), **SPRAY_ARM),
    "c04": lambda t, i: walk_pose(t, spray_phase=t, expression=("determined", "open"), **SPRAY_ARM),
    "c05": lambda t, i: air_pose(t, spray_phase=t, expression=("determined", "open"), **SPRAY_ARM),
    "c06": lambda t, i: stand_pose(t, **CARRY_ARMS),
    "c07": lambda t, i: walk_pose(t, stride=22, **CARRY_ARMS),
    "c08": lambda t, i: air_pose(t, **CARRY_ARMS),
    "c09": lambda t, i: walk_pose(t, stride=32, lean=18, front_arm=(88, 5), back_arm=(80, 12),
                                  sprayer_angle=None, expression=("determined", "flat")),
    "c10": lambda t, i: air_pose(t, front_leg=(80, 110), back_leg=(60, 100), front_arm=(60, 60),
                                 back_arm=(40, 60), spin=-360 * t, expression=("shut", "open")),
}

for _name, _make in SHEETS.items():
    draws(f"img/char/{_name}.dat")(cells(_make))


@draws("img/inter_face/cont_img.dat")
def life_icon(canvas, entry):
    """Her head in a frosty ring: one remaining life."""
    canvas.add(circle(20, 20, 18.5, fill="#0d2a5c", stroke="#bfefff", stroke_width=2),
               group([head("open", "smile")], transform="translate(21,23) scale(1.25)"))
