"""Conversation portraits: 320 x 440 busts, one picture per expression."""
import math

from characters import CAST, character_head, heroine_portrait_head, portrait_bust
from heroine import HEROINE
from registry import draws
from svg import OUTLINE, circle, ellipse, group, path, polygon

# expression of each numbered picture, per character stem
SETS = {
    "frelka": ["normal", "smile", "surprised", "angry", "hurt", "sad"],
    "dobrel": ["normal", "smile", "surprised"],
    "vantoro": ["smug", "laugh", "angry", "surprised", "hurt"],
    "pimsa": ["smile", "laugh", "normal", "angry", "sad", "surprised"],
    "holvet": ["normal", "angry", "surprised", "smile"],
    "sedrun": ["smug", "laugh", "angry", "hurt"],
    "mirta": ["normal", "angry", "surprised", "sad"],
    "orlenz": ["normal", "angry"],
}

HEROINE_BUST = dict(coat=HEROINE.coat, coat_shade=HEROINE.coat_shade, trim=HEROINE.trim, head=heroine_portrait_head)


def bust_drawer(c, expression):
    return lambda canvas, entry: canvas.add(*portrait_bust(c, expression))


for _stem, _expressions in SETS.items():
    _c = HEROINE_BUST if _stem == "frelka" else dict(CAST[_stem], head=lambda e, c=CAST[_stem]: character_head(c, e))
    for _i, _e in enumerate(_expressions):
        draws(f"img/adv/{_stem}{_i:02d}.dat")(bust_drawer(_c, _e))


@draws("img/adv/tibbe00.dat")
def tibbe(canvas, entry):
    """Tibbe, a fluff-ball who took the heroine's side, with a little blue scarf."""
    fur = []
    for i in range(28):
        a = 2 * math.pi * i / 28
        r = 118 if i % 2 == 0 else 104
        fur.append((160 + r * math.cos(a), 300 + r * 0.92 * math.sin(a)))
    canvas.add(ellipse(160, 428, 100, 10, fill="#000000", opacity=0.15),
               polygon(fur, fill="#ffffff", stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"),
               ellipse(175, 320, 75, 70, fill="#e4f0ff"),
               ellipse(118, 280, 14, 20, fill=OUTLINE), ellipse(182, 280, 14, 20, fill=OUTLINE),
               circle(113, 272, 5, fill="#ffffff"), circle(177, 272, 5, fill="#ffffff"),
               ellipse(96, 318, 14, 7, fill="#ffb0c8"), ellipse(206, 318, 14, 7, fill="#ffb0c8"),
               path("M135,320 Q150,334 165,320", stroke=OUTLINE, stroke_width=5, fill="none", stroke_linecap="round"),
               path("M70,372 Q160,402 250,372 L246,392 Q160,420 74,392 Z", fill="#2f6fd6", stroke=OUTLINE,
                    stroke_width=4),
               path("M220,386 L262,430 L240,436 L212,396 Z", fill="#2f6fd6", stroke=OUTLINE, stroke_width=4),
               group([circle(250, 190, 10, fill="#fff2a0")], opacity=0.9))
