#!/usr/bin/python3
"""Builds Ordelin's kanji fonts from KanjiVG's stroke centre lines.

Outputs (defaults are the repository paths):
  assets/fonts/OrdelinKyokasho.ttf  "Ordelin Kyokasho": one glyph per
                                    selected kanji (cmap'd), the glyph the
                                    program prints;
  tools/dataset/OrdelinStrokes.ttf  the same whole glyphs named uniXXXX plus
                                    one glyph per stroke, uniXXXX.s1, .s2, ...
                                    (not in cmap, found by glyph name);
  tools/dataset/medians.tsv         each stroke's centre line in pixels of
                                    the 400 x 400 practice surface.

The hand is a low-contrast textbook (kyokasho) hand: every stroke is its
KanjiVG centre line drawn with a round pen of PEN KanjiVG units, and the
sweeps taper by stroke type: the left sweep (the types ㇒ ㇓ ㇇) and the rising
stroke (㇀) thin out towards their ends, the right sweep (㇏) swells and then
thins out, and hooks thin out after their last turn.

Geometry: the em is the middle 100 units of KanjiVG's 109-unit box, which
holds every stroke of the shipped kanji with its pen. Font units: unitsPerEm
1024, ascender 900, descender -124, so a KanjiVG point (x, y) (y down) is the
font point ((x - 4.5) * 10.24, 900 - (y - 4.5) * 10.24), and on the practice
surface (400 px per em, ascender at y = 0) the pixel ((x - 4.5) * 4,
(y - 4.5) * 4).

Each stroke is one or more clockwise contours (TrueType's outer direction)
with counter-clockwise holes; a whole glyph is the plain union of its
strokes' contours, so overlapping strokes fill as one shape under non-zero
filling, and a stroke glyph holds exactly the contours that stroke
contributes to the whole glyph.
"""

import argparse
import functools
import math
import multiprocessing
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.recordingPen import RecordingPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.svgLib.path import parse_path
from shapely.geometry import LineString, MultiPoint, Point, Polygon
from shapely.geometry.polygon import orient
from shapely.ops import unary_union

import kanjivg

UPM = 1024
ASCENT = 900
DESCENT = -124
ADVANCE = 1024
SURFACE = 400            # practice surface size in pixels (= pixels per em)
EM = 100.0               # KanjiVG units to the em, centred in its 109-unit box
ORIGIN = (kanjivg.BOX - EM) / 2
UNIT = UPM / EM          # font units per KanjiVG unit
PEN = 4.0                # pen width, KanjiVG units
STEP = 0.5               # sampling step along a centre line, KanjiVG units
TIP = 0.32               # width at the end of a sweep, as a share of PEN
SIMPLIFY = 0.3           # outline tolerance, font units
FAMILY = "Ordelin Kyokasho"
VERSION = "2.000"
TIMESTAMP = 0xE57B6980   # 2026-01-01, seconds since 1904-01-01
NOTICE = ("Strokes derived from KanjiVG, Copyright (C) 2009-2011 Ulrich Apel, "
          "licensed under CC BY-SA 3.0.")

HOOKED = set("㇚㇆㇈㇉㇟㇂㇖㇙")


# ---------------------------------------------------------- centre lines

def centre_line(d):
    """The stroke's centre line as points STEP apart (KanjiVG units, y down),
    from where the brush sets down to where it lifts."""
    rec = RecordingPen()
    parse_path(d, rec)
    pts = []
    for op, args in rec.value:
        if op in ("moveTo", "lineTo"):
            pts.append(args[0])
        elif op == "curveTo":
            p0, (p1, p2, p3) = pts[-1], args
            for i in range(1, 33):
                t = i / 32
                a, b, c, e = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3
                pts.append((a * p0[0] + b * p1[0] + c * p2[0] + e * p3[0],
                            a * p0[1] + b * p1[1] + c * p2[1] + e * p3[1]))
        elif op == "qCurveTo":
            p0, (p1, p2) = pts[-1], args
            for i in range(1, 33):
                t = i / 32
                a, b, c = (1 - t) ** 2, 2 * (1 - t) * t, t * t
                pts.append((a * p0[0] + b * p1[0] + c * p2[0],
                            a * p0[1] + b * p1[1] + c * p2[1]))
    return resample(pts, STEP)


def resample(pts, step):
    """Points every `step` along the polyline, keeping both ends."""
    out = [pts[0]]
    carry = 0.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        pos = step - carry
        while pos <= seg:
            t = pos / seg
            out.append((x0 + t * (x1 - x0), y0 + t * (y1 - y0)))
            pos += step
        carry = seg - (pos - step)
    if math.hypot(out[-1][0] - pts[-1][0], out[-1][1] - pts[-1][1]) > 1e-6:
        out.append(pts[-1])
    return out


def arc_lengths(pts):
    s = [0.0]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        s.append(s[-1] + math.hypot(x1 - x0, y1 - y0))
    return s


# ---------------------------------------------------------- pen widths

def last_turn(pts, within):
    """Index of the last sharp turn (over 60 degrees across 2 units) in the
    final `within` units of the line, or None."""
    s = arc_lengths(pts)
    k = int(round(2 / STEP))
    for i in range(len(pts) - 1 - k, k - 1, -1):
        if s[-1] - s[i] > within:
            break
        ax, ay = pts[i][0] - pts[i - k][0], pts[i][1] - pts[i - k][1]
        bx, by = pts[i + k][0] - pts[i][0], pts[i + k][1] - pts[i][1]
        cos = (ax * bx + ay * by) / (math.hypot(ax, ay) * math.hypot(bx, by) or 1)
        if cos < 0.5:
            return i
    return None


def widths(pts, stroke_type):
    """The pen width at each point, KanjiVG units."""
    s = arc_lengths(pts)
    total = s[-1] or 1.0
    kind = (stroke_type.split("/")[0] or " ")[0]

    def taper(start, peak=1.0):
        # full width (or a swell to `peak`) until `start`, then down to TIP
        out = []
        for v in s:
            t = v / total
            if t <= start:
                out.append(1.0 + (peak - 1.0) * (t / start if start else 0))
            else:
                u = (t - start) / (1 - start)
                out.append(peak + (TIP - peak) * u * u ** 0.5)
        return out

    if kind in "㇒㇓㇇":
        f = taper(0.5)
    elif kind == "㇏":
        f = taper(0.72, peak=1.3)
    elif kind == "㇀":
        f = taper(0.25)
    elif kind in HOOKED and (turn := last_turn(pts, 12.0)) is not None:
        hook = s[-1] - s[turn]
        f = [1.0 if v <= s[turn] else 1.0 + (TIP - 1.0) * (v - s[turn]) / hook
             for v in s]
    else:
        f = [1.0] * len(pts)
    return [PEN * v for v in f]


def stroke_shape(pts, w):
    """The area the pen covers, round at both ends: the centre line buffered
    by half the pen width while the width is full, then the union of the
    hulls of consecutive pen discs where it changes."""
    run = 0   # leading points drawn at full width
    while run < len(w) and abs(w[run] - PEN) < 1e-9:
        run += 1
    if len(pts) == 1:
        return Point(pts[0]).buffer(w[0] / 2, resolution=16)
    parts = []
    if run >= 2:
        parts.append(LineString(pts[:run]).buffer(PEN / 2, resolution=16))
    if run < len(w):
        first = max(run - 1, 0)
        discs = [Point(p).buffer(v / 2, resolution=16)
                 for p, v in zip(pts[first:], w[first:])]
        for a, b in zip(discs, discs[1:]):
            parts.append(MultiPoint(list(a.exterior.coords) +
                                    list(b.exterior.coords)).convex_hull)
    return unary_union(parts)


# ---------------------------------------------------------- outlines

def to_font(x, y):
    return ((x - ORIGIN) * UNIT, ASCENT - (y - ORIGIN) * UNIT)


def polygons(shape):
    return list(shape.geoms) if hasattr(shape, "geoms") else [shape]


def contours(shape):
    """TrueType contours of a shape: lists of integer points, outer ones
    clockwise (y up), holes counter-clockwise."""
    out = []
    for poly in polygons(shape):
        poly = Polygon([to_font(*p) for p in poly.exterior.coords],
                       [[to_font(*p) for p in r.coords] for r in poly.interiors])
        poly = orient(poly.simplify(SIMPLIFY, preserve_topology=True), sign=-1.0)
        for ring in [poly.exterior] + list(poly.interiors):
            pts = []
            for x, y in list(ring.coords)[:-1]:
                p = (int(round(x)), int(round(y)))
                if not pts or p != pts[-1]:
                    pts.append(p)
            if len(pts) > 1 and pts[0] == pts[-1]:
                pts.pop()
            if len(pts) >= 3:
                out.append(pts)
    return out


def draw(contour_lists):
    pen = TTGlyphPen(None)
    for cs in contour_lists:
        for pts in cs:
            pen.moveTo(pts[0])
            for p in pts[1:]:
                pen.lineTo(p)
            pen.closePath()
    return pen.glyph()


def notdef_glyph():
    # Outer box clockwise, inner box counter-clockwise.
    outer = [(64, -64), (64, 836), (960, 836), (960, -64)]
    inner = [(128, 0), (896, 0), (896, 772), (128, 772)]
    return draw([[outer, inner]])


def glyph_name(kanji):
    return "uni%04X" % ord(kanji) if ord(kanji) <= 0xFFFF else "u%05X" % ord(kanji)


def build_font(path, family, glyphs, cmap, keep_names):
    """glyphs: ordered {name: TTGlyph} (".notdef" first)."""
    fb = FontBuilder(UPM, isTTF=True)
    order = list(glyphs)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    metrics = {}
    for name in order:
        g = glyf[name]
        g.recalcBounds(glyf)
        # FreeType places a TrueType glyph by its hmtx left side bearing, so
        # it must equal the outline's xMin or the glyph shifts sideways.
        metrics[name] = (ADVANCE, g.xMin if g.numberOfContours else 0)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT, lineGap=0)
    fb.setupNameTable({
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": "%s Regular %s" % (family, VERSION),
        "fullName": family + " Regular",
        "psName": family.replace(" ", "") + "-Regular",
        "version": "Version " + VERSION,
        "copyright": NOTICE,
        "licenseDescription": "Creative Commons Attribution-ShareAlike 3.0 "
                              "Unported (CC BY-SA 3.0).",
    })
    fb.setupOS2(
        sTypoAscender=ASCENT, sTypoDescender=DESCENT, sTypoLineGap=0,
        usWinAscent=ASCENT, usWinDescent=-DESCENT,
        sxHeight=500, sCapHeight=ASCENT, achVendID="ORDL",
        version=4, fsType=0,
        fsSelection=0x40 | 0x80,            # REGULAR | USE_TYPO_METRICS
        ulCodePageRange1=1 << 17,           # JIS/Japan
    )
    fb.setupPost(keepGlyphNames=keep_names)
    fb.font["head"].fontRevision = float(VERSION)
    fb.font["head"].flags |= 1 << 3        # integer ppem scaling
    # Fixed timestamps so that rebuilding gives identical files.
    fb.font["head"].created = fb.font["head"].modified = TIMESTAMP
    fb.font.recalcTimestamp = False
    fb.save(path)


# ---------------------------------------------------------- main

def read_selection(path):
    """Kanji of a selection TSV (group, kanji, strokes), in file order."""
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                kanji = line.rstrip("\n").split("\t")[1]
                if kanji not in out:
                    out.append(kanji)
    return out


def outline_kanji(sources, kanji):
    """The contours of each stroke of a kanji and its centre lines, points
    one KanjiVG unit apart."""
    outlines, medians = [], []
    for stroke in kanjivg.read_strokes(sources, kanji):
        line = centre_line(stroke.d)
        outlines.append(contours(stroke_shape(line, widths(line, stroke.type))))
        medians.append(resample(line, 1.0))
    return outlines, medians


def px(v):
    s = "%.2f" % ((v - ORIGIN) * SURFACE / EM)
    return "0.00" if s == "-0.00" else s


def write_fonts(kanji, shapes, glyphs, strokes, medians):
    """Writes the glyph font, the stroke font and the centre lines of the
    kanji `kanji` (in that order) from their `shapes` {kanji: outline_kanji}."""
    whole = {".notdef": notdef_glyph()}
    split = {".notdef": notdef_glyph()}
    cmap = {}
    median_lines = []
    for k in kanji:
        outlines, lines = shapes[k]
        name = glyph_name(k)
        for i, median in enumerate(lines, 1):
            median_lines.append("%s\t%d\t%s" % (
                k, i, " ".join("%s,%s" % (px(x), px(y)) for x, y in median)))
        whole[name] = draw(outlines)
        split[name] = draw(outlines)
        for i, cs in enumerate(outlines, 1):
            split["%s.s%d" % (name, i)] = draw([cs])
        cmap[ord(k)] = name

    for path in (glyphs, strokes, medians):
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    build_font(glyphs, FAMILY, whole, cmap, keep_names=False)
    build_font(strokes, "Ordelin Strokes", split, cmap, keep_names=True)
    with open(medians, "w", encoding="utf-8") as f:
        f.write("\n".join(median_lines) + "\n")
    print("%d kanji; %s %d bytes, %s %d bytes" % (
        len(kanji), os.path.relpath(glyphs, kanjivg.REPO),
        os.path.getsize(glyphs), os.path.relpath(strokes, kanjivg.REPO),
        os.path.getsize(strokes)))


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--sources", default=kanjivg.DEFAULT_SOURCES,
                    help="the @madcat/kanjivg package folder")
    ap.add_argument("--selection",
                    default=os.path.join(kanjivg.REPO, "tools", "dataset", "selection.tsv"))
    ap.add_argument("--glyphs",
                    default=os.path.join(kanjivg.REPO, "assets", "fonts", "OrdelinKyokasho.ttf"))
    ap.add_argument("--strokes",
                    default=os.path.join(kanjivg.REPO, "tools", "dataset", "OrdelinStrokes.ttf"))
    ap.add_argument("--medians",
                    default=os.path.join(kanjivg.REPO, "tools", "dataset", "medians.tsv"))
    ap.add_argument("--set", nargs=4, action="append", dest="sets",
                    metavar=("SELECTION", "GLYPHS", "STROKES", "MEDIANS"),
                    help="the fonts and centre lines of one more selection (repeatable): "
                         "the strokes of a kanji in several selections are drawn once; "
                         "with it, --selection and the outputs above are not made")
    args = ap.parse_args()

    sets = args.sets or [(args.selection, args.glyphs, args.strokes, args.medians)]
    selections = [read_selection(s[0]) for s in sets]
    for (path, _, _, _), kanji in zip(sets, selections):
        if not kanji:
            sys.exit("empty selection: " + path)
    every = list(dict.fromkeys(k for kanji in selections for k in kanji))

    missing = [k for k in every if not os.path.exists(kanjivg.stroke_file(args.sources, k))]
    if missing:
        sys.exit("not in KanjiVG (%s): %s" % (args.sources, "".join(missing)))
    with multiprocessing.Pool() as pool:
        shapes = dict(zip(every, pool.map(functools.partial(outline_kanji, args.sources), every)))
    for (_, glyphs, strokes, medians), kanji in zip(sets, selections):
        write_fonts(kanji, shapes, glyphs, strokes, medians)


if __name__ == "__main__":
    main()
