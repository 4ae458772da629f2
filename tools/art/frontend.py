"""Screens outside play: opening, title, options, stage select, ranking,
conversation backgrounds, game over and the two endings."""
import heroine
import stages
from labels import label_drawer
from registry import draws, source_group
from svg import OUTLINE, Rng, circle, ellipse, group, path, polygon, rect, snow_crystal, text

FROST = "#bfefff"


def scenery(canvas, stage, dim=0.0):
    """A stage background cropped to the 800 x 600 screen, optionally darkened."""
    stages.background(stage)(canvas, None)
    if dim:
        canvas.add(rect(0, 0, 800, 600, fill="#020818", opacity=dim))


def logo(x, y, scale=1.0):
    return group([source_group("title/logo.svg", "logo")], transform=f"translate({x},{y}) scale({scale})")


def logo_defs(canvas):
    # the logo's gradients live in its own file's <defs>
    canvas.define("logofill", '<linearGradient id="logofill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
                  'stop-color="#ffffff"/><stop offset="0.5" stop-color="#d8f6ff"/><stop offset="1" '
                  'stop-color="#6cc4ff"/></linearGradient>')
    canvas.define("logoband", '<linearGradient id="logoband" x1="0" y1="0" x2="1" y2="0"><stop offset="0" '
                  'stop-color="#2f6fd6" stop-opacity="0"/><stop offset="0.2" stop-color="#2f6fd6"/><stop '
                  'offset="0.8" stop-color="#2f6fd6"/><stop offset="1" stop-color="#2f6fd6" stop-opacity="0"/>'
                  '</linearGradient>')


def big_heroine(x, y, scale, pose):
    return group(heroine.figure(pose), transform=f"translate({x},{y}) scale({scale})")


def panel(x, y, w, h, opacity=0.6):
    return rect(x, y, w, h, rx=16, fill="#0a1f45", opacity=opacity, stroke=FROST, stroke_width=2)


@draws("img/title/zl00.dat")
def opening(canvas, entry):
    g = canvas.radial("opening", [(0, "#1f4c7e"), (1, "#020818")])
    canvas.add(rect(0, 0, 800, 600, fill=g))
    rng = Rng(7)
    for _ in range(140):
        canvas.add(circle(rng.uniform(0, 800), rng.uniform(0, 600), rng.uniform(0.8, 2.4), fill="#ffffff",
                          opacity=f"{rng.uniform(0.3, 0.9):.2f}"))
    canvas.add(snow_crystal(400, 250, 120, "#bfefff", 6, opacity=0.25), snow_crystal(400, 250, 80, "#ffffff", 4))
    logo_defs(canvas)
    canvas.add(logo(190, 380),
               text(400, 580, "ボタンを押してください", 16, fill="#9fc8ee", weight="normal"))


@draws("img/title/t01.dat")
def title(canvas, entry):
    scenery(canvas, 1)
    logo_defs(canvas)
    canvas.add(ellipse(170, 560, 130, 16, fill="#000000", opacity=0.15),
               big_heroine(-10, 210, 4.4, heroine.stand_pose(0.25, front_arm=(60, 60), sprayer_angle=-30,
                                                              expression=("open", "open"))),
               logo(330, 30),
               panel(395, 225, 270, 255, 0.55),
               text(400, 594, "© フロストライン制作チーム", 13, fill="#4a6a90", weight="normal"))


def highlight_bar(key, height, colour, centre):
    """Drawn additively: a glow brightest around the menu's centre (a fraction of the width)."""
    def draw(canvas, entry):
        g = canvas.linear(key, [(0, colour, 0), (max(0.02, centre - 0.2), colour, 0.8), (centre, "#ffffff", 0.9),
                                (min(0.98, centre + 0.2), colour, 0.8), (1, colour, 0)], 0, 0, 1, 0)
        v = canvas.linear(key + "v", [(0, "#ffffff", 0), (0.5, "#ffffff"), (1, "#ffffff", 0)])
        canvas.add(rect(0, 0, 800, height, fill=g),
                   rect(0, height / 2 - 1.5, 800, 3, fill=v, opacity=0.6))
    return draw


draws("img/title/t02.dat")(highlight_bar("t02", 50, "#3a8cff", 0.66))
for _i, _s in enumerate(["はじめから", "オプション", "ステージセレクト", "おわる"]):
    draws(f"img/title/t0{_i + 3}.dat")(label_drawer(_s, "ice", 32))


# ----------------------------------------------------------------- options
@draws("img/option/ob.dat")
def options_back(canvas, entry):
    scenery(canvas, 5, 0.35)
    canvas.add(panel(40, 80, 720, 110), panel(40, 300, 720, 280),
               text(400, 58, "オプション", 40, fill="#ffffff", stroke="#143a7a", stroke_width=8),
               text(400, 240, "パッドのボタンを押すと、そのボタンをわりあてます", 18, fill=FROST),
               text(400, 270, "ボタン番号は 04 から 15 までです", 15, fill="#9fc8ee", weight="normal"))


for _i, _s in enumerate(["こうげき", "ジャンプ", "BGM音量", "効果音量", "けってい", "もどる"]):
    draws(f"img/option/ot0{_i}.dat")(label_drawer(_s, "ice", 28))
for _d in range(10):
    draws(f"img/option/normal/{_d}.dat")(label_drawer(str(_d), "white", 32))
for _d in range(1, 6):
    draws(f"img/option/large/{_d}.dat")(label_drawer(str(_d), "gold", 56))


# ----------------------------------------------------------------- stage select
@draws("img/select/sb02.dat")
def select_back(canvas, entry):
    scenery(canvas, 2, 0.3)
    canvas.add(panel(40, 90, 262, 430, 0.5), panel(304, 96, 240, 440, 0.6),
               text(400, 62, "ステージセレクト", 38, fill="#ffffff", stroke="#143a7a", stroke_width=8),
               text(424, 124, "ベストタイム（びょう）", 17, fill="#ffe08a"))


draws("img/select/sb01.dat")(highlight_bar("sb01", 56, "#2fa0ff", 0.22))
STAGE_NAMES = ["ゆきのはら", "こおりのもり", "すいしょうどうくつ", "ゆきやまのこうざん", "オーロラのよぞら", "こおりのしろ"]
for _n, _s in enumerate(STAGE_NAMES, 1):
    draws(f"img/select/stage/stage{_n}.dat")(label_drawer(f"{_n}. {_s}", "ice", 24, anchor="start"))
draws("img/select/stage/secret.dat")(label_drawer("？？？？？", "dim", 26, anchor="start"))
draws("img/select/stage/return.dat")(label_drawer("もどる", "white", 26, anchor="start"))


# ----------------------------------------------------------------- ranking
draws("img/rank/rank.dat")(label_drawer("ランキング", "gold", 32))
for _p in range(1, 11):
    _name = {1: "1st", 2: "2nd", 3: "3rd"}.get(_p, f"{_p}th")
    draws(f"img/rank/char/{_name}.dat")(label_drawer(f"{_p}位", "gold" if _p <= 3 else "white", 22))
for _n in range(1, 7):
    draws(f"img/rank/stage/stage{_n}.dat")(label_drawer(f"ステージ{_n}", "ice", 30))
for _d in range(10):
    draws(f"img/rank/num/{_d}.dat")(label_drawer(str(_d), "white", 24))


# ----------------------------------------------------------------- conversation backgrounds, endings
def conversation_back(stage, dim):
    return lambda canvas, entry: scenery(canvas, stage, dim)


for _i, _stage in enumerate([1, 2, 3, 4, 5, 6]):
    draws(f"img/back/ab{_i}.dat")(conversation_back(_stage, 0.1))


@draws("img/back/ab6.dat")
def cabin(canvas, entry):
    """Inside the heroine's log cabin: a window on the snow and a warm stove."""
    canvas.add(rect(0, 0, 800, 600, fill="#7a5637"))
    for y in range(0, 600, 46):
        canvas.add(rect(0, y, 800, 40, fill="#94683f"), path(f"M0,{y + 40} L800,{y + 40}", stroke="#5e4226",
                                                            stroke_width=6))
    canvas.add(rect(0, 470, 800, 130, fill="#6a4a2c"), rect(120, 80, 300, 220, fill="#9fd6ff", stroke="#4a2f18",
                                                            stroke_width=14))
    sky = canvas.linear("cabinsky", [(0, "#4aa3ef"), (1, "#e9f7ff")])
    canvas.add(rect(127, 87, 286, 206, fill=sky),
               path("M127,250 Q200,220 270,245 Q340,225 413,250 L413,293 L127,293 Z", fill="#ffffff"),
               stages.pine(200, 260, 90, "#55729c", "#ffffff"), stages.pine(330, 262, 110, "#55729c", "#ffffff"),
               path("M270,87 L270,293 M127,190 L413,190", stroke="#4a2f18", stroke_width=8),
               rect(560, 250, 150, 220, rx=10, fill="#2a2a2a", stroke="#111111", stroke_width=4),
               rect(590, 330, 90, 80, rx=8, fill="#ff8a3a"), ellipse(635, 380, 30, 24, fill="#ffe070"),
               rect(615, 120, 40, 130, fill="#3a3a3a"),
               rect(80, 420, 260, 24, fill="#5e4226"), rect(100, 444, 16, 90, fill="#5e4226"),
               rect(304, 444, 16, 90, fill="#5e4226"),
               ellipse(170, 414, 26, 8, fill="#ffffff"), rect(150, 396, 40, 18, rx=4, fill="#2f6fd6"))


@draws("img/back/ab7.dat")
def ending_dawn(canvas, entry):
    """Ending after stage 5: dawn over the snowfield, the heroine looking on."""
    g = canvas.linear("dawn", [(0, "#3a4ea8"), (0.45, "#f29ac0"), (0.7, "#ffd6a8"), (1, "#fff6e8")])
    canvas.add(rect(0, 0, 800, 600, fill=g))
    sun = canvas.radial("dawnsun", [(0, "#ffffff"), (0.3, "#fff0c0", 0.9), (1, "#ffb070", 0)])
    canvas.add(circle(560, 400, 220, fill=sun),
               path(stages.ridge(420, [(2, 20, 0.5), (5, 8, 1.0)]), fill="#c8b8e8"),
               path(stages.ridge(480, [(1, 16, 2.0), (4, 10, 0.3)]), fill="#ffffff"),
               big_heroine(120, 250, 3.2, heroine.stand_pose(0.0, expression=("shut", "smile"))),
               text(560, 120, "おしまい", 56, fill="#ffffff", stroke="#8a4a7a", stroke_width=10),
               text(560, 170, "ありがとう、ゆきのくに", 22, fill="#ffffff", stroke="#8a4a7a", stroke_width=5))


@draws("img/back/ab8.dat")
def ending_palace(canvas, entry):
    """Ending after stage 6: the ice palace glitters under a clear sky, the winter made gentle."""
    scenery(canvas, 6)
    canvas.add(rect(0, 0, 800, 600, fill="#ffffff", opacity=0.15))
    for x, h in ((300, 260), (400, 330), (500, 260)):
        canvas.add(polygon([(x - 40, 470), (x - 40, 470 - h + 60), (x, 470 - h), (x + 40, 470 - h + 60),
                            (x + 40, 470)], fill="#dfe8ff", stroke="#6a7fd0", stroke_width=3))
    canvas.add(big_heroine(560, 280, 3.2, heroine.stand_pose(0.0, front_arm=(150, 10), sprayer_angle=None,
                                                            expression=("open", "open"))),
               text(400, 110, "ほんとうのおわり", 50, fill="#ffffff", stroke="#4a2f9a", stroke_width=10),
               text(400, 160, "ゆきはやさしく、ふりつづける", 22, fill="#ffffff", stroke="#4a2f9a", stroke_width=5))


@draws("img/back/ab9.dat")
def blizzard(canvas, entry):
    scenery(canvas, 5, 0.2)
    rng = Rng(99)
    for _ in range(220):
        x, y = rng.uniform(0, 800), rng.uniform(0, 600)
        canvas.add(path(f"M{x:.1f},{y:.1f} l18,7", stroke="#ffffff", stroke_width=2, opacity=0.6))


@draws("img/back/gameover.png")
def game_over(canvas, entry):
    g = canvas.radial("gameover", [(0, "#2a3a5c"), (1, "#05060c")])
    canvas.add(rect(0, 0, 800, 600, fill=g))
    rng = Rng(13)
    for _ in range(160):
        canvas.add(circle(rng.uniform(0, 800), rng.uniform(0, 600), rng.uniform(1, 3), fill="#ffffff",
                          opacity=f"{rng.uniform(0.2, 0.7):.2f}"))
    canvas.add(ellipse(400, 470, 140, 20, fill="#ffffff", opacity=0.3),
               group(heroine.figure(heroine.stand_pose(0.0, bob=10, front_leg=(70, 90), back_leg=(80, 100),
                                                       front_arm=(20, 10), sprayer_angle=None,
                                                       expression=("shut", "flat"))),
                     transform="translate(260,160) scale(3.5)"),
               text(400, 170, "ゲームオーバー", 64, fill="#dfe8ff", stroke="#10162a", stroke_width=10),
               text(400, 560, "もういちど、ちょうせんしよう", 22, fill="#9fc8ee", weight="normal"))


# ----------------------------------------------------------------- speech boxes
def speech_box(tail_x):
    """780 x 240 at (10, 350); the text rows start at screen (60, 435)."""
    def draw(canvas, entry):
        g = canvas.linear("speech", [(0, "#163a78", 0.92), (1, "#0a1f45", 0.95)])
        canvas.add(path(f"M{tail_x - 22},76 L{tail_x},22 L{tail_x + 22},76 Z", fill="#163a78", stroke=FROST,
                        stroke_width=3, stroke_linejoin="round"),
                   rect(4, 72, 772, 164, rx=20, fill=g, stroke=FROST, stroke_width=3),
                   path(f"M{tail_x - 19},77 L{tail_x + 19},77", stroke="#163a78", stroke_width=6),
                   rect(14, 82, 752, 144, rx=14, fill="none", stroke="#ffffff", stroke_width=1, opacity=0.35),
                   snow_crystal(750, 210, 12, FROST, 2), snow_crystal(30, 100, 8, FROST, 1.6))
    return draw


draws("img/adv/sb02.dat")(speech_box(170))
draws("img/adv/sb03.dat")(speech_box(610))
