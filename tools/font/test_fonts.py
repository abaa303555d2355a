#!/usr/bin/python3
"""Checks the committed fonts and medians against the selection.

Run: /usr/bin/python3 tools/font/test_fonts.py
"""

import json
import os
import unittest

from fontTools.pens.areaPen import AreaPen
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
MINCHO = os.path.join(REPO, "assets", "fonts", "OrdelinKyokasho.ttf")
STROKES = os.path.join(REPO, "tools", "dataset", "OrdelinStrokes.ttf")
MEDIANS = os.path.join(REPO, "tools", "dataset", "medians.tsv")
SELECTION = os.path.join(REPO, "tools", "dataset", "selection.tsv")
SOURCES = os.path.join(REPO, "build", "sources", "node_modules",
                       "hanzi-writer-data-jp")


def selection():
    out = []
    with open(SELECTION, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                g, k, n = line.rstrip("\n").split("\t")
                out.append((int(g), k, int(n)))
    return out


def contours(glyph, glyf):
    """[(flags, [points])] per contour, after expanding composites."""
    coords, ends, flags = glyph.getCoordinates(glyf)
    out, start = [], 0
    for end in ends:
        out.append((list(flags[start:end + 1]),
                    [tuple(p) for p in coords[start:end + 1]]))
        start = end + 1
    return out


class FontTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.fonts = {"mincho": TTFont(MINCHO), "strokes": TTFont(STROKES)}
        cls.selection = selection()

    def test_vertical_metrics(self):
        cases = [
            ("head", "unitsPerEm", 1024),
            ("hhea", "ascent", 900),
            ("hhea", "descent", -124),
            ("hhea", "lineGap", 0),
            ("OS/2", "sTypoAscender", 900),
            ("OS/2", "sTypoDescender", -124),
            ("OS/2", "sTypoLineGap", 0),
            ("OS/2", "usWinAscent", 900),
            ("OS/2", "usWinDescent", 124),
        ]
        for which, font in self.fonts.items():
            for table, field, want in cases:
                with self.subTest(font=which, field=field):
                    self.assertEqual(getattr(font[table], field), want)

    def test_family_names(self):
        for which, want in (("mincho", "Ordelin Mincho"),
                            ("strokes", "Ordelin Strokes")):
            self.assertEqual(
                self.fonts[which]["name"].getDebugName(1), want)

    def test_lsb_equals_xmin_and_full_advance(self):
        # FreeType positions TrueType glyphs by the hmtx lsb.
        for which, font in self.fonts.items():
            glyf, hmtx = font["glyf"], font["hmtx"]
            for name in font.getGlyphOrder():
                g = glyf[name]
                adv, lsb = hmtx[name]
                with self.subTest(font=which, glyph=name):
                    self.assertEqual(adv, 1024)
                    self.assertGreater(g.numberOfContours, 0)
                    self.assertEqual(lsb, g.xMin)

    def test_every_selected_kanji_is_mapped(self):
        for which, font in self.fonts.items():
            cmap = font.getBestCmap()
            for _, k, _ in self.selection:
                with self.subTest(font=which, kanji=k):
                    self.assertEqual(cmap.get(ord(k)), "uni%04X" % ord(k))

    def test_stroke_glyphs_make_up_the_whole_glyph(self):
        strokes, mincho = self.fonts["strokes"], self.fonts["mincho"]
        self.assertEqual(strokes["post"].formatType, 2.0)
        sg, mg = strokes["glyf"], mincho["glyf"]
        names = set(strokes.getGlyphOrder())
        for _, k, n in self.selection:
            base = "uni%04X" % ord(k)
            with self.subTest(kanji=k):
                self.assertNotIn("%s.s%d" % (base, n + 1), names)
                parts = []
                for i in range(1, n + 1):
                    parts += contours(sg["%s.s%d" % (base, i)], sg)
                self.assertEqual(contours(sg[base], sg), parts)
                self.assertEqual(contours(mg[base], mg), parts)

    def test_stroke_contours_run_clockwise(self):
        font = self.fonts["strokes"]
        gs = font.getGlyphSet()
        for name in font.getGlyphOrder():
            if ".s" not in name:
                continue
            pen = AreaPen(gs)
            gs[name].draw(pen)
            with self.subTest(glyph=name):
                self.assertLess(pen.value, 0)   # negative = clockwise, y up


class MedianTest(unittest.TestCase):
    def test_one_line_per_stroke_inside_the_surface(self):
        rows = {}
        with open(MEDIANS, encoding="utf-8") as f:
            for line in f:
                k, stroke, pts = line.rstrip("\n").split("\t")
                rows.setdefault(k, []).append(int(stroke))
                for p in pts.split(" "):
                    x, y = (float(v) for v in p.split(","))
                    self.assertTrue(0 <= x <= 400 and 0 <= y <= 400, line)
        for _, k, n in selection():
            self.assertEqual(rows.get(k), list(range(1, n + 1)), k)

    @unittest.skipUnless(os.path.isdir(SOURCES), "stroke data not fetched")
    def test_points_are_screen_pixels(self):
        with open(MEDIANS, encoding="utf-8") as f:
            lines = [l.rstrip("\n").split("\t") for l in f]
        for k, stroke, pts in lines[:40]:
            with open(os.path.join(SOURCES, k + ".json"),
                      encoding="utf-8") as f:
                med = json.load(f)["medians"][int(stroke) - 1]
            got = [tuple(float(v) for v in p.split(","))
                   for p in pts.split(" ")]
            want = [(x * 400 / 1024, (900 - y) * 400 / 1024) for x, y in med]
            self.assertEqual(len(got), len(want))
            for g, w in zip(got, want):
                self.assertAlmostEqual(g[0], w[0], delta=0.006)
                self.assertAlmostEqual(g[1], w[1], delta=0.006)


if __name__ == "__main__":
    unittest.main()
