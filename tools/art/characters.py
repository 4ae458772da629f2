"""The other characters: one head template (facing left, sprite size, centred
on 0, 0) with hair styles, headwear and expressions, a Look for posing their
bodies with the heroine's rig, and a bust template for conversation portraits."""
from heroine import Look, head as heroine_head
from svg import OUTLINE, circle, ellipse, group, path, polygon, rect, text

SKIN = "#ffe9dc"

# eyes: (shape, brow) ; mouth
EXPRESSIONS = {
    "normal": ("open", "flat", "soft"),
    "smile": ("open", "calm", "smile"),
    "laugh": ("shut", "calm", "open"),
    "angry": ("narrow", "angry", "grit"),
    "hurt": ("wince", "sad", "open"),
    "surprised": ("wide", "up", "o"),
    "sad": ("open", "sad", "frown"),
    "smug": ("narrow", "calm", "smile"),
}


def eyes(shape, iris):
    if shape == "shut":
        return path("M-7.5,3 C-6,4.6 -4,4.6 -2.6,3", fill="none", stroke=OUTLINE, stroke_width=1.1,
                    stroke_linecap="round")
    if shape == "wince":
        return path("M-7.6,1.4 L-3,3 L-7.2,4.6", fill="none", stroke=OUTLINE, stroke_width=1.1,
                    stroke_linecap="round", stroke_linejoin="round")
    ry = {"open": 3.1, "wide": 3.6, "narrow": 2.0}[shape]
    return (ellipse(-5, 2.6, 2.3, ry, fill="#ffffff", stroke=OUTLINE, stroke_width=0.8)
            + ellipse(-5.5, 2.9, 1.6, ry * 0.72, fill=iris)
            + ellipse(-5.5, 3.1, 0.8, ry * 0.38, fill="#10182a")
            + circle(-6, 2.0, 0.65, fill="#ffffff"))


BROWS = {
    "flat": "M-7.6,-0.6 C-6,-1.4 -4,-1.3 -2.6,-0.6",
    "calm": "M-7.6,-0.8 C-6,-1.8 -4,-1.6 -2.6,-0.8",
    "angry": "M-8,-1.8 L-2.6,0.2",
    "sad": "M-8,0.2 L-2.8,-1.6",
    "up": "M-7.8,-2.2 C-6,-3.4 -4,-3.2 -2.4,-2.2",
}

MOUTHS = {
    "soft": "M-8.2,8.2 L-5.6,8",
    "smile": "M-8.4,7.8 C-7.4,9.2 -6,9.2 -5.2,8.0",
    "open": "M-8.6,7.6 C-8,10.4 -5.6,10.4 -5.2,7.8 Z",
    "grit": "M-8.6,7.8 L-5,7.6 L-5.2,9.2 L-8.4,9.4 Z",
    "o": "M-7.6,7.4 C-8.6,9.8 -5.4,10.2 -6,7.4 Z",
    "frown": "M-8.4,9 C-7.4,7.8 -6,7.8 -5.2,8.8",
}


def face(expression, iris):
    shape, brow, mouth = EXPRESSIONS[expression]
    closed = mouth in ("open", "grit", "o")
    return [eyes(shape, iris),
            path(BROWS[brow], fill="none", stroke=OUTLINE, stroke_width=1.1, stroke_linecap="round"),
            path(MOUTHS[mouth], fill="#b84a55" if closed else "none", stroke="#5a1f28" if closed else "#8a3b3b",
                 stroke_width=0.8, stroke_linecap="round", stroke_linejoin="round")]


HAIR_BACK = {
    "long": "M9,-8 C15,0 15,14 11,20 L-2,20 C1,12 2,4 3,-4 Z",
    "short": "M9,-9 C14,-4 13,5 9,9 L4,10 C6,5 6,0 3,-4 Z",
    "twin": "M8,-8 C14,-4 14,4 10,9 L4,10 C6,5 6,0 3,-4 Z",
    "bun": "M9,-9 C14,-4 13,5 9,9 L4,10 C6,5 6,0 3,-4 Z",
}


def headwear(kind, c):
    if kind == "wizard":
        return [path("M-13,-4 Q1,-10 15,-4 L12,-1 Q1,-6 -10,-1 Z", fill=c["hat"], stroke=OUTLINE, stroke_width=1.1),
                path("M-8,-5 Q0,-24 17,-24 Q9,-18 9,-6 Z", fill=c["hat"], stroke=OUTLINE, stroke_width=1.1,
                     stroke_linejoin="round"),
                path("M-7,-8 Q2,-11 9,-8", stroke=c["accent"], stroke_width=2, fill="none"),
                circle(17, -24, 2.2, fill=c["accent"], stroke=OUTLINE, stroke_width=0.8)]
    if kind == "crown":
        return [polygon([(-9, -7), (-10, -17), (-5, -12), (0, -19), (5, -12), (10, -17), (9, -7)], fill="#ffd24a",
                        stroke=OUTLINE, stroke_width=1.1, stroke_linejoin="round"),
                circle(0, -11, 1.8, fill=c["accent"]), circle(-6.5, -9.5, 1.2, fill="#7ff0ff"),
                circle(6.5, -9.5, 1.2, fill="#7ff0ff")]
    if kind == "helmet":
        return [path("M-12,-2 C-13,-14 -4,-17 2,-17 C9,-17 14,-12 13,-2 L8,-3 L8,-7 L-8,-7 L-8,-3 Z",
                     fill="#c9d6e6", stroke=OUTLINE, stroke_width=1.1, stroke_linejoin="round"),
                path("M0,-17 Q10,-26 18,-14 Q10,-18 4,-15 Z", fill=c["accent"], stroke=OUTLINE, stroke_width=0.9),
                path("M-6,-12 Q0,-14 6,-12", stroke="#ffffff", stroke_width=1.4, fill="none")]
    if kind == "goggles":
        return [path("M-12,-5 Q0,-10 13,-5", stroke="#5e4538", stroke_width=3, fill="none"),
                circle(-6, -7, 3.4, fill="#7ff0ff", stroke=OUTLINE, stroke_width=1.2),
                circle(2, -8, 3.4, fill="#7ff0ff", stroke=OUTLINE, stroke_width=1.2),
                circle(-7, -8, 1, fill="#ffffff"), circle(1, -9, 1, fill="#ffffff")]
    if kind == "bow":
        return [path("M2,-12 L-6,-18 L-6,-7 Z M2,-12 L10,-19 L11,-7 Z", fill=c["accent"], stroke=OUTLINE,
                     stroke_width=1, stroke_linejoin="round"),
                circle(2, -12, 2.4, fill=c["accent"], stroke=OUTLINE, stroke_width=1)]
    if kind == "horns":
        return [path("M-6,-9 Q-10,-18 -4,-22 Q-6,-16 -2,-10 Z M6,-9 Q8,-18 15,-20 Q10,-15 9,-8 Z",
                     fill="#dff6ff", stroke=OUTLINE, stroke_width=1, stroke_linejoin="round")]
    if kind == "hood":
        return [path("M-12,2 C-14,-12 -4,-18 3,-17 C11,-16 15,-8 14,6 L10,6 C11,-4 8,-11 1,-11 C-6,-11 -10,-6 -9,2 Z",
                     fill=c["hat"], stroke=OUTLINE, stroke_width=1.1, stroke_linejoin="round"),
                path("M-12,2 C-14,-12 -4,-18 3,-17", stroke="#ffffff", stroke_width=2.5, fill="none")]
    return []


def character_head(c, expression):
    """A head of sprite size (radius about 11) centred on (0, 0), facing left."""
    parts = [path(HAIR_BACK[c["style"]], fill=c["hair_dark"], stroke=OUTLINE, stroke_width=1.1,
                  stroke_linejoin="round")]
    if c["style"] == "twin":
        parts.append(path("M8,-6 C18,-6 20,8 16,18 C14,10 11,4 7,2 Z", fill=c["hair"], stroke=OUTLINE,
                          stroke_width=1.1, stroke_linejoin="round"))
    if c["style"] == "bun":
        parts.append(circle(9, -10, 5, fill=c["hair"], stroke=OUTLINE, stroke_width=1.1))
    parts += [
        ellipse(1, 0, 11.5, 11.5, fill=c["hair"], stroke=OUTLINE, stroke_width=1.2),
        path("M-9,-2 C-10.5,5 -8,11 -2,11.5 C3,11.8 5,8 5,3 L5,-3 Z", fill=c.get("skin", SKIN), stroke=OUTLINE,
             stroke_width=1.1, stroke_linejoin="round"),
        ellipse(-6.5, 6.5, 2, 1.2, fill="#ffb7b7", opacity=0.7),
        ellipse(3.5, 3, 1.8, 2.4, fill=c.get("skin", SKIN), stroke=OUTLINE, stroke_width=0.8),
    ]
    parts += face(expression, c["eye"])
    if c.get("beard"):
        parts.append(path("M-10,4 C-12,14 -4,22 2,20 C6,18 6,12 5,6 C2,10 -4,10 -10,4 Z", fill="#ffffff",
                          stroke=OUTLINE, stroke_width=1, stroke_linejoin="round"))
    parts.append(path("M-11,-1 C-11,-8 -5,-11 1,-11 C6,-11 10,-8 11,-3 L7,-4 L5,1 L3,-3 L0,2 L-2,-3 L-5,2 "
                      "L-6,-3 L-9,1 Z", fill=c["hair"], stroke=OUTLINE, stroke_width=1.1, stroke_linejoin="round"))
    parts.append(path("M-6,-8 C-3,-10 2,-10 5,-8", fill="none", stroke="#ffffff", stroke_width=1.1,
                      stroke_linecap="round", opacity=0.6))
    parts += headwear(c.get("wear"), c)
    return "".join(parts)


def look(c, **kw):
    """A Look for the shared pose rig from a character's colours."""
    args = dict(hair=c["hair"], hair_dark=c["hair_dark"], coat=c["coat"], coat_shade=c["coat_shade"],
                trim=c["trim"], trim_dark=c["trim_dark"], legging=c["legging"], legging_back=c["legging_back"],
                boot=c["boot"], boot_back=c["boot_back"], ponytail=False, scarf=c.get("scarf", False),
                robe=c.get("robe", 0.0), head=lambda e: character_head(c, e))
    args.update(kw)
    return Look(**args)


CAST = {
    "vantoro": dict(hair="#ff9a4a", hair_dark="#d0602a", eye="#d02a2a", style="short", wear="wizard",
                    hat="#b02a3a", accent="#ffd24a", coat="#d83a3a", coat_shade="#a82430", trim="#ffd24a",
                    trim_dark="#c89a20", legging="#5a2430", legging_back="#401820", boot="#5e4538",
                    boot_back="#46332a", robe=14.0, name="ヴァントロ", title="ほのおの まじゅつし"),
    "pimsa": dict(hair="#ffb8d8", hair_dark="#e07aa8", eye="#8a3ad0", style="twin", wear="bow", accent="#ff4a8a",
                  coat="#ffd0e4", coat_shade="#f0a8c8", trim="#ff4a8a", trim_dark="#c8286a", legging="#ffffff",
                  legging_back="#e0d0e0", boot="#ff4a8a", boot_back="#c8286a", name="ピムサ",
                  title="にんぎょうつかい"),
    # gold armour and a wine-red trim: nothing of the heroine's blues and whites, and bright on the dark cave
    "holvet": dict(hair="#4a3d5c", hair_dark="#2c2438", eye="#c8283a", style="long", wear="helmet",
                   accent="#8e2240", coat="#d9a441", coat_shade="#a8782a", trim="#8e2240", trim_dark="#5a1428",
                   legging="#4a2a36", legging_back="#341c26", boot="#6a3a2a", boot_back="#4e2a1e", scarf=True,
                   name="ホルヴェット", title="こおりの けんし"),
    "sedrun": dict(hair="#7a5637", hair_dark="#5e4226", eye="#3a8a3a", style="short", wear="goggles",
                   accent="#e0913a", coat="#e0913a", coat_shade="#b86e24", trim="#5e4538", trim_dark="#3e2c22",
                   legging="#4a5a7a", legging_back="#36425a", boot="#5e4538", boot_back="#46332a",
                   name="セドルン", title="こうざんの おやかた"),
    "mirta": dict(hair="#9ff0d8", hair_dark="#5ac8a8", eye="#ffd24a", style="bun", wear="horns",
                  accent="#ffd24a", coat="#7aa8c8", coat_shade="#5a88a8", trim="#dff6ff", trim_dark="#a8d0e8",
                  legging="#4a6a8a", legging_back="#3a5270", boot="#c9d6e6", boot_back="#98a8bc",
                  name="ミルタ", title="こおりの きょじん"),
    # emerald and gold under near-black hair: the opposite of the palace's violet sky
    "orlenz": dict(hair="#2a2633", hair_dark="#16131c", eye="#1faa7a", style="long", wear="crown",
                   accent="#1faa7a", coat="#1c7a58", coat_shade="#125a40", trim="#ffd24a", trim_dark="#c89a20",
                   legging="#123a2c", legging_back="#0c2a20", boot="#ffd24a", boot_back="#c89a20", robe=16.0,
                   scarf=True, name="オルレンツ", title="ふゆの おう"),
    "dobrel": dict(hair="#e8e8e8", hair_dark="#b8b8b8", eye="#4a6a8a", style="short", wear="hood", hat="#6a4a2c",
                   accent="#ffd24a", beard=True, coat="#8a6a4a", coat_shade="#6a4e34", trim="#ffd24a",
                   trim_dark="#c89a20", legging="#5e4538", legging_back="#46332a", boot="#5e4538",
                   boot_back="#46332a", name="ドブレル", title="ゆきやまの ろうじん"),
}


def portrait_bust(c, expression, name_colour="#ffffff"):
    """320 x 440 conversation portrait: head and shoulders, facing left."""
    coat, shade, trim = c["coat"], c["coat_shade"], c["trim"]
    body = [path("M40,440 C40,360 90,318 160,316 C230,318 280,360 280,440 Z", fill=coat, stroke=OUTLINE,
                 stroke_width=5, stroke_linejoin="round"),
            path("M190,320 C240,330 280,370 280,440 L220,440 C220,390 210,350 190,320 Z", fill=shade),
            path("M120,318 Q160,350 200,318 L196,340 Q160,368 124,340 Z", fill=trim, stroke=OUTLINE,
                 stroke_width=4, stroke_linejoin="round"),
            path("M150,350 L146,440", stroke=trim, stroke_width=10)]
    return body + [group([c["head"](expression)], transform="translate(166,206) scale(8.2)")]


def heroine_portrait_head(expression):
    eyes_, mouth = {"normal": ("open", "smile"), "smile": ("shut", "smile"), "surprised": ("open", "open"),
                    "angry": ("determined", "flat"), "hurt": ("wince", "open"), "sad": ("shut", "flat")}[expression]
    return heroine_head(eyes_, mouth)


def name_tag(x, y, s):
    return [rect(x - 70, y - 22, 140, 32, rx=10, fill="#0a1f45", opacity=0.85, stroke="#bfefff", stroke_width=2),
            text(x, y + 2, s, 20, fill="#ffffff")]
