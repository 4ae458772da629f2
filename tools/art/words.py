"""The words drawn in the pictures, in English.

ENGLISH holds, for every Japanese text a drawer writes into a picture, the
English text that takes its place. The builder draws each picture once; when
its SVG holds Japanese words, English.translate rewrites every such <text>
element with its English counterpart in the Latin face, kept on the same
anchor, centred on the same line and fitted to the same box, and the result is
rasterised into the language layer of the data tree (lang/en/<same path>).
A picture with a text missing from the table keeps only its Japanese copy,
which the game falls back to; the builder lists it.
"""
import html
import os
import re
from dataclasses import dataclass

from fontmetrics import Face
from svg import f as number

LAYER = "lang/en"

# Dosis: a rounded, narrow sans whose round ends match the soft gothic of the art
# and whose narrow capitals fit English words into boxes sized for kana.
LATIN_FAMILY = "Dosis"
WEIGHTS = {"bold": ("800", "Dosis-ExtraBold.otf"), "normal": ("600", "Dosis-SemiBold.otf")}

# Latin capitals at the size of kana look smaller than the kana: draw them a little larger.
SIZE = 1.1
# Where the IPA kana sit centred, in em above the baseline (the labels place their lines by it).
KANA_MIDDLE = 0.36
# An English line wider than its box is squeezed to fit, but never below this fraction.
MOST_SQUEEZE = 0.85

JAPANESE = re.compile("[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]")
TEXT = re.compile(r"<text\b([^>]*)>([^<]*)</text>", re.S)
ATTRIBUTE = re.compile(r'([\w:-]+)="([^"]*)"')


@dataclass(frozen=True)
class En:
    """An English text; size scales the Japanese text's size, width caps the line and
    spacing replaces its letter-spacing (px)."""
    text: str
    size: float = SIZE
    width: float = None
    spacing: float = None


STAGE_NAMES = ["Snowfield", "Frozen Forest", "Crystal Cave", "Snowpeak Mine", "Aurora Night", "Ice Castle"]
ORDINALS = {1: "1st", 2: "2nd", 3: "3rd"}

ENGLISH = {
    # the logo (content/art/title/logo.svg) and the opening and title screens
    "フロストライン": "FROSTLINE",
    "ゆきとこおりのぼうけん": En("A TALE OF SNOW AND ICE", 0.9, width=320, spacing=3),
    "ボタンを押してください": "Press any button",
    "© フロストライン制作チーム": "© The Frostline Team",
    # title menu
    "はじめから": "NEW GAME",
    "オプション": "OPTIONS",
    "ステージセレクト": "STAGE SELECT",
    "おわる": "QUIT",
    # options
    "パッドのボタンを押すと、そのボタンをわりあてます": En("Press a button on the pad to assign it", width=700),
    "ボタン番号は 04 から 15 までです": En("Buttons 04 to 15 can be used", width=700),
    "こうげき": "ATTACK",
    "ジャンプ": "JUMP",
    "BGM音量": "MUSIC",
    "効果音量": "EFFECTS",
    "けってい": "CONFIRM",
    "もどる": "BACK",
    # stage select
    "ベストタイム（びょう）": En("BEST TIME (SECONDS)", width=230),
    **{f"{n}. {jp}": f"{n}. {en}" for n, (jp, en) in
       enumerate(zip(["ゆきのはら", "こおりのもり", "すいしょうどうくつ", "ゆきやまのこうざん", "オーロラのよぞら",
                      "こおりのしろ"], STAGE_NAMES), 1)},
    "？？？？？": "? ? ? ? ?",
    # ranking
    "ランキング": "RANKING",
    **{f"{n}位": ORDINALS.get(n, f"{n}th") for n in range(1, 11)},
    **{f"ステージ{n}": f"STAGE {n}" for n in range(1, 7)},
    # endings and game over
    "おしまい": "THE END",
    "ありがとう、ゆきのくに": "Thank you, land of snow",
    "ほんとうのおわり": "THE TRUE END",
    "ゆきはやさしく、ふりつづける": "And the snow falls on, gently",
    "ゲームオーバー": "GAME OVER",
    "もういちど、ちょうせんしよう": "Let's give it another try!",
    # status display
    "のこりじかん": "TIME LEFT",
    "ボスのたいりょく": "BOSS HP",
    "警　告": "WARNING",
    "フレルカ": "FRELKA",
    "ゆきのまもりて": "Snow Guardian",
    "いたたっ！": "Ouch!",
    "いくよっ！": "Here I go!",
    "フリーズ！": "FREEZE!",
    "秒": En("sec", 0.62),
    "クリアタイム": "CLEAR TIME",
    "ゴール": "GOAL",
    # bosses: names, titles and the tag of the status portraits
    "ヴァントロ": "VANTORO",
    "ほのおの まじゅつし": "Fire Sorcerer",
    "ピムサ": "PIMSA",
    "にんぎょうつかい": "Puppeteer",
    "ホルヴェット": "HOLVET",
    "こおりの けんし": "Ice Swordswoman",
    "セドルン": "SEDRUN",
    "こうざんの おやかた": "Master of the Mine",
    "ミルタ": "MIRTA",
    "こおりの きょじん": "Ice Giant",
    "オルレンツ": "ORLENZ",
    "ふゆの おう": "Winter King",
    "ドブレル": "DOBREL",
    "ゆきやまの ろうじん": "Old Man of the Peaks",
    "ボス": "BOSS",
}


def has_words(svg):
    """True when the SVG draws a Japanese text."""
    return any(JAPANESE.search(html.unescape(m[2])) for m in TEXT.finditer(svg))


def lookup(japanese):
    say = ENGLISH.get(japanese)
    return En(say) if isinstance(say, str) else say


@dataclass
class Translation:
    svg: str            # the English SVG, or None when a text has no English
    missing: list       # Japanese texts the table lacks
    squeezed: list      # (English text, fraction of its natural width it was squeezed to)


class English:
    def __init__(self, font_dir):
        self.faces = {weight: Face(os.path.join(font_dir, name)) for weight, (_, name) in WEIGHTS.items()}
        for japanese in ENGLISH:
            say = lookup(japanese)
            if JAPANESE.search(say.text):
                raise ValueError(f"the English for {japanese} holds Japanese: {say.text}")
            for face in self.faces.values():
                absent = [ch for ch in say.text if not face.has(ch)]
                if absent:
                    raise ValueError(f"{LATIN_FAMILY} has no glyph for {absent} in {say.text}")

    def translate(self, svg, canvas_width):
        missing, squeezed = [], []

        def one(m):
            japanese = html.unescape(m[2])
            if not JAPANESE.search(japanese):
                return m[0]
            say = lookup(japanese)
            if say is None:
                missing.append(japanese)
                return m[0]
            element, squeeze = self.element(dict(ATTRIBUTE.findall(m[1])), say, canvas_width)
            if squeeze < 1:
                squeezed.append((say.text, squeeze))
            return element

        out = TEXT.sub(one, svg)
        return Translation(None if missing else out, missing, squeezed)

    def element(self, a, say, canvas_width):
        """The <text> element a (its attributes) with say's words in the Latin face, and how much it was squeezed."""
        weight = "normal" if a.get("font-weight") == "normal" else "bold"
        size = float(a["font-size"])
        en_size = size * say.size
        face = self.faces[weight]
        a.pop("textLength", None)
        a.pop("lengthAdjust", None)
        a["font-family"] = LATIN_FAMILY
        a["font-weight"] = WEIGHTS[weight][0]
        a["font-size"] = number(en_size)
        if say.spacing is not None:
            a["letter-spacing"] = number(say.spacing)
        a["y"] = number(float(a["y"]) - KANA_MIDDLE * size + face.cap_height / 2 * en_size)
        room = say.width or room_across(float(a["x"]), a.get("text-anchor", "start"), canvas_width)
        room -= float(a.get("stroke-width", 0)) + 4
        natural = face.width(say.text, en_size, float(a.get("letter-spacing", 0)))
        squeeze = 1.0
        if natural > room:
            a["textLength"] = number(room)
            a["lengthAdjust"] = "spacingAndGlyphs"
            squeeze = room / natural
        attributes = " ".join(f'{k}="{v}"' for k, v in a.items())
        return f"<text {attributes}>{html.escape(say.text, quote=False)}</text>", squeeze


def room_across(x, anchor, canvas_width):
    """The widest line the canvas holds on this anchor."""
    if anchor == "middle":
        return 2 * min(x, canvas_width - x)
    return x if anchor == "end" else canvas_width - x

