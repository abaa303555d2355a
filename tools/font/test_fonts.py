#!/usr/bin/python3
"""Checks the committed fonts and medians against the selection.

Run: /usr/bin/python3 tools/font/test_fonts.py
"""

import os
import sys
import unittest

from fontTools.pens.areaPen import AreaPen
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
GLYPHS = os.path.join(REPO, "assets", "fonts", "OrdelinKyokasho.ttf")
STROKES = os.path.join(REPO, "tools", "dataset", "OrdelinStrokes.ttf")
MEDIANS = os.path.join(REPO, "tools", "dataset", "medians.tsv")
SELECTION = os.path.join(REPO, "tools", "dataset", "selection.tsv")
sys.path.insert(0, HERE)
import kanjivg  # noqa: E402
import make_font  # noqa: E402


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
        cls.fonts = {"glyphs": TTFont(GLYPHS), "strokes": TTFont(STROKES)}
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
        for which, want in (("glyphs", "Ordelin Kyokasho"),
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
        strokes, glyphs = self.fonts["strokes"], self.fonts["glyphs"]
        self.assertEqual(strokes["post"].formatType, 2.0)
        sg, mg = strokes["glyf"], glyphs["glyf"]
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

    @unittest.skipUnless(kanjivg.have_sources(kanjivg.DEFAULT_SOURCES) or os.environ.get("CI"),
                         "KanjiVG not fetched")
    def test_lines_follow_kanjivg_in_surface_pixels(self):
        scale, origin = 400 / make_font.EM, make_font.ORIGIN
        with open(MEDIANS, encoding="utf-8") as f:
            lines = [l.rstrip("\n").split("\t") for l in f][:60]
        for k, stroke, pts in lines:
            got = [tuple(float(v) for v in p.split(","))
                   for p in pts.split(" ")]
            line = make_font.centre_line(
                kanjivg.read_strokes(kanjivg.DEFAULT_SOURCES, k)[int(stroke) - 1].d)
            with self.subTest(kanji=k, stroke=stroke):
                for g, w in ((got[0], line[0]), (got[-1], line[-1])):
                    self.assertAlmostEqual(g[0], (w[0] - origin) * scale, delta=0.006)
                    self.assertAlmostEqual(g[1], (w[1] - origin) * scale, delta=0.006)


class PenTest(unittest.TestCase):
    """The textbook hand: even strokes, sweeps that thin out by type."""

    def width_at(self, shape, line, i):
        # width across the line at point i: the shape cut by the normal
        from shapely.geometry import LineString
        (x0, y0), (x1, y1) = line[max(i - 1, 0)], line[min(i + 1, len(line) - 1)]
        nx, ny = y0 - y1, x1 - x0
        n = (nx * nx + ny * ny) ** 0.5
        cx, cy = line[i]
        cut = LineString([(cx - 4.5 * nx / n, cy - 4.5 * ny / n),
                          (cx + 4.5 * nx / n, cy + 4.5 * ny / n)])
        return shape.intersection(cut).length

    def test_widths_by_stroke_type(self):
        d = "M10,50c20,0,60,0,80,0"
        line = make_font.centre_line(d)
        mid, end = len(line) // 2, len(line) - 3
        # type -> ranges of the width in the middle and near the end, in pens
        even, sweep = ((0.95, 1.05), (0.95, 1.05)), ((0.8, 1.05), (0.2, 0.5))
        cases = {"㇐": even, "㇔": even, "㇑a": even, "㇒": sweep, "㇀": sweep,
                 "㇒/㇚": sweep, "㇏": ((1.1, 1.35), (0.2, 0.6))}
        for kind, ((mid_lo, mid_hi), (end_lo, end_hi)) in cases.items():
            shape = make_font.stroke_shape(line, make_font.widths(line, kind))
            w_mid = self.width_at(shape, line, mid) / make_font.PEN
            w_end = self.width_at(shape, line, end) / make_font.PEN
            with self.subTest(type=kind):
                self.assertTrue(mid_lo <= w_mid <= mid_hi, w_mid)
                self.assertTrue(end_lo <= w_end <= end_hi, w_end)

    def test_hooks_thin_out_after_their_last_turn(self):
        # a vertical with a hook to the left at its foot
        line = make_font.centre_line("M50,10L50,80L41,76")
        shape = make_font.stroke_shape(line, make_font.widths(line, "㇚"))
        turn = min(range(len(line)), key=lambda i: abs(line[i][1] - 80) + abs(line[i][0] - 50))
        self.assertAlmostEqual(self.width_at(shape, line, turn // 2), make_font.PEN, delta=0.3)
        self.assertLess(self.width_at(shape, line, len(line) - 3), 0.6 * make_font.PEN)


if __name__ == "__main__":
    unittest.main()
