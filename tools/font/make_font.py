#!/usr/bin/python3
"""Builds Ordelin's kanji fonts from the hanzi-writer-data-jp stroke outlines.

Outputs (defaults are the repository paths):
  assets/fonts/OrdelinKyokasho.ttf   one glyph per selected kanji (cmap'd);
  tools/dataset/OrdelinStrokes.ttf the same whole glyphs named uniXXXX plus
                                   one glyph per stroke, uniXXXX.s1, .s2, ...
                                   (not in cmap, found by glyph name);
  tools/dataset/medians.tsv        stroke medians in screen pixels of the
                                   400 x 400 practice surface.

Font units are the source's units: unitsPerEm 1024, ascender 900, descender
-124, so a source point (x, y) is the font point (x, y), and on the practice
surface (400 px per em, ascender at y = 0) it lands on
    x_px = x * 400 / 1024,  y_px = (900 - y) * 400 / 1024.

Each whole glyph is the plain union of its strokes' contours (no boolean
merge). Every contour runs clockwise (TrueType's outer direction); strokes
drawn the other way are reversed, so overlapping strokes fill as one shape
under non-zero filling. A stroke glyph holds exactly the contours that stroke
contributes to the whole glyph.
"""

import argparse
import json
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.areaPen import AreaPen
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.recordingPen import RecordingPen
from fontTools.pens.reverseContourPen import ReverseContourPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.svgLib.path import parse_path

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
DEFAULT_SOURCES = os.path.join(REPO, "build", "sources", "node_modules",
                               "hanzi-writer-data-jp")

UPM = 1024
ASCENT = 900
DESCENT = -124
ADVANCE = 1024
SURFACE = 400          # practice surface size in pixels (= pixels per em)
MAX_ERR = 1.0          # cubic -> quadratic tolerance, font units
VERSION = "1.000"
TIMESTAMP = 0xE57B6980   # 2026-01-01, seconds since 1904-01-01


def read_selection(path):
    """Kanji of a selection TSV (group, kanji, strokes), in file order."""
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            kanji = line.rstrip("\n").split("\t")[1]
            if kanji not in out:
                out.append(kanji)
    return out


def glyph_name(kanji):
    return "uni%04X" % ord(kanji) if ord(kanji) <= 0xFFFF else "u%05X" % ord(kanji)


def stroke_contours(svg_path):
    """Quadratic, clockwise outline of one stroke as a RecordingPen value."""
    rec = RecordingPen()
    parse_path(svg_path, rec)
    area = AreaPen()
    rec.replay(area)
    # AreaPen is negative for clockwise outlines (y up). The stroke's
    # contours are reversed together, so a hole would stay a hole.
    if area.value > 0:
        flipped = RecordingPen()
        rec.replay(ReverseContourPen(flipped))
        rec = flipped
    quad = RecordingPen()
    rec.replay(Cu2QuPen(quad, MAX_ERR, reverse_direction=False))
    return quad.value


def draw(strokes):
    """One TrueType glyph from the recorded outlines of some strokes."""
    pen = TTGlyphPen(None)
    for value in strokes:
        for op, args in value:
            getattr(pen, op)(*args)
    return pen.glyph()


def notdef_glyph():
    pen = TTGlyphPen(None)
    # Outer box clockwise, inner box counter-clockwise.
    for box, clockwise in (((64, -64, 960, 836), True),
                           ((128, 0, 896, 772), False)):
        x0, y0, x1, y1 = box
        pts = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
        if not clockwise:
            pts.reverse()
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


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
        "copyright": "Outlines derived from hanzi-writer-data-jp (AnimCJK, "
                     "Make Me a Hanzi; Arphic PL UKai / KaitiM GB), "
                     "Copyright 1999 Arphic Technology Co., Ltd.",
        "licenseDescription": "Arphic Public License; GNU LGPL version 3 or "
                              "later. See assets/licenses.",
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


def fmt(v):
    s = "%.2f" % v
    return "0.00" if s == "-0.00" else s


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--sources", default=DEFAULT_SOURCES,
                    help="hanzi-writer-data-jp package folder")
    ap.add_argument("--selection",
                    default=os.path.join(REPO, "tools", "dataset",
                                         "selection.tsv"))
    ap.add_argument("--mincho",
                    default=os.path.join(REPO, "assets", "fonts",
                                         "OrdelinKyokasho.ttf"))
    ap.add_argument("--strokes",
                    default=os.path.join(REPO, "tools", "dataset",
                                         "OrdelinStrokes.ttf"))
    ap.add_argument("--medians",
                    default=os.path.join(REPO, "tools", "dataset",
                                         "medians.tsv"))
    args = ap.parse_args()

    kanji = read_selection(args.selection)
    if not kanji:
        sys.exit("empty selection: " + args.selection)

    whole = {".notdef": notdef_glyph()}
    split = {".notdef": notdef_glyph()}
    cmap = {}
    median_lines = []
    ymin, ymax = 0, 0
    for k in kanji:
        src = os.path.join(args.sources, k + ".json")
        if not os.path.exists(src):
            sys.exit("no stroke data for %s in %s" % (k, args.sources))
        with open(src, encoding="utf-8") as f:
            record = json.load(f)
        strokes = [stroke_contours(p) for p in record["strokes"]]
        name = glyph_name(k)
        whole[name] = draw(strokes)
        split[name] = draw(strokes)
        for i, s in enumerate(strokes, 1):
            split["%s.s%d" % (name, i)] = draw([s])
        cmap[ord(k)] = name
        for i, med in enumerate(record["medians"], 1):
            pts = " ".join("%s,%s" % (fmt(x * SURFACE / UPM),
                                      fmt((ASCENT - y) * SURFACE / UPM))
                           for x, y in med)
            median_lines.append("%s\t%d\t%s" % (k, i, pts))
        for s in strokes:
            for _op, pts in s:
                for p in pts:
                    ymin, ymax = min(ymin, p[1]), max(ymax, p[1])

    for path in (args.mincho, args.strokes, args.medians):
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    build_font(args.mincho, "Ordelin Mincho", whole, cmap, keep_names=False)
    build_font(args.strokes, "Ordelin Strokes", split, cmap, keep_names=True)
    with open(args.medians, "w", encoding="utf-8") as f:
        f.write("\n".join(median_lines) + "\n")
    print("%d kanji; %s %d bytes, %s %d bytes; outline y range %g..%g" % (
        len(kanji), os.path.relpath(args.mincho, REPO),
        os.path.getsize(args.mincho), os.path.relpath(args.strokes, REPO),
        os.path.getsize(args.strokes), ymin, ymax))
    if ymin < DESCENT or ymax > ASCENT:
        print("warning: some outlines leave the 900/-124 character cell",
              file=sys.stderr)


if __name__ == "__main__":
    main()
