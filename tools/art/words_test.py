"""Tests of the English rewriting of the pictures' words (words.py).

Run by ctest as art_tools; LATIN_FONT_DIR names the folder of the Dosis faces.
"""
import os
import sys
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import words  # noqa: E402
from labels import label  # noqa: E402
from svg import Canvas, text  # noqa: E402

FONT_DIR = os.environ.get("LATIN_FONT_DIR", "/usr/share/fonts/opentype/dosis")


def attributes(svg, content):
    """Attributes of the <text> element that writes content."""
    for m in words.TEXT.finditer(svg):
        if m[2] == content:
            return dict(words.ATTRIBUTE.findall(m[1]))
    raise AssertionError(f"no text {content!r} in {svg}")


def drawn(width, height, *elements):
    canvas = Canvas(width, height)
    canvas.add(*elements)
    return canvas.text()


class Translate(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.english = words.English(FONT_DIR)
        cls.face = cls.english.faces["bold"]

    def test_a_label_keeps_its_anchor_and_centre_in_the_latin_face(self):
        canvas = Canvas(280, 44)
        label(canvas, "はじめから", "ice", 32)
        result = self.english.translate(canvas.text(), 280)
        self.assertEqual(result.missing, [])
        self.assertIsNone(words.JAPANESE.search(result.svg))
        ja, en = attributes(canvas.text(), "はじめから"), attributes(result.svg, "NEW GAME")
        self.assertEqual((en["x"], en["text-anchor"], en["fill"], en["stroke"]),
                         (ja["x"], ja["text-anchor"], ja["fill"], ja["stroke"]))
        self.assertEqual((en["font-family"], en["font-weight"]), ("Dosis", "800"))
        size = float(en["font-size"])
        self.assertAlmostEqual(size, 32 * words.SIZE, places=1)
        # the capitals' middle sits where the kana's middle sat
        self.assertAlmostEqual(float(en["y"]) - self.face.cap_height / 2 * size,
                               float(ja["y"]) - words.KANA_MIDDLE * 32, delta=0.02)
        self.assertNotIn("textLength", en)

    def test_a_picture_with_an_untranslated_text_has_no_english_copy(self):
        svg = drawn(200, 50, text(100, 30, "おわる", 20), text(100, 45, "みしらぬ ことば", 12))
        result = self.english.translate(svg, 200)
        self.assertIsNone(result.svg)
        self.assertEqual(result.missing, ["みしらぬ ことば"])

    def test_texts_without_japanese_stay_as_drawn(self):
        svg = drawn(100, 100, text(50, 20, "▼", 12), text(50, 60, "07", 30), text(50, 90, "ボス", 13))
        self.assertTrue(words.has_words(svg))
        self.assertFalse(words.has_words(drawn(100, 100, text(50, 20, "▼", 12), text(50, 60, "07", 30))))
        out = self.english.translate(svg, 100).svg
        for kept in ("▼", "07"):
            self.assertEqual(attributes(out, kept), attributes(svg, kept))
        self.assertEqual(attributes(out, "BOSS")["font-family"], "Dosis")

    def test_a_line_too_wide_for_the_canvas_is_squeezed_to_the_room_on_its_anchor(self):
        long_line = "A VERY LONG LINE OF ENGLISH"
        cases = [  # anchor, x, room across a 300 px canvas for a stroke of 6
            ("middle", 100, 2 * 100 - 10),
            ("middle", 220, 2 * 80 - 10),
            ("start", 40, 260 - 10),
            ("end", 120, 120 - 10),
        ]
        for anchor, x, room in cases:
            with self.subTest(anchor=anchor, x=x), mock.patch.dict(words.ENGLISH, {"ながい": long_line}):
                svg = drawn(300, 60, text(x, 40, "ながい", 30, anchor=anchor, stroke="#000", stroke_width=6))
                result = self.english.translate(svg, 300)
                en = attributes(result.svg, long_line)
                self.assertEqual(float(en["textLength"]), room)
                self.assertEqual(en["lengthAdjust"], "spacingAndGlyphs")
                natural = self.face.width(long_line, 30 * words.SIZE)
                self.assertEqual(result.squeezed, [(long_line, room / natural)])

    def test_a_table_entry_sets_size_spacing_and_box(self):
        entry = words.En("WIDE WORDS HERE", size=0.5, width=60, spacing=2)
        with mock.patch.dict(words.ENGLISH, {"ひろい": entry}):
            svg = drawn(800, 100, text(400, 50, "ひろい", 40, letter_spacing=8))
            en = attributes(self.english.translate(svg, 800).svg, "WIDE WORDS HERE")
        self.assertEqual((en["font-size"], en["letter-spacing"]), ("20", "2"))
        self.assertEqual(float(en["textLength"]), 60 - 4)

    def test_markup_in_a_text_is_read_and_written_escaped(self):
        with mock.patch.dict(words.ENGLISH, {"ゆき&こおり": "SNOW & ICE <3"}):
            out = self.english.translate(drawn(300, 50, text(150, 30, "ゆき&こおり", 20)), 300).svg
        self.assertIn(">SNOW &amp; ICE &lt;3</text>", out)

    def test_the_table_refuses_english_the_face_cannot_draw(self):
        for bad in ("ゆき", "snow ❄"):
            with self.subTest(bad=bad), mock.patch.dict(words.ENGLISH, {"ゆき": bad}):
                with self.assertRaises(ValueError):
                    words.English(FONT_DIR)


class Metrics(unittest.TestCase):
    def test_widths_add_advances_and_spacing(self):
        face = words.English(FONT_DIR).faces["bold"]
        one = face.width("I", 20)
        self.assertGreater(one, 0)
        self.assertAlmostEqual(face.width("III", 20), 3 * one)
        self.assertAlmostEqual(face.width("III", 20, spacing=5), 3 * one + 15)
        self.assertGreater(face.width("W", 20), one)
        self.assertTrue(0.6 < face.cap_height < 0.8)


if __name__ == "__main__":
    unittest.main()
